// Additional Function: 16 switches in each of 20 rows, SYS1-SYS4 for the whole
// system, COS1-COS8 per class of service and TRG1-TRG8 per CO line group.
#include <array>
#include <cstdio>

#include "model/codecs.h"
#include "model/system_data.h"
#include "screens/registry.h"
#include "ui/text_utils.h"

namespace velx {

namespace {

constexpr uint16_t Blocks[] = {0x3D, 0x3E, 0x3F};

constexpr int SystemRows = 4;
constexpr int ClassRows = 8;
constexpr int Rows = SystemRows + 2 * ClassRows;
constexpr int Switches = 16;

// SYS1-SYS4 are the four words of block 3D; a COS or TRG row is the one word
// of its item of block 3E or 3F.
uint16_t& RowWord(int row) {
  if (row < SystemRows) return ImageWord(SystemData, 0x3D, 0, row);
  if (row < SystemRows + ClassRows) return ImageWord(SystemData, 0x3E, row - SystemRows, 0);
  return ImageWord(SystemData, 0x3F, row - SystemRows - ClassRows, 0);
}

void FormatSwitch(const Column& column, int row, char* text) {
  std::snprintf(text, ColumnTextBytes, "%u", GetBits(RowWord(row), column.at.mask, column.at.shift));
}

void ParseSwitch(const Column& column, int row, const char* text) {
  SetBits(RowWord(row), column.at.mask, column.at.shift, DecimalValue(text) == 1 ? 1 : 0);
}

constexpr ColumnCodec SwitchBit{FormatSwitch, ParseSwitch};

constexpr const char* Headings[Switches] = {"16", "15", "14", "13", "12", "11", "10", "9",
                                            "8",  "7",  "6",  "5",  "4",  "3",  "2",  "1"};

// Column "16" is bit 15, column "1" bit 0.
constexpr auto Columns = [] {
  std::array<Column, Switches> columns{};
  for (int c = 0; c < Switches; ++c)
    columns[static_cast<size_t>(c)] = {
        Headings[c], FieldType::Choice, {0, 0, 0, 1, static_cast<uint8_t>(15 - c)}, SwitchBit};
  return columns;
}();

}  // namespace

const ProgrammingScreen AdditionalFunction{
    .screen = ScreenAdditionalFunction,
    .fetchList = Blocks,
    .sendList = Blocks,
    .rows = Rows,
    .fieldsPerRow = Switches,
    .columns = Columns,
    .paintEachEdit = true,
};

}  // namespace velx
