// The Toll Restriction Menu and the ARS Menu with their screens: their texts and fields.
#include <array>

#include "ui/tables/field_grid.h"
#include "ui/tables/key_sets.h"
#include "ui/tables/screens.h"

namespace velx {

namespace {

// The numbers are part of the texts, so an item put in the middle means renumbering those after
// it.
constexpr const char* TollRestrictionMenuItems[] = {"1.TRS Deny", "2.TRS Exception"};
constexpr FieldDescriptor TollRestrictionMenuFields[] = {
    MenuField(TollRestrictionMenuItems, 32, 9, 2, 50, 21, 1, 16, 1, 4)};
constexpr ScreenItem TollRestrictionMenuItemsDrawn[] = {TextItem(1, 1, "Toll Restriction Menu"),
                                                        TextItem(30, 21, SelectOne), FieldsItem()};

constexpr const char* ArsMenuItems[] = {"1.ARS Mode/Time/Modify Data", "2.ARS Routing Plan", "3.ARS Leading Digit"};
constexpr FieldDescriptor ArsMenuFields[] = {MenuField(ArsMenuItems, 32, 8, 2, 50, 21, 1, 28, 1, 5)};
constexpr ScreenItem ArsMenuItemsDrawn[] = {TextItem(1, 1, "ARS Menu"), TextItem(30, 21, SelectOne), FieldsItem()};

constexpr int TrsDenyHelp = 25;
constexpr int TrsExceptionHelp = 26;
constexpr int ArsModeTimeHelp = 28;
constexpr int ArsRoutingPlanHelp = 29;
constexpr int ArsLeadingDigitHelp = 30;

// One code of levels 2-6 in a row of locations.
constexpr FieldDescriptor TrsCode(int column, int topic) {
  // Row 4 is the first row of codes, just under the headings in row 3. FieldGrid takes a list with
  // this one row and builds the grid from it.
  return TextField(FieldType::BracketedText, column, 4, 7, DigitStarAlphabet, topic, 1);
}

constexpr FieldDescriptor TrsDenyRow[] = {
    TrsCode(19, TrsDenyHelp), TrsCode(29, TrsDenyHelp), TrsCode(39, TrsDenyHelp),
    TrsCode(49, TrsDenyHelp), TrsCode(59, TrsDenyHelp),
};
constexpr FieldDescriptor TrsExceptionRow[] = {
    TrsCode(19, TrsExceptionHelp), TrsCode(29, TrsExceptionHelp), TrsCode(39, TrsExceptionHelp),
    TrsCode(49, TrsExceptionHelp), TrsCode(59, TrsExceptionHelp),
};
constexpr auto TrsDenyFields = FieldGrid<20>(TrsDenyRow);
constexpr auto TrsExceptionFields = FieldGrid<5>(TrsExceptionRow);

// Each LVL heading stands one column to the right of its field's column: LVL2 at 20 over the field
// at 19, LVL6 at 60 over 59. A column moved in TrsDenyRow needs its heading moved here too.
constexpr ScreenItem TrsDenyItems[] = {
    TextItem(1, 1, "TRS Deny"), TextItem(14, 3, "LOC"),  TextItem(20, 3, "LVL2"), TextItem(30, 3, "LVL3"),
    TextItem(40, 3, "LVL4"),    TextItem(50, 3, "LVL5"), TextItem(60, 3, "LVL6"), FieldsItem(),
};
constexpr ScreenItem TrsExceptionItems[] = {
    TextItem(1, 1, "TRS Exception"), TextItem(14, 3, "LOC"),  TextItem(20, 3, "LVL2"), TextItem(30, 3, "LVL3"),
    TextItem(40, 3, "LVL4"),         TextItem(50, 3, "LVL5"), TextItem(60, 3, "LVL6"), FieldsItem(),
};

// Both texts are three characters wide, so either one fully covers the other in the same place;
// the blank after "On" is needed for that.
constexpr const char* OffOn[] = {"Off", "On "};
// Both shapes are ten characters wide. Only the hour has blanks in brackets; the minutes are a
// fixed ":00", so these times lie on the full hour.
constexpr const char* HourShapes[] = {"Disable   ", "[  ]:00   "};

// 13 rows of 2: Mode and the four times stand alone in their rows, each Mod
// row has its Remove and Add fields.
constexpr auto ArsModeTimeFields = [] {
  std::array<FieldDescriptor, 26> f{};
  // The loops below leave entries 1, 3, 5, 7 and 9 untouched. These are the second places of the
  // five rows with a single field, and as read-only fields they keep the index at 2 * row + place.
  for (FieldDescriptor& field : f) field = ReadOnlyField();
  f[0] = ChoiceField(FieldType::Choice, 34, 4, 4, OffOn, ArsModeTimeHelp, 1);
  // Time-A to Time-D take entries 2, 4, 6 and 8 on screen rows 6 to 9, the rows of their labels in
  // ArsModeTimeItems.
  for (int k = 0; k < 4; ++k)
    f[2 + 2 * k] = ChoiceField(FieldType::HourOfDay, 36, 6 + k, 11, HourShapes, ArsModeTimeHelp, 2);
  // Mod1 to Mod8 fill grid rows 5 to 12. For k = 7 the entries are 24 and 25 on screen row 18,
  // which ends the array exactly.
  for (int k = 0; k < 8; ++k) {
    f[10 + 2 * k] = TextField(FieldType::BracketedText, 41, 11 + k, 1, DigitAlphabet, ArsModeTimeHelp, 3);
    f[11 + 2 * k] = TextField(FieldType::BracketedText, 48, 11 + k, 20, DialPauseAlphabet, ArsModeTimeHelp, 3);
  }
  return f;
}();

constexpr ScreenItem ArsModeTimeItems[] = {
    TextItem(1, 1, "ARS Mode/Time/Modify Data"),
    TextItem(27, 4, "Mode=>"),
    TextItem(27, 6, "Time-A=>"),
    TextItem(27, 7, "Time-B=>"),
    TextItem(27, 8, "Time-C=>"),
    TextItem(27, 9, "Time-D=>"),
    TextItem(27, 11, "Mod1=> Remove"),
    TextItem(27, 12, "Mod2=> Remove"),
    TextItem(27, 13, "Mod3=> Remove"),
    TextItem(27, 14, "Mod4=> Remove"),
    TextItem(27, 15, "Mod5=> Remove"),
    TextItem(27, 16, "Mod6=> Remove"),
    TextItem(27, 17, "Mod7=> Remove"),
    TextItem(27, 18, "Mod8=> Remove"),
    TextItem(44, 11, "Add"),
    TextItem(44, 12, "Add"),
    TextItem(44, 13, "Add"),
    TextItem(44, 14, "Add"),
    TextItem(44, 15, "Add"),
    TextItem(44, 16, "Add"),
    TextItem(44, 17, "Add"),
    TextItem(44, 18, "Add"),
    FieldsItem(),
};

// For time t a row of TRG fields and below it a row of Mod fields, each 24
// wide: plans 1-8 of three priorities.
constexpr auto ArsRoutingPlanFields = [] {
  std::array<FieldDescriptor, 192> f{};
  // The loop order follows the index: time, TRG or Mod row, plan, priority. For t = 2, mod = 1, j
  // = 4, k = 2 the entry is 96 + 24 + 12 + 2 = 134, at column 19 + 32 + 4 = 55 and row 9 + 6 + 1 =
  // 16: Time-C, Mod, plan 5, priority 3.
  for (int t = 0; t < 4; ++t)
    for (int mod = 0; mod < 2; ++mod)
      for (int j = 0; j < 8; ++j)
        for (int k = 0; k < 3; ++k)
          f[48 * t + 24 * mod + 3 * j + k] = TextField(FieldType::PlainText, 19 + 8 * j + 2 * k, 9 + 3 * t + mod, 1,
                                                       Digit1To8DashAlphabet, ArsRoutingPlanHelp, 1);
  return f;
}();

// The blanks inside the two heading texts are layout. They put the priority digits at columns 19,
// 21 and 23 and then every 8 columns on, right above the fields, and each plan number above its
// middle priority.
constexpr ScreenItem ArsRoutingPlanItems[] = {
    TextItem(1, 1, "ARS Routing Plan"),
    TextItem(2, 6, "Routing Plan ==    1       2       3       4       5       6       7       8"),
    TextItem(2, 7, "Priority     ==  1 2 3   1 2 3   1 2 3   1 2 3   1 2 3   1 2 3   1 2 3   1 2 3"),
    TextItem(2, 9, "Time-A : TRG=>"),
    TextItem(9, 10, ": Mod=>"),
    TextItem(2, 12, "Time-B : TRG=>"),
    TextItem(9, 13, ": Mod=>"),
    TextItem(2, 15, "Time-C : TRG=>"),
    TextItem(9, 16, ": Mod=>"),
    TextItem(2, 18, "Time-D : TRG=>"),
    TextItem(9, 19, ": Mod=>"),
    FieldsItem(),
};

// Two plans of 50 entries, each in 7 rows of 8; the last row of a plan has
// two entries and six fields that hold nothing.
constexpr int LeadingDigitsPerPlan = 50;
constexpr auto ArsLeadingDigitFields = [] {
  // Both plans take 56 entries, not 50, so that each row has a full eight and the second plan
  // starts on a row boundary.
  std::array<FieldDescriptor, 112> f{};
  // Entry 49 of the first plan lands at column 3 + 10 * 1 = 13 and row 5 + 6 = 11; in the second
  // plan it is index 105 on row 21. Entries 50 to 55 of each plan are the read-only ones.
  for (int plan = 0; plan < 2; ++plan)
    for (int e = 0; e < 56; ++e)
      f[56 * plan + e] = e < LeadingDigitsPerPlan
                             ? TextField(FieldType::BracketedText, 3 + 10 * (e % 8), 5 + 10 * plan + e / 8, 7,
                                         DigitStarAlphabet, ArsLeadingDigitHelp, 1)
                             : ReadOnlyField();
  return f;
}();

// The plan titles stand in rows 4 and 14, one above the first row of each block of fields. They
// end in a blank, and no item here draws a number after it.
constexpr ScreenItem ArsLeadingDigitItems[] = {
    TextItem(1, 1, "ARS Leading Digit"),
    TextItem(1, 4, "Routing Plan No. "),
    TextItem(1, 14, "Routing Plan No. "),
    FieldsItem(),
};

}  // namespace

// The menus have no edit buffer, unlike the data screens below. As constinit objects, all these
// definitions are ready before any dynamic initialization runs.
constinit const ScreenDefinition TollRestrictionMenuDefinition{TollRestrictionMenuItemsDrawn, KeySetMenu,
                                                               TollRestrictionMenuFields};
constinit const ScreenDefinition ArsMenuDefinition{ArsMenuItemsDrawn, KeySetMenu, ArsMenuFields};
constinit const ScreenDefinition TrsDenyDefinition{TrsDenyItems, KeySetHelpSave, TrsDenyFields,
                                                   EditBuffer<TrsDenyFields, 8>::Binding()};
constinit const ScreenDefinition TrsExceptionDefinition{TrsExceptionItems, KeySetHelpSave, TrsExceptionFields,
                                                        EditBuffer<TrsExceptionFields, 8>::Binding()};
// The buffer's width is one more than the longest text on the screen: 21 for the 20 characters of
// an Add field, 8 for codes of seven, 2 for single characters. A longer field needs a larger
// number here.
constinit const ScreenDefinition ArsModeTimeDefinition{ArsModeTimeItems, KeySetHelpSave, ArsModeTimeFields,
                                                       EditBuffer<ArsModeTimeFields, 21>::Binding()};
constinit const ScreenDefinition ArsRoutingPlanDefinition{ArsRoutingPlanItems, KeySetHelpSave, ArsRoutingPlanFields,
                                                          EditBuffer<ArsRoutingPlanFields, 2>::Binding()};
constinit const ScreenDefinition ArsLeadingDigitDefinition{ArsLeadingDigitItems, KeySetPaged, ArsLeadingDigitFields,
                                                           EditBuffer<ArsLeadingDigitFields, 8>::Binding()};

}  // namespace velx
