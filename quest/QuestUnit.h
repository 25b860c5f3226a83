#pragma once

// The question bank: the forty questions of the quiz and the test of a chosen answer.
// Static read-only data, complete before anything else runs (it is constant-initialised).

#include <cstdint>
#include <string_view>

// One question. The texts are Windows-1251 bytes; a line break inside the question is the
// pair LF CR. The answers are single lines.
struct sQuestion {
    std::string_view Question;
    std::string_view Answer1;
    std::string_view Answer2;
    std::string_view Answer3;
    std::uint8_t RightAnswer; // 1, 2 or 3
};

// The table of questions, numbered from 1 as the quiz asks them.
class QuestionTable {
public:
    static constexpr int Count = 40;

    // 1 <= N <= Count.
    const sQuestion& operator[](int N) const;
};

extern const QuestionTable Questions;

// True exactly when B is the number of the right answer of question A. A question number
// outside 1..40 is never right and reads nothing.
bool CheckAnswer(std::uint8_t A, std::uint8_t B);
