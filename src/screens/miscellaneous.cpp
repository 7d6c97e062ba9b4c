// Miscellaneous: expansion cards, the system password, the operator and
// manager jacks, local access and call hunting of the groups, two system
// flags and the time the exchange adjusts its clock at.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "model/codecs.h"
#include "model/system_data.h"
#include "model/value_formats.h"
#include "screens/system_screens.h"
#include "screens/registry.h"
#include "ui/field_editor.h"
#include "ui/keyboard.h"
#include "ui/text_utils.h"
#include "ui/video.h"

namespace velx {

namespace {

constexpr uint16_t FetchList[] = {0x06, 0x09, 0x0A, 0x14, 0x15, 0x1D, 0x40, 0x49};
constexpr uint16_t SendList[] = {0x06, 0x09, 0x0A, 0x14, 0x15, 0x1D, 0x40};

constexpr int MasterCardField = 0;
constexpr int SlaveCardField = 8;
constexpr int FirstPriorityField = 48;
constexpr int Priorities = 8;
constexpr int AdjustHourField = 80;
constexpr int AdjustMinuteField = 81;
constexpr int PasswordField = 16;
constexpr int PasswordForm = 2;  // its place in the form
constexpr int PasswordWidth = 7;

// The cards of expansion slots 1-3 in bits 3-0, 7-4 and 11-8 (1 COT1, 2 EXT1,
// 3 EXT2), one code per choice.
constexpr uint16_t CardCodes[] = {0x321, 0x231, 0x132, 0x312, 0x123, 0x213};
constexpr int CardChoices = sizeof CardCodes / sizeof CardCodes[0];

// A code that is none of the six shows no choice, and stays until one is chosen.
void FormatCards(const Column& column, int, char* text) {
  unsigned code = GetBits(ColumnWord(column, 0), column.at.mask, column.at.shift);
  int choice = static_cast<int>(std::find(CardCodes, CardCodes + CardChoices, code) - CardCodes);
  std::snprintf(text, ColumnTextBytes, "%d", choice);
}

void ParseCards(const Column& column, int, const char* text) {
  long choice = DecimalValue(text);
  if (choice >= 0 && choice < CardChoices)
    SetBits(ColumnWord(column, 0), column.at.mask, column.at.shift, CardCodes[choice]);
}

constexpr ColumnCodec ExpansionCards{FormatCards, ParseCards};

// Priority k is nibble k of block 0A: the group number - 1, or 15 for none.
// A stray value shows as the character after "8" and goes back unchanged.
void FormatPriority(const Column& column, int priority, char* text) {
  int group = GetNibble(ColumnWords(column, priority), priority);
  std::snprintf(text, ColumnTextBytes, "%c", group == 15 ? ' ' : static_cast<char>('1' + group));
}

void ParsePriority(const Column& column, int priority, const char* text) {
  int group = text[0] == ' ' || text[0] == '\0' ? 15 : std::clamp(text[0] - '1', 0, 14);
  SetNibble(ColumnWords(column, priority), priority, group);
}

constexpr ColumnCodec Priority{FormatPriority, ParsePriority};

// Hours and minutes as a tens digit in the column's bits and a units digit in
// the four bits below them.
void FormatClockDigits(const Column& column, int, char* text) {
  uint16_t word = ColumnWord(column, 0);
  unsigned tens = GetBits(word, column.at.mask, column.at.shift);
  unsigned units = GetBits(word, 0xF, column.at.shift - 4);
  std::snprintf(text, ColumnTextBytes, "%u%u", std::min(tens, 9u), std::min(units, 9u));
}

void ParseClockDigits(const Column& column, int, const char* text) {
  long v = std::clamp(DecimalValue(text), 0L, 99L);
  uint16_t& word = ColumnWord(column, 0);
  SetBits(word, column.at.mask, column.at.shift, static_cast<unsigned>(v / 10));
  SetBits(word, 0xF, column.at.shift - 4, static_cast<unsigned>(v % 10));
}

constexpr ColumnCodec ClockDigits{FormatClockDigits, ParseClockDigits};

// A password has at least four digits, counted (and stored) without the blanks
// between them.
int ValidPassword(const char* text) {
  int digits = 0;
  for (const char* c = text; *c; ++c)
    if (*c != ' ') ++digits;
  return digits >= 4;
}

int JackNumber(const char* text) {
  char number[3] = {};
  if (text[0] != '\0' && text[1] != '\0') std::snprintf(number, sizeof number, "%.2s", text + 2);
  return IsBlank(number) ? 0 : static_cast<int>(DecimalValue(number));
}

// "0/.." is off; "1/" needs a jack number 1-64.
int ValidJack(const char* text) {
  if (text[0] != '1') return 1;
  int jack = JackNumber(text);
  return jack >= 1 && jack <= JackCount;
}

constexpr int DssConsoles = 8;
constexpr int ConsolesPerUnit = 4;

// The Manager cannot sit on the jack of a DSS console of a unit that is there.
int ValidManager(const char* text) {
  if (!ValidJack(text)) return 0;
  if (text[0] != '1') return 1;
  uint16_t jack = JackPortCode(JackNumber(text));
  for (int console = 0; console < DssConsoles; ++console) {
    if (!UnitPresent(SystemData.UnitConfiguration, console / ConsolesPerUnit)) continue;
    if (ImageWord(SystemData, 0x49, console, 0) == jack) return 0;
  }
  return 1;
}

constexpr ImageField Flags(uint8_t bit) { return {0x15, 0, 0, 0x1, bit}; }
constexpr ImageField HuntingType(int group) {
  return {0x1D, 0, static_cast<uint8_t>(group / 4), 0xF, static_cast<uint8_t>(4 * (group % 4))};
}

constexpr int HuntingGroups = 8;
// Two cards, the password, three jacks, the priorities, the groups' hunting,
// two flags and the three parts of the adjust time.
constexpr int FormFields = 6 + Priorities + HuntingGroups + 2 + 3;

std::array<FormField, FormFields> MiscellaneousForm() {
  std::array<FormField, FormFields> form{};
  size_t i = 0;
  form[i++] = {MasterCardField,
               0,
               {"Expansion Card Type (Master)", FieldType::MasterChoice, {0x40, 0, 0, 0xFFF, 0}, ExpansionCards}};
  form[i++] = {SlaveCardField,
               0,
               {"Expansion Card Type (Slave)", FieldType::SlaveChoice, {0x40, 1, 0, 0xFFF, 0}, ExpansionCards}};
  form[i++] = {PasswordField,
               0,
               {"Password", FieldType::BracketedText, {0x14, 0, 0, 0xFFFF, 0, 2}, SqueezedDigits, ValidPassword}};
  form[i++] = {24, 0, {"Operator-1", FieldType::OptionJack, {0x06, 0, 0}, Jack, ValidJack}};
  form[i++] = {32, 0, {"Operator-2", FieldType::OptionJack, {0x06, 0, 1}, Jack, ValidJack}};
  form[i++] = {40, 0, {"Manager", FieldType::OptionJack, {0x06, 0, 2}, Jack, ValidManager}};
  for (int k = 0; k < Priorities; ++k)
    form[i++] = {
        FirstPriorityField + k, k, {"Local Access", FieldType::BracketedText, {0x0A, 0, 0, 0xFFFF, 0, 2}, Priority}};
  for (int g = 0; g < HuntingGroups; ++g)
    form[i++] = {56 + g, 0, {"Call Hunting", FieldType::Choice, HuntingType(g), ChoiceBits}};
  form[i++] = {64, 0, {"SPD TRS Override", FieldType::Choice, Flags(1), ChoiceBits}};
  form[i++] = {72, 0, {"CO Auto-Hold by Push DSS-Key", FieldType::Choice, Flags(5), ChoiceBits}};
  form[i++] = {AdjustHourField, 0, {"Adjust Time", FieldType::PlainText, {0x09, 0, 0, 0x3, 12}, ClockDigits}};
  form[i++] = {AdjustMinuteField, 0, {"Adjust Time", FieldType::PlainText, {0x09, 0, 0, 0x7, 4}, ClockDigits}};
  form[i++] = {82, 0, {"Adjust Time", FieldType::Choice, {0x09, 0, 0, 0x1, 14}, ChoiceBits}};
  return form;
}
const auto Form = MiscellaneousForm();

// The blank priorities move to the end, the others keeping their order.
void CloseUpPriorities() {
  char kept[Priorities][ColumnTextBytes];
  int count = 0;
  for (int k = 0; k < Priorities; ++k) {
    ReadFieldText(Miscellaneous, FirstPriorityField + k, kept[count]);
    if (!IsBlank(kept[count])) ++count;
  }
  for (int k = 0; k < Priorities; ++k) WriteFieldText(Miscellaneous, FirstPriorityField + k, k < count ? kept[k] : "");
}

std::string DigitsOf(const char* text) {
  std::string digits;
  for (; *text; ++text)
    if (*text != ' ') digits += *text;
  return digits;
}

// A changed system password is typed once more, masked as in the field: a slip
// would lock the technician out of the exchange. 1 when it may be stored.
int NewPasswordConfirmed(int, int& field) {
  const FormField& password = Form[PasswordForm];
  char typed[ColumnTextBytes];
  ReadFieldText(Miscellaneous, PasswordField, typed);
  char stored[ColumnTextBytes] = {};
  password.column.codec.format(password.column, password.entity, stored);
  if (DigitsOf(typed) == DigitsOf(stored)) return 1;
  ClearRow(24);
  PutText("Enter  Password again [       ]", AttrNormal, 1, 24);
  char again[PasswordWidth + 1] = "       ";
  KeyCode key;
  do {
    key = InputSecretLine(again, PasswordWidth, "0123456789", 24, 24);
  } while (key != Key::Enter && key != Key::F8 && key != Key::Esc);
  ClearRow(24);
  if (key == Key::Enter && DigitsOf(again) == DigitsOf(typed)) return 1;
  field = PasswordField;
  return 0;
}

int ValidateMiscellaneous(int page, int& field) {
  if (!CheckColumns(Miscellaneous, page, field)) return 0;
  CloseUpPriorities();
  char hour[ColumnTextBytes];
  char minutes[ColumnTextBytes];
  ReadFieldText(Miscellaneous, AdjustHourField, hour);
  ReadFieldText(Miscellaneous, AdjustMinuteField, minutes);
  if (IsClockHour(hour) && IsClockMinute(minutes)) return 1;
  field = AdjustHourField;
  return 0;
}

// Only the slave unit there: its card is the first field that can be edited.
int StartField() { return SystemData.UnitConfiguration == SlaveUnitOnly ? SlaveCardField : MasterCardField; }

}  // namespace

const ProgrammingScreen Miscellaneous{
    .screen = ScreenMiscellaneous,
    .fetchList = FetchList,
    .sendList = SendList,
    .rows = 11,
    .fieldsPerRow = 8,
    .form = Form,
    .validate = ValidateMiscellaneous,
    .confirmStore = NewPasswordConfirmed,
    .startField = StartField,
};

}  // namespace velx
