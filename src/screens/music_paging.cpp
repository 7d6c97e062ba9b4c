// Music & Paging: the music sources of hold and background music, the pager
// tone, and the numbers of the four external pagers with their BGM.
#include <array>
#include <cstdio>
#include <string>

#include "model/codecs.h"
#include "model/system_data.h"
#include "screens/registry.h"
#include "screens/floating_numbers.h"
#include "ui/text_utils.h"

namespace velx {

namespace {

constexpr uint16_t FetchList[] = {0x03, 0x04, 0x08, 0x15};
constexpr uint16_t SendList[] = {0x04, 0x15};

constexpr int Pagers = 4;
constexpr int FirstPagerField = 6;

// A music source 1-4, or "-" for none (stored 0).
void FormatSource(const Column& column, int, char* text) {
  unsigned source = GetBits(ColumnWord(column, 0), column.at.mask, column.at.shift);
  std::snprintf(text, ColumnTextBytes, source == 0 ? "-" : "%u", source);
}

void ParseSource(const Column& column, int, const char* text) {
  unsigned source = text[0] >= '1' && text[0] <= '9' ? static_cast<unsigned>(text[0] - '0') : 0;
  SetBits(ColumnWord(column, 0), column.at.mask, column.at.shift, source);
}

constexpr ColumnCodec MusicSource{FormatSource, ParseSource};

constexpr ImageField Flag(uint8_t word, uint16_t mask, uint8_t shift) { return {0x15, 0, word, mask, shift}; }

// Pager k is FloatingNumber k; its BGM is bit 7 - k of block 15 word 1.
const auto Form = [] {
  std::array<FormField, 3 + 2 * Pagers> form{};
  form[0] = {0, 0, {"Hold Music No.", FieldType::BracketedText, Flag(1, 0x7, 13), MusicSource}};
  form[1] = {2, 0, {"BGM No.", FieldType::BracketedText, Flag(1, 0x7, 10), MusicSource}};
  form[2] = {4, 0, {"Pager Tone", FieldType::Choice, Flag(0, 0x1, 2), ChoiceBits}};
  for (int k = 0; k < Pagers; ++k) {
    form[static_cast<size_t>(3 + 2 * k)] = {
        FirstPagerField + 2 * k,
        0,
        {"Ex-Pager EXT No.", FieldType::BracketedText, {0x04, 0, static_cast<uint8_t>(k)}, ExtensionNumberText}};
    form[static_cast<size_t>(4 + 2 * k)] = {
        FirstPagerField + 2 * k + 1,
        0,
        {"BGM", FieldType::Choice, Flag(1, 0x1, static_cast<uint8_t>(7 - k)), ChoiceBits}};
  }
  return form;
}();

constexpr FloatingField PagerNumbers[Pagers] = {
    {0, FirstPagerField}, {1, FirstPagerField + 2}, {2, FirstPagerField + 4}, {3, FirstPagerField + 6}};

long PagerValue(int k) { return FieldNumber(MusicPaging, PagerNumbers[k].field); }

// The four numbers differ from each other, then each is a number of its own.
int ValidatePagers(int, int& field) {
  for (int a = 0; a < Pagers; ++a)
    for (int b = a + 1; b < Pagers; ++b)
      if (PagerValue(a) == PagerValue(b))
        return Refuse(field, PagerNumbers[a].field, "the same number as pager " + std::to_string(b + 1));
  for (int k = 0; k < Pagers; ++k)
    if (!ValidFloatingNumber(MusicPaging, PagerNumbers, k)) return Refuse(field, PagerNumbers[k].field);
  return 1;
}

}  // namespace

const ProgrammingScreen MusicPaging{
    .screen = ScreenMusicPaging,
    .fetchList = FetchList,
    .sendList = SendList,
    .rows = 7,
    .fieldsPerRow = 2,
    .form = Form,
    .validate = ValidatePagers,
    .paintEachEdit = true,
};

}  // namespace velx
