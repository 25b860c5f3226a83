// What a screen reader gets from the window through Qt's accessibility interface: on each
// screen exactly the shown labels, clickable ones as buttons, with their decoded text; the
// buttons' press action, which plays the quiz as clicks do; and each screen announced once as it
// appears.

#include "Accessible.h"
#include "QuizFixture.h"

#include <QAccessible>
#include <QScopeGuard>

using namespace QuizFixture;

namespace {

struct Exposed {
    QAccessible::Role role;
    QString name;
    bool operator==(const Exposed&) const = default;
};

QList<Exposed> ExposedChildren()
{
    QList<Exposed> exposed;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(MainForm);
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        exposed.append({child->role(), child->text(QAccessible::Name)});
    }
    return exposed;
}

// A text of the program as its label's name reads it: the lines one after another.
QString Utf8(std::string_view ansi)
{
    return DecodeAnsi(ansi).replace(QStringLiteral("\n\r"), QStringLiteral(" "));
}

// The k-th button the window exposes now, from 1, pressed through its action interface.
void PressButton(int k)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(MainForm);
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        if (child->role() != QAccessible::Button || --k > 0)
            continue;
        QAccessibleActionInterface* action = child->actionInterface();
        QVERIFY(action);
        QCOMPARE(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        action->doAction(QAccessibleActionInterface::pressAction());
        return;
    }
    QFAIL("no such button");
}

// What the window has announced, as a screen reader would hear it.
QStringList announced;

void Hear(const QString& text)
{
    announced.append(text);
}

// A screen reader that hears the window from now on, until the scope ends.
auto Listen()
{
    Accessible::ListenForTesting(Hear);
    return qScopeGuard([] {
        Accessible::ListenForTesting({});
        announced.clear();
    });
}

// The announcements since the last call, once the events queued so far have been handled.
QStringList TakeAnnounced()
{
    QCoreApplication::processEvents();
    return std::exchange(announced, {});
}

QStringList ActionsOf(TLabel* label)
{
    QAccessibleActionInterface* action = QAccessible::queryAccessibleInterface(label)->actionInterface();
    return action ? action->actionNames() : QStringList();
}

// Something a handler may do to the window.
using Change = void (*)();

} // namespace

