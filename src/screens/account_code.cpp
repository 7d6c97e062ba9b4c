// Account Code/Special Carrier: 20 account codes and 20 special carrier codes.
#include "model/codecs.h"
#include "screens/system_screens.h"
#include "screens/registry.h"

namespace velx {

namespace {

constexpr uint16_t BlockList[] = {0x0C, 0x0F};

constexpr int CodeCount = 20;
constexpr int CarrierWords = 3;

constexpr RowLabels CodeNumbers[] = {{NumberFormat::Two, 19, 4, CodeCount, 1},
                                     {NumberFormat::Two, 46, 4, CodeCount, 1}};

// Block 0F is one item: the carrier code of row r in words 3r to 3r + 2.
std::span<uint16_t> CarrierWordsOf(const Column& column, int row) {
  // The column spans the whole block, so the row's part is cut out here: row 2 gets words 6 to 8,
  // row 19 words 57 to 59. A block too short for the row gives an empty span.
  std::span<uint16_t> all = ColumnWords(column, row);
  size_t first = static_cast<size_t>(row) * CarrierWords;
  if (first + CarrierWords > all.size()) return {};
  return all.subspan(first, CarrierWords);
}

void FormatCarrier(const Column& column, int row, char* text) {
  // 4 * 3 - 1 gives 11, one less than the twelve four-bit places in three words.
  FormatCountedDigits(text, 4 * CarrierWords - 1, CarrierWordsOf(column, row));
}

void ParseCarrier(const Column& column, int row, const char* text) {
  ParseCountedDigits(text, CarrierWordsOf(column, row));
}

constexpr ColumnCodec CarrierCode{FormatCarrier, ParseCarrier};

// An account code is three words in an item per row. The carrier column is item 0 with all 20 * 3
// = 60 words, hence its own codec.
const Column Columns[] = {
    {"Account Code", FieldType::BracketedText, {0x0C, EntityItem, 0, 0xFFFF, 0, 3}, CountedDigits},
    {"Special Carrier", FieldType::BracketedText, {0x0F, 0, 0, 0xFFFF, 0, CodeCount* CarrierWords}, CarrierCode},
};

}  // namespace

const ProgrammingScreen AccountCode{
    .screen = ScreenAccountCode,
    .fetchList = BlockList,
    .sendList = BlockList,
    .rows = CodeCount,
    .fieldsPerRow = 2,
    .labels = CodeNumbers,
    .columns = Columns,
};

}  // namespace velx
