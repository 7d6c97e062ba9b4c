// Flexible Keys 1 and 2: one page per jack, chosen at the jack prompt. Flexible
// Keys 1 holds the jack's 24 CO keys; Flexible Keys 2 the main port's 12
// programmable keys and ten key names, and the station speed dial numbers its
// extra device port keeps. Pages are stored with F7 and sent on leaving.
#include <array>

#include "model/system_data.h"
#include "screens/key_columns.h"
#include "screens/station_screens.h"
#include "screens/registry.h"
#include "ui/prompts.h"
#include "ui/tables/range_prompts.h"
#include "ui/text_utils.h"

namespace velx {

namespace {

constexpr int Jacks = 64;

PageRange JacksOfPresentUnits() { return PagesOfPresentUnits(Jacks); }

// F2 stores the jack shown into a range of jacks of the units present.
constexpr CopyRule JackRangeCopy{
    .startPrompt = RangeStartJack, .endPrompt = RangeEndJack, .highlight = 0, .half = HalfOfPresentUnits};

// Flexible Keys 1.

constexpr uint16_t Keys1Fetch[] = {0x03, 0x04, 0x06, 0x08, 0x4C, 0xC3};
constexpr uint16_t Keys1Send[] = {0x4C, 0xC3};

constexpr int CoKeys = 24;
constexpr RowLabels Keys1Jack[] = {{NumberFormat::Two, 10, 3, 1, 1}};

int PromptKeys1Jack(char* number) { return PromptJackNumber(number, 1); }

// Key k of the jack is word k of its item of block 4C; CO01-CO12 on the left
// of each row, CO13-CO24 on the right.
const auto Keys1Form = [] {
  std::array<FormField, CoKeys> form{};
  for (int r = 0; r < CoKeys / 2; ++r) {
    form[2 * r] = KeyField(2 * r, FieldType::KeyAssignCo, KeyWordAt(0x4C, EntityItem, r));
    form[2 * r + 1] = KeyField(2 * r + 1, FieldType::KeyAssignCo, KeyWordAt(0x4C, EntityItem, r + 12));
  }
  return form;
}();

// Two S-CO keys on one CO line, or two DSS keys on one extension, are refused
// on the first of the two; then every key must be valid.
int ValidateFlexibleKeys1(int, int& field) {
  for (int i = 0; i < CoKeys; ++i) {
    FieldText key(FlexibleKeys1, i);
    int type = KeyTypeOf(key);
    if (type != 0 && type != 1) continue;
    for (int j = i + 1; j < CoKeys; ++j) {
      FieldText other(FlexibleKeys1, j);
      if (KeyTypeOf(other) == type && KeyParameter(other) == KeyParameter(key)) {
        field = i;
        return 0;
      }
    }
  }
  for (int i = 0; i < CoKeys; ++i) {
    if (!ValidKey(FieldText(FlexibleKeys1, i))) {
      field = i;
      return 0;
    }
  }
  return 1;
}

// Flexible Keys 2.

constexpr uint16_t Keys2Blocks[] = {0x4D, 0xA7, 0xC3};

constexpr int PfKeys = 12;
constexpr int KeyNames = 10;
constexpr int FirstSpeedDialField = 36;
constexpr int SpeedDials = 11;
constexpr int NameWords = 5;
constexpr RowLabels Keys2Jack[] = {{NumberFormat::Two, 10, 3, 1, 1}, {NumberFormat::Two, 10, 17, 1, 1}};

int PromptKeys2Jack(char* number) { return PromptJackNumber(number, 2); }

// The speed dial fields run across three columns, row by row: SPD0-SPD3 on the
// left, SPD4-SPD7 in the middle, SPD8, SPD9 and P-DL on the right. Each is a
// word of the extra device port's item of block 4D; word 10 is not shown.
constexpr int SpeedDialWord(int i) {
  int row = i / 3;
  switch (i % 3) {
    case 0: return row;
    case 1: return 4 + row;
    default: return row < 2 ? 8 + row : 11;
  }
}

// Name k: words 5k to 5k + 4 of the jack's item of block A7.
constexpr ImageField NameAt(int k) {
  return {0xA7, EntityItem, static_cast<uint8_t>(NameWords * k), 0xFFFF, 0, NameWords};
}

const auto Keys2Form = [] {
  std::array<FormField, PfKeys + KeyNames + SpeedDials> form{};
  size_t n = 0;
  for (int r = 0; r < PfKeys; ++r) {
    form[n++] = KeyField(3 * r, FieldType::KeyAssignPf, KeyWordAt(0x4D, MainPortItem, r));
    if (r < KeyNames) form[n++] = {3 * r + 1, 0, {"Name", FieldType::BracketedText, NameAt(r), CharString}};
  }
  for (int i = 0; i < SpeedDials; ++i)
    form[n++] = KeyField(FirstSpeedDialField + i, FieldType::BracketedText,
                         KeyWordAt(0x4D, ExtraPortItem, SpeedDialWord(i)), DialNumber);
  return form;
}();

// The order the speed dial fields are checked in: SPD0, SPD4, SPD8, SPD1,
// SPD5, SPD9, SPD2, SPD3, SPD6, SPD7, P-DL (as offsets from field 36).
constexpr int SpeedDialCheckOrder[SpeedDials] = {0, 1, 2, 3, 4, 5, 6, 9, 7, 10, 8};

// The PF keys must be valid. A speed dial number holds its S characters in
// pairs, and a new one needs a DialPool entry still free when its field is
// stored (the page's PF keys and numbers are stored before it in field order).
int ValidateFlexibleKeys2(int page, int& field) {
  for (int r = 0; r < PfKeys; ++r) {
    if (!ValidKey(FieldText(FlexibleKeys2, 3 * r))) {
      field = 3 * r;
      return 0;
    }
  }
  PoolBudget pool;
  bool starved[SpeedDials] = {};
  for (const FormField& f : Keys2Form) {
    FieldText text(FlexibleKeys2, f.field);
    bool number = false;
    if (f.column.kind == FieldType::KeyAssignPf)
      number = KeyTypeOf(text) == 2 && !IsBlank(KeyNumber(text));
    else if (f.field >= FirstSpeedDialField)
      number = !IsBlank(text);
    else
      continue;
    int stored = pool.Store(ColumnWord(f.column, page), ColumnUnit(f.column, page), number);
    if (f.field >= FirstSpeedDialField) starved[f.field - FirstSpeedDialField] = !stored;
  }
  for (int i : SpeedDialCheckOrder) {
    if (!EvenSCount(FieldText(FlexibleKeys2, FirstSpeedDialField + i)) || starved[i]) {
      field = FirstSpeedDialField + i;
      return 0;
    }
  }
  return 1;
}

}  // namespace

const ProgrammingScreen FlexibleKeys1{
    .screen = ScreenFlexibleKeys1,
    .fetchList = Keys1Fetch,
    .sendList = Keys1Send,
    .sendRule = SendRule::OnLeave,
    .pages = Jacks,
    .rows = CoKeys / 2,
    .fieldsPerRow = 2,
    .pageRange = JacksOfPresentUnits,
    .labels = Keys1Jack,
    .form = Keys1Form,
    .choice = {PromptKeys1Jack, 2},
    .validate = ValidateFlexibleKeys1,
    .copy = JackRangeCopy,
    .counted = "jack",
};

const ProgrammingScreen FlexibleKeys2{
    .screen = ScreenFlexibleKeys2,
    .fetchList = Keys2Blocks,
    .sendList = Keys2Blocks,
    .sendRule = SendRule::OnLeave,
    .pages = Jacks,
    .rows = 16,
    .fieldsPerRow = 3,
    .pageRange = JacksOfPresentUnits,
    .labels = Keys2Jack,
    .form = Keys2Form,
    .choice = {PromptKeys2Jack, 2},
    .validate = ValidateFlexibleKeys2,
    .copy = JackRangeCopy,
    .counted = "jack",
};

}  // namespace velx
