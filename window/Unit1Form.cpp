// The stored description of the quiz window: its properties and its twenty-one controls in the
// order they are created. Pictures come first and labels after them, so every label lies above
// every picture. The stored texts of the question, answer, counter, result and verdict labels
// are never seen: the quiz fills them in before showing them. Every form has a fixed single
// frame, and every label carries its own font, so neither is stored for the window itself.

#include "Unit1.h"

#include "Texts.h"

namespace {

using Row = TControlDescription<TMainForm>;
using M = TMainForm;

// The five clickable labels share their feedback handlers.
#define CLICKABLE                                                                                                      \
    .OnMouseDown = &M::MouseDownForLabel, .OnMouseMove = &M::Label1MouseMove, .OnMouseUp = &M::MouseUpForLabel,        \
    .OnMouseLeave = &M::MouseLeaveForLabel

constexpr TColor kCounterRed = 179; // red 179, green 0, blue 0

// clang-format off
const Row kControls[] = {
    {.Name = "FonImage", .Image = &M::FonImage, .Left = 0, .Top = 0, .Width = 400, .Height = 300, .Visible = true,  .Picture = ":/pictures/fon.jpg"},
    {.Name = "Image1",   .Image = &M::Image1,   .Visible = false, .Picture = ":/pictures/pic01.jpg"},
    {.Name = "Image3",   .Image = &M::Image3,   .Visible = false, .Picture = ":/pictures/pic03.jpg"},
    {.Name = "Image4",   .Image = &M::Image4,   .Visible = false, .Picture = ":/pictures/pic04.jpg"},
    {.Name = "Image5",   .Image = &M::Image5,   .Visible = false, .Picture = ":/pictures/pic05.jpg"},
    {.Name = "Image6",   .Image = &M::Image6,   .Visible = false, .Picture = ":/pictures/pic06.jpg"},
    {.Name = "Image7",   .Image = &M::Image7,   .Visible = false, .Picture = ":/pictures/pic07.jpg"},
    {.Name = "Image2",   .Image = &M::Image2,   .Visible = false, .Picture = ":/pictures/pic02.jpg"},
    {.Name = "Image8",   .Image = &M::Image8,   .Visible = false, .Picture = ":/pictures/pic08.jpg"},
    {.Name = "Image9",   .Image = &M::Image9,   .Visible = false, .Picture = ":/pictures/pic09.jpg"},
    {.Name = "Image10",  .Image = &M::Image10,  .Visible = false, .Picture = ":/pictures/pic10.jpg"},
    {.Name = "Image11",  .Image = &M::Image11,  .Visible = false, .Picture = ":/pictures/pic11.jpg"},

    {.Name = "StartBut", .Label = &M::StartBut, .Left = 56, .Top = 144, .Width = 137, .Height = 33, .Visible = true,
     .Caption = Texts::Start, .Font = {.Height = -32, .Color = clYellow},
     .OnClick = &M::StartButClick, CLICKABLE},
    {.Name = "QuestLab", .Label = &M::QuestLab, .Left = 0, .Top = 0, .Width = 400, .Height = 13, .Visible = true,
     .Caption = "QuestLab", .Font = {.Height = -13, .Bold = true, .Color = clRed},
     .Alignment = taCenter, .Align = alTop, .AutoSize = true},
    {.Name = "lAns1", .Label = &M::lAns1, .Left = 16, .Top = 96, .Width = 369, .Height = 13, .Visible = false,
     .Caption = "lAns1", .Font = {.Height = -11, .Bold = true, .Color = clYellow}, .Tag = 1,
     .OnClick = &M::lAns3Click, CLICKABLE},
    {.Name = "lAns2", .Label = &M::lAns2, .Left = 16, .Top = 152, .Width = 369, .Height = 13, .Visible = false,
     .Caption = "lAns2", .Font = {.Height = -11, .Bold = true, .Color = clYellow}, .Tag = 2,
     .OnClick = &M::lAns3Click, CLICKABLE},
    {.Name = "lAns3", .Label = &M::lAns3, .Left = 16, .Top = 208, .Width = 369, .Height = 13, .Visible = false,
     .Caption = "lAns3", .Font = {.Height = -11, .Bold = true, .Color = clYellow}, .Tag = 3,
     .OnClick = &M::lAns3Click, CLICKABLE},
    {.Name = "lCounter", .Label = &M::lCounter, .Left = 346, .Top = 282, .Width = 48, .Height = 13, .Visible = true,
     .Caption = "lCounter", .Font = {.Height = -11, .Color = kCounterRed},
     .Alignment = taRightJustify, .AutoSize = true},
    {.Name = "lResText", .Label = &M::lResText, .Left = 15, .Top = 120, .Width = 52, .Height = 13, .Visible = true,
     .Caption = "lResText", .Font = {.Height = -11, .Bold = true, .Color = clMaroon}, .AutoSize = true},
    {.Name = "lResPri", .Label = &M::lResPri, .Left = 0, .Top = 168, .Width = 241, .Height = 41, .Visible = true,
     .Caption = "lResPri", .Font = {.Height = -11, .Color = clWindow}, .Alignment = taCenter,
     .LinesAreSentences = true}, // each verdict is two sentences, one a line
    {.Name = "Label1", .Label = &M::Label1, .Left = 24, .Top = 248, .Width = 181, .Height = 20, .Visible = false,
     .Caption = Texts::Again, .Font = {.Height = -16, .Bold = true, .Color = clYellow}, .AutoSize = true,
     .OnClick = &M::Label1Click, CLICKABLE},
};
// clang-format on

#undef CLICKABLE

const TFormDescription<TMainForm> kMainForm{
    .Caption = Texts::Caption,
    .ClientWidth = 400,
    .ClientHeight = 300,
    .Position = poScreenCenter,
    .Color = clBtnFace,
    .OnCreate = &M::FormCreate,
    .Controls = kControls,
};

} // namespace

template <>
const TFormDescription<TMainForm>& FormDescriptionOf<TMainForm>()
{
    return kMainForm;
}
