#include "Runtime.h"

#include <QString>
#include <QStringDecoder>

#include <cassert>
#include <chrono>
#include <random>

namespace {

std::mt19937& Generator()
{
    static std::mt19937 generator;
    return generator;
}

} // namespace

AnsiString IntToStr(int value)
{
    return std::to_string(value);
}

void Randomize()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    std::seed_seq seed{std::uint32_t(ticks), std::uint32_t(std::uint64_t(ticks) >> 32)};
    Generator().seed(seed);
}

int Random(int range)
{
    assert(range >= 1);
    return std::uniform_int_distribution<int>(0, range - 1)(Generator());
}

void RandomizeForTesting(unsigned seed)
{
    Generator().seed(seed);
}

QString DecodeAnsi(std::string_view text)
{
    // Every text of the program converts; a decoder that is missing would be a broken Qt build,
    // and then Latin-1 at least keeps the digits and Latin letters readable.
    // One decoder serves the whole run: finding the codec by its name costs more than decoding
    // a caption. Stateless, it carries nothing from one text to the next.
    thread_local QStringDecoder decoder("windows-1251", QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return QString::fromLatin1(text.data(), qsizetype(text.size()));
    return decoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
}
