// The stored question bank: the right answers, CheckAnswer, and the bounds on every text that
// the window's layout relies on, so that an edit of the bank that would break the layout fails.

#include "QuestUnit.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kBreak("\n\r", 2);

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (;;) {
        const size_t at = text.find(kBreak);
        lines.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return lines;
        text.remove_prefix(at + kBreak.size());
    }
}

// A line of the bank: printable Windows-1251 bytes with no tab, no ampersand, no control
// character and no stray space at either end.
QString LineFault(std::string_view line)
{
    if (line.empty())
        return QStringLiteral("empty line");
    if (line.front() == ' ' || line.back() == ' ')
        return QStringLiteral("space at an end of the line");
    for (char c : line) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            return QStringLiteral("control character 0x%1").arg(u, 2, 16, QLatin1Char('0'));
        if (c == '&')
            return QStringLiteral("ampersand");
    }
    return {};
}

QString ConversionFault(std::string_view text)
{
    QStringDecoder decoder("windows-1251");
    QStringEncoder encoder("windows-1251");
    const QByteArray bytes(text.data(), qsizetype(text.size()));
    const QString decoded = decoder.decode(bytes);
    const QByteArray again = encoder.encode(decoded);
    if (decoder.hasError() || encoder.hasError() || again != bytes || decoded.contains(QChar::ReplacementCharacter))
        return QStringLiteral("does not convert from Windows-1251 and back without loss");
    return {};
}

