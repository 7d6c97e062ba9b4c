// The System Menu and its screens: Day/Night, Class of Service, Speed Dial,
// Absent Message, Flexible Numbering, Account Code/Special Carrier, Timer,
// Voice Mail, Miscellaneous, System Time and Version. Their texts, and their
// fields in the order of each screen's EditBuffer.
#include <array>

#include "ui/tables/field_grid.h"
#include "ui/tables/key_sets.h"
#include "ui/tables/screens.h"

namespace velx {

namespace {

// The number that opens each text is part of the string and nothing derives it, so it has to stay
// the entry's position plus one. An entry put in the middle means renumbering every text after it.
constexpr const char* SystemMenuItems[] = {
    "01.Day/Night",
    "02.Class of Service",
    "03.Speed Dial",
    "04.Absent Message",
    "05.Flexible Numbering",
    "06.Account Code/Special Carrier",
    "07.Timer",
    "08.Voice Mail",
    "09.Miscellaneous",
    "10.System Time",
    "11.Version",
};
// The 32 is one more than the longest text, entry 06 with 31 characters, just as the test menu
// passes 21 for a longest text of 20. A longer entry needs a larger number here. Eleven entries
// from row 7, one a row, end on row 17 and stay clear of the prompt on row 21.
constexpr FieldDescriptor SystemMenuFields[] = {MenuField(SystemMenuItems, 31, 7, 1, 50, 21, 2, 32, 1, 3)};
// Item positions are column first, then row. The title and the prompt come first and FieldsItem()
// closes the list, an order that the other screens with fields on them keep as well.
constexpr ScreenItem SystemMenuItemsDrawn[] = {TextItem(1, 1, "System Menu"), TextItem(30, 21, SelectTwo),
                                               FieldsItem()};

// "Enable " carries a trailing blank so that both texts have seven characters and the longer one
// leaves no letter behind when the value changes. Choice widths in these tables are the text
// length plus one, here 8, while text field widths are the plain number of characters.
constexpr const char* DisableEnable[] = {"Disable", "Enable "};

// Day/Night: 8 rows of 2 fields, the mode and an empty field above the times.

constexpr const char* DayNightModes[] = {"Manual", "Auto  "};
// Both shapes are nine characters long. The second leaves blanks around the colon for the digits
// of a time, so the colon has to stay the fourth character.
constexpr const char* TimeShapes[] = {"Disable  ", "   :     "};

// Fields lie row by row, so the index is 2 * row + column. Row 0 is the mode with its empty
// partner, and the weekdays follow from row 1.
constexpr std::array<FieldDescriptor, 16> DayNightFieldTable() {
  std::array<FieldDescriptor, 16> fields{};
  fields[0] = ChoiceField(FieldType::Choice, 34, 8, 7, DayNightModes, ScreenDayNight, 1);
  // The empty partner keeps two fields in every row. Without it each time would move one place
  // down and day and night would change sides.
  fields[1] = ReadOnlyField();
  for (int day = 0; day < 7; ++day) {
    // Day 0 (SUN) fills fields 2 and 3 on screen row 11, and day 6 (SAT) fills 14 and 15 on row
    // 17, the last two of the 16.
    fields[2 * day + 2] = ChoiceField(FieldType::TimeOfDay, 33, 11 + day, 10, TimeShapes, ScreenDayNight, 2);
    fields[2 * day + 3] = ChoiceField(FieldType::TimeOfDay, 43, 11 + day, 10, TimeShapes, ScreenDayNight, 2);
  }
  return fields;
}
// It has to be constexpr: the table is built at compile time and is also the template argument of
// this screen's EditBuffer below.
constexpr auto DayNightFields = DayNightFieldTable();

// The weekday labels stand on rows 11 to 17 and must agree with the 11 + day of the field table,
// since nothing ties the two together.
constexpr ScreenItem DayNightItems[] = {
    TextItem(1, 1, "Day/Night"), TextItem(28, 8, "Mode=>"), TextItem(34, 10, "Day"), TextItem(44, 10, "Night"),
    TextItem(28, 11, "SUN"),     TextItem(28, 12, "MON"),   TextItem(28, 13, "TUE"), TextItem(28, 14, "WED"),
    TextItem(28, 15, "THU"),     TextItem(28, 16, "FRI"),   TextItem(28, 17, "SAT"), FieldsItem(),
};

// Class of Service: one row per class 1-8.

constexpr const char* AccountCodeModes[] = {"  Option   ", "Verify-All ", "Verify-Toll"};

constexpr FieldDescriptor ClassRow[] = {
    TextField(FieldType::BracketedText, 7, 8, 1, Digit1To8Alphabet, ScreenClassOfService, 1),   // TRS Day
    TextField(FieldType::BracketedText, 13, 8, 1, Digit1To8Alphabet, ScreenClassOfService, 1),  // TRS Night
    ChoiceField(FieldType::Choice, 18, 8, 8, DisableEnable, ScreenClassOfService, 2),           // Durat Limit
    ChoiceField(FieldType::Choice, 26, 8, 8, DisableEnable, ScreenClassOfService, 3),           // TRNSF to CO
    ChoiceField(FieldType::Choice, 34, 8, 8, DisableEnable, ScreenClassOfService, 4),           // Call FWD
    ChoiceField(FieldType::Choice, 42, 8, 8, DisableEnable, ScreenClassOfService, 5),           // Busy OVRID
    ChoiceField(FieldType::Choice, 50, 8, 8, DisableEnable, ScreenClassOfService, 6),           // OVRID Deny
    ChoiceField(FieldType::Choice, 58, 8, 8, DisableEnable, ScreenClassOfService, 7),           // DND OVRID
    ChoiceField(FieldType::Choice, 67, 8, 12, AccountCodeModes, ScreenClassOfService, 8),       // Account Code
};
// The row above is the pattern for class 1 on screen row 8. Repeated for eight classes it gives 9
// * 8 = 72 fields, with class 8 on row 15. The last number of a descriptor is its help item, and
// the day and night levels share item 1.
constexpr auto ClassOfServiceFields = FieldGrid<8>(ClassRow);

// The letters C, O and S run down column 4 on rows 4 to 6 as a vertical heading, which is why the
// first text of each of these rows starts with one of them. The blanks inside the long strings
// place the headings over the field columns, so a field that moves needs its string respaced.
constexpr ScreenItem ClassOfServiceItems[] = {
    TextItem(1, 1, "Class of Service"),
    TextItem(4, 4, "C TRS-Level   Durat    TRNSF   Call    Busy    Busy     DND      Account"),
    TextItem(4, 5, "O"),
    TextItem(18, 5, "Limit    to CO   FWD     OVRID   OVRID   OVRID      Code"),
    TextItem(4, 6, "S Day  Night"),
    TextItem(35, 6, "to CO"),
    TextItem(51, 6, "Deny"),
    FieldsItem(),
};

// Speed Dial: 20 entries a page.

constexpr FieldDescriptor SpeedDialRow[] = {
    TextField(FieldType::BracketedText, 25, 4, 10, NameAlphabet, ScreenSpeedDial, 1),
    TextField(FieldType::BracketedText, 38, 4, 24, OneTouchAlphabet, ScreenSpeedDial, 2),
};
// Each entry adds two fields, name then number, so entry e of the page (from 0) has fields 2e and
// 2e + 1, and the page holds 40.
constexpr auto SpeedDialFields = FieldGrid<20>(SpeedDialRow);

// The numbers of the entries under SPDN are not among these texts. The table has the headings
// only, because the same 20 rows serve more than one page.
constexpr ScreenItem SpeedDialItems[] = {
    TextItem(1, 1, "Speed Dial"),
    TextItem(19, 3, "SPDN"),
    TextItem(27, 3, "Name"),
    TextItem(46, 3, "Number"),
    FieldsItem(),
};

// Absent Message: messages 1-9.

constexpr FieldDescriptor MessageRow[] = {
    TextField(FieldType::BracketedText, 33, 8, 16, NameAlphabet, ScreenAbsentMessage, 1),
};
// The pattern starts on row 8, so nine messages end on row 16, beside the labels "1-" to "9-". A
// label takes columns 30 and 31, the opening bracket 32 and the text starts at 33.
constexpr auto AbsentMessageFields = FieldGrid<9>(MessageRow);

constexpr ScreenItem AbsentMessageItems[] = {
    TextItem(1, 1, "Absent Message"),
    TextItem(28, 6, "MSGN     Message"),
    TextItem(30, 8, "1-"),
    TextItem(30, 9, "2-"),
    TextItem(30, 10, "3-"),
    TextItem(30, 11, "4-"),
    TextItem(30, 12, "5-"),
    TextItem(30, 13, "6-"),
    TextItem(30, 14, "7-"),
    TextItem(30, 15, "8-"),
    TextItem(30, 16, "9-"),
    FieldsItem(),
};

// Flexible Numbering: entries 1-53 down three columns of 20, the fields in
// reading order; the last seven places of the third column are empty.

constexpr int FlexibleEntries = 53;
// Three columns of 20 rows give the 60 places of the field table. With 53 entries, the third
// column is used on its first 13 rows.
constexpr int FlexibleRows = 20;
// Labels and fields need separate column tables because the distance between them differs. Labels
// 01 to 16 are 16 characters long, so the first column ends at 22, has its bracket at 23 and its
// digits from 24, a distance of 17. The labels of the other two columns have 15 characters, and 16
// is enough there.
constexpr int FlexibleLabelColumns[] = {7, 31, 55};
constexpr int FlexibleFieldColumns[] = {24, 47, 71};

// Entry n of the loops below is the label numbered n + 1. The blanks inside the parentheses keep
// the arrows in line; a longer label in the second or third column would run into the opening
// bracket of its field.
constexpr const char* FlexibleLabels[FlexibleEntries] = {
    "01(1-EXT BLK) =>", "02(2-EXT BLK) =>", "03(3-EXT BLK) =>", "04(4-EXT BLK) =>", "05(5-EXT BLK) =>",
    "06(6-EXT BLK) =>", "07(7-EXT BLK) =>", "08(8-EXT BLK) =>", "09(9-EXT BLK) =>", "10(10-EXT BLK)=>",
    "11(11-EXT BLK)=>", "12(12-EXT BLK)=>", "13(13-EXT BLK)=>", "14(14-EXT BLK)=>", "15(15-EXT BLK)=>",
    "16(16-EXT BLK)=>", "17(Oper Call)=>",  "18(Locl Call)=>",  "19(TRG Call )=>",  "20(Speed SYS)=>",
    "21(Speed STA)=>",  "22(Speed PRG)=>",  "23(Door Call)=>",  "24(Extr Page)=>",  "25(E-Pag Ans)=>",
    "26(STA Page )=>",  "27(S-Pag Ans)=>",  "28(CO Pick  )=>",  "29(GRP Pick )=>",  "30(Call Pick)=>",
    "31(Hold     )=>",  "32(H-Ret STA)=>",  "33(H-Ret TRK)=>",  "34(Redial   )=>",  "35(Call Park)=>",
    "36(ACCT Code)=>",  "37(Door Open)=>",  "38(E-Feature)=>",  "39(STA Clear)=>",  "40(MSG Wait )=>",
    "41(OGM P/Rec)=>",  "42(FWD/DND  )=>",  "43(Pick Deny)=>",  "44(Data Line)=>",  "45(Call Wait)=>",
    "46(Over Deny)=>",  "47(Pickup DL)=>",  "48(Absnt MSG)=>",  "49(T-Remindr)=>",  "50(STA Lock )=>",
    "51(Night Mod)=>",  "52(Para Mode)=>",  "53(Extr BGM )=>",
};

// ExtensionBlocks (entries 1-16) have two digits, feature numbers three.
constexpr std::array<FieldDescriptor, 60> FlexibleNumberingFieldTable() {
  std::array<FieldDescriptor, 60> fields{};
  // Every place starts as ReadOnly so that the seven without an entry are not left as default
  // descriptors. They are the third column's places on rows 13 to 19 from 0, which are fields 41,
  // 44 and so on up to 59.
  for (size_t i = 0; i < fields.size(); ++i) fields[i] = ReadOnlyField();
  for (int n = 0; n < FlexibleEntries; ++n) {
    int column = n / FlexibleRows;
    int row = n % FlexibleRows;
    // Entries count down the columns but fields count across the rows, hence row * 3 + column.
    // Entry 02 (n = 1) is row 1, column 0 and becomes field 3; entry 21 (n = 20) is row 0, column
    // 1 and becomes field 1; entry 53 (n = 52) is row 12, column 2 and becomes field 38.
    fields[static_cast<size_t>(row * 3 + column)] =
        n < 16 ? TextField(FieldType::BracketedText, FlexibleFieldColumns[column], 4 + row, 2, DigitAlphabet,
                           ScreenFlexibleNumbering, 1)
               : TextField(FieldType::BracketedText, FlexibleFieldColumns[column], 4 + row, 3, DialDigitAlphabet,
                           ScreenFlexibleNumbering, 1);
  }
  return fields;
}
constexpr auto FlexibleNumberingFields = FlexibleNumberingFieldTable();

// The size spells out the parts: a title, three headings, 53 labels and the fields, 58 in all. An
// item added without raising the size makes the last write run past the array, which stops the
// build because the table is evaluated at compile time.
constexpr std::array<ScreenItem, 1 + 3 + FlexibleEntries + 1> FlexibleNumberingItemTable() {
  std::array<ScreenItem, 1 + 3 + FlexibleEntries + 1> items{};
  size_t i = 0;
  items[i++] = TextItem(1, 1, "Flexible Numbering");
  for (int column : FlexibleLabelColumns) items[i++] = TextItem(column, 3, "No (Feature)    Dial");
  // Column and row come from n exactly as in the field table, so a label stays beside its field.
  // Entry 53 lands at column 55, row 16.
  for (int n = 0; n < FlexibleEntries; ++n)
    items[i++] = TextItem(FlexibleLabelColumns[n / FlexibleRows], 4 + n % FlexibleRows, FlexibleLabels[n]);
  // This is the last slot, index 57, so i is not advanced again.
  items[i] = FieldsItem();
  return items;
}
constexpr auto FlexibleNumberingItems = FlexibleNumberingItemTable();

// Account Code/Special Carrier: 20 rows.

constexpr FieldDescriptor AccountCodeRow[] = {
    TextField(FieldType::BracketedText, 24, 4, 10, DigitAlphabet, ScreenAccountCode, 1),
    TextField(FieldType::BracketedText, 51, 4, 7, DialDigitAlphabet, ScreenAccountCode, 2),
};
// Both lists share the rows 4 to 23, and their fields alternate: field 0 is the first account
// code, field 1 the first special carrier, field 2 the second account code. The buffer therefore
// does not hold either list in one piece.
constexpr auto AccountCodeFields = FieldGrid<20>(AccountCodeRow);

constexpr ScreenItem AccountCodeItems[] = {
    TextItem(1, 1, "Account Code/Special Carrier"),
    TextItem(18, 3, "LOC  Account Code"),
    TextItem(45, 3, "LOC  Special Carrier"),
    FieldsItem(),
};

// Timer: one timer a row; every field closes with "]" at column 68, except the
// two whose values are followed by fixed zeros.

constexpr FieldDescriptor TimerField(int row, int width, int item) {
  // The start is counted back from the closing bracket. Width 3 gives columns 65 to 67 and width 1
  // only column 67, so values of different lengths end in line.
  return TextField(FieldType::BracketedText, 68 - width, row, width, DigitAlphabet, ScreenTimer, item);
}

// Timers stand on rows 7 to 21 and the help item is the row minus 6. A timer put in between moves
// the rows, the help items and the places in the buffer of those after it.
constexpr FieldDescriptor TimerFields[] = {
    TimerField(7, 3, 1),
    TimerField(8, 2, 2),
    TimerField(9, 2, 3),
    TimerField(10, 2, 4),
    TimerField(11, 1, 5),
    TimerField(12, 2, 6),
    TimerField(13, 2, 7),
    TimerField(14, 3, 8),
    TimerField(15, 2, 9),
    TimerField(16, 2, 10),
    TextField(FieldType::BracketedText, 64, 17, 3, DigitAlphabet, ScreenTimer, 11),
    TextField(FieldType::BracketedText, 64, 18, 2, DigitAlphabet, ScreenTimer, 12),
    TimerField(19, 2, 13),
    TimerField(20, 1, 14),
    TimerField(21, 1, 15),
};

// The ranges are only text: the descriptors carry a width and an alphabet but no limits. On row 17
// the field takes columns 64 to 66 with its "]" at 67, and the text supplies the 0 at 68, so 120
// in the field reads as 1200 sec. Row 18 works the same way with two digits and "00": 40 reads as
// 4000 msec.
constexpr ScreenItem TimerItems[] = {
    TextItem(1, 1, "Timer"),
    TextItem(25, 5, "Name (Range)"),
    TextItem(63, 5, "Data"),
    TextItem(10, 7, "Hold Recall Time               ( 0 -  240 sec     )=>"),
    TextItem(10, 8, "Transfer Recall Time           ( 3 -   48 rings   )=>"),
    TextItem(10, 9, "No Answer Time                 ( 1 -   12 rings   )=>"),
    TextItem(10, 10, "Intercept Time                 ( 3 -   48 rings   )=>"),
    TextItem(10, 11, "Pickup Dial Waiting Time       ( 1 -    5 sec     )=>"),
    TextItem(10, 12, "CO Call Duration Time          ( 1 -   64 min     )=>"),
    TextItem(10, 13, "CO-CO Call Duration Time       ( 1 -   64 min     )=>"),
    TextItem(10, 14, "1st Digit Time                 ( 5 -  120 sec     )=>"),
    TextItem(10, 15, "Inter Digit Time               ( 5 -   30 sec     )=>"),
    TextItem(10, 16, "Automatic Redial Repeat Times  ( 1 -   30 Attempts)=>"),
    TextItem(10, 17, "Automatic Redial Interval Time (30 - 1200 sec     )=>     0"),
    TextItem(10, 18, "CO Dial Starting Time          ( 0 - 4000 msec    )=>    00"),
    TextItem(10, 19, "Call Duration Count Start Time ( 0 -   60 sec     )=>"),
    TextItem(10, 20, "DISA Delayed Answer Time       ( 0 -    6 rings   )=>"),
    TextItem(10, 21, "DISA Prolong Time              ( 0 -    7 min     )=>"),
    FieldsItem(),
};

// Voice Mail: ten extension status codes, then four commands.

constexpr FieldDescriptor StatusField(int row) {
  return TextField(FieldType::BracketedText, 50, row, 3, DialPauseAlphabet, ScreenVoiceMail, 1);
}
// The alphabet is a parameter because the commands differ in it: the first two also accept a
// flash, the last two do not.
constexpr FieldDescriptor CommandField(int row, const char* alphabet) {
  return TextField(FieldType::BracketedText, 50, row, 16, alphabet, ScreenVoiceMail, 2);
}

// The rows here repeat those of the labels below, 6 to 15 for the status codes and 19 to 22 for
// the commands. The gap between the groups leaves room for the second heading on row 17.
constexpr FieldDescriptor VoiceMailFields[] = {
    StatusField(6),
    StatusField(7),
    StatusField(8),
    StatusField(9),
    StatusField(10),
    StatusField(11),
    StatusField(12),
    StatusField(13),
    StatusField(14),
    StatusField(15),
    CommandField(19, DialPauseFlashAlphabet),
    CommandField(20, DialPauseFlashAlphabet),
    CommandField(21, DialPauseAlphabet),
    CommandField(22, DialPauseAlphabet),
};

constexpr ScreenItem VoiceMailItems[] = {
    TextItem(1, 1, "Voice Mail"),
    TextItem(15, 4, "Extension Status"),
    TextItem(18, 6, "Ringback Tone"),
    TextItem(18, 7, "Busy Tone"),
    TextItem(18, 8, "Reorder Tone"),
    TextItem(18, 9, "DND Tone"),
    TextItem(18, 10, "Extension Answer"),
    TextItem(18, 11, "Extension Disconnect"),
    TextItem(18, 12, "Confirmation Tone"),
    TextItem(18, 13, "FWD to VM Ringback Tone"),
    TextItem(18, 14, "FWD to VM Busy Tone"),
    TextItem(18, 15, "FWD to Extension Ringback Tone"),
    TextItem(15, 17, "Voice Mail Command"),
    TextItem(18, 19, "Leave Message"),
    TextItem(18, 20, "Get Message"),
    TextItem(18, 21, "AA Service"),
    TextItem(18, 22, "VM Service"),
    FieldsItem(),
};

// Miscellaneous: a grid of 11 rows of 8 fields, of which these exist; the
// others are ReadOnly so that the cursor passes over them.

constexpr const char* ExpansionCards[] = {
    "EXP1-COT1 EXP2-EXT1 EXP3-EXT2", "EXP1-COT1 EXP2-EXT2 EXP3-EXT1", "EXP1-EXT1 EXP2-EXT2 EXP3-COT1",
    "EXP1-EXT1 EXP2-COT1 EXP3-EXT2", "EXP1-EXT2 EXP2-EXT1 EXP3-COT1", "EXP1-EXT2 EXP2-COT1 EXP3-EXT1",
};
// The two blanks between the brackets are the sixth and seventh characters and take the jack
// number. "Disable " is padded to the same eight characters.
constexpr const char* JackShapes[] = {"Disable ", "Jack[  ]"};
constexpr const char* HuntingTypes[] = {"D", "T", "C", "V", "A"};
constexpr const char* AmPm[] = {"AM", "PM"};

// The index is grid row * 8 + column, so a line with a single field uses a multiple of 8 and
// leaves the seven places after it ReadOnly. Grid rows are not screen rows: grid row 3 (field 24)
// is drawn on row 7.
constexpr std::array<FieldDescriptor, 88> MiscellaneousFieldTable() {
  std::array<FieldDescriptor, 88> fields{};
  for (size_t i = 0; i < fields.size(); ++i) fields[i] = ReadOnlyField();
  constexpr int Help = ScreenMiscellaneous;
  fields[0] = ChoiceField(FieldType::MasterChoice, 33, 3, 30, ExpansionCards, Help, 1);
  fields[8] = ChoiceField(FieldType::SlaveChoice, 33, 4, 30, ExpansionCards, Help, 1);
  // At 7 characters the password is the widest text field of the screen, and it sets the 8 in the
  // screen's EditBuffer.
  fields[16] = SecretField(TextField(FieldType::BracketedText, 14, 5, 7, DigitAlphabet, Help, 2));
  fields[24] = ChoiceField(FieldType::OptionJack, 15, 7, 9, JackShapes, Help, 3);
  fields[32] = ChoiceField(FieldType::OptionJack, 15, 8, 9, JackShapes, Help, 3);
  fields[40] = ChoiceField(FieldType::OptionJack, 15, 9, 9, JackShapes, Help, 4);
  // The columns 29, 35 and so on to 71 lie under the digits 1 to 8 in the two heading strings,
  // which stand six columns apart. Step and strings have to change together.
  for (int k = 0; k < 8; ++k) {
    fields[static_cast<size_t>(48 + k)] =
        TextField(FieldType::BracketedText, 29 + 6 * k, 12, 1, Digit1To8Alphabet, Help, 5);
    fields[static_cast<size_t>(56 + k)] = ChoiceField(FieldType::Choice, 29 + 6 * k, 15, 2, HuntingTypes, Help, 6);
  }
  fields[64] = ChoiceField(FieldType::Choice, 33, 17, 8, DisableEnable, Help, 7);
  fields[72] = ChoiceField(FieldType::Choice, 33, 18, 8, DisableEnable, Help, 8);
  // PlainText brings no brackets of its own. The label string draws "[" at column 33, ":" at 36
  // and "]" at 39, which leaves 34-35 and 37-38 for the digits.
  fields[80] = TextField(FieldType::PlainText, 34, 19, 2, DigitAlphabet, Help, 9);
  fields[81] = TextField(FieldType::PlainText, 37, 19, 2, DigitAlphabet, Help, 9);
  fields[82] = ChoiceField(FieldType::Choice, 41, 19, 3, AmPm, Help, 9);
  return fields;
}
constexpr auto MiscellaneousFields = MiscellaneousFieldTable();

constexpr ScreenItem MiscellaneousItems[] = {
    TextItem(1, 1, "Miscellaneous"),
    TextItem(1, 3, "Expansion Card Type (Master) =>"),
    TextItem(21, 4, "(Slave ) =>"),
    TextItem(1, 5, "Password =>"),
    TextItem(1, 7, "Operator-1 =>"),
    TextItem(1, 8, "Operator-2 =>"),
    TextItem(1, 9, "Manager    =>"),
    TextItem(1, 11, "Local Access => Priority =  1     2     3     4     5     6     7     8"),
    TextItem(17, 12, "TRG No.  ="),
    TextItem(1, 14, "Call Hunting => EXG No.  =  1     2     3     4     5     6     7     8"),
    TextItem(1, 17, "SPD TRS Override             =>"),
    TextItem(1, 18, "CO Auto-Hold by Push DSS-Key =>"),
    TextItem(1, 19, "Adjust Time                  => [  :  ]"),
    FieldsItem(),
};

// System Time: one row of the exchange's clock.

constexpr const char* Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// The order, Sunday first, is that of the rows on the Day/Night screen.
constexpr const char* Weekdays[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

// The punctuation comes from the text item below, which starts at column 30 with the apostrophe.
// Its dots fall on columns 33 and 37 and its colon on 47, in the gaps between year, month, day,
// hour and minutes.
constexpr FieldDescriptor SystemTimeFields[] = {
    TextField(FieldType::PlainText, 31, 12, 2, DigitAlphabet, ScreenSystemTime, 1),  // year
    ChoiceField(FieldType::Choice, 34, 12, 4, Months, ScreenSystemTime, 1),
    TextField(FieldType::PlainText, 38, 12, 2, DigitAlphabet, ScreenSystemTime, 1),  // day
    ChoiceField(FieldType::Choice, 41, 12, 4, Weekdays, ScreenSystemTime, 1),
    TextField(FieldType::PlainText, 45, 12, 2, DigitAlphabet, ScreenSystemTime, 1),  // hour
    TextField(FieldType::PlainText, 48, 12, 2, DigitAlphabet, ScreenSystemTime, 1),  // minutes
    ChoiceField(FieldType::Choice, 51, 12, 3, AmPm, ScreenSystemTime, 1),
};

constexpr ScreenItem SystemTimeItems[] = {
    TextItem(1, 1, "System Time"),
    TextItem(30, 12, "'  .   .         :  "),
    FieldsItem(),
};

// Version draws the two units' texts itself; its one field holds its help.
constexpr FieldDescriptor VersionFields[] = {[] {
  // The lambda runs at compile time and is there because the help members are set after
  // ReadOnlyField() has made the descriptor, which a plain initializer list could not do.
  FieldDescriptor f = ReadOnlyField();
  f.helpTopic = ScreenVersion;
  f.helpItem = 1;
  return f;
}()};

// There is no FieldsItem() here. The brackets enclose columns 35 to 50, which is room for 16
// characters for each unit.
constexpr ScreenItem VersionItems[] = {
    TextItem(1, 1, "Version"),      TextItem(25, 12, "Master = ["), TextItem(51, 12, "]"),
    TextItem(25, 14, "Slave  = ["), TextItem(51, 14, "]"),
};

}  // namespace

// constinit makes the compiler reject a definition that would need code at startup, so no screen
// depends on the order in which files are initialized. The menu passes no EditBuffer binding, as
// it has no values to edit.
constinit const ScreenDefinition SystemMenuDefinition{SystemMenuItemsDrawn, KeySetMenu, SystemMenuFields};
constinit const ScreenDefinition DayNightDefinition{DayNightItems, KeySetHelpSave, DayNightFields,
                                                    EditBuffer<DayNightFields, 10>::Binding()};
// The second EditBuffer argument is one more than the widest text field of the screen: 2 for the
// one-digit levels here, 25 for the 24 characters of a speed dial number. Choice widths do not
// count, as Miscellaneous shows with 8 beside a choice of width 30. Widening a text field means
// raising this number.
constinit const ScreenDefinition ClassOfServiceDefinition{ClassOfServiceItems, KeySetCopySave, ClassOfServiceFields,
                                                          EditBuffer<ClassOfServiceFields, 2>::Binding()};
constinit const ScreenDefinition SpeedDialDefinition{SpeedDialItems, KeySetPaged, SpeedDialFields,
                                                     EditBuffer<SpeedDialFields, 25>::Binding()};
constinit const ScreenDefinition AbsentMessageDefinition{AbsentMessageItems, KeySetHelpSave, AbsentMessageFields,
                                                         EditBuffer<AbsentMessageFields, 17>::Binding()};
constinit const ScreenDefinition FlexibleNumberingDefinition{
    FlexibleNumberingItems, KeySetHelpSave, FlexibleNumberingFields, EditBuffer<FlexibleNumberingFields, 4>::Binding()};
constinit const ScreenDefinition AccountCodeDefinition{AccountCodeItems, KeySetHelpSave, AccountCodeFields,
                                                       EditBuffer<AccountCodeFields, 11>::Binding()};
constinit const ScreenDefinition TimerDefinition{TimerItems, KeySetHelpSave, TimerFields,
                                                 EditBuffer<TimerFields, 4>::Binding()};
constinit const ScreenDefinition VoiceMailDefinition{VoiceMailItems, KeySetHelpSave, VoiceMailFields,
                                                     EditBuffer<VoiceMailFields, 17>::Binding()};
constinit const ScreenDefinition MiscellaneousDefinition{MiscellaneousItems, KeySetHelpSave, MiscellaneousFields,
                                                         EditBuffer<MiscellaneousFields, 8>::Binding()};
constinit const ScreenDefinition SystemTimeDefinition{SystemTimeItems, KeySetHelpSave, SystemTimeFields,
                                                      EditBuffer<SystemTimeFields, 3>::Binding()};
// Version shares the menu's key set instead of one of the saving sets, since its only field is
// ReadOnly.
constinit const ScreenDefinition VersionDefinition{VersionItems, KeySetMenu, VersionFields,
                                                   EditBuffer<VersionFields, 17>::Binding()};

}  // namespace velx
