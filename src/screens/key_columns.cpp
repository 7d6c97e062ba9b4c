/*
 * Converts key words and dial numbers between their stored form and screen text, and checks what
 * was typed. The codecs pass a column's word on together with its unit, because the number itself
 * lies in that unit's DialPool. The checks read the text at fixed positions through helpers that
 * stop at its end, so a short text counts as one with missing parameters. PoolBudget reads the
 * pool but changes only its own counts.
 */
#include "screens/key_columns.h"

#include <cstring>

#include "model/codecs.h"
#include "model/dial_pool.h"
#include "model/system_data.h"
#include "model/value_formats.h"
#include "ui/text_utils.h"

namespace velx {

namespace {

// Positions in the key field's text "TT/t/...": the tone, then the parameter.
constexpr int TonePosition = 3;
constexpr int ParameterPosition = 5;
constexpr int CoLineDigits = 2;
constexpr unsigned NumberKeyType = 2;

// The character at position i, or NUL when the text ends before it.
char CharAt(const char* text, int i) {
  return strnlen(text, static_cast<size_t>(i) + 1) > static_cast<size_t>(i) ? text[i] : '\0';
}

// A text shorter than i gives a pointer to its own NUL, so callers get an empty string and not a
// pointer past the end.
const char* TextFrom(const char* text, int i) { return text + strnlen(text, static_cast<size_t>(i)); }

// The first n characters of the text from position i, NUL-terminated.
template <size_t N>
void Part(const char* text, int i, char (&part)[N]) {
  const char* from = TextFrom(text, i);
  size_t n = strnlen(from, N - 1);
  std::memcpy(part, from, n);
  part[n] = '\0';
}

bool IsToneOrGroup(char c) { return c >= '1' && c <= '8'; }

void FormatKeyWord(const Column& column, int entity, char* text) {
  FormatKey(text, ColumnWord(column, entity), ColumnUnit(column, entity));
}

void ParseKeyWord(const Column& column, int entity, const char* text) {
  ParseKey(text, ColumnWord(column, entity), ColumnUnit(column, entity));
}

// A word of another type names no entry of its own, whatever its low bits hold.
void FormatNumber(const Column& column, int entity, char* text) {
  uint16_t word = ColumnWord(column, entity);
  if (GetBits(word, 0xF, 12) != NumberKeyType) word = EmptyNumberKey;
  FormatDialNumber(text, word, ColumnUnit(column, entity));
}

void ParseNumber(const Column& column, int entity, const char* text) {
  ParseDialNumber(text, ColumnWord(column, entity), ColumnUnit(column, entity));
}

}  // namespace

const ColumnCodec KeyWord{FormatKeyWord, ParseKeyWord};
const ColumnCodec DialNumber{FormatNumber, ParseNumber};

int KeyTypeOf(const char* text) {
  long type = DecimalValue(text);
  return type >= 0 && type <= 10 ? static_cast<int>(type) : -1;
}

long KeyParameter(const char* text) { return DecimalValue(TextFrom(text, ParameterPosition)); }

const char* KeyNumber(const char* text) { return TextFrom(text, ParameterPosition); }

int EvenSCount(const char* number) {
  // A number without any S counts zero, which is even and passes.
  int count = 0;
  for (int i = 0; i < DialNumberWidth && number[i] != '\0'; ++i) count += number[i] == 'S' || number[i] == 's';
  return count % 2 == 0;
}

int ValidKey(const char* text) {
  bool tone = IsToneOrGroup(CharAt(text, TonePosition));
  switch (KeyTypeOf(text)) {
    // In "00/3/12" the tone is the 3 at position 3 and the line is 12, read from position 5.
    case 0: {
      char line[CoLineDigits + 1];
      Part(text, ParameterPosition, line);
      return tone && !IsBlank(line) && InRange(line, 1, CoLineCount);
    }
    case 1:
    case 10: {
      char number[ExtensionNumberWidth + 1];
      Part(text, ParameterPosition, number);
      return !IsBlank(number) && FindPortByNumber(number) != NoPort;
    }
    case 2: return EvenSCount(KeyNumber(text));
    case 7: return tone && IsToneOrGroup(CharAt(text, ParameterPosition));
    case 8: return tone;
    // These types pass whatever tone or parameter follows.
    case 3:
    case 4:
    case 5:
    case 6:
    case 9: return 1;
    default: return 0;
  }
}

PoolBudget::PoolBudget() : free_{CountFreePoolEntries(0), CountFreePoolEntries(1)} {}

int PoolBudget::Store(uint16_t word, int unit, bool takesNumber) {
  if (unit != 0 && unit != 1) return 1;
  unsigned index = GetBits(word, 0x3FF, 0);
  // The ten index bits can name more entries than a unit has, so the range is checked before the
  // pool byte is read. An entry without bit 0x80 adds nothing to the count.
  if (GetBits(word, 0xF, 12) == NumberKeyType && index < PoolEntriesPerUnit &&
      (PoolByte(SystemData, unit * PoolEntriesPerUnit + static_cast<int>(index), 0) & 0x80))
    ++free_[unit];
  if (!takesNumber) return 1;
  // With a full pool a stored number can still be replaced: its release above takes the count from
  // 0 to 1, and the new number takes it back to 0.
  if (free_[unit] == 0) return 0;
  --free_[unit];
  return 1;
}

}  // namespace velx
