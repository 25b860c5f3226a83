// The stored question bank is fair to play: a player who knows nothing about the actor cannot
// get more than chance out of the usual quiz shortcuts, cannot strike answers out because they
// turn up elsewhere in the quiz, and is never asked the same fact twice. No answer echoes the
// title the question names, the right number does not keep to one place among the three, and
// few questions are answered in bare names or bare years. Every right answer and every title
// the quiz names is backed by the fact sheet the bank is written from.
//
// Words, as every rule below uses them: the text is lower-cased, «ё» read as «е», and split on
// anything that is not a letter or a digit. A number is a word of any length; other words
// count only from four letters on, and common function words (какой, который, свой, ...) are
// dropped. Two words are the same word when both are the same number, or when they share a
// beginning of five letters, or of all but the last two letters of the shorter word but at
// least four (all of it if it is shorter): so «маяк» matches «маяке», «речным» matches
// «речной», «деда» matches «дед» and «механизмам» matches «механиком», as a Russian reader
// hears them, while «гроза» and «Громов» stay apart.
//
// A shortcut that cannot decide between answers of equal merit is scored as a player who then
// picks one of them at random: a tie of two answers that takes in the right one counts a half.

#include "QuestUnit.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr double kShortcutLimit = 15.0; // of 40; chance is 13.3

struct Question {
    int number = 0;
    QString text; // the question's lines joined by spaces
    QStringList answers;
    int right = 0; // index into answers
};

QString Decode(std::string_view bytes)
{
    QStringDecoder decoder("windows-1251");
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

const std::vector<Question>& Bank()
{
    static const std::vector<Question> bank = [] {
        std::vector<Question> questions;
        for (int n = 1; n <= QuestionTable::Count; ++n) {
            const sQuestion& q = Questions[n];
            Question question;
            question.number = n;
            question.text = Decode(q.Question).replace(QStringLiteral("\n\r"), QStringLiteral(" "));
            question.answers = {Decode(q.Answer1), Decode(q.Answer2), Decode(q.Answer3)};
            question.right = q.RightAnswer - 1;
            questions.push_back(question);
        }
        return questions;
    }();
    return bank;
}

QString Lower(const QString& text)
{
    return text.toLower().replace(QChar(u'ё'), QChar(u'е'));
}

bool IsNumber(const QString& word)
{
    return !word.isEmpty() && std::all_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
}

// A word of the text and whether it is written with a capital inside a sentence, that is, a
// name: the first word of a title counts, the first word of a sentence does not.
struct Token {
    QString word;
    bool name = false;
};

std::vector<Token> Tokens(const QString& text)
{
    std::vector<Token> tokens;
    QChar before = QLatin1Char('.');
    for (qsizetype i = 0; i < text.size();) {
        if (!text[i].isLetterOrNumber()) {
            if (!text[i].isSpace())
                before = text[i];
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end].isLetterOrNumber())
            ++end;
        const QString word = text.mid(i, end - i);
        const bool sentenceStart
            = before == QLatin1Char('.') || before == QLatin1Char('?') || before == QLatin1Char('!');
        tokens.push_back({Lower(word), word[0].isUpper() && !sentenceStart});
        before = word.back();
        i = end;
    }
    return tokens;
}

bool IsStopWord(const QString& word)
{
    static const QStringList stop = QStringLiteral("какой какая какое какие каком какую каких какого каким "
                                                   "который которого котором которой которая которое "
                                                   "этот этом этой этого свой свое своей своем своих свою своего "
                                                   "было была были него нему ними чтобы когда после только "
                                                   "тоже также всех более очень")
                                        .split(QLatin1Char(' '));
    return stop.contains(word);
}

QStringList Words(const QString& text, int minLength = 4)
{
    QStringList words;
    for (const Token& t : Tokens(text)) {
        if (IsNumber(t.word) || (t.word.size() >= minLength && !IsStopWord(t.word)))
            words.append(t.word);
    }
    return words;
}

bool SameWord(const QString& a, const QString& b)
{
    if (IsNumber(a) || IsNumber(b))
        return a == b;
    const qsizetype shorter = std::min(a.size(), b.size());
    qsizetype common = 0;
    while (common < shorter && a[common] == b[common])
        ++common;
    return common >= std::max(std::min<qsizetype>(4, shorter), std::min<qsizetype>(5, shorter - 2));
}

bool Contains(const QStringList& words, const QString& word)
{
    return std::any_of(words.begin(), words.end(), [&](const QString& w) { return SameWord(w, word); });
}

// The titles a text names in «».
QStringList Titles(const QString& text)
{
    static const QRegularExpression title(QStringLiteral("«([^»]*)»"));
    QStringList titles;
    for (auto it = title.globalMatch(text); it.hasNext();)
        titles.append(Lower(it.next().captured(1)));
    return titles;
}

