// Timer: the fifteen system timers, each one byte of block 13.
#include <algorithm>
#include <cstdio>

#include "model/codecs.h"
#include "screens/system_screens.h"
#include "screens/registry.h"
#include "ui/text_utils.h"

namespace velx {

namespace {

constexpr uint16_t BlockList[] = {0x13};

constexpr ImageField High(uint8_t word) { return {0x13, 0, word, 0xFF, 8}; }
constexpr ImageField Low(uint8_t word) { return {0x13, 0, word, 0xFF, 0}; }

// The byte holds the shown value times Scale, shown zero-padded to the field's
// width. A byte too large for the field shows as nines, which no range admits.
template <int Width, unsigned Scale>
void FormatTimer(const Column& column, int, char* text) {
  constexpr unsigned Largest = Width == 1 ? 9 : Width == 2 ? 99 : 999;
  unsigned v = GetBits(ColumnWord(column, 0), column.at.mask, column.at.shift) / Scale;
  std::snprintf(text, ColumnTextBytes, "%0*u", Width, std::min(v, Largest));
}

template <unsigned Scale>
void ParseTimer(const Column& column, int, const char* text) {
  long v = std::clamp(DecimalValue(text), 0L, 255L / Scale);
  SetBits(ColumnWord(column, 0), column.at.mask, column.at.shift, static_cast<unsigned>(v) * Scale);
}

template <int Width>
constexpr ColumnCodec Plain{FormatTimer<Width, 1>, ParseTimer<1>};
// Recall and answer times count rings, five units of the byte each.
template <int Width>
constexpr ColumnCodec Rings{FormatTimer<Width, 5>, ParseTimer<5>};

// A blank field counts as 0.
template <long Low, long High>
int Within(const char* text) {
  return InRange(text, Low, High);
}

constexpr FieldType Text = FieldType::BracketedText;

const FormField Form[] = {
    {0, 0, {"Hold Recall Time", Text, High(0), Plain<3>, Within<0, 240>}},
    {1, 0, {"Transfer Recall Time", Text, Low(0), Rings<2>, Within<3, 48>}},
    {2, 0, {"No Answer Time", Text, Low(3), Rings<2>, Within<1, 12>}},
    {3, 0, {"Intercept Time", Text, High(3), Rings<2>, Within<3, 48>}},
    {4, 0, {"Pickup Dial Waiting Time", Text, High(1), Plain<1>, Within<1, 5>}},
    {5, 0, {"CO Call Duration Time", Text, High(4), Plain<2>, Within<1, 64>}},
    {6, 0, {"CO-CO Call Duration Time", Text, Low(4), Plain<2>, Within<1, 64>}},
    {7, 0, {"1st Digit Time", Text, High(2), Plain<3>, Within<5, 120>}},
    {8, 0, {"Inter Digit Time", Text, Low(2), Plain<2>, Within<5, 30>}},
    {9, 0, {"Automatic Redial Repeat Times", Text, Low(7), Plain<2>, Within<1, 30>}},
    // Tens of seconds: the screen shows a fixed 0 after the field.
    {10, 0, {"Automatic Redial Interval Time", Text, High(7), Plain<3>, Within<3, 120>}},
    // Hundreds of milliseconds: a fixed 00 follows.
    {11, 0, {"CO Dial Starting Time", Text, High(6), Plain<2>, Within<0, 40>}},
    {12, 0, {"Call Duration Count Start Time", Text, Low(1), Plain<2>, Within<0, 60>}},
    {13, 0, {"DISA Delayed Answer Time", Text, Low(5), Rings<1>, Within<0, 6>}},
    {14, 0, {"DISA Prolong Time", Text, High(5), Plain<1>, Within<0, 7>}},
};

}  // namespace

const ProgrammingScreen Timer{
    .screen = ScreenTimer,
    .fetchList = BlockList,
    .sendList = BlockList,
    .rows = 15,
    .form = Form,
};

}  // namespace velx
