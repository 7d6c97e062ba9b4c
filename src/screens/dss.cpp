// DSS: one page per DSS console, chosen at the DSS prompt: the console's jack
// and the jack it is paired with, its 32 DSS keys and 16 programmable keys.
// Consoles 1-4 belong to the master unit, 5-8 to the slave unit. Pages are
// stored with F7 and sent on leaving.
#include <array>
#include <cstring>

#include "model/system_data.h"
#include "model/value_formats.h"
#include "screens/key_columns.h"
#include "screens/station_screens.h"
#include "screens/registry.h"
#include "ui/prompts.h"
#include "ui/tables/range_prompts.h"
#include "ui/text_utils.h"

namespace velx {

namespace {

constexpr uint16_t FetchList[] = {0x03, 0x04, 0x06, 0x08, 0x49, 0x4E, 0x4F, 0xC3};
constexpr uint16_t SendList[] = {0x49, 0x4E, 0x4F, 0xC3};

constexpr int Consoles = 8;
constexpr int KeyRows = 16;
constexpr int DssJackField = 0;
constexpr int PairJackField = 3;
constexpr int FirstKeyField = 6;
constexpr int JacksPerUnit = 32;

constexpr RowLabels ConsoleNumber[] = {{NumberFormat::Two, 9, 3, 1, 1, true}};

PageRange ConsolesOfPresentUnits() { return PagesOfPresentUnits(Consoles); }

// Row r: DSS key r + 1, DSS key r + 17 and PF key r + 1. F2 copies the keys only.
const auto Form = [] {
  std::array<FormField, 2 + 3 * KeyRows> form{};
  // Words 0 and 1 of the console's item of block 49.
  form[0] = {DssJackField, 0, {"DSS Jack", FieldType::OptionJack, {0x49, EntityItem, 0}, Jack, nullptr, NeverCopied}};
  form[1] = {PairJackField, 0, {"Pair Jack", FieldType::OptionJack, {0x49, EntityItem, 1}, Jack, nullptr, NeverCopied}};
  for (int r = 0; r < KeyRows; ++r) {
    int field = FirstKeyField + 3 * r;
    form[2 + 3 * r] = KeyField(field, FieldType::KeyAssignDss, KeyWordAt(0x4E, EntityItem, r));
    form[3 + 3 * r] = KeyField(field + 1, FieldType::KeyAssignDss, KeyWordAt(0x4E, EntityItem, r + 16));
    form[4 + 3 * r] = KeyField(field + 2, FieldType::KeyAssignPf, KeyWordAt(0x4F, EntityItem, r));
  }
  return form;
}();

// The jack number of an OptionJack text that is switched on; 0 for blank digits.
long JackNumber(const char* text) {
  if (strnlen(text, 2) < 2 || IsBlank(text + 2)) return 0;
  return DecimalValue(text + 2);
}

bool IsDssJackOf(uint16_t code, long jack) { return code != NoPortCode && JackOfPortCode(code) == jack; }

// Both jacks off, or both on: the console's jack 2-64 and its pair 1-64, not
// the same, both on the console's unit, the console's jack neither the
// Manager's jack nor another console's.
bool ValidJacks(int console) {
  FieldText dss(Dss, DssJackField);
  FieldText pair(Dss, PairJackField);
  bool dssOn = dss[0] == '1';
  bool pairOn = pair[0] == '1';
  if (!dssOn && !pairOn) return true;
  if (dssOn != pairOn) return false;
  long dssJack = JackNumber(dss);
  long pairJack = JackNumber(pair);
  long lowest = console < Consoles / 2 ? 1 : JacksPerUnit + 1;
  long highest = lowest + JacksPerUnit - 1;
  if (dssJack < 2 || pairJack < 1 || dssJack == pairJack) return false;
  if (dssJack < lowest || dssJack > highest || pairJack < lowest || pairJack > highest) return false;
  if (IsDssJackOf(ImageWord(SystemData, 0x06, 0, 2), dssJack)) return false;
  for (int other = 0; other < Consoles; ++other)
    if (other != console && IsDssJackOf(ImageWord(SystemData, 0x49, other, 0), dssJack)) return false;
  return true;
}

int ValidateDss(int console, int& field) {
  if (!ValidJacks(console)) {
    field = DssJackField;
    return 0;
  }
  // No extension on two DSS keys; a key without a number is not compared.
  std::array<int, 2 * KeyRows> keys{};
  for (int r = 0; r < KeyRows; ++r) {
    keys[2 * r] = FirstKeyField + 3 * r;
    keys[2 * r + 1] = FirstKeyField + 3 * r + 1;
  }
  for (size_t i = 0; i < keys.size(); ++i) {
    FieldText key(Dss, keys[i]);
    if (KeyTypeOf(key) != 1 || KeyParameter(key) == 0) continue;
    for (size_t j = i + 1; j < keys.size(); ++j) {
      if (KeyTypeOf(FieldText(Dss, keys[j])) == 1 && KeyParameter(FieldText(Dss, keys[j])) == KeyParameter(key)) {
        field = keys[i];
        return 0;
      }
    }
  }
  for (int f = FirstKeyField; f < FirstKeyField + 3 * KeyRows; ++f) {
    if (!ValidKey(FieldText(Dss, f))) {
      field = f;
      return 0;
    }
  }
  return 1;
}

int PromptConsole(char* number) { return PromptDssNumber(number); }

}  // namespace

const ProgrammingScreen Dss{
    .screen = ScreenDss,
    .fetchList = FetchList,
    .sendList = SendList,
    .sendRule = SendRule::OnLeave,
    .pages = Consoles,
    .rows = 2 + KeyRows,
    .fieldsPerRow = 3,
    .pageRange = ConsolesOfPresentUnits,
    .labels = ConsoleNumber,
    .form = Form,
    .choice = {PromptConsole, 1},
    .validate = ValidateDss,
    .copy = {.startPrompt = RangeStartDss, .endPrompt = RangeEndDss, .highlight = 0, .half = HalfOfPresentUnits},
    .counted = "console",
};

}  // namespace velx