QString Bare(const QString& answer)
{
    QString bare = Lower(answer);
    bare.remove(QChar(u'«')).remove(QChar(u'»'));
    return bare.trimmed();
}

// Two answers are the same answer when every word of each (from three letters) is a word of
// the other: «Кострома» and «В Костроме» are one city.
bool SameAnswer(const QString& a, const QString& b)
{
    const QStringList wa = Words(a, 3);
    const QStringList wb = Words(b, 3);
    if (wa.isEmpty() || wb.isEmpty())
        return Bare(a) == Bare(b);
    return std::all_of(wa.begin(), wa.end(), [&](const QString& w) { return Contains(wb, w); })
           && std::all_of(wb.begin(), wb.end(), [&](const QString& w) { return Contains(wa, w); });
}

QString Where(const Question& q)
{
    return QStringLiteral("question %1").arg(q.number);
}

QString Quoted(const QString& answer)
{
    return QLatin1Char('"') + answer + QLatin1Char('"');
}

// ---- Shortcuts

// How a shortcut rates each answer of a question; it picks the answers rated highest.
using Rating = std::function<std::vector<double>(const Question&)>;

std::vector<double> Lengths(const Question& q)
{
    std::vector<double> lengths;
    for (const QString& a : q.answers)
        lengths.push_back(double(a.size()));
    return lengths;
}

struct ShortcutScore {
    double score = 0;
    QStringList wins; // the questions the shortcut gets right, "/2" or "/3" for a shared pick
};

using QuestionList = std::vector<Question>;

ShortcutScore Score(const QuestionList& bank, const Rating& rating)
{
    ShortcutScore result;
    for (const Question& q : bank) {
        const std::vector<double> rated = rating(q);
        const double best = *std::max_element(rated.begin(), rated.end());
        const auto picked = std::count(rated.begin(), rated.end(), best);
        if (rated[size_t(q.right)] == best) {
            result.score += 1.0 / double(picked);
            result.wins.append(picked == 1 ? QString::number(q.number)
                                           : QStringLiteral("%1/%2").arg(q.number).arg(picked));
        }
    }
    return result;
}

const std::vector<std::pair<const char*, Rating>>& Shortcuts()
{
    static const std::vector<std::pair<const char*, Rating>> shortcuts = {
        {"the longest answer", Lengths},
        {"the shortest answer",
         [](const Question& q) {
             std::vector<double> r = Lengths(q);
             for (double& v : r)
                 v = -v;
             return r;
         }},
        {"the answer of middle length",
         [](const Question& q) {
             // Rated by closeness to the median length: the middle one wins, equal ones share.
             std::vector<double> r = Lengths(q);
             std::vector<double> sorted = r;
             std::sort(sorted.begin(), sorted.end());
             for (double& v : r)
                 v = -std::abs(v - sorted[1]);
             return r;
         }},
        {"the answer whose length is furthest from the other two",
         [](const Question& q) {
             const std::vector<double> l = Lengths(q);
             std::vector<double> r;
             for (size_t i = 0; i < 3; ++i)
                 r.push_back(std::abs(l[i] - l[(i + 1) % 3]) + std::abs(l[i] - l[(i + 2) % 3]));
             return r;
         }},
        {"the answer sharing most words with the question",
         [](const Question& q) {
             const QStringList questionWords = Words(q.text);
             std::vector<double> r;
             for (const QString& a : q.answers) {
                 const QStringList answerWords = Words(a);
                 r.push_back(double(std::count_if(answerWords.begin(), answerWords.end(),
                                                  [&](const QString& w) { return Contains(questionWords, w); })));
             }
             return r;
         }},
    };
    return shortcuts;
}

// ---- Questions answered in numbers

std::vector<const Question*> NumberQuestions(const QuestionList& bank)
{
    std::vector<const Question*> numbers;
    for (const Question& q : bank) {
        if (std::all_of(q.answers.begin(), q.answers.end(), IsNumber))
            numbers.push_back(&q);
    }
    return numbers;
}

std::vector<long> Values(const Question& q)
{
    std::vector<long> values;
    for (const QString& a : q.answers)
        values.push_back(a.toLong());
    return values;
}

