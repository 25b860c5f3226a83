#include "QuestUnit.h"

#include <cassert>
#include <iterator>

namespace {

constexpr sQuestion kBank[] = {
#include "QuestBank.inc"
};

static_assert(std::size(kBank) == QuestionTable::Count, "the bank must hold exactly forty questions");

} // namespace

const QuestionTable Questions;

const sQuestion& QuestionTable::operator[](int N) const
{
    assert(N >= 1 && N <= Count);
    return kBank[N - 1];
}

bool CheckAnswer(std::uint8_t A, std::uint8_t B)
{
    if (A < 1 || A > QuestionTable::Count)
        return false;
    return kBank[A - 1].RightAnswer == B;
}
