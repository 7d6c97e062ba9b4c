// CO Line Setting: the 24 CO lines on two pages of 12, one row per line.
#include <cstdio>

#include "model/codecs.h"
#include "model/system_data.h"
#include "screens/registry.h"
#include "ui/tables/range_prompts.h"
#include "ui/text_utils.h"

namespace velx {

namespace {

constexpr uint16_t FetchList[] = {0x03, 0x04, 0x08, 0x18, 0x20, 0x23, 0x43, 0x44};
constexpr uint16_t SendList[] = {0x18, 0x20, 0x23, 0x43, 0x44};

constexpr int LinesPerPage = 12;

constexpr RowLabels LineNumbers[] = {{NumberFormat::Two, 16, 9, LinesPerPage, 1}};

// The attribute word of the line in block 23.
constexpr ImageField Attribute(uint16_t mask, uint8_t shift) { return {0x23, EntityItem, 0, mask, shift}; }

// Choice k > 0 is stored as k + 1; a stored 1 has no choice of its own and shows as "Disable".
void FormatCpcTime(const Column& column, int line, char* text) {
  unsigned v = GetBits(ColumnWord(column, line), column.at.mask, column.at.shift);
  std::snprintf(text, ColumnTextBytes, "%u", v > 0 ? v - 1 : 0);
}

void ParseCpcTime(const Column& column, int line, const char* text) {
  long k = DecimalValue(text);
  SetBits(ColumnWord(column, line), column.at.mask, column.at.shift, k > 0 ? static_cast<unsigned>(k + 1) : 0);
}

constexpr ColumnCodec CpcTime{FormatCpcTime, ParseCpcTime};

// A DIL destination belongs to its line's unit: it is copied only between lines
// of a unit that is present (lines 1-12 master, 13-24 slave).
int SameUnitPresent(int source, int target) {
  int unit = source / LinesPerPage;
  return unit == target / LinesPerPage ? UnitPresent(SystemData.UnitConfiguration, unit)
                                       : SystemData.UnitConfiguration == BothUnits;
}

const Column Columns[] = {
    {"CON", FieldType::Choice, {0x20, 0}, EntityMaskBit},
    {"TRG", FieldType::PlainText, {0x18}, GroupMembership, NotBlank},
    {"DIAL", FieldType::Choice, Attribute(0x3, 6), ChoiceBits},
    {"DTMF", FieldType::Choice, Attribute(0x3, 8), ChoiceBits},
    {"PPS", FieldType::Choice, Attribute(0x1, 10), ChoiceBits},
    {"CID", FieldType::Choice, Attribute(0x1, 13), ChoiceBits},
    {"CPC Detection", FieldType::Choice, Attribute(0x7, 0), CpcTime},
    {"CPC Detection Out", FieldType::Choice, Attribute(0x1, 3), ChoiceBits},
    {"DIL 1:1 EXT No Day", FieldType::PageOptionExtension, {0x43}, Destination, ValidDestination, SameUnitPresent},
    {"DIL 1:1 EXT No Night", FieldType::PageOptionExtension, {0x44}, Destination, ValidDestination, SameUnitPresent},
};

}  // namespace

const ProgrammingScreen CoLineSetting{
    .screen = ScreenCoLineSetting,
    .fetchList = FetchList,
    .sendList = SendList,
    .pages = 2,
    .rows = LinesPerPage,
    .fieldsPerRow = 10,
    .setsCurrentPage = true,
    .labels = LineNumbers,
    .columns = Columns,
    .copy = {.startPrompt = RangeStartCo, .endPrompt = RangeEndCo, .firstRow = 9},
    .counted = "lines",
};

}  // namespace velx
