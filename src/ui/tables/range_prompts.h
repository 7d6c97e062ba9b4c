/*
 * A constant table describes the questions that ask for the two ends of a range, indexed by
 * RangePromptNumber. Each row holds the text and its place, where the answer is typed, and the
 * characters and values it may have.
 */
#pragma once
// The start and end prompts of the COPY range dialog, all on row 24.
#include <cstdint>

#include "ui/tables/field_types.h"

namespace velx {

// The limits are 16 bits wide because entry numbers run to 500, beyond a byte.
struct RangePrompt {
  uint8_t promptColumn;
  uint8_t promptRow;
  uint8_t inputColumn;
  uint8_t inputRow;
  uint8_t width;
  uint16_t lowest;
  uint16_t highest;
  const char* text;
  const char* alphabet;
};

// Each kind has its start prompt at an even number and its end prompt at the next one.
enum RangePromptNumber : int {
  RangeStartCo = 0,
  RangeEndCo = 1,
  RangeStartTrg = 2,
  RangeEndTrg = 3,
  RangeStartJack = 4,
  RangeEndJack = 5,
  RangeStartDss = 6,
  RangeEndDss = 7,
  RangeStartEntry = 8,
  RangeEndEntry = 9,
  RangeStartCos = 10,
  RangeEndCos = 11,
};

constexpr int RangePromptCount = 12;

// The width alone does not bound an answer: two characters can spell 99, while CO numbers stop at
// 24. The input column is the first blank inside the brackets.
inline constexpr RangePrompt RangePrompts[RangePromptCount] = {
    {1, 24, 29, 24, 2, 1, 24, "Enter start range CO no. = [  ]", DigitAlphabet},
    {1, 24, 27, 24, 2, 1, 24, "Enter end range CO no. = [  ]", DigitAlphabet},
    {1, 24, 30, 24, 1, 1, 8, "Enter start range TRG no. = [  ]", Digit1To8Alphabet},
    {1, 24, 28, 24, 1, 1, 8, "Enter end range TRG no. = [  ]", Digit1To8Alphabet},
    {1, 24, 31, 24, 2, 1, 64, "Enter start range jack no. = [  ]", DigitAlphabet},
    {1, 24, 29, 24, 2, 1, 64, "Enter end range jack no. = [  ]", DigitAlphabet},
    {1, 24, 30, 24, 1, 1, 8, "Enter start range DSS no. = [ ]", Digit1To8Alphabet},
    {1, 24, 28, 24, 1, 1, 8, "Enter end range DSS no. = [ ]", Digit1To8Alphabet},
    {1, 24, 32, 24, 3, 1, 500, "Enter start range entry no. = [   ]", DigitAlphabet},
    {1, 24, 30, 24, 3, 1, 500, "Enter end range entry no. = [   ]", DigitAlphabet},
    {1, 24, 30, 24, 1, 1, 8, "Enter start range COS no. = [ ]", Digit1To8Alphabet},
    {1, 24, 28, 24, 1, 1, 8, "Enter end range COS no. = [ ]", Digit1To8Alphabet},
};

}  // namespace velx
