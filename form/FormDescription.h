#pragma once

// The stored description of a form: its window properties and its controls, in the order in
// which they are created (so the last one lies on top), with their places, fonts, colours,
// stored texts, pictures and event bindings. A form class T is built from the one description
// that its module defines as FormDescriptionOf<T>().

#include "Form.h"

#include <span>
#include <string_view>

struct TFontDescription {
    std::string_view Name = "MS Sans Serif";
    int Height = -11; // negative: character height in pixels
    bool Bold = false;
    TColor Color = clWindowText;
};

template <class T>
struct TControlDescription {
    std::string_view Name{};
    // Exactly one of the two is set: the field of T that receives the created control.
    TImage* T::*Image = nullptr;
    TLabel* T::*Label = nullptr;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Visible = true;

    // Pictures.
    std::string_view Picture{}; // resource path

    // Labels.
    std::string_view Caption{}; // Windows-1251
    TFontDescription Font{};
    TAlignment Alignment = taLeftJustify;
    TAlign Align = alNone;
    bool AutoSize = false;
    bool LinesAreSentences = false;
    int Tag = 0;
    void (T::*OnClick)(TObject*) = nullptr;
    void (T::*OnMouseDown)(TObject*, TMouseButton, TShiftState, int, int) = nullptr;
    void (T::*OnMouseMove)(TObject*, TShiftState, int, int) = nullptr;
    void (T::*OnMouseUp)(TObject*, TMouseButton, TShiftState, int, int) = nullptr;
    void (T::*OnMouseLeave)(TObject*) = nullptr;
};

template <class T>
struct TFormDescription {
    std::string_view Caption{}; // Windows-1251
    int ClientWidth = 0;
    int ClientHeight = 0;
    TPosition Position = poDesigned;
    TColor Color = clBtnFace;
    void (T::*OnCreate)(TObject*) = nullptr;
    std::span<const TControlDescription<T>> Controls{};
};

// Defined by the module of each form class.
template <class T>
const TFormDescription<T>& FormDescriptionOf();

namespace FormLoading {

// Binds a stored handler to one event of a control: the handler runs on the form object.
template <class T, class... Args>
auto Bind(T& form, void (T::*handler)(TObject*, Args...))
{
    return [&form, handler](TObject* sender, Args... args) { (form.*handler)(sender, args...); };
}

template <class T>
void Load(T& form, const TFormDescription<T>& description)
{
    form.SetCaption(description.Caption);
    form.SetClientSize(description.ClientWidth, description.ClientHeight);
    form.SetColor(description.Color);
    form.SetPosition(description.Position);
    if (description.OnCreate)
        form.OnCreate = Bind(form, description.OnCreate);

    for (const TControlDescription<T>& row : description.Controls) {
        TControl* control = nullptr;
        if (row.Image) {
            TImage* image
                = form.AddImage(row.Name, QString::fromLatin1(row.Picture.data(), qsizetype(row.Picture.size())));
            form.*row.Image = image;
            control = image;
        } else {
            const TFontDescription& f = row.Font;
            TLabel* label = form.AddLabel(row.Name, TFont(f.Name, f.Height, f.Bold, f.Color),
                                          {.Alignment = row.Alignment,
                                           .Align = row.Align,
                                           .AutoSize = row.AutoSize,
                                           .LinesAreSentences = row.LinesAreSentences});
            form.*row.Label = label;
            label->SetBounds(row.Left, row.Top, row.Width, row.Height);
            label->SetCaption(row.Caption);
            if (row.OnClick)
                label->OnClick = Bind(form, row.OnClick);
            if (row.OnMouseDown)
                label->OnMouseDown = Bind(form, row.OnMouseDown);
            if (row.OnMouseMove)
                label->OnMouseMove = Bind(form, row.OnMouseMove);
            if (row.OnMouseUp)
                label->OnMouseUp = Bind(form, row.OnMouseUp);
            if (row.OnMouseLeave)
                label->OnMouseLeave = Bind(form, row.OnMouseLeave);
            control = label;
        }
        control->SetTag(row.Tag);
        if (row.Image)
            control->SetBounds(row.Left, row.Top, row.Width, row.Height);
        if (!row.Visible)
            control->Hide();
    }
}

} // namespace FormLoading

// Creates a form of class T from its stored description: the object first, then the
// reference, then the controls, and only then the creation event, so that the handler finds a
// fully built form, reachable through the reference.
template <class T>
void CreateForm(T*& reference)
{
    T* form = new T();
    reference = form;
    FormLoading::Load(*form, FormDescriptionOf<T>());
    form->DoCreate();
}
