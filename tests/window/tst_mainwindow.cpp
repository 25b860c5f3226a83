// The real window: its fixed geometry, the layout of its labels, and the mouse rules and
// colour feedback of its five clickable labels, all through Qt's normal input path.

#include "Accessible.h"
#include "QuizFixture.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QScreen>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <set>

using namespace QuizFixture;

namespace {

const TColor kRed = clRed;
const TColor kYellow = clYellow;

bool IsRed(const TLabel* label)
{
    return label->Font()->Color() == kRed;
}

bool IsYellow(const TLabel* label)
{
    return label->Font()->Color() == kYellow;
}

void Move(QPoint at)
{
    QTest::mouseMove(Window(), at);
}

void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(Window(), button, {}, at);
}

void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(Window(), button, {}, at);
}

// A point of the window that lies on no label of the question screen.
const QPoint kNowhere(200, 130);

// Records which of a label's handlers the form calls, in order, and still runs the window's own.
std::shared_ptr<QStringList> LogHandlers(TLabel* label)
{
    auto log = std::make_shared<QStringList>();
    label->OnClick = [log, own = label->OnClick](TObject* sender) {
        log->append(QStringLiteral("click"));
        own(sender);
    };
    label->OnMouseDown = [log, own = label->OnMouseDown](TObject* sender, TMouseButton b, TShiftState s, int x, int y) {
        log->append(QStringLiteral("down"));
        own(sender, b, s, x, y);
    };
    label->OnMouseUp = [log, own = label->OnMouseUp](TObject* sender, TMouseButton b, TShiftState s, int x, int y) {
        log->append(QStringLiteral("up"));
        own(sender, b, s, x, y);
    };
    label->OnMouseLeave = [log, own = label->OnMouseLeave](TObject* sender) {
        log->append(QStringLiteral("leave"));
        own(sender);
    };
    return log;
}

// What can happen to the window while a left press on a label is held. The first three lose
// the release: it never arrives before the next press, or the window stops getting the pointer.
// The last two keep it: a focus change leaves the press's pointer grab alone, and assistive
// technology pressing another answer must not answer while the press is still to be released.
enum class Loss { NextPress, Minimised, Hidden, Deactivated, PressAction };

void LoseThePointer(Loss loss)
{
    switch (loss) {
    case Loss::NextPress:
        break;
    case Loss::Minimised:
        // The platform confirms each change of state later, as a window manager does; both
        // confirmations are taken before the next press.
        MainForm->showMinimized();
        QCoreApplication::processEvents();
        QVERIFY(MainForm->isMinimized());
        MainForm->showNormal();
        QCoreApplication::processEvents();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        QVERIFY(!MainForm->isMinimized());
        break;
    case Loss::Hidden:
        MainForm->hide();
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        break;
    case Loss::Deactivated: {
        QWidget other;
        other.setGeometry(0, 0, 50, 50);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        other.hide();
        MainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        break;
    }
    case Loss::PressAction: {
        QAccessibleActionInterface* action = QAccessible::queryAccessibleInterface(MainForm->lAns2)->actionInterface();
        QCOMPARE(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        action->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(MainForm->lCounter->Caption(), Ansi(QStringLiteral(u"Вопрос 1 из 40")));
        break;
    }
    }
}

// A point of the area given that lies on no label shown, if there is one.
std::optional<QPoint> PointOnNoShownLabel(const QRect& area)
{
    const std::vector<TLabel*> labels = QuizControls::Labels();
    for (int y = area.top(); y <= area.bottom(); y += 2) {
        for (int x = area.left(); x <= area.right(); x += 2) {
            const QPoint at(x, y);
            if (std::none_of(labels.begin(), labels.end(),
                             [at](const TLabel* l) { return l->Visible() && l->geometry().contains(at); }))
                return at;
        }
    }
    return std::nullopt;
}

// Goes to question n by answering the ones before it.
void GoToQuestion(int n)
{
    Click(MainForm->StartBut);
    for (int i = 1; i < n; ++i)
        Click(MainForm->lAns1);
}

// The horizontal extent of the ink of each line band of a label, drawn alone.
std::vector<std::pair<int, int>> InkPerLine(TLabel* label)
{
    QImage image(label->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    label->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const int lineHeight = QFontMetrics(label->Font()->QtFont()).height();
    std::vector<std::pair<int, int>> ink;
    for (int line = 0; line < int(label->Lines().size()); ++line) {
        int left = image.width(), right = -1;
        for (int y = line * lineHeight; y < std::min(image.height(), (line + 1) * lineHeight); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) > 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        ink.emplace_back(left, right);
    }
    return ink;
}

// Of the image's aligned 2x2 blocks of pixels, the share that are all one colour. A picture
// enlarged to twice its size pixel by pixel is nearly all such blocks (99% of the window, text
// included), a picture drawn at the screen's size far fewer: only its flat areas.
double UniformBlockShare(const QImage& image)
{
    long uniform = 0, blocks = 0;
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb c = image.pixel(x, y);
            uniform += c == image.pixel(x + 1, y) && c == image.pixel(x, y + 1) && c == image.pixel(x + 1, y + 1);
            ++blocks;
        }
    }
    return double(uniform) / double(blocks);
}

