// ARS Leading Digit: the 50 leading digit codes of each routing plan, two
// plans a page on four pages.
#include <cstdio>

#include "model/codecs.h"
#include "model/system_data.h"
#include "screens/registry.h"
#include "ui/video.h"

namespace velx {

namespace {

constexpr uint16_t Blocks[] = {0x10};

constexpr int EntriesPerPlan = 50;
constexpr int EntriesPerRow = 8;
constexpr int RowsPerPlan = 7;
constexpr int CodeWidth = 7;

// The row's entity counts rows of plans (7 a plan); the column's word is that
// of its entry in the plan's first row. The six places after entry 50 hold nothing.
std::span<uint16_t> EntryWords(const Column& column, int row) {
  if (row < 0) return {};
  int entry = row % RowsPerPlan * EntriesPerRow + column.at.word / 2;
  if (entry >= EntriesPerPlan) return {};
  std::span<uint16_t> plan = ItemWords(SystemData, column.at.block, row / RowsPerPlan);
  if (plan.size() < static_cast<size_t>(entry) * 2 + 2) return {};
  return plan.subspan(static_cast<size_t>(entry) * 2, 2);
}

void FormatLeadingDigits(const Column& column, int row, char* text) {
  std::span<uint16_t> words = EntryWords(column, row);
  text[0] = '\0';
  if (!words.empty()) FormatCountedDigits(text, CodeWidth, words, DialAlphabet::Ars);
}

void ParseLeadingDigits(const Column& column, int row, const char* text) {
  std::span<uint16_t> words = EntryWords(column, row);
  if (!words.empty()) ParseCountedDigits(text, words, DialAlphabet::Ars);
}

constexpr ColumnCodec LeadingDigits{FormatLeadingDigits, ParseLeadingDigits};

constexpr Column Entry(int c) {
  return {"Leading Digit", FieldType::BracketedText, {0x10, EntityItem, static_cast<uint8_t>(2 * c)}, LeadingDigits};
}

constexpr Column Columns[] = {Entry(0), Entry(1), Entry(2), Entry(3), Entry(4), Entry(5), Entry(6), Entry(7)};

// Page p shows plans 2p + 1 and 2p + 2.
void PlanNumbers(int page) {
  char number[2] = {static_cast<char>('1' + 2 * page), '\0'};
  PutText(number, AttrNormal, 17, 4);
  number[0] = static_cast<char>('2' + 2 * page);
  PutText(number, AttrNormal, 17, 14);
}

}  // namespace

const ProgrammingScreen ArsLeadingDigit{
    .screen = ScreenArsLeadingDigit,
    .fetchList = Blocks,
    .sendList = Blocks,
    .pages = 4,
    .rows = 2 * RowsPerPlan,
    .fieldsPerRow = EntriesPerRow,
    .pageTexts = PlanNumbers,
    .columns = Columns,
};

}  // namespace velx