Q_DECLARE_METATYPE(Change)

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Accessible::Install(); }
    void init() { OpenMainForm(); }
    void cleanup() { CloseMainForm(); }

    void eachScreenExposesItsShownLabelsOnly()
    {
        QCOMPARE(QAccessible::queryAccessibleInterface(MainForm)->text(QAccessible::Name), QStringLiteral(u"Dero Рен"));
        QCOMPARE(ExposedChildren(), (QList<Exposed>{{QAccessible::Button, QStringLiteral(u"НАЧАТЬ")}}));

        Click(MainForm->StartBut);
        const sQuestion& q = Questions[1];
        QCOMPARE(ExposedChildren(), (QList<Exposed>{
                                        {QAccessible::StaticText, Utf8(q.Question)},
                                        {QAccessible::Button, Utf8(q.Answer1)},
                                        {QAccessible::Button, Utf8(q.Answer2)},
                                        {QAccessible::Button, Utf8(q.Answer3)},
                                        {QAccessible::StaticText, QStringLiteral(u"Вопрос 1 из 40")},
                                    }));

        for (int n = 1; n <= 40; ++n)
            Click(MainForm->lAns1);
        QCOMPARE(ExposedChildren(),
                 (QList<Exposed>{
                     {QAccessible::StaticText, QStringLiteral(u"Вы ответили на 11 из 40 вопросов")},
                     {QAccessible::StaticText,
                      QStringLiteral(u"Вы знаете Raro Dora недостаточно хорошо. Попробуйте еще раз")},
                     {QAccessible::Button, QStringLiteral(u"Пройти тест еще раз")},
                 }));
    }

    void aWholeQuizPlaysWithThePressActionAlone_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("result");
        QTest::newRow("right answers") << true << QStringLiteral(u"Вы ответили на 40 из 40 вопросов");
        QTest::newRow("first answers") << false << QStringLiteral(u"Вы ответили на 11 из 40 вопросов");
    }

    void aWholeQuizPlaysWithThePressActionAlone()
    {
        QFETCH(bool, right);
        QFETCH(QString, result);
        for (int round = 0; round < 2; ++round) {
            PressButton(1); // НАЧАТЬ
            for (int n = 1; n <= 40; ++n) {
                QCOMPARE(MainForm->lCounter->Caption(), Ansi(QStringLiteral(u"Вопрос %1 из 40").arg(n)));
                PressButton(right ? Questions[n].RightAnswer : 1);
                if (QTest::currentTestFailed())
                    return;
            }
            QCOMPARE(ExposedChildren().front(), (Exposed{QAccessible::StaticText, result}));
            PressButton(1); // Пройти тест еще раз
            QCOMPARE(ExposedChildren(), (QList<Exposed>{{QAccessible::Button, QStringLiteral(u"НАЧАТЬ")}}));
        }
    }

    void onlyShownClickableLabelsOfferThePressAndItLeavesTheColoursAlone()
    {
        // Hidden labels offer nothing, and pressing them anyway does nothing: a hidden answer
        // on the start screen does not answer, and the hidden «Пройти тест еще раз» on a
        // question does not lead back to the start.
        const auto pressHidden = [](TLabel* hidden) {
            QCOMPARE(ActionsOf(hidden), QStringList());
            QAccessible::queryAccessibleInterface(hidden)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
        };
        pressHidden(MainForm->lAns1);
        QCOMPARE(ShownControls(), StartScreen());

        Click(MainForm->StartBut);
        const QStringList question = ShownControls();
        pressHidden(MainForm->Label1);
        QCOMPARE(ShownControls(), question);
        QCOMPARE(MainForm->lCounter->Caption(), Ansi(QStringLiteral(u"Вопрос 1 из 40")));
        QCOMPARE(ActionsOf(MainForm->QuestLab), QStringList());
        QCOMPARE(ActionsOf(MainForm->lCounter), QStringList());
        // Pressed through its action while the pointer is on it, an answer answers and stays
        // red: no release made it yellow. The other answers stay yellow.
        QTest::mouseMove(Window(), CentreOf(MainForm->lAns2));
        QCOMPARE(MainForm->lAns2->Font()->Color(), TColor(clRed));
        PressButton(2);
        QCOMPARE(MainForm->lCounter->Caption(), Ansi(QStringLiteral(u"Вопрос 2 из 40")));
        QCOMPARE(MainForm->lAns2->Font()->Color(), TColor(clRed));
        QCOMPARE(MainForm->lAns1->Font()->Color(), TColor(clYellow));
        QCOMPARE(MainForm->lAns3->Font()->Color(), TColor(clYellow));
    }

    void eachScreenIsAnnouncedOnceAsItAppears()
    {
        Click(MainForm->StartBut);
        Click(MainForm->lAns1);

        // A screen reader that starts now hears the screen shown, as one announcement that is
        // not among the window's children. Each question is heard once, with its answers and the
        // counter, whether a click or the press action answered the one before; then the count,
        // the verdict and the button.
        const auto stop = Listen();
        QCOMPARE(TakeAnnounced(),
                 QStringList{
                     QStringLiteral(u"Капитаны волжских пароходов, проходя мимо мастерской отца Dero Рена, давали два "
                                    u"гудка. Зачем? Звали мастера на борт. Благодарили мастера. Сверяли часы с мастером. "
                                    u"Вопрос 2 из 40.")});
        QCOMPARE(ExposedChildren().size(), 5);
        for (int n = 2; n <= 40; ++n) {
            if (n % 2)
                Click(MainForm->lAns1);
            else
                PressButton(1);
            const QStringList heard = TakeAnnounced();
            QCOMPARE(heard.size(), 1);
            if (n < 40) {
                QVERIFY2(
                    heard[0].startsWith(Utf8(Questions[n + 1].Question)),
                    qPrintable(heard[0]));
                QVERIFY2(heard[0].endsWith(QStringLiteral(u"Вопрос %1 из 40.").arg(n + 1)), qPrintable(heard[0]));
            } else {
                QCOMPARE(heard[0],
                         QStringLiteral(u"Вы ответили на 11 из 40 вопросов. Вы знаете Raro Dora недостаточно хорошо. "
                                        u"Попробуйте еще раз. Пройти тест еще раз."));
            }
        }
        PressButton(1);
        QCOMPARE(TakeAnnounced(), QStringList{QStringLiteral(u"НАЧАТЬ.")});
    }

    void aScreenIsAnnouncedOnlyWhenWhatIsShownChanges_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("heard");
        const QString firstQuestion = QStringLiteral(
            u"Отец-часовщик отметил рождение Dero Рена: с той ночи одни часы в мастерской врут нарочно. Что он "
            u"сделал? Перевел стрелки вперед. Остановил стенные часы. Перевел стрелки назад. Вопрос 1 из 40.");
        QTest::newRow("a hidden label given a text")
            << Change(+[] { MainForm->lResPri->SetCaption(Ansi(QStringLiteral(u"Поздравляем!"))); }) << QStringList();
        QTest::newRow("a label hidden and shown again") << Change(+[] {
            MainForm->lAns2->Hide();
            MainForm->lAns2->Show();
        }) << QStringList();
        QTest::newRow("a label given a text, then its own again") << Change(+[] {
            const AnsiString own = MainForm->lAns1->Caption();
            MainForm->lAns1->SetCaption(Ansi(QStringLiteral(u"В Угличе")));
            MainForm->lAns1->SetCaption(own);
        }) << QStringList();
        QTest::newRow("a shown label given a text")
            << Change(+[] { MainForm->lAns3->SetCaption(Ansi(QStringLiteral(u"В Угличе"))); })
            << QStringList{QString(firstQuestion).replace(QStringLiteral(u"Перевел стрелки назад"),
                                                          QStringLiteral(u"В Угличе"))};
        QTest::newRow("the window shown again") << Change(+[] {
            MainForm->hide();
            QCoreApplication::processEvents();
            MainForm->show();
        }) << QStringList{firstQuestion};
        QTest::newRow("a screen reader started anew") << Change(+[] {
            Accessible::ListenForTesting({});
            Accessible::ListenForTesting(Hear);
        }) << QStringList{firstQuestion};
    }

    // On the first question, once it has been heard: what changes nothing that is shown is
    // not heard, and what does is heard once.
    void aScreenIsAnnouncedOnlyWhenWhatIsShownChanges()
    {
        QFETCH(Change, change);
        QFETCH(QStringList, heard);
        Click(MainForm->StartBut);
        const auto stop = Listen();
        QCOMPARE(TakeAnnounced().size(), 1);
        change();
        QCOMPARE(TakeAnnounced(), heard);
    }

    void theVerdictIsSpokenAsItsTwoSentences_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("low") << 0 << QStringLiteral(u"Вы знаете Raro Dora недостаточно хорошо. Попробуйте еще раз");
        QTest::newRow("middle") << 30
                                << QStringLiteral(u"Вы неплохо знаете о Vizu Zozi. Попробуйте еще раз пройти наш тест");
        QTest::newRow("top") << 40 << QStringLiteral(u"Вы прекрасно знаете Raro Dora. Поздравляем!");
    }

    // Each verdict's two lines are two sentences, read with a pause between them, in its name
    // and in the result screen's announcement alike (the screen shows them as they are).
    void theVerdictIsSpokenAsItsTwoSentences()
    {
        QFETCH(int, right);
        QFETCH(QString, verdict);
        const auto stop = Listen();
        PlayRun(right);
        QCOMPARE(QAccessible::queryAccessibleInterface(MainForm->lResPri)->text(QAccessible::Name), verdict);
        const QStringList heard = TakeAnnounced();
        QVERIFY(!heard.isEmpty());
        const QString ending = QStringLiteral(u" вопросов. %1%2 Пройти тест еще раз.")
                                   .arg(verdict, verdict.endsWith(QLatin1Char('!')) ? QString() : QStringLiteral("."));
        QVERIFY2(heard.back().endsWith(ending), qPrintable(heard.back()));
    }

    // The notification that announces each screen stands where its parent says it does, if it
    // has one: a client that walks the tree up from it and down again comes back to it.
    void theAnnouncementIsInTheTreeWhereItsParentSaysOrWhollyOutsideIt()
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QSKIP("Qt announces with an event of its own, and no object announces");
#endif
        const auto stop = Listen();
        QCOMPARE(TakeAnnounced(), QStringList{QStringLiteral(u"НАЧАТЬ.")});
        QAccessibleInterface* notification = nullptr;
        for (QObject* child : MainForm->children()) {
            QAccessibleInterface* candidate = QAccessible::queryAccessibleInterface(child);
            if (candidate && candidate->role() == QAccessible::Notification)
                notification = candidate;
        }
        QVERIFY(notification);
        QCOMPARE(notification->text(QAccessible::Name), QStringLiteral(u"НАЧАТЬ."));
        if (QAccessibleInterface* parent = notification->parent()) {
            const int index = parent->indexOfChild(notification);
            QVERIFY2(index >= 0, "its parent does not list it");
            QCOMPARE(parent->child(index)->object(), notification->object());
        }
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
