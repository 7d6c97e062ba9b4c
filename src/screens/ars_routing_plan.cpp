// ARS Routing Plan: for each time A-D and routing plan 1-8, three priorities
// of a CO line group (TRG) and a modify data number (Mod).
#include <array>
#include <cstdio>

#include "model/codecs.h"
#include "model/system_data.h"
#include "screens/registry.h"
#include "ui/tables/screens.h"

namespace velx {

namespace {

constexpr uint16_t Blocks[] = {0x11};

constexpr int Times = 4;
constexpr int Plans = 8;
constexpr int Priorities = 3;
constexpr int FieldsPerRow = Plans * Priorities;

// The byte of a priority: bit 7 in use, bits 6-4 TRG - 1, bits 2-0 Mod - 1.
constexpr unsigned InUse = 0x80;
constexpr int TrgShift = 4;

// Rows alternate TRG and Mod, two for each time; the time's bytes lie in
// words 2t and 2t + 1 of the plan.
uint16_t& RouteWord(const Column& column, int row) {
  return ImageWord(SystemData, column.at.block, column.at.item, column.at.word + 2 * (row / 2));
}

bool IsModRow(int row) { return row % 2 == 1; }

void FormatRoute(const Column& column, int row, char* text) {
  unsigned byte = GetBits(RouteWord(column, row), column.at.mask, column.at.shift);
  if ((byte & InUse) == 0) {
    std::snprintf(text, ColumnTextBytes, "-");
    return;
  }
  unsigned value = IsModRow(row) ? byte & 7 : byte >> TrgShift & 7;
  std::snprintf(text, ColumnTextBytes, "%u", value + 1);
}

// The Mod never changes whether the priority is in use; a text that is neither
// "-" nor 1-8 leaves the byte as it was.
void ParseRoute(const Column& column, int row, const char* text) {
  uint16_t& word = RouteWord(column, row);
  unsigned byte = GetBits(word, column.at.mask, column.at.shift);
  unsigned value = 0;
  if (text[0] >= '1' && text[0] <= '8')
    value = static_cast<unsigned>(text[0] - '1');
  else if (text[0] != '-')
    return;
  if (IsModRow(row)) {
    byte = (byte & ~7u) | value;
  } else {
    byte = (byte & ~(InUse | 7u << TrgShift)) | value << TrgShift;
    if (text[0] != '-') byte |= InUse;
  }
  SetBits(word, column.at.mask, column.at.shift, byte);
}

constexpr ColumnCodec Route{FormatRoute, ParseRoute};

// Priority 1 is the low byte of word 0, priority 2 its high byte, priority 3
// the low byte of word 1.
constexpr auto Columns = [] {
  std::array<Column, FieldsPerRow> columns{};
  for (int j = 0; j < Plans; ++j)
    for (int k = 0; k < Priorities; ++k)
      columns[static_cast<size_t>(Priorities * j + k)] = {
          "TRG/Mod",
          FieldType::PlainText,
          {0x11, static_cast<int16_t>(j), static_cast<uint8_t>(k == 2), 0xFF, static_cast<uint8_t>(k == 1 ? 8 : 0)},
          Route};
  return columns;
}();

char Slot(int field) {
  const char* slot = SlotOf(BindingOf(ScreenArsRoutingPlan), field);
  return slot ? slot[0] : '\0';
}

bool IsDigit(char c) { return c >= '1' && c <= '8'; }
bool IsBlankText(char c) { return c == ' ' || c == '\0'; }

// The priorities of each time and plan: TRG and Mod both "-" or both digits,
// and those in use starting at priority 1 without gaps.
int ValidateRoutes(int, int& field) {
  for (int t = 0; t < Times; ++t) {
    for (int j = 0; j < Plans; ++j) {
      int trgField[Priorities];
      bool inUse[Priorities];
      for (int k = 0; k < Priorities; ++k) {
        int trg = 2 * FieldsPerRow * t + Priorities * j + k;
        int mod = trg + FieldsPerRow;
        char trgText = Slot(trg);
        char modText = Slot(mod);
        if (IsBlankText(trgText)) return Refuse(field, trg);
        if (IsBlankText(modText)) return Refuse(field, mod);
        if (IsDigit(trgText) && !IsDigit(modText)) return Refuse(field, mod);
        if (!IsDigit(trgText) && IsDigit(modText)) return Refuse(field, trg);
        trgField[k] = trg;
        inUse[k] = IsDigit(trgText);
      }
      if (inUse[0] && !inUse[1] && inUse[2]) return Refuse(field, trgField[2]);
      if (!inUse[0] && inUse[1]) return Refuse(field, trgField[1]);
      if (!inUse[0] && inUse[2]) return Refuse(field, trgField[2]);
    }
  }
  return 1;
}

}  // namespace

const ProgrammingScreen ArsRoutingPlan{
    .screen = ScreenArsRoutingPlan,
    .fetchList = Blocks,
    .sendList = Blocks,
    .rows = 2 * Times,
    .fieldsPerRow = FieldsPerRow,
    .columns = Columns,
    .validate = ValidateRoutes,
    .paintEachEdit = true,
};

}  // namespace velx
