// questdump: prints the stored question bank in UTF-8, one question a line: number, question
// (its line breaks shown as " / "), the three answers and the right answer's number, separated
// by tabs. It reads the bank as the program holds it, so it shows what the user will see.

#include "QuestUnit.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <cstdio>

namespace {

QByteArray Utf8(std::string_view text)
{
    QStringDecoder decoder("windows-1251");
    const QString decoded = decoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
    return decoded.toUtf8();
}

} // namespace

int main()
{
    for (int n = 1; n <= QuestionTable::Count; ++n) {
        const sQuestion& q = Questions[n];
        QByteArray line = QByteArray::number(n) + '\t';
        line += Utf8(q.Question).replace(QByteArray("\n\r", 2), QByteArray(" / ")) + '\t';
        line += Utf8(q.Answer1) + '\t' + Utf8(q.Answer2) + '\t' + Utf8(q.Answer3) + '\t';
        line += QByteArray::number(q.RightAnswer) + '\n';
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