bool IsNumber(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Russian declines a man's surname that ends in a consonant: «мать Dero Рена», «было Dero
// Рену», «с Dero Реном», «о Dero Рене». The bare «Рен» is right only where the actor is the
// subject. A word right before the name that asks for another case marks a slip: a preposition,
// a verb that takes the dative, or a noun whose owner the name is. After a noun the name may
// also start the clause («от отца Dero Рен унаследовал»); it does when the next word is a verb
// in the past of a man, the way the bank tells of him, so there the bare form is right.
// The questions that have a slip, by number, with the word before it.
QStringList UndeclinedSurnames(const QStringList& texts)
{
    static const QStringList prepositions
        = QStringLiteral(u"у для с со о об обо к ко от без при про до из после кроме ради около")
              .split(QLatin1Char(' '));
    static const QStringList verbs = QStringLiteral(u"было исполнилось").split(QLatin1Char(' '));
    static const QStringList nouns
        = QStringLiteral(u"мать матери отец отца жена жены муж мужа сын сына дочь дочери сестра сестры "
                         u"брат брата дед деда внук внука героя героем коллекции коллекция питомцев питомец "
                         u"пес пса друг друга")
              .split(QLatin1Char(' '));
    static const QRegularExpression bare(QStringLiteral(u"(\\w+)\\s+Dero\\s+Рен(?!\\w)(?:\\s+(\\w+))?"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    QStringList faults;
    for (qsizetype n = 0; n < texts.size(); ++n) {
        for (auto it = bare.globalMatch(texts[n]); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString before = m.captured(1).toLower();
            const QString after = m.captured(2);
            const bool heActs = after.endsWith(QStringLiteral(u"л")) || after.endsWith(QStringLiteral(u"лся"));
            if (prepositions.contains(before) || verbs.contains(before) || (nouns.contains(before) && !heActs))
                faults.append(QStringLiteral(u"%1 (after «%2»)").arg(n + 1).arg(before));
        }
    }
    return faults;
}

} // namespace

class QuestBankTest : public QObject {
    Q_OBJECT

private slots:
    void rightAnswersAreTheStoredSequence()
    {
        const int expected[] = {2, 2, 3, 3, 2, 1, 1, 3, 1, 3, 3, 2, 3, 2, 2, 2, 2, 1, 2, 2,
                                1, 2, 2, 2, 1, 2, 3, 2, 3, 2, 1, 1, 3, 1, 2, 2, 1, 3, 1, 2};
        for (int n = 1; n <= QuestionTable::Count; ++n)
            QCOMPARE(int(Questions[n].RightAnswer), expected[n - 1]);
    }

    void checkAnswer_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("right");
        QTest::newRow("first question, right answer") << 1 << 2 << true;
        QTest::newRow("first question, answer 1") << 1 << 1 << false;
        QTest::newRow("first question, answer 3") << 1 << 3 << false;
        QTest::newRow("last question, right answer") << 40 << 2 << true;
        QTest::newRow("answer 0") << 1 << 0 << false;
        QTest::newRow("answer 4") << 3 << 4 << false;
        QTest::newRow("question 0") << 0 << 2 << false;
        QTest::newRow("question 41") << 41 << 2 << false;
        QTest::newRow("question 255") << 255 << 2 << false;
    }

    void checkAnswer()
    {
        QFETCH(int, question);
        QFETCH(int, answer);
        QFETCH(bool, right);
        QCOMPARE(CheckAnswer(std::uint8_t(question), std::uint8_t(answer)), right);
    }

    void answeringEveryQuestionAlikeCountsTheBands_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("rightCount");
        QTest::newRow("always 1") << 1 << 11;
        QTest::newRow("always 2") << 2 << 19;
        QTest::newRow("always 3") << 3 << 10;
    }

    void answeringEveryQuestionAlikeCountsTheBands()
    {
        QFETCH(int, answer);
        QFETCH(int, rightCount);
        int right = 0;
        int alwaysRight = 0;
        for (int n = 1; n <= QuestionTable::Count; ++n) {
            right += CheckAnswer(std::uint8_t(n), std::uint8_t(answer));
            alwaysRight += CheckAnswer(std::uint8_t(n), Questions[n].RightAnswer);
        }
        QCOMPARE(right, rightCount);
        QCOMPARE(alwaysRight, 40);
    }

    void everyQuestionKeepsTheLayoutBounds()
    {
        for (int n = 1; n <= QuestionTable::Count; ++n) {
            const std::string_view text = Questions[n].Question;
            const std::vector<std::string_view> lines = SplitLines(text);
            const QString where = QStringLiteral("question %1").arg(n);
            QVERIFY2(lines.size() >= 1 && lines.size() <= 4, qPrintable(where + QStringLiteral(": one to four lines")));
            QVERIFY2(text.size() <= 136, qPrintable(where + QStringLiteral(": over 136 characters")));
            for (std::string_view line : lines) {
                QVERIFY2(line.size() <= 49, qPrintable(where + QStringLiteral(": a line over 49 characters")));
                const QString fault = LineFault(line);
                QVERIFY2(fault.isEmpty(), qPrintable(where + QStringLiteral(": ") + fault));
            }
            const QString conversion = ConversionFault(text);
            QVERIFY2(conversion.isEmpty(), qPrintable(where + QStringLiteral(": ") + conversion));
        }
    }

    void everyAnswerKeepsTheLayoutBounds()
    {
        int numbers = 0;
        for (int n = 1; n <= QuestionTable::Count; ++n) {
            const sQuestion& q = Questions[n];
            for (std::string_view answer : {q.Answer1, q.Answer2, q.Answer3}) {
                const QString where = QStringLiteral("question %1, answer \"%2\"")
                                          .arg(n)
                                          .arg(QString::fromLatin1(answer.data(), qsizetype(answer.size())));
                QVERIFY2(answer.size() <= 28, qPrintable(where + QStringLiteral(": over 28 characters")));
                const QString fault = LineFault(answer);
                QVERIFY2(fault.isEmpty(), qPrintable(where + QStringLiteral(": ") + fault));
                const QString conversion = ConversionFault(answer);
                QVERIFY2(conversion.isEmpty(), qPrintable(where + QStringLiteral(": ") + conversion));
            }
            numbers += IsNumber(q.Answer1) && IsNumber(q.Answer2) && IsNumber(q.Answer3);
        }
        QVERIFY2(numbers >= 3, "some questions are answered in digits");
    }

    // Checked on a small made-up bank too, so that a check that stopped looking could not pass
    // the stored bank by accident.
    void theSurnameIsDeclined_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("undeclined");
        QStringList stored;
        QStringDecoder decoder("windows-1251");
        for (int n = 1; n <= QuestionTable::Count; ++n) {
            const std::string_view text = Questions[n].Question;
            stored.append(decoder.decode(QByteArrayView(text.data(), qsizetype(text.size()))));
        }
        QTest::newRow("the stored bank") << stored << QString();
        QTest::newRow("a made-up bank")
            << QStringList{QStringLiteral(u"Кого Dero Рен сыграл в фильме «Маяк»?"),
                           QStringLiteral(u"Мать Dero Рен работала\n\rв школе. Кем?"),
                           QStringLiteral(u"Сколько лет было Dero Рену, когда он\n\rвпервые снялся с Dero\n\rРен?"),
                           QStringLiteral(u"Кем был для Dero Рена Ефим Ковригин?"),
                           QStringLiteral(u"От отца Dero Рен унаследовал\n\rлюбовь. К чему?"),
                           QStringLiteral(u"Сколько часов в коллекции Dero Рен?"),
                           QStringLiteral(u"В одном фильме героя Dero Рен\n\rпрозвали Совой. Кем он был?")}
            << QStringLiteral(u"2 (after «мать»), 3 (after «с»), 6 (after «коллекции»), 7 (after «героя»)");
    }

    void theSurnameIsDeclined()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, undeclined);
        QCOMPARE(UndeclinedSurnames(texts).join(QStringLiteral(", ")), undeclined);
    }
};

QTEST_GUILESS_MAIN(QuestBankTest)
#include "tst_questbank.moc"