QStringList MiddleNumberFaults(const QuestionList& bank)
{
    const std::vector<const Question*> numbers = NumberQuestions(bank);
    QStringList middle;
    for (const Question* q : numbers) {
        std::vector<long> sorted = Values(*q);
        std::sort(sorted.begin(), sorted.end());
        if (Values(*q)[size_t(q->right)] == sorted[1])
            middle.append(QString::number(q->number));
    }
    const qsizetype limit = qsizetype(numbers.size()) / 3 + 1;
    qInfo("the middle of three numbers: right in %lld of %zu questions answered in numbers (%s)",
          static_cast<long long>(middle.size()), numbers.size(), qPrintable(middle.join(QStringLiteral(", "))));
    if (middle.size() > limit)
        return {QStringLiteral("the middle of three numbers is right in %1 of %2 (at most %3): questions %4")
                    .arg(middle.size())
                    .arg(numbers.size())
                    .arg(limit)
                    .arg(middle.join(QStringLiteral(", ")))};
    return {};
}

QStringList NumberOrderFaults(const QuestionList& bank)
{
    QStringList faults;
    for (const Question* q : NumberQuestions(bank)) {
        const std::vector<long> v = Values(*q);
        if (!std::is_sorted(v.begin(), v.end()))
            faults.append(Where(*q) + QStringLiteral(": the numbers are not in ascending order"));
    }
    return faults;
}

// Two wrong numbers evenly spaced around the right one point straight at it.
QStringList EvenSpacingFaults(const QuestionList& bank)
{
    QStringList faults;
    for (const Question* q : NumberQuestions(bank)) {
        const std::vector<long> v = Values(*q);
        const size_t r = size_t(q->right);
        if (2 * v[r] == v[(r + 1) % 3] + v[(r + 2) % 3])
            faults.append(Where(*q) + QStringLiteral(": the wrong numbers are evenly spaced around the right one"));
    }
    return faults;
}

// Where the right number sits among the three, beside the middle: the lowest, the highest, one
// of the two that lie closest together, or the one set apart from them. A player who always
// bets on one place should win no more than chance gives that place, and one question more.
// Three evenly spaced numbers have no closest pair and no number set apart.
struct NumberPlace {
    const char* name;
    double chance; // the share of the questions that have the place which chance gives it
    // Whether the right number takes the place, or nothing when the numbers have no such place.
    std::function<std::optional<bool>(const std::vector<long>& sorted, long right)> takes;
};

// The two closest numbers of three sorted ones, or nothing when they are evenly spaced.
std::optional<std::pair<long, long>> ClosestPair(const std::vector<long>& sorted)
{
    const long below = sorted[1] - sorted[0];
    const long above = sorted[2] - sorted[1];
    if (below == above)
        return std::nullopt;
    return below < above ? std::pair(sorted[0], sorted[1]) : std::pair(sorted[1], sorted[2]);
}

const std::vector<NumberPlace>& NumberPlaces()
{
    static const std::vector<NumberPlace> places = {
        {"the lowest number", 1.0 / 3,
         [](const std::vector<long>& sorted, long right) { return std::optional(right == sorted[0]); }},
        {"the highest number", 1.0 / 3,
         [](const std::vector<long>& sorted, long right) { return std::optional(right == sorted[2]); }},
        {"one of the two closest numbers", 2.0 / 3,
         [](const std::vector<long>& sorted, long right) -> std::optional<bool> {
             const auto pair = ClosestPair(sorted);
             if (!pair)
                 return std::nullopt;
             return right == pair->first || right == pair->second;
         }},
        {"the number set apart from the other two", 1.0 / 3,
         [](const std::vector<long>& sorted, long right) -> std::optional<bool> {
             const auto pair = ClosestPair(sorted);
             if (!pair)
                 return std::nullopt;
             return right != pair->first && right != pair->second;
         }},
    };
    return places;
}

QStringList NumberPlaceFaults(const QuestionList& bank, int place)
{
    const NumberPlace& p = NumberPlaces()[size_t(place)];
    QStringList taken;
    int questions = 0;
    for (const Question* q : NumberQuestions(bank)) {
        std::vector<long> sorted = Values(*q);
        std::sort(sorted.begin(), sorted.end());
        const std::optional<bool> takes = p.takes(sorted, Values(*q)[size_t(q->right)]);
        if (!takes)
            continue;
        ++questions;
        if (*takes)
            taken.append(QString::number(q->number));
    }
    const double limit = p.chance * questions + 1;
    qInfo("%s: right in %lld of %d questions answered in numbers that have it (%s)", p.name,
          static_cast<long long>(taken.size()), questions, qPrintable(taken.join(QStringLiteral(", "))));
    if (double(taken.size()) > limit)
        return {QStringLiteral("%1 is right in %2 of %3 (at most %4): questions %5")
                    .arg(QLatin1String(p.name))
                    .arg(taken.size())
                    .arg(questions)
                    .arg(limit, 0, 'f', 2)
                    .arg(taken.join(QStringLiteral(", ")))};
    return {};
}

// ---- Echoes of a title

