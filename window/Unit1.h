#pragma once

// The quiz window: its three screens, the quiz flow between them, the random picture behind
// each question and the colour feedback of its clickable labels.

#include "FormDescription.h"

class TMainForm : public TForm {
public:
    // The controls, created from the window's stored description (Unit1Form.cpp).
    TImage* FonImage = nullptr;
    TImage* Image1 = nullptr;
    TImage* Image3 = nullptr;
    TImage* Image4 = nullptr;
    TImage* Image5 = nullptr;
    TImage* Image6 = nullptr;
    TImage* Image7 = nullptr;
    TImage* Image2 = nullptr;
    TImage* Image8 = nullptr;
    TImage* Image9 = nullptr;
    TImage* Image10 = nullptr;
    TImage* Image11 = nullptr;
    TLabel* StartBut = nullptr;
    TLabel* QuestLab = nullptr;
    TLabel* lAns1 = nullptr;
    TLabel* lAns2 = nullptr;
    TLabel* lAns3 = nullptr;
    TLabel* lCounter = nullptr;
    TLabel* lResText = nullptr;
    TLabel* lResPri = nullptr;
    TLabel* Label1 = nullptr;

    // Event handlers, bound in the stored description.
    void FormCreate(TObject* Sender);
    void StartButClick(TObject* Sender);
    void lAns3Click(TObject* Sender);
    void Label1Click(TObject* Sender);
    void MouseDownForLabel(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Label1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void MouseUpForLabel(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void MouseLeaveForLabel(TObject* Sender);

private:
    // The state of a run. Every field starts at zero, before the creation event.
    int RightCount = 0;         // right answers so far in this run
    int QuestCount = 0;         // questions in a run; 40 from each start
    int CurQuest = 0;           // the question shown, from 1; QuestCount + 1 after the last answer
    int PicCount = 0;           // rotating pictures; 11 from each start
    int CurPic = 0;             // the rotating picture chosen last, 1..PicCount; 0 before the first
    int PrevPic = 0;            // the one chosen before CurPic
    TImage* CurImage = nullptr; // the picture now shown behind the question, or shown last

    void ShowStartScreen();
    void ShowQuestionScreen();
    void ShowQuestion(int N);
    void ShowResults();
    void ChangePicture();
};

// The one quiz window.
extern TMainForm* MainForm;

// The rotating picture called Name ("Image1" .. "Image11") of the window MainForm, or none.
TImage* FindPicture(const AnsiString& Name);

template <>
const TFormDescription<TMainForm>& FormDescriptionOf<TMainForm>();