// Of the image's rows and columns, the share that repeat the one before them. A picture enlarged
// by 1.5 without smoothing repeats every third of its rows and columns.
double RepeatedLineShare(const QImage& image)
{
    const int w = image.width(), h = image.height();
    int repeated = 0;
    for (int y = 1; y < h; ++y)
        repeated += std::memcmp(image.constScanLine(y), image.constScanLine(y - 1), size_t(w) * 4) == 0 ? 1 : 0;
    for (int x = 1; x < w; ++x) {
        int y = 0;
        while (y < h && image.pixel(x, y) == image.pixel(x - 1, y))
            ++y;
        repeated += y == h ? 1 : 0;
    }
    return double(repeated) / double(w - 1 + h - 1);
}

// The window as it is on screen, in its own device pixels.
QImage GrabWindow()
{
    return MainForm->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The device pixel ratio of every paint of a control.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget* control) : control_(control) { control->installEventFilter(this); }
    QList<qreal> ratios;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ratios.append(control_->devicePixelRatioF());
        return false;
    }

private:
    QWidget* control_;
};

// How many pixels of the window, outside the labels shown, differ from the picture's, where
// the two have the same size in device pixels.
int PixelsOffThePicture(const QImage& window, const QImage& picture)
{
    if (window.size() != picture.size())
        return window.width() * window.height();
    const QImage own = picture.convertToFormat(QImage::Format_RGB32);
    const qreal ratio = window.devicePixelRatio();
    QRegion labels;
    for (TLabel* label : QuizControls::Labels()) {
        const QRectF box(label->geometry());
        if (label->Visible())
            labels += QRectF(box.topLeft() * ratio, box.size() * ratio).toAlignedRect();
    }
    int differ = 0;
    for (int y = 0; y < window.height(); ++y) {
        for (int x = 0; x < window.width(); ++x)
            differ += !labels.contains(QPoint(x, y)) && window.pixel(x, y) != own.pixel(x, y) ? 1 : 0;
    }
    return differ;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The labels' press action, which one case of a held press uses, is the program's own.
    void initTestCase() { Accessible::Install(); }

    void init() { OpenMainForm(); }
    void cleanup() { CloseMainForm(); }

    void theWindowHasAFixedClientAreaAndNoMaximiseButton()
    {
        QCOMPARE(MainForm->size(), QSize(400, 300));
        QCOMPARE(MainForm->minimumSize(), QSize(400, 300));
        QCOMPARE(MainForm->maximumSize(), QSize(400, 300));
        const Qt::WindowFlags flags = MainForm->windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QCOMPARE(MainForm->windowTitle(), QStringLiteral(u"Dero Рен"));
        if (QGuiApplication::platformName() == QLatin1String("wayland"))
            QSKIP("A Wayland client does not place its own window: the compositor does, and where "
                  "the window believes it is says nothing about where it is shown.");
        const QRect screen = MainForm->screen()->geometry();
        QVERIFY(qAbs(MainForm->frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(MainForm->frameGeometry().center().y() - screen.center().y()) <= 1);
    }

    void aPlacedPictureCoversTheClientAreaFromTheTopLeft()
    {
        Click(MainForm->StartBut);
        const QString shown = ShownPicture();
        TImage* picture = nullptr;
        for (TImage* image : RotatingPictures())
            picture = image->Visible() ? image : picture;
        QVERIFY(picture);
        QCOMPARE(picture->geometry(), QRect(0, 0, MainForm->Width(), MainForm->Height()));
        const QImage& own = picture->Shown().Decoded();
        QCOMPARE(own.deviceIndependentSize(), QSizeF(400, 300));
        // What the window shows at its edges and in its middle is the picture itself, unscaled:
        // at a ratio of 1 the stored one, at 2 the one stored at twice the size.
        const QImage window = GrabWindow();
        const qreal dpr = window.devicePixelRatio();
        QCOMPARE(window.size(), (QSizeF(400, 300) * dpr).toSize());
        QCOMPARE(own.devicePixelRatio(), dpr);
        for (QPoint p : {QPoint(2, 150), QPoint(397, 120), QPoint(200, 140), QPoint(399, 299)})
            QCOMPARE(window.pixel((QPointF(p) * dpr).toPoint()), own.pixel((QPointF(p) * dpr).toPoint()));
    }

    // Every picture as the window shows it: the start screen's, then each rotating one as the run
    // comes to it. At a ratio of 1 the window shows the stored picture pixel for pixel around the
    // labels on top. On a scaled screen it shows the picture stored at twice the size, in detail
    // that no enlargement of the stored one has: at a ratio of 2 few blocks of 2x2 pixels are one
    // colour, and at any other ratio no row or column repeats the one before. Of each picture,
    // only the one drawn at this ratio is ever decoded.
    void eachPictureIsDrawnForTheScreensPixelRatio()
    {
        const qreal dpr = MainForm->devicePixelRatioF();
        std::set<TImage*> seen;
        auto check = [&](TImage* picture) {
            QVERIFY(picture);
            if (!seen.insert(picture).second)
                return;
            const QString name = QString::fromStdString(picture->Name());
            const QImage window = GrabWindow();
            QCOMPARE(window.size(), (QSizeF(400, 300) * dpr).toSize());
            if (dpr == 1) {
                const int differ = PixelsOffThePicture(window, picture->Picture().Decoded());
                QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1: %2 pixels differ").arg(name).arg(differ)));
            } else if (dpr == 2) {
                const double share = UniformBlockShare(window);
                QVERIFY2(share < 0.85,
                         qPrintable(QStringLiteral("%1: %2 of the blocks one colour").arg(name).arg(share)));
            } else {
                const double share = RepeatedLineShare(window);
                QVERIFY2(share < 0.2, qPrintable(QStringLiteral("%1: %2 of the lines repeated").arg(name).arg(share)));
            }
        };
        check(MainForm->FonImage);
        Click(MainForm->StartBut);
        for (int n = 1; n <= 40 && seen.size() < 12 && !QTest::currentTestFailed(); ++n) {
            check(QuizControls::ShownPicture());
            Click(MainForm->lAns1);
        }
        QCOMPARE(seen.size(), size_t(12));
        for (TImage* picture : QuizControls::Pictures()) {
            QVERIFY(picture->FinePicture());
            QCOMPARE(picture->Picture().IsDecoded(), dpr <= 1);
            QCOMPARE(picture->FinePicture()->IsDecoded(), dpr > 1);
        }
    }

    // Moved to a screen of another scale, the window repaints its picture from the one that
    // suits that screen, and moved back, from the first one again.
    void aMoveToAScreenOfAnotherScalePicksThePictureAnew()
    {
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (screens.size() < 2 || screens[0]->devicePixelRatio() != 1 || screens[1]->devicePixelRatio() != 2)
            QSKIP("Needs a screen at 1 and one at 2, as the offscreen platform's two-screen configuration has.");
        TImage* picture = MainForm->FonImage;
        PaintLog paints(picture);
        auto moveTo = [&](QScreen* screen) {
            paints.ratios.clear();
            MainForm->windowHandle()->setScreen(screen);
            MainForm->move(screen->geometry().topLeft() + QPoint(40, 40));
            QTRY_VERIFY(paints.ratios.contains(screen->devicePixelRatio()));
        };
        QVERIFY(!picture->FinePicture()->IsDecoded());
        moveTo(screens[1]);
        QVERIFY(picture->FinePicture()->IsDecoded());
        QCOMPARE(PixelsOffThePicture(GrabWindow(), picture->FinePicture()->Decoded()), 0);
        moveTo(screens[0]);
        QCOMPARE(PixelsOffThePicture(GrabWindow(), picture->Picture().Decoded()), 0);
    }

    void aQuestionStartsOnTheSecondLineWithEveryLineCentredAboveTheAnswers()
    {
        // Every question of the bank, the four-line ones most of all.
        Click(MainForm->StartBut);
        const QFontMetrics metrics(MainForm->QuestLab->Font()->QtFont());
        for (int n = 1; n <= 40; ++n) {
            TLabel* q = MainForm->QuestLab;
            QCOMPARE(q->geometry().left(), 0);
            QCOMPARE(q->geometry().top(), 0);
            QCOMPARE(q->width(), 400);
            const QStringList& lines = q->Lines();
            QVERIFY(lines.size() >= 2 && lines.size() <= 5);
            QCOMPARE(lines.front(), QString());
            QVERIFY2(q->geometry().bottom() < MainForm->lAns1->geometry().top(), qPrintable(QString::number(n)));
            const auto ink = InkPerLine(q);
            QCOMPARE(ink.front().second, -1); // the first line is empty
            for (size_t i = 1; i < ink.size(); ++i) {
                const auto [left, right] = ink[i];
                QVERIFY(right >= left);
                QVERIFY2(qAbs(left - (399 - right)) <= 3,
                         qPrintable(QStringLiteral("question %1 line %2").arg(n).arg(i)));
            }
            Click(MainForm->lAns1);
        }
    }

    void everyTextOfTheBankFitsItsLabel()
    {
        const QFontMetrics question(MainForm->QuestLab->Font()->QtFont());
        const QFontMetrics answer(MainForm->lAns1->Font()->QtFont());
        for (int n = 1; n <= 40; ++n) {
            const sQuestion& q = Questions[n];
            for (const QString& line : DecodeAnsi(q.Question).split(QStringLiteral("\n\r")))
                QVERIFY2(question.horizontalAdvance(line) <= 400, qPrintable(line));
            for (std::string_view a : {q.Answer1, q.Answer2, q.Answer3})
                QVERIFY2(answer.horizontalAdvance(DecodeAnsi(a)) <= 369, qPrintable(DecodeAnsi(a)));
        }
    }

    void theCounterKeepsItsRightEdgeAndTheCountItsLeftEdge()
    {
        GoToQuestion(9);
        const QRect nine = MainForm->lCounter->geometry();
        Click(MainForm->lAns1);
        const QRect ten = MainForm->lCounter->geometry();
        QCOMPARE(nine.right() + 1, 394);
        QCOMPARE(ten.right() + 1, 394);
        QVERIFY(ten.width() > nine.width());
        QCOMPARE(MainForm->lCounter->Lines().size(), 1);
        for (int n = 10; n <= 40; ++n)
            Click(MainForm->lAns1);
        QCOMPARE(MainForm->lResText->geometry().left(), 15);
        QCOMPARE(
            MainForm->lResText->width(),
            QFontMetrics(MainForm->lResText->Font()->QtFont()).horizontalAdvance(MainForm->lResText->Lines().front()));
    }

    void aClickableLabelIsRedUnderThePointerAndYellowWhenReleasedOrLeft()
    {
        TLabel* start = MainForm->StartBut;
        QVERIFY(IsYellow(start));
        Move(CentreOf(start));
        QVERIFY(IsRed(start));
        Press(CentreOf(start), Qt::RightButton);
        QVERIFY(IsRed(start));
        Release(CentreOf(start), Qt::RightButton);
        QVERIFY(IsYellow(start)); // released, though the pointer is still on it
        Move(CentreOf(start) + QPoint(1, 0));
        QVERIFY(IsRed(start));
        Move(QPoint(5, 5));
        QVERIFY(IsYellow(start));
    }

    void afterAnAnswerTheClickedLabelIsYellowUntilThePointerMoves()
    {
        Click(MainForm->StartBut);
        TLabel* answer = MainForm->lAns2;
        Move(CentreOf(answer));
        QVERIFY(IsRed(answer));
        Click(answer);
        QCOMPARE(answer->Caption(), std::string(Questions[2].Answer2));
        QVERIFY(IsYellow(answer));
        Move(CentreOf(answer) + QPoint(2, 0));
        QVERIFY(IsRed(answer));
    }

    void movingStraightFromOneAnswerToAnotherSwapsTheColours()
    {
        Click(MainForm->StartBut);
        Move(CentreOf(MainForm->lAns1));
        QVERIFY(IsRed(MainForm->lAns1));
        // lAns1 and lAns2 lie far apart; a single move lands on the other one directly.
        Move(CentreOf(MainForm->lAns2));
        QVERIFY(IsYellow(MainForm->lAns1));
        QVERIFY(IsRed(MainForm->lAns2));
    }

    void aLeftPressKeepsTheMouseUntilTheRelease()
    {
        Click(MainForm->StartBut);
        TLabel* answer = MainForm->lAns1;
        // Dragged off and released elsewhere: red all along, no answer, yellow at the release.
        Press(CentreOf(answer));
        Move(kNowhere);
        QVERIFY(IsRed(answer));
        Move(CentreOf(MainForm->lAns3));
        QVERIFY(IsRed(answer));
        QVERIFY(IsYellow(MainForm->lAns3)); // the pressed label keeps every movement
        Release(CentreOf(MainForm->lAns3));
        QVERIFY(IsYellow(answer));
        QCOMPARE(MainForm->lCounter->Caption(), Ansi(QStringLiteral(u"Вопрос 1 из 40")));
        // Dragged off and back in before the release: that is a click.
        Press(CentreOf(answer));
        Move(kNowhere);
        Move(CentreOf(answer));
        Release(CentreOf(answer));
        QCOMPARE(MainForm->lCounter->Caption(), Ansi(QStringLiteral(u"Вопрос 2 из 40")));
    }

    void aHeldPressIsLetGoOnlyWhenItsReleaseCanNoLongerCome_data()
    {
        QTest::addColumn<int>("loss");
        QTest::addColumn<bool>("kept");
        QTest::newRow("pressed again") << int(Loss::NextPress) << false;
        QTest::newRow("minimised") << int(Loss::Minimised) << false;
        QTest::newRow("hidden") << int(Loss::Hidden) << false;
        QTest::newRow("deactivated") << int(Loss::Deactivated) << true;
        QTest::newRow("press action on another answer") << int(Loss::PressAction) << true;
    }

    void aHeldPressIsLetGoOnlyWhenItsReleaseCanNoLongerCome()
    {
        QFETCH(int, loss);
        QFETCH(bool, kept);
        if (QGuiApplication::platformName() == QLatin1String("wayland")
            && (Loss(loss) == Loss::Minimised || Loss(loss) == Loss::Deactivated))
            QSKIP("A Wayland client can neither minimise itself observably nor take the focus from "
                  "another window: the compositor decides both. The offscreen run of this test covers them.");
        Click(MainForm->StartBut);
        Move(kNowhere);
        MainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        TLabel* first = MainForm->lAns1;
        TLabel* second = MainForm->lAns2;
        const auto firstLog = LogHandlers(first);
        const auto secondLog = LogHandlers(second);
        Press(CentreOf(first));
        QVERIFY(IsRed(first));
        LoseThePointer(Loss(loss));
        if (QTest::currentTestFailed())
            return;
        if (kept) {
            // Still held: red, and its release inside the label answers once, with it.
            QVERIFY(IsRed(first));
            Release(CentreOf(first));
            QCOMPARE(MainForm->lCounter->Caption(), Ansi(QStringLiteral(u"Вопрос 2 из 40")));
            QCOMPARE(*firstLog, (QStringList{"down", "click", "up"}));
            QCOMPARE(*secondLog, QStringList());
            return;
        }
        if (Loss(loss) != Loss::NextPress)
            QVERIFY(IsYellow(first)); // let go as the pointer went
        // A fresh click on the second answer answers with it; the first one gets no release.
        Press(CentreOf(second));
        QVERIFY(IsYellow(first));
        QVERIFY(IsRed(second));
        Release(CentreOf(second));
        QCOMPARE(MainForm->lCounter->Caption(), Ansi(QStringLiteral(u"Вопрос 2 из 40")));
        QCOMPARE(*firstLog, (QStringList{"down", "leave"}));
        QCOMPARE(*secondLog, (QStringList{"down", "click", "up"}));
        QVERIFY(IsYellow(second));
    }

    void anotherButtonDoesNotKeepTheMouse()
    {
        Click(MainForm->StartBut);
        TLabel* answer = MainForm->lAns1;
        Press(CentreOf(answer), Qt::RightButton);
        QVERIFY(IsRed(answer));
        Move(kNowhere);
        QVERIFY(IsYellow(answer)); // left it, as with no button held
        Move(CentreOf(MainForm->lAns2));
        QVERIFY(IsRed(MainForm->lAns2));
        Release(CentreOf(MainForm->lAns2), Qt::RightButton);
        QVERIFY(IsYellow(MainForm->lAns2));
        QCOMPARE(MainForm->lCounter->Caption(), Ansi(QStringLiteral(u"Вопрос 1 из 40")));
    }

    void aDoubleClickOnStartStartsTheRunAndAnswersNothing()
    {
        // The point lies on the start label and on the second answer label, which takes its
        // place once the run starts.
        const QPoint both(100, 158);
        QVERIFY(MainForm->StartBut->geometry().contains(both));
        QVERIFY(MainForm->lAns2->geometry().contains(both));
        QTest::mouseDClick(Window(), Qt::LeftButton, {}, both);
        QCOMPARE(ShownControls(), QuestionScreen(ShownPicture()));
        QCOMPARE(MainForm->lCounter->Caption(), Ansi(QStringLiteral(u"Вопрос 1 из 40")));
        QVERIFY(IsYellow(MainForm->lAns2)); // pressed (red), then released (yellow)
        QVERIFY(IsYellow(MainForm->StartBut));
    }

    void aDoubleClickOnAnAnswerAnswersOneQuestion()
    {
        Click(MainForm->StartBut);
        QTest::mouseDClick(Window(), Qt::LeftButton, {}, CentreOf(MainForm->lAns3));
        QCOMPARE(MainForm->lCounter->Caption(), Ansi(QStringLiteral(u"Вопрос 2 из 40")));
    }

    void hiddenLabelsAndPicturesTakeNoClicks_data()
    {
        QTest::addColumn<int>("answered"); // how many questions are answered; -1 before the start
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("start screen") << -1 << QStringList{"lAns1", "lAns2", "lAns3", "Label1"};
        QTest::newRow("question screen") << 0 << QStringList{"StartBut", "Label1"};
        QTest::newRow("result screen") << 40 << QStringList{"StartBut", "lAns1", "lAns2", "lAns3"};
    }

    void hiddenLabelsAndPicturesTakeNoClicks()
    {
        // Each clickable label hidden on the screen is clicked where it lies and no label shown
        // does, mostly on the picture. None of its handlers may run, and the screen stays as it
        // was. «Пройти тест еще раз» is clicked on the question screen too, where going back to
        // the start would show.
        QFETCH(int, answered);
        QFETCH(QStringList, hidden);
        if (answered >= 0)
            Click(MainForm->StartBut);
        for (int n = 1; n <= answered; ++n)
            Click(MainForm->lAns1);
        const QStringList shown = ShownControls();
        const std::string counter = MainForm->lCounter->Caption();
        QStringList reacted;
        for (const QString& name : hidden) {
            // TLabel has no meta-object of its own, so it is found as a QObject by its name.
            auto* label = dynamic_cast<TLabel*>(MainForm->findChild<QObject*>(name));
            QVERIFY(label && !label->Visible());
            const std::optional<QPoint> at = PointOnNoShownLabel(label->geometry());
            QVERIFY2(at, qPrintable(name + QStringLiteral(" lies under labels shown")));
            const auto log = LogHandlers(label);
            Move(*at);
            Press(*at);
            Release(*at);
            if (!log->isEmpty())
                reacted.append(name + QLatin1Char(':') + log->join(QLatin1Char(',')));
        }
        QVERIFY2(reacted.isEmpty(), qPrintable(QStringLiteral("handlers ran: ") + reacted.join(QStringLiteral("; "))));
        QCOMPARE(ShownControls(), shown);
        QCOMPARE(MainForm->lCounter->Caption(), counter);
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
