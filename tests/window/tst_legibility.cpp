// Text stays legible on every picture: for each label that can be shown over a picture, in
// every text it can show and every colour it can take, at least 95% of the picture's pixels
// inside the box of its lines have a contrast ratio of at least 4.5:1 with the text colour
// (WCAG 2), with the system colours at their fallback values; on a scaled screen, over the
// pictures drawn there.

#include "Legibility.h"
#include "QuizFixture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPalette>

using namespace QuizFixture;

namespace {

// The share of the picture's pixels under the label's lines that contrast enough with colour;
// a picture of more than one pixel per window pixel is measured under the same box, scaled.
double LegibleShare(const QImage& picture, const TLabel* label, QColor colour)
{
    const QRectF box = label->TextRect().translated(label->pos());
    const qreal ratio = picture.devicePixelRatio();
    return Legibility::Measure(picture, QRectF(box.topLeft() * ratio, box.size() * ratio).toAlignedRect(), colour)
        .Share;
}

struct Case {
    TLabel* label;
    std::vector<std::string> texts;
    std::vector<TColor> colours;
};

std::vector<std::string> Range(const QString& pattern, int from, int to)
{
    std::vector<std::string> texts;
    for (int n = from; n <= to; ++n)
        texts.push_back(Ansi(pattern.arg(n)));
    return texts;
}

void CheckAll(const QImage& picture, const QString& pictureName, const std::vector<Case>& cases)
{
    const QPalette palette = QGuiApplication::palette();
    for (const Case& c : cases) {
        for (const std::string& text : c.texts) {
            c.label->SetCaption(text);
            for (TColor colour : c.colours) {
                const QColor qt = colour.ToQColor(palette);
                const double share = LegibleShare(picture, c.label, qt);
                QVERIFY2(share >= Legibility::kMinimumShare,
                         qPrintable(
                             QStringLiteral("%1 under %2 in %3, text \"%4\": %5")
                                 .arg(QString::fromStdString(c.label->Name()), pictureName, qt.name(), DecodeAnsi(text))
                                 .arg(share)));
            }
        }
    }
}

} // namespace

class LegibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init() { OpenMainForm(); }
    void cleanup() { CloseMainForm(); }

    void theSystemColoursFallBackToWhiteBlackAndGrey()
    {
        const QPalette palette = QGuiApplication::palette();
        QCOMPARE(clWindow.ToQColor(palette), QColor(Qt::white));
        QCOMPARE(clWindowText.ToQColor(palette), QColor(Qt::black));
        QVERIFY(clBtnFace.ToQColor(palette).lightness() > 200);
    }

    void theQuestionScreenIsLegibleOnEveryPicture()
    {
        std::vector<std::string> questions, answers1, answers2, answers3;
        for (int n = 1; n <= 40; ++n) {
            questions.push_back(LfCr() + std::string(Questions[n].Question));
            answers1.emplace_back(Questions[n].Answer1);
            answers2.emplace_back(Questions[n].Answer2);
            answers3.emplace_back(Questions[n].Answer3);
        }
        const std::vector<Case> cases = {
            {MainForm->QuestLab, questions, {clRed}},
            {MainForm->lAns1, answers1, {clYellow, clRed}},
            {MainForm->lAns2, answers2, {clYellow, clRed}},
            {MainForm->lAns3, answers3, {clYellow, clRed}},
            {MainForm->lCounter, Range(QStringLiteral(u"Вопрос %1 из 40"), 1, 40), {TColor(179)}},
        };
        for (TImage* image : RotatingPictures())
            CheckAll(image->Shown().Decoded(), QString::fromStdString(image->Name()), cases);
    }

    void theStartAndResultScreensAreLegibleOnTheBackground()
    {
        const std::vector<Case> cases = {
            {MainForm->StartBut, {Ansi(QStringLiteral(u"НАЧАТЬ"))}, {clYellow, clRed}},
            {MainForm->lResText, Range(QStringLiteral(u"Вы ответили на %1 из 40 вопросов"), 0, 40), {clMaroon}},
            {MainForm->lResPri,
             {Ansi(QStringLiteral(u"Вы знаете Raro Dora недостаточно хорошо\n\rПопробуйте еще раз")),
              Ansi(QStringLiteral(u"Вы неплохо знаете о Vizu Zozi\n\rПопробуйте еще раз пройти наш тест")),
              Ansi(QStringLiteral(u"Вы прекрасно знаете Raro Dora\n\rПоздравляем!"))},
             {clWindow}},
            {MainForm->Label1, {Ansi(QStringLiteral(u"Пройти тест еще раз"))}, {clYellow, clRed}},
        };
        CheckAll(MainForm->FonImage->Shown().Decoded(), QStringLiteral("FonImage"), cases);
    }
};

QTEST_MAIN(LegibilityTest)
#include "tst_legibility.moc"