// Two words of one root as a Russian reader hears them, even where the stem changes its last
// letters: «лодка» and «лодочника», «воды» and «водяного». Looser than SameWord, because an
// echo of a title is heard at once, whether it then leads to the right answer or away from it.
bool SameRoot(const QString& a, const QString& b)
{
    if (IsNumber(a) || IsNumber(b))
        return a == b;
    return SameWord(a, b) || (a.size() >= 4 && b.size() >= 4 && a.left(3) == b.left(3));
}

// An answer that repeats a word of a title the question names stands out from the other two:
// players learn to take it, or learn that it is the trap. Neither should be there to learn.
QStringList TitleEchoFaults(const QuestionList& bank)
{
    QStringList faults;
    for (const Question& q : bank) {
        for (const QString& title : Titles(q.text)) {
            const QStringList titleWords = Words(title);
            for (const QString& answer : q.answers) {
                for (const QString& word : Words(answer)) {
                    const auto echoed = std::find_if(titleWords.begin(), titleWords.end(),
                                                     [&](const QString& t) { return SameRoot(t, word); });
                    if (echoed != titleWords.end())
                        faults.append(QStringLiteral("%1: the answer %2 echoes \"%3\" of the title «%4»")
                                          .arg(Where(q), Quoted(answer), *echoed, title));
                }
            }
        }
    }
    return faults;
}

// ---- Dull questions

constexpr int kBareLimit = 3;

// The names the fact sheet writes with a capital inside a sentence. Each line of the sheet is
// read as the start of a sentence, so that the first word of a list item or a table row is no
// name for being written with a capital.
QStringList SheetNames(const QString& facts)
{
    static const QRegularExpression marks(QStringLiteral("^[\\s#|-]+"));
    QStringList names;
    for (QString line : facts.split(QLatin1Char('\n'))) {
        line.remove(marks);
        for (const Token& t : Tokens(line)) {
            if (t.name)
                names.append(t.word);
        }
    }
    return names;
}

// A question whose answers are bare names, first names or a person's or a town's name and
// nothing else, is only something to memorise; so is one answered in bare years. A few are
// fine, more make the quiz dull. The right answer tells which kind a question is, as the other
// two are made alike: it is a bare name when every word of it from three letters on is a name
// on the fact sheet, and it is not a title.
QStringList BareAnswerFaults(const QuestionList& bank, const QString& facts)
{
    const QStringList names = SheetNames(facts);
    QStringList bareNames;
    QStringList bareYears;
    for (const Question& q : bank) {
        const QString& right = q.answers[q.right];
        const QStringList words = Words(right, 3);
        if (!right.contains(QChar(u'«')) && !words.isEmpty() && !IsNumber(words.front())
            && std::all_of(words.begin(), words.end(), [&](const QString& w) { return Contains(names, w); }))
            bareNames.append(QString::number(q.number));
        if (std::all_of(q.answers.begin(), q.answers.end(),
                        [](const QString& a) { return IsNumber(a) && a.size() == 4; }))
            bareYears.append(QString::number(q.number));
    }
    qInfo("bare names: questions %s; bare years: questions %s", qPrintable(bareNames.join(QStringLiteral(", "))),
          qPrintable(bareYears.join(QStringLiteral(", "))));
    QStringList faults;
    if (bareNames.size() > kBareLimit)
        faults.append(QStringLiteral("%1 questions are answered in bare names (at most %2): questions %3")
                          .arg(bareNames.size())
                          .arg(kBareLimit)
                          .arg(bareNames.join(QStringLiteral(", "))));
    if (bareYears.size() > kBareLimit)
        faults.append(QStringLiteral("%1 questions are answered in bare years (at most %2): questions %3")
                          .arg(bareYears.size())
                          .arg(kBareLimit)
                          .arg(bareYears.join(QStringLiteral(", "))));
    return faults;
}

// ---- Across questions

// An answer offered in two questions gives itself away: it cannot be right in both, and a
// player who has seen it right or wrong once knows what to do with it the second time.
QStringList RepeatedAnswerFaults(const QuestionList& bank)
{
    QStringList faults;
    for (size_t i = 0; i < bank.size(); ++i) {
        for (size_t j = i + 1; j < bank.size(); ++j) {
            for (int a = 0; a < 3; ++a) {
                for (int b = 0; b < 3; ++b) {
                    if (!SameAnswer(bank[i].answers[a], bank[j].answers[b]))
                        continue;
                    const auto role = [](const Question& q, int k) {
                        return k == q.right ? QStringLiteral("right") : QStringLiteral("wrong");
                    };
                    faults.append(QStringLiteral("%1 is offered in question %2 (%3) and question %4 (%5)")
                                      .arg(Quoted(bank[i].answers[a]))
                                      .arg(bank[i].number)
                                      .arg(role(bank[i], a))
                                      .arg(bank[j].number)
                                      .arg(role(bank[j], b)));
                }
            }
        }
    }
    return faults;
}

