// The Station Menu and its screens, Station Setting 1-3, Flexible Keys 1 and 2
// and DSS: their texts and fields. The Station Setting pages repeat a jack's
// two rows (main port, extra device port) eight times; the key screens lay out
// one jack's or one console's keys.
#include <array>

#include "ui/tables/field_grid.h"
#include "ui/tables/key_sets.h"
#include "ui/tables/screens.h"

namespace velx {

namespace {

// Choice n is screen 5 + n of the screen list, from Station Setting 1 at 6 to DSS at 11.
constexpr const char* StationMenuItems[] = {
    "1.Station Setting 1", "2.Station Setting 2", "3.Station Setting 3",
    "4.Flexible Keys 1",   "5.Flexible Keys 2",   "6.DSS",
};
constexpr FieldDescriptor StationMenuFields[] = {MenuField(StationMenuItems, 32, 7, 2, 50, 21, 1, 20, 1, 2)};
constexpr ScreenItem StationMenuItemsDrawn[] = {TextItem(1, 1, "Station Menu"), TextItem(30, 21, SelectOne),
                                                FieldsItem()};

// The help topics of these screens equal their numbers in the screen list.
constexpr int StationSetting1Help = 6;
constexpr int StationSetting2Help = 7;
constexpr int StationSetting3Help = 8;
constexpr int FlexibleKeys1Help = 9;
constexpr int FlexibleKeys2Help = 10;
constexpr int DssHelp = 11;

// Eight jacks of two rows each fill rows 7 to 22.
constexpr int JacksPerPage = 8;
constexpr int FirstPortRow = 7;

constexpr const char* NoYes[] = {"N", "Y"};

// Screen texts written down a column, one a row.
template <size_t N>
struct LabelColumn {
  // A reference to the array keeps its length in the type, so a LabelColumn<12> given a list of
  // another length does not compile.
  const char* const (&texts)[N];
  int column;
  int row;
  int rowStep = 1;
};

// Joins a screen's fixed texts, its label columns and a closing FieldsItem into one array at
// compile time. The title has to be the first fixed text, since item 0 is the title.
template <size_t Fixed, size_t... N>
constexpr auto Items(const ScreenItem (&fixed)[Fixed], const LabelColumn<N>&... columns) {
  // The size is the fixed texts, plus all labels, plus one for the FieldsItem. Station Setting 1
  // has 7 + 8 + 1 = 16. The "+ 0" lets the sum work when no label column is given.
  std::array<ScreenItem, Fixed + (N + ... + 0) + 1> items{};
  size_t i = 0;
  for (const ScreenItem& item : fixed) items[i++] = item;
  // The index is captured by reference, so each column goes on where the one before it stopped.
  // The fold below calls this from left to right, which keeps the columns in argument order.
  auto add = [&](const auto& labels) {
    int row = labels.row;
    for (const char* text : labels.texts) {
      items[i++] = TextItem(labels.column, row, text);
      row += labels.rowStep;
    }
  };
  (add(columns), ...);
  // Fills the one place still free; without it the screen would have labels but no item standing
  // for its fields.
  items[i] = FieldsItem();
  return items;
}

// Station Setting 1.

constexpr FieldDescriptor StationSetting1Port[] = {
    TextField(FieldType::BracketedText, 22, FirstPortRow, 4, DigitAlphabet, StationSetting1Help, 1),      // EXT
    TextField(FieldType::BracketedText, 30, FirstPortRow, 10, NameAlphabet, StationSetting1Help, 2),      // Name
    ChoiceField(FieldType::Choice, 43, FirstPortRow, 2, NoYes, StationSetting1Help, 3),                   // XDP
    TextField(FieldType::BracketedText, 47, FirstPortRow, 1, Digit1To8Alphabet, StationSetting1Help, 4),  // EXG
    ChoiceField(FieldType::Choice, 51, FirstPortRow, 2, NoYes, StationSetting1Help, 5),  // Doorphone Day 1
    ChoiceField(FieldType::Choice, 53, FirstPortRow, 2, NoYes, StationSetting1Help, 5),
    ChoiceField(FieldType::Choice, 55, FirstPortRow, 2, NoYes, StationSetting1Help, 5),
    ChoiceField(FieldType::Choice, 57, FirstPortRow, 2, NoYes, StationSetting1Help, 5),
    ChoiceField(FieldType::Choice, 60, FirstPortRow, 2, NoYes, StationSetting1Help, 5),  // Doorphone Night 1
    ChoiceField(FieldType::Choice, 62, FirstPortRow, 2, NoYes, StationSetting1Help, 5),
    ChoiceField(FieldType::Choice, 64, FirstPortRow, 2, NoYes, StationSetting1Help, 5),
    ChoiceField(FieldType::Choice, 66, FirstPortRow, 2, NoYes, StationSetting1Help, 5),
};

// A jack's two rows: the extra device port's row has no XDP of its own.
constexpr int XdpColumn = 2;
// A jack is 24 fields, the 12 of the main port followed by the 12 of the extra device port.
constexpr auto StationSetting1Jack = [] {
  auto jack = FieldGrid<2>(StationSetting1Port);
  // Index 12 + 2 = 14 is the XDP cell of the second row. It is replaced and not removed, so that
  // both rows keep 12 fields and a field's number still gives its row and column.
  jack[std::size(StationSetting1Port) + XdpColumn] = ReadOnlyField();
  return jack;
}();
// The step is 2 because one jack covers two rows: jack j of the page stands on rows 7 + 2j and 8 +
// 2j. The page has 8 x 24 = 192 fields.
constexpr auto StationSetting1Fields = FieldGrid<JacksPerPage>(StationSetting1Jack, 2);

// The marks are plain labels, drawn at column 43 on rows 8, 10, ... 22, where the read-only XDP
// cells leave the place free.
constexpr const char* NoXdpMarks[JacksPerPage] = {"-", "-", "-", "-", "-", "-", "-", "-"};

constexpr ScreenItem StationSetting1Texts[] = {
    TextItem(1, 1, "Station Setting 1"),
    TextItem(15, 3, "Jack   EXT"),
    TextItem(33, 3, "Name"),
    TextItem(43, 3, "X   E"),
    TextItem(55, 3, "Doorphone"),
    TextItem(43, 4, "D   X     Day     Night"),
    TextItem(43, 5, "P   G   1 2 3 4  1 2 3 4"),
};

// The "-" marks stand on every extra device port row.
constexpr auto StationSetting1Items = Items(StationSetting1Texts, LabelColumn<JacksPerPage>{NoXdpMarks, 43, 8, 2});

// Station Setting 2.

constexpr const char* DilRinging[] = {"D", "0", "1", "3", "6", "N"};

// One port's row of 18 fields: 0 is the COS, 1 to 8 the day ringing, 9 to 16 the night ringing and
// 17 the mailbox.
constexpr auto StationSetting2Port = [] {
  std::array<FieldDescriptor, 18> port{};
  port[0] = TextField(FieldType::BracketedText, 22, FirstPortRow, 1, Digit1To8Alphabet, StationSetting2Help, 1);
  // Day and night are filled side by side but numbered one block after the other. For k = 7 these
  // are field 8 at column 40 and field 16 at column 57, under the two 8s of the heading.
  for (int k = 0; k < 8; ++k) {
    port[1 + k] = ChoiceField(FieldType::Choice, 26 + 2 * k, FirstPortRow, 2, DilRinging, StationSetting2Help, 2);
    port[9 + k] = ChoiceField(FieldType::Choice, 43 + 2 * k, FirstPortRow, 2, DilRinging, StationSetting2Help, 2);
  }
  port[17] = TextField(FieldType::BracketedText, 61, FirstPortRow, 16, DialPauseAlphabet, StationSetting2Help, 3);
  return port;
}();
// Here both ports of a jack have the same fields, so the grid simply repeats one row 16 times, 288
// fields in all.
constexpr auto StationSetting2Fields = FieldGrid<2 * JacksPerPage>(StationSetting2Port);

constexpr ScreenItem StationSetting2Items[] = {
    TextItem(1, 1, "Station Setting 2"),
    TextItem(15, 3, "Jack   C"),
    TextItem(36, 3, "DIL 1:N"),
    TextItem(63, 3, "Mailbox"),
    TextItem(22, 4, "O"),
    TextItem(30, 4, "Day"),
    TextItem(47, 4, "Night"),
    TextItem(66, 4, "ID"),
    TextItem(22, 5, "S   1 2 3 4 5 6 7 8  1 2 3 4 5 6 7 8"),
    FieldsItem(),
};

// Station Setting 3: CO lines 1-12 and 13-24 by day, then by night.

constexpr int OutgoingLineColumn(int field) {
  // Fields 0 to 23 are the day block from column 18, 24 to 47 the night block from column 45. The
  // extra 1 from the 13th line on skips the blank column between the two groups of twelve. Field
  // 12 gives 18 + 12 + 1 = 31, under the "13" of the heading, and field 47 gives 45 + 23 + 1 = 69.
  int line = field % 24;
  int block = field < 24 ? 18 : 45;
  return block + line + (line >= 12 ? 1 : 0);
}

// One single-character choice for each of 24 lines, by day and by night. All 48 share one help
// item.
constexpr auto StationSetting3Port = [] {
  std::array<FieldDescriptor, 48> port{};
  for (int f = 0; f < 48; ++f)
    port[f] = ChoiceField(FieldType::Choice, OutgoingLineColumn(f), FirstPortRow, 2, NoYes, StationSetting3Help, 1);
  return port;
}();

// Sixteen rows of 48 make 768 fields, the largest page here, which its slots of 2 bytes keep to
// 1536 bytes.
constexpr auto StationSetting3Fields = FieldGrid<2 * JacksPerPage>(StationSetting3Port);

constexpr ScreenItem StationSetting3Items[] = {
    TextItem(1, 1, "Station Setting 3"),
    TextItem(12, 3, "Jack"),
    TextItem(40, 3, "CO line OG"),
    TextItem(29, 4, "Day"),
    TextItem(55, 4, "Night"),
    TextItem(18, 5, "000000000111 111111122222  000000000111 111111122222"),
    TextItem(18, 6, "123456789012 345678901234  123456789012 345678901234"),
    FieldsItem(),
};

// The key kinds, in the order of the key word's type.
constexpr const char* KeyKinds[] = {
    "S-CO[  ]:TONE[ ]  ", "DSS     :EXT[    ]", "[                ]", "MSG WAIT          ",
    "FWD/DND           ", "SAVE              ", "ACCOUNT           ", "G-CO[ ] :TONE[ ]  ",
    "L-CO    :TONE[ ]  ", "CONF              ", "VTR     :EXT[    ]",
};
// One more than the 18 characters to which all key kinds are padded. The equal length lets a short
// kind such as SAVE cover a longer one shown in the same place before it.
constexpr int KeyChoiceWidth = 19;

// The key screens share one list of kinds; what tells a CO, PF or DSS key apart is the field type.
constexpr FieldDescriptor KeyField(FieldType type, int column, int row, int help, int item) {
  return ChoiceField(type, column, row, KeyChoiceWidth, KeyKinds, help, item);
}

// Flexible Keys 1: CO01-CO12 on the left, CO13-CO24 on the right.

constexpr auto FlexibleKeys1Fields = [] {
  // The fields go across and then down, so even numbers are the left column and odd ones the
  // right. For r = 4 field 8 is CO05 and field 9 is CO17, both on row 12. Code that turns a field
  // number into a key has to undo this order.
  std::array<FieldDescriptor, 24> fields{};
  for (int r = 0; r < 12; ++r) {
    fields[2 * r] = KeyField(FieldType::KeyAssignCo, 25, 8 + r, FlexibleKeys1Help, 1);
    fields[2 * r + 1] = KeyField(FieldType::KeyAssignCo, 50, 8 + r, FlexibleKeys1Help, 1);
  }
  return fields;
}();

// The labels start on row 8 like the fields. The two lists and the loop over 12 rows must keep the
// same length and order, or a label would stand beside another key's field.
constexpr const char* CoKeysLeft[] = {"CO01",       "CO02",       "CO03",       "CO04",
                                      "CO05(DSS1)", "CO06(DSS2)", "CO07(DSS3)", "CO08(DSS4)",
                                      "CO09(DSS5)", "CO10(DSS6)", "CO11(DSS7)", "CO12(DSS8)"};
constexpr const char* CoKeysRight[] = {"CO13", "CO14", "CO15", "CO16", "CO17", "CO18",
                                       "CO19", "CO20", "CO21", "CO22", "CO23", "CO24"};

constexpr ScreenItem FlexibleKeys1Texts[] = {TextItem(1, 1, "Flexible Keys 1"), TextItem(1, 3, "Jack No.   ")};
constexpr auto FlexibleKeys1Items =
    Items(FlexibleKeys1Texts, LabelColumn<12>{CoKeysLeft, 14, 8}, LabelColumn<12>{CoKeysRight, 45, 8});

// Flexible Keys 2: the main port's keys and key names, then the extra device
// port's speed dial numbers in three columns.

constexpr auto FlexibleKeys2Fields = [] {
  // Three fields to a row throughout: 12 rows of keys and names, then 4 rows of speed dial numbers
  // from field 36 on.
  std::array<FieldDescriptor, 48> fields{};
  // All cells start as read-only and the loops below replace the ones in use. What stays read-only
  // is the third cell of each key row, the names of PF11 and PF12 (fields 31 and 34) and the last
  // cell, 47.
  for (FieldDescriptor& f : fields) f = ReadOnlyField();
  // The key of row r is field 3r and its name field 3r + 1, so PF05 is field 12 and its name field
  // 13.
  for (int r = 0; r < 12; ++r) fields[3 * r] = KeyField(FieldType::KeyAssignPf, 12, 4 + r, FlexibleKeys2Help, 1);
  for (int r = 0; r < 10; ++r)
    fields[3 * r + 1] = TextField(FieldType::BracketedText, 43, 4 + r, 10, NameAlphabet, FlexibleKeys2Help, 1);
  // SPD0-SPD3, SPD4-SPD7, then SPD8, SPD9 and P-DL: row by row across the three columns.
  constexpr int SpeedDialColumns[] = {13, 38, 63};
  // The labels run down the columns but the fields run across, so field order is not dial order.
  // For i = 1 the field is 37, at column 38 on row 18, which is SPD4; SPD1 is i = 3, field 39, at
  // column 13 on row 19. The last, i = 10, is SPD7.
  for (int i = 0; i < 11; ++i)
    fields[36 + i] = TextField(FieldType::BracketedText, SpeedDialColumns[i % 3], 18 + i / 3, 16, OneTouchAlphabet,
                               FlexibleKeys2Help, 2);
  return fields;
}();

constexpr const char* PfKeyNames[] = {"PF01(F1 )", "PF02(F2 )", "PF03(F3 )", "PF04(F4 )", "PF05(F5 )", "PF06(F6 )",
                                      "PF07(F7 )", "PF08(F8 )", "PF09(F9 )", "PF10(F10)", "PF11(F11)", "PF12(F12)"};
// Ten names only, as in the loop that makes the name fields.
constexpr const char* KeyNameLabels[] = {"Name(F1 )", "Name(F2 )", "Name(F3 )", "Name(F4 )", "Name(F5 )",
                                         "Name(F6 )", "Name(F7 )", "Name(F8 )", "Name(F9 )", "Name(F10)"};
constexpr const char* SpeedDialLeft[] = {"SPD0", "SPD1", "SPD2", "SPD3"};
constexpr const char* SpeedDialMiddle[] = {"SPD4", "SPD5", "SPD6", "SPD7"};
// One label fewer than the other two columns, since there are 11 fields for 12 cells.
constexpr const char* SpeedDialRight[] = {"SPD8", "SPD9", "P-DL"};

constexpr ScreenItem FlexibleKeys2Texts[] = {
    TextItem(1, 1, "Flexible Keys 2"),
    TextItem(1, 3, "Jack No.   -1"),
    TextItem(1, 17, "Jack No.   -2"),
};
// The label rows repeat the starting rows of the fields, 4 for the keys and 18 for the speed dial
// numbers; moving one means moving the other.
constexpr auto FlexibleKeys2Items =
    Items(FlexibleKeys2Texts, LabelColumn<12>{PfKeyNames, 2, 4}, LabelColumn<10>{KeyNameLabels, 32, 4},
          LabelColumn<4>{SpeedDialLeft, 7, 18}, LabelColumn<4>{SpeedDialMiddle, 32, 18},
          LabelColumn<3>{SpeedDialRight, 57, 18});

// DSS: the console's jack and pair jack, then DSS01-DSS16, DSS17-DSS32 and
// PF01-PF16 side by side.

constexpr const char* JackShapes[] = {"Disable ", "Jack[  ]"};

// Again three fields to a row, 18 rows in all: two for the jack numbers and 16 for the keys.
constexpr auto DssFields = [] {
  std::array<FieldDescriptor, 54> fields{};
  // Fields 1, 2, 4 and 5 beside the two jack numbers stay read-only. They are there so that the
  // keys start at a full row, at field 6.
  for (FieldDescriptor& f : fields) f = ReadOnlyField();
  fields[0] = ChoiceField(FieldType::OptionJack, 20, 5, 9, JackShapes, DssHelp, 1);
  fields[3] = ChoiceField(FieldType::OptionJack, 20, 6, 9, JackShapes, DssHelp, 1);
  // Row r holds DSS key r + 1, DSS key r + 17 and PF key r + 1. For r = 15 these are fields 51, 52
  // and 53 on row 23.
  for (int r = 0; r < 16; ++r) {
    fields[6 + 3 * r] = KeyField(FieldType::KeyAssignDss, 10, 8 + r, DssHelp, 1);
    fields[7 + 3 * r] = KeyField(FieldType::KeyAssignDss, 36, 8 + r, DssHelp, 1);
    fields[8 + 3 * r] = KeyField(FieldType::KeyAssignPf, 61, 8 + r, DssHelp, 1);
  }
  return fields;
}();

constexpr const char* DssKeysLeft[] = {"DSS01", "DSS02", "DSS03", "DSS04", "DSS05", "DSS06", "DSS07", "DSS08",
                                       "DSS09", "DSS10", "DSS11", "DSS12", "DSS13", "DSS14", "DSS15", "DSS16"};
constexpr const char* DssKeysRight[] = {"DSS17", "DSS18", "DSS19", "DSS20", "DSS21", "DSS22", "DSS23", "DSS24",
                                        "DSS25", "DSS26", "DSS27", "DSS28", "DSS29", "DSS30", "DSS31", "DSS32"};
constexpr const char* DssPfKeys[] = {"PF01", "PF02", "PF03", "PF04", "PF05", "PF06", "PF07", "PF08",
                                     "PF09", "PF10", "PF11", "PF12", "PF13", "PF14", "PF15", "PF16"};

constexpr ScreenItem DssTexts[] = {
    TextItem(1, 1, "DSS"),
    TextItem(1, 3, "DSS No."),
    TextItem(3, 5, "DSS  Jack No.=>"),
    TextItem(3, 6, "Pair Jack No.=>"),
};
// Each label column ends one blank before its fields: DSS01 takes columns 4 to 8 and its field
// starts at 10.
constexpr auto DssItems = Items(DssTexts, LabelColumn<16>{DssKeysLeft, 4, 8}, LabelColumn<16>{DssKeysRight, 30, 8},
                                LabelColumn<16>{DssPfKeys, 56, 8});

}  // namespace

constinit const ScreenDefinition StationMenuDefinition{StationMenuItemsDrawn, KeySetMenu, StationMenuFields};
// One slot width serves all the fields of a screen, so it follows the longest text: 11 bytes for
// the name of 10 characters, and 18 on Station Setting 2 for the mailbox of 16.
constinit const ScreenDefinition StationSetting1Definition{
    StationSetting1Items, KeySetPagedTable, StationSetting1Fields, EditBuffer<StationSetting1Fields, 11>::Binding()};
constinit const ScreenDefinition StationSetting2Definition{
    StationSetting2Items, KeySetPagedTable, StationSetting2Fields, EditBuffer<StationSetting2Fields, 18>::Binding()};
constinit const ScreenDefinition StationSetting3Definition{
    StationSetting3Items, KeySetPagedTable, StationSetting3Fields, EditBuffer<StationSetting3Fields, 2>::Binding()};
// EditBuffer is a separate type for each field array, so this screen and Flexible Keys 2 have
// buffers of their own although both use 22-byte slots.
constinit const ScreenDefinition FlexibleKeys1Definition{FlexibleKeys1Items, KeySetJackTable, FlexibleKeys1Fields,
                                                         EditBuffer<FlexibleKeys1Fields, 22>::Binding()};
constinit const ScreenDefinition FlexibleKeys2Definition{FlexibleKeys2Items, KeySetJackTable, FlexibleKeys2Fields,
                                                         EditBuffer<FlexibleKeys2Fields, 22>::Binding()};
// Read-only fields get slots too, 54 in all, so a field's number can go to SlotOf unchanged.
constinit const ScreenDefinition DssDefinition{DssItems, KeySetDssTable, DssFields,
                                               EditBuffer<DssFields, 22>::Binding()};

}  // namespace velx
