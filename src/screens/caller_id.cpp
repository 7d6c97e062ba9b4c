// Caller ID: 500 calling numbers and their names, 10 a page on 50 pages. The
// stores of a visit go to the exchange once, when the operator leaves.
#include "model/codecs.h"
#include "model/system_data.h"
#include "screens/registry.h"
#include "ui/tables/range_prompts.h"
#include "ui/text_utils.h"

namespace velx {

namespace {

// Block 26 (a PortCode per entry) is shown nowhere; it goes back as it came.
constexpr uint16_t Blocks[] = {0x24, 0x25, 0x26};

constexpr int EntriesPerPage = 10;
constexpr int NameWidth = 15;

constexpr RowLabels EntryNumbers[] = {{NumberFormat::Three, 10, 8, EntriesPerPage, 1}};

std::span<uint16_t> EntryWords(const Column& column, int entry) {
  return ItemWords(SystemData, column.at.block, entry);
}

// The 16th character position is not shown; a 0 byte shows as a blank.
void FormatName(const Column& column, int entry, char* text) {
  std::span<uint16_t> words = EntryWords(column, entry);
  for (int i = 0; i < NameWidth; ++i) {
    size_t w = static_cast<size_t>(i / 2);
    unsigned byte = w < words.size() ? (i % 2 == 0 ? words[w] >> 8 : words[w] & 0xFF) : 0;
    text[i] = byte == 0 ? ' ' : static_cast<char>(byte);
  }
  text[NameWidth] = '\0';
}

// The exchange expects 0xFF in the 16th position of every stored name.
void ParseName(const Column& column, int entry, const char* text) {
  std::span<uint16_t> words = EntryWords(column, entry);
  if (words.empty()) return;
  ParseCharString(text, words);
  words.back() = static_cast<uint16_t>(words.back() | 0x00FF);
}

constexpr ColumnCodec NameCharacters{FormatName, ParseName};

const Column Columns[] = {
    // A count and 11 digits in 3 words.
    {"Caller ID Code", FieldType::BracketedText, {0x24, EntityItem, 0, 0xFFFF, 0, 3}, CountedPlainDigits},
    {"Caller ID Name", FieldType::BracketedText, {0x25}, NameCharacters},
};

}  // namespace

const ProgrammingScreen CallerId{
    .screen = ScreenCallerId,
    .fetchList = Blocks,
    .sendList = Blocks,
    .sendRule = SendRule::OnLeaveConfirmed,
    .pages = 50,
    .rows = EntriesPerPage,
    .fieldsPerRow = 2,
    .labels = EntryNumbers,
    .columns = Columns,
    .copy = {.startPrompt = RangeStartEntry, .endPrompt = RangeEndEntry, .firstRow = 8},
    .counted = "entries",
};

}  // namespace velx