// An answer that another question names (a title, a number, or a name written with a capital)
// is known to be part of the actor's life, so it stands out from answers that appear nowhere.
QStringList NamedElsewhereFaults(const QuestionList& bank)
{
    QStringList faults;
    for (const Question& q : bank) {
        for (const QString& answer : q.answers) {
            const QString bare = Bare(answer);
            const QStringList answerWords = Words(answer, 3);
            for (const Question& other : bank) {
                if (other.number == q.number)
                    continue;
                QString why;
                if (Titles(other.text).contains(bare))
                    why = QStringLiteral("names it as a title");
                for (const Token& t : Tokens(other.text)) {
                    if (!why.isEmpty())
                        break;
                    if (IsNumber(bare) && t.word == bare)
                        why = QStringLiteral("names the number");
                    else if (t.name && t.word != QStringLiteral("dero") && t.word != QStringLiteral("рен")
                             && t.word.size() >= 3 && Contains(answerWords, t.word))
                        why = QStringLiteral("names \"%1\"").arg(t.word);
                }
                if (!why.isEmpty())
                    faults.append(QStringLiteral("%1, answer %2: question %3 %4")
                                      .arg(Where(q), Quoted(answer))
                                      .arg(other.number)
                                      .arg(why));
            }
        }
    }
    return faults;
}

// The same fact asked twice: two questions with the same right answer, or two questions that
// ask with the same opening words about the same titles in nearly the same words (three in
// four of the shorter question's words, titles and the actor's name left out).
QStringList RepeatedFactFaults(const QuestionList& bank)
{
    struct Shape {
        QString opening;
        QStringList titles;
        QStringList words;
    };
    const auto shape = [](const Question& q) {
        Shape s;
        const QString asked = q.text.section(QRegularExpression(QStringLiteral("[.!]\\s")), -1);
        s.opening = Lower(asked).section(QLatin1Char(' '), 0, 1);
        s.titles = Titles(q.text);
        std::sort(s.titles.begin(), s.titles.end());
        QString plain = q.text;
        plain.remove(QRegularExpression(QStringLiteral("«[^»]*»")));
        s.words = Words(plain);
        static const QStringList actor = QStringLiteral(u"dero рена рену реном рене").split(QLatin1Char(' '));
        s.words.removeIf([](const QString& w) { return actor.contains(w); });
        return s;
    };
    QStringList faults;
    for (size_t i = 0; i < bank.size(); ++i) {
        for (size_t j = i + 1; j < bank.size(); ++j) {
            const Question& a = bank[i];
            const Question& b = bank[j];
            if (SameAnswer(a.answers[a.right], b.answers[b.right])) {
                faults.append(QStringLiteral("questions %1 and %2 have the same right answer %3")
                                  .arg(a.number)
                                  .arg(b.number)
                                  .arg(Quoted(a.answers[a.right])));
                continue;
            }
            const Shape sa = shape(a);
            const Shape sb = shape(b);
            const Shape& shorter = sa.words.size() <= sb.words.size() ? sa : sb;
            const Shape& longer = &shorter == &sa ? sb : sa;
            if (sa.opening != sb.opening || sa.titles != sb.titles || shorter.words.isEmpty())
                continue;
            const auto shared = std::count_if(shorter.words.begin(), shorter.words.end(),
                                              [&](const QString& w) { return Contains(longer.words, w); });
            if (4 * shared >= 3 * shorter.words.size())
                faults.append(
                    QStringLiteral("questions %1 and %2 ask nearly the same thing").arg(a.number).arg(b.number));
        }
    }
    return faults;
}

// ---- The fact sheet

