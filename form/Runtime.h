#pragma once

// The few runtime-library services the windows use: decimal text of a number, the one random
// generator of the program run, and the text decoder for drawing.

#include <string>
#include <string_view>

class QString;

// Windows-1251 text, as the program keeps it.
using AnsiString = std::string;

// Plain decimal, no grouping; the program only ever converts counts that are not negative.
AnsiString IntToStr(int value);

// Seeds the program's one random generator from the clock.
void Randomize();

// A uniform random integer in 0..range-1 (range >= 1).
int Random(int range);

// Reseeds the generator with a fixed value, so that a test can replay a run. The program
// itself never calls this.
void RandomizeForTesting(unsigned seed);

// Windows-1251 bytes to Unicode for drawing and for assistive technology.
QString DecodeAnsi(std::string_view text);
