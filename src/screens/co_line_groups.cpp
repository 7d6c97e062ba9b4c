// CO Line Groups (TRG): the eight CO line groups on one page, one row per group.
#include <cstdio>

#include "model/codecs.h"
#include "model/value_formats.h"
#include "screens/registry.h"
#include "ui/tables/range_prompts.h"
#include "ui/text_utils.h"

namespace velx {

namespace {

constexpr uint16_t FetchList[] = {0x03, 0x04, 0x08, 0x19, 0x1A, 0x1B};
constexpr uint16_t SendList[] = {0x19, 0x1A, 0x1B};

constexpr int GroupCount = 8;

constexpr RowLabels GroupNumbers[] = {{NumberFormat::Three, 6, 8, GroupCount, 1}};

// The group's flash, pause and DSC word in block 1A.
constexpr ImageField Times(uint16_t mask, uint8_t shift) { return {0x1A, EntityItem, 0, mask, shift}; }
// One byte of the group's two access code words in block 1B.
constexpr ImageField AccessByte(uint8_t word, uint8_t shift) { return {0x1B, EntityItem, word, 0xFF, shift}; }

// Flash times in units of 16 ms, by choice.
constexpr uint16_t FlashUnits[] = {0, 5, 6, 7, 13, 19, 25, 31, 37, 44, 50, 56, 63, 69, 75};
constexpr int FlashChoices = sizeof FlashUnits / sizeof FlashUnits[0];
constexpr int FlashChoiceAboveTable = 7;  // " 500"

// A value between two table entries shows as the lower one.
void FormatFlashTime(const Column& column, int group, char* text) {
  unsigned v = GetBits(ColumnWord(column, group), column.at.mask, column.at.shift);
  int choice = FlashChoiceAboveTable;
  if (v <= FlashUnits[FlashChoices - 1]) {
    choice = 0;
    for (int k = 0; k < FlashChoices; ++k)
      if (FlashUnits[k] <= v) choice = k;
  }
  std::snprintf(text, ColumnTextBytes, "%d", choice);
}

void ParseFlashTime(const Column& column, int group, const char* text) {
  long k = DecimalValue(text);
  if (k < 0 || k >= FlashChoices) k = 0;
  SetBits(ColumnWord(column, group), column.at.mask, column.at.shift, FlashUnits[k]);
}

constexpr ColumnCodec FlashTime{FormatFlashTime, ParseFlashTime};

// Two codes of the ARS alphabet in a byte, the first digit in the high half;
// 15 in a half is no digit.
void FormatAccessCode(const Column& column, int group, char* text) {
  unsigned byte = GetBits(ColumnWord(column, group), column.at.mask, column.at.shift);
  std::snprintf(text, ColumnTextBytes, "%c%c", DialChar(static_cast<int>(byte >> 4), DialAlphabet::Ars),
                DialChar(static_cast<int>(byte & 0xF), DialAlphabet::Ars));
}

// A code typed in the second position alone still becomes the first digit.
void ParseAccessCode(const Column& column, int group, const char* text) {
  unsigned high = 15;
  unsigned low = 15;
  for (int i = 0; i < 2 && text[i] != '\0'; ++i) {
    int code = text[i] == ' ' ? -1 : DialCode(text[i], DialAlphabet::Ars);
    if (code < 0) continue;
    if (i == 1 && high != 15)
      low = static_cast<unsigned>(code);
    else
      high = static_cast<unsigned>(code);
  }
  SetBits(ColumnWord(column, group), column.at.mask, column.at.shift, high << 4 | low);
}

constexpr ColumnCodec AccessCode{FormatAccessCode, ParseAccessCode};

// The modem's floating number answers no calls, so it cannot take a group's intercepted calls.
constexpr int ModemFloating = 6;

int ValidIntercept(const char* text) {
  if (text[0] != '1') return 1;
  if (!IsValidDestination(text)) return 0;
  const char* number = text + 2;
  return FindPortByNumber(number) != NoPort || FindFloatingByNumber(number) != ModemFloating;
}

const Column Columns[] = {
    {"Intercept EXT No Day", FieldType::OptionExtension, {0x19, EntityItem, 0}, Destination, ValidIntercept},
    {"Intercept EXT No Night", FieldType::OptionExtension, {0x19, EntityItem, 1}, Destination, ValidIntercept},
    {"Flash Time (msec)", FieldType::Choice, Times(0x7F, 0), FlashTime},
    {"Pause Time (sec)", FieldType::Choice, Times(0x3, 8), ChoiceBits},
    {"DSC Time (sec)", FieldType::Choice, Times(0x1, 7), ChoiceBits},
    {"PBX Access 1", FieldType::BracketedText, AccessByte(0, 8), AccessCode},
    {"PBX Access 2", FieldType::BracketedText, AccessByte(0, 0), AccessCode},
    {"PBX Access 3", FieldType::BracketedText, AccessByte(1, 8), AccessCode},
    {"PBX Access 4", FieldType::BracketedText, AccessByte(1, 0), AccessCode},
};

}  // namespace

const ProgrammingScreen CoLineGroups{
    .screen = ScreenCoLineGroups,
    .fetchList = FetchList,
    .sendList = SendList,
    .rows = GroupCount,
    .fieldsPerRow = 9,
    .labels = GroupNumbers,
    .columns = Columns,
    .copy = {.startPrompt = RangeStartTrg, .endPrompt = RangeEndTrg, .firstRow = 8},
};

}  // namespace velx