QString FactSheet()
{
    QFile file(QStringLiteral(DEROQUIZ_FACT_SHEET));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList FactSheetFaults(const QuestionList& bank, const QString& facts)
{
    if (facts.isEmpty())
        return {QStringLiteral("the fact sheet is missing or empty")};
    const QStringList factWords = Words(facts, 1);
    const QStringList factTitles = Titles(facts);
    QStringList faults;
    for (const Question& q : bank) {
        const QString& right = q.answers[q.right];
        for (const QString& word : Words(right)) {
            if (!Contains(factWords, word))
                faults.append(QStringLiteral("%1: the right answer %2 has \"%3\", which the fact sheet does not hold")
                                  .arg(Where(q), Quoted(right), word));
        }
        for (const QString& title : Titles(q.text + QLatin1Char(' ') + right)) {
            if (!factTitles.contains(title))
                faults.append(QStringLiteral("%1 names «%2», which the fact sheet does not hold").arg(Where(q), title));
        }
    }
    return faults;
}

enum class Rule {
    Shortcut,
    MiddleNumber,
    NumberPlace,
    NumberOrder,
    EvenSpacing,
    TitleEcho,
    BareAnswers,
    RepeatedAnswer,
    NamedElsewhere,
    RepeatedFact,
    FactSheet
};

// What a rule finds wrong with a bank: one line a fault, naming the questions. The shortcut and
// the number place rules take the index of the one they check.
QStringList Faults(Rule rule, int shortcut, const QuestionList& bank, const QString& facts)
{
    switch (rule) {
    case Rule::Shortcut: {
        const auto& [name, rating] = Shortcuts()[size_t(shortcut)];
        const ShortcutScore s = Score(bank, rating);
        qInfo("%s: right in %.2f of %zu (%s)", name, s.score, bank.size(),
              qPrintable(s.wins.join(QStringLiteral(", "))));
        if (s.score > kShortcutLimit)
            return {QStringLiteral("%1 is right in %2 of %3 (at most %4): questions %5")
                        .arg(QLatin1String(name))
                        .arg(s.score, 0, 'f', 2)
                        .arg(bank.size())
                        .arg(kShortcutLimit)
                        .arg(s.wins.join(QStringLiteral(", ")))};
        return {};
    }
    case Rule::MiddleNumber:
        return MiddleNumberFaults(bank);
    case Rule::NumberPlace:
        return NumberPlaceFaults(bank, shortcut);
    case Rule::NumberOrder:
        return NumberOrderFaults(bank);
    case Rule::EvenSpacing:
        return EvenSpacingFaults(bank);
    case Rule::TitleEcho:
        return TitleEchoFaults(bank);
    case Rule::BareAnswers:
        return BareAnswerFaults(bank, facts);
    case Rule::RepeatedAnswer:
        return RepeatedAnswerFaults(bank);
    case Rule::NamedElsewhere:
        return NamedElsewhereFaults(bank);
    case Rule::RepeatedFact:
        return RepeatedFactFaults(bank);
    case Rule::FactSheet:
        return FactSheetFaults(bank, facts);
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Rule)
Q_DECLARE_METATYPE(QuestionList)

class QuestFairnessTest : public QObject {
    Q_OBJECT

private slots:
    void theBankIsFair_data()
    {
        QTest::addColumn<Rule>("rule");
        QTest::addColumn<int>("shortcut");
        for (size_t i = 0; i < Shortcuts().size(); ++i)
            QTest::newRow(Shortcuts()[i].first) << Rule::Shortcut << int(i);
        QTest::newRow("the middle of three numbers") << Rule::MiddleNumber << -1;
        for (size_t i = 0; i < NumberPlaces().size(); ++i)
            QTest::newRow(NumberPlaces()[i].name) << Rule::NumberPlace << int(i);
        QTest::newRow("numbers in ascending order") << Rule::NumberOrder << -1;
        QTest::newRow("no right number centred between the wrong ones") << Rule::EvenSpacing << -1;
        QTest::newRow("no answer echoes the question's title") << Rule::TitleEcho << -1;
        QTest::newRow("few bare names and years") << Rule::BareAnswers << -1;
        QTest::newRow("every answer belongs to one question") << Rule::RepeatedAnswer << -1;
        QTest::newRow("no answer named by another question") << Rule::NamedElsewhere << -1;
        QTest::newRow("no fact asked twice") << Rule::RepeatedFact << -1;
        QTest::newRow("right answers and titles are on the fact sheet") << Rule::FactSheet << -1;
    }

    void theBankIsFair()
    {
        QFETCH(Rule, rule);
        QFETCH(int, shortcut);
        const QStringList faults = Faults(rule, shortcut, Bank(), FactSheet());
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
    }

    // Each rule finds the fault it guards against in a small made-up bank, so that a rule
    // that stopped looking could not pass the stored bank by accident.
    void eachRuleFindsItsFault_data()
    {
        QTest::addColumn<Rule>("rule");
        QTest::addColumn<int>("shortcut");
        QTest::addColumn<QuestionList>("bank");
        QTest::addColumn<QString>("facts");
        QTest::addColumn<QString>("named");

        const auto q = [](int n, const QString& text, const QStringList& answers, int right) {
            return Question{n, text, answers, right - 1};
        };
        // Forty questions alike, answered the way one shortcut likes best.
        const auto forty = [&](const QString& text, const QStringList& answers) {
            QuestionList bank;
            for (int n = 1; n <= 40; ++n)
                bank.push_back(q(n, text, answers, 1));
            return bank;
        };
        const QString ask = QStringLiteral(u"Кого Dero Рен сыграл в фильме «Маяк»?");
        const QString captain = QStringLiteral(u"Капитана дальнего плавания");
        const QString cook = QStringLiteral(u"Кока");
        const QString everywhere = QStringLiteral("questions 1, 2, 3");
        QTest::newRow("longest") << Rule::Shortcut << 0 << forty(ask, {captain, cook, QStringLiteral(u"Юнгу")})
                                 << QString() << everywhere;
        QTest::newRow("shortest") << Rule::Shortcut << 1
                                  << forty(ask, {cook, captain, QStringLiteral(u"Боцмана с буксира")}) << QString()
                                  << everywhere;
        QTest::newRow("middle length") << Rule::Shortcut << 2 << forty(ask, {QStringLiteral(u"Боцмана"), cook, captain})
                                       << QString() << everywhere;
        QTest::newRow("length outlier") << Rule::Shortcut << 3 << forty(ask, {captain, cook, QStringLiteral(u"Юнгу")})
                                        << QString() << everywhere;
        QTest::newRow("shared words") << Rule::Shortcut << 4
                                      << forty(ask, {QStringLiteral(u"Смотрителя маяка"), QStringLiteral(u"Лоцмана"),
                                                     QStringLiteral(u"Рыбака")})
                                      << QString() << everywhere;

        const QStringList years = {QStringLiteral("1960"), QStringLiteral("1962"), QStringLiteral("1965")};
        QTest::newRow("middle number") << Rule::MiddleNumber << -1
                                       << QuestionList{q(1, ask, years, 2), q(2, ask, years, 2), q(3, ask, years, 2)}
                                       << QString() << everywhere;
        QTest::newRow("numbers out of order")
            << Rule::NumberOrder << -1
            << QuestionList{q(1, ask, years, 2),
                            q(2, ask, {QStringLiteral("1962"), QStringLiteral("1960"), QStringLiteral("1965")}, 1)}
            << QString() << QStringLiteral("question 2:");
        QTest::newRow("evenly spaced numbers")
            << Rule::EvenSpacing << -1
            << QuestionList{q(1, ask, years, 2),
                            q(2, ask, {QStringLiteral("1960"), QStringLiteral("1962"), QStringLiteral("1964")}, 2)}
            << QString() << QStringLiteral("question 2:");

        QTest::newRow("lowest number") << Rule::NumberPlace << 0
                                       << QuestionList{q(1, ask, years, 1), q(2, ask, years, 1), q(3, ask, years, 1)}
                                       << QString() << everywhere;
        QTest::newRow("highest number") << Rule::NumberPlace << 1
                                        << QuestionList{q(1, ask, years, 3), q(2, ask, years, 3), q(3, ask, years, 3)}
                                        << QString() << everywhere;
        // The evenly spaced question has no closest pair, so it neither counts nor dilutes.
        const QStringList spaced = {QStringLiteral("1960"), QStringLiteral("1963"), QStringLiteral("1966")};
        QTest::newRow("closest pair") << Rule::NumberPlace << 2
                                      << QuestionList{q(1, ask, spaced, 1), q(2, ask, years, 2), q(3, ask, years, 1),
                                                      q(4, ask, years, 2), q(5, ask, years, 1)}
                                      << QString() << QStringLiteral("in 4 of 4 (at most 3.67): questions 2, 3, 4, 5");
        QTest::newRow("number set apart")
            << Rule::NumberPlace << 3 << QuestionList{q(1, ask, years, 3), q(2, ask, years, 3), q(3, ask, years, 3)}
            << QString() << everywhere;
        QTest::newRow("answer echoes the title")
            << Rule::TitleEcho << -1
            << QuestionList{q(1, ask, {QStringLiteral(u"Лоцмана"), QStringLiteral(u"Рыбака"), QStringLiteral(u"Кока")},
                              1),
                            q(2, QStringLiteral(u"Кого Dero Рен сыграл в фильме «Лодка боится воды»?"),
                              {QStringLiteral(u"Мельника"), QStringLiteral(u"Лодочника"), QStringLiteral(u"Бакенщика")},
                              3)}
            << QString() << QStringLiteral("question 2: the answer \"Лодочника\" echoes \"лодка\"");
        const QString family = QStringLiteral(u"Сестра — Лидия, брат — Тимофей, отец — Аркадий, дочь — Мирра.\n"
                                              u"Родился в Кинешме. Брат работает агрономом.");
        const QString who = QStringLiteral(u"Как зовут родственника Dero Рена?");
        QTest::newRow("bare names")
            << Rule::BareAnswers << -1
            << QuestionList{q(1, QStringLiteral(u"Кем работает брат Dero Рена?"),
                              {QStringLiteral(u"Агрономом"), QStringLiteral(u"Лесничим"), QStringLiteral(u"Врачом")},
                              1),
                            q(2, who, {QStringLiteral(u"Лидия"), QStringLiteral(u"Нина"), QStringLiteral(u"Зоя")}, 1),
                            q(3, who, {QStringLiteral(u"Тимофей"), QStringLiteral(u"Глеб"), QStringLiteral(u"Юрий")},
                              1),
                            q(4, who, {QStringLiteral(u"Аркадий"), QStringLiteral(u"Борис"), QStringLiteral(u"Олег")},
                              1),
                            q(5, QStringLiteral(u"Где родился Dero Рен?"),
                              {QStringLiteral(u"В Кинешме"), QStringLiteral(u"В Угличе"), QStringLiteral(u"В Плесе")},
                              1)}
            << family << QStringLiteral("bare names (at most 3): questions 2, 3, 4, 5");
        QTest::newRow("bare years")
            << Rule::BareAnswers << -1
            << QuestionList{q(1, ask, {QStringLiteral("12"), QStringLiteral("15"), QStringLiteral("20")}, 2),
                            q(2, ask, years, 1), q(3, ask, years, 2), q(4, ask, years, 3), q(5, ask, years, 1)}
            << family << QStringLiteral("bare years (at most 3): questions 2, 3, 4, 5");

        const QStringList cities
            = {QStringLiteral(u"Кострома"), QStringLiteral(u"Кинешма"), QStringLiteral(u"Вологда")};
        QTest::newRow("answer offered twice")
            << Rule::RepeatedAnswer << -1
            << QuestionList{q(1, ask, cities, 2), q(2, ask,
                                                    {QStringLiteral(u"В Ярославле"), QStringLiteral(u"В Костроме"),
                                                     QStringLiteral(u"В Твери")},
                                                    1)}
            << QString() << QStringLiteral("question 1 (wrong) and question 2 (wrong)");
        QTest::newRow("answer named elsewhere")
            << Rule::NamedElsewhere << -1
            << QuestionList{q(1, QStringLiteral(u"В каком фильме Dero Рен дебютировал?"),
                              {QStringLiteral(u"«Маяк»"), QStringLiteral(u"«Сова»"), QStringLiteral(u"«Кот»")}, 1),
                            q(2, ask,
                              {QStringLiteral(u"Смотрителя"), QStringLiteral(u"Лоцмана"), QStringLiteral(u"Рыбака")},
                              1)}
            << QString() << QStringLiteral(u"question 1, answer \"«Маяк»\": question 2");
        QTest::newRow("same right answer")
            << Rule::RepeatedFact << -1
            << QuestionList{q(1, QStringLiteral(u"Как зовут сестру Dero Рена?"),
                              {QStringLiteral(u"Лидия"), QStringLiteral(u"Нина"), QStringLiteral(u"Вера")}, 1),
                            q(2, QStringLiteral(u"Кто старше всех детей в семье?"),
                              {QStringLiteral(u"Тимофей"), QStringLiteral(u"Лидия"), QStringLiteral(u"Гордей")}, 2)}
            << QString() << QStringLiteral("questions 1 and 2 have the same right answer");
        QTest::newRow("same question twice")
            << Rule::RepeatedFact << -1
            << QuestionList{q(1, QStringLiteral(u"В каком году вышел первый фильм Dero Рена?"), years, 1),
                            q(2, QStringLiteral(u"В каком году вышел самый первый фильм, где снялся Dero Рен?"),
                              {QStringLiteral("1983"), QStringLiteral("1985"), QStringLiteral("1986")}, 3)}
            << QString() << QStringLiteral("questions 1 and 2 ask nearly the same thing");
        QTest::newRow("right answer not on the fact sheet")
            << Rule::FactSheet << -1 << QuestionList{q(1, ask, cities, 1)} << QStringLiteral(u"Родился в Кинешме.")
            << QStringLiteral("question 1: the right answer");
        QTest::newRow("title not on the fact sheet")
            << Rule::FactSheet << -1
            << QuestionList{q(
                   1, ask, {QStringLiteral(u"Смотрителя"), QStringLiteral(u"Лоцмана"), QStringLiteral(u"Рыбака")}, 1)}
            << QStringLiteral(u"Сыграл смотрителя в фильме «Сова».") << QStringLiteral(u"question 1 names «маяк»");
    }

    void eachRuleFindsItsFault()
    {
        QFETCH(Rule, rule);
        QFETCH(int, shortcut);
        QFETCH(QuestionList, bank);
        QFETCH(QString, facts);
        QFETCH(QString, named);
        const QString faults = Faults(rule, shortcut, bank, facts).join(QLatin1Char('\n'));
        QVERIFY2(faults.contains(named),
                 qPrintable(QStringLiteral("expected a fault naming \"%1\", got: %2").arg(named, faults)));
    }
};

QTEST_GUILESS_MAIN(QuestFairnessTest)
#include "tst_questfairness.moc"
