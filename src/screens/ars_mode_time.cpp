// ARS Mode/Time/Modify Data: route selection on or off, the hours at which
// the times A-D start, and the modify data Mod1-Mod8 (digits removed from the
// front of a dialed number and digits added in their place).
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "model/codecs.h"
#include "model/system_data.h"
#include "screens/registry.h"
#include "ui/text_utils.h"

namespace velx {

namespace {

constexpr uint16_t Blocks[] = {0x09, 0x12, 0x15};

constexpr int Times = 4;
constexpr int Mods = 8;
constexpr int FirstTimeField = 2;
constexpr int FirstModField = 10;
constexpr int AddedDigitsMax = 20;

// "f/HH/p": a time switched off keeps its hour, so switching it on again restores it.
void FormatHour(const Column& column, int, char* text) { FormatTime(text, ColumnWord(column, 0), 1); }

void ParseHour(const Column& column, int, const char* text) {
  char hour[HourWidth + 1];
  std::snprintf(hour, sizeof hour, "%-6s", text);
  ParseTime(hour, ColumnWord(column, 0), 1);
}

constexpr ColumnCodec HourOfDayWord{FormatHour, ParseHour};

// The added digits: their count in the low byte of word 0 (the high byte holds
// Remove), the digits in words 1-5.
void FormatAdded(const Column& column, int, char* text) {
  std::span<uint16_t> item = ItemWords(SystemData, column.at.block, column.at.item);
  FillBlanks(text, AddedDigitsMax);
  if (item.empty()) return;
  int count = std::min<int>(item[0] & 0xFF, AddedDigitsMax);
  char digits[AddedDigitsMax + 1];
  FormatDigits(digits, count, item.subspan(1), DialAlphabet::Dial);
  std::copy(digits, digits + std::strlen(digits), text);
}

// A plain digit string: the nibbles after the typed digits keep what they held.
void ParseAdded(const Column& column, int, const char* text) {
  std::span<uint16_t> item = ItemWords(SystemData, column.at.block, column.at.item);
  if (item.empty()) return;
  int count = ParseDigits(text, item.subspan(1), DialAlphabet::Dial);
  SetBits(item[0], 0xFF, 0, static_cast<unsigned>(count));
}

constexpr ColumnCodec AddedDigits{FormatAdded, ParseAdded};

// Remove is one digit on screen; a stored count above 9 shows blank, so that
// it is set anew rather than stored as its first digit.
void FormatRemove(const Column& column, int, char* text) {
  unsigned count = GetBits(ColumnWord(column, 0), column.at.mask, column.at.shift);
  std::snprintf(text, ColumnTextBytes, count <= 9 ? "%u" : " ", count);
}

void ParseRemove(const Column& column, int, const char* text) {
  if (text[0] >= '0' && text[0] <= '9')
    SetBits(ColumnWord(column, 0), column.at.mask, column.at.shift, static_cast<unsigned>(text[0] - '0'));
}

constexpr ColumnCodec RemoveCount{FormatRemove, ParseRemove};

// Field 0 the mode, the times in the first fields of rows 1-4, then a row
// for each Mod with its Remove and Add.
const auto Form = [] {
  std::array<FormField, 1 + Times + 2 * Mods> form{};
  form[0] = {0, 0, {"Mode", FieldType::Choice, {0x15, 0, 0, 0x1, 15}, ChoiceBits}};
  for (int t = 0; t < Times; ++t)
    form[static_cast<size_t>(1 + t)] = {
        FirstTimeField + 2 * t,
        0,
        {"Time", FieldType::HourOfDay, {0x09, 0, static_cast<uint8_t>(15 + t)}, HourOfDayWord}};
  for (int k = 0; k < Mods; ++k) {
    int16_t item = static_cast<int16_t>(k);
    form[static_cast<size_t>(1 + Times + 2 * k)] = {
        FirstModField + 2 * k,
        0,
        {"Remove", FieldType::BracketedText, {0x12, item, 0, 0xF, 12}, RemoveCount, NotBlank}};
    form[static_cast<size_t>(2 + Times + 2 * k)] = {
        FirstModField + 2 * k + 1, 0, {"Add", FieldType::BracketedText, {0x12, item}, AddedDigits}};
  }
  return form;
}();

// The time field's text as "f/HH/p", whatever its slot held.
void TimeText(int t, char (&text)[HourWidth + 1]) {
  char slot[ColumnTextBytes];
  ReadFieldText(ArsModeTime, FirstTimeField + 2 * t, slot);
  std::snprintf(text, sizeof text, "%-6.6s", slot);
}

// The hour of a time text on the 24-hour clock.
int Hour24(const char (&text)[HourWidth + 1]) {
  char digits[3] = {text[2], text[3], '\0'};
  int hour = static_cast<int>(DecimalValue(digits));
  bool pm = text[5] == '1';
  if (hour == 12) return pm ? 12 : 0;
  return pm ? hour + 12 : hour;
}

// Every time needs an hour 1-12, on or off; the times switched on must follow
// each other through the day in the order A-D; every Remove must be set.
int ValidateModeTime(int page, int& field) {
  char texts[Times][HourWidth + 1];
  for (int t = 0; t < Times; ++t) {
    TimeText(t, texts[t]);
    if (!IsClockHour(texts[t] + 2)) return Refuse(field, FirstTimeField + 2 * t);
  }
  for (int a = 0; a < Times; ++a)
    for (int b = a + 1; b < Times; ++b)
      if (texts[a][0] == '1' && texts[b][0] == '1' && Hour24(texts[a]) >= Hour24(texts[b]))
        return Refuse(field, FirstTimeField + 2 * a);
  return CheckColumns(ArsModeTime, page, field);
}

}  // namespace

const ProgrammingScreen ArsModeTime{
    .screen = ScreenArsModeTime,
    .fetchList = Blocks,
    .sendList = Blocks,
    .rows = 13,
    .fieldsPerRow = 2,
    .form = Form,
    .validate = ValidateModeTime,
    .paintEachEdit = true,
};

}  // namespace velx
