// The Aux. Ports Menu with its screens, Additional Function and Caller ID: their
// texts and fields.
#include <array>

#include "ui/tables/field_grid.h"
#include "ui/tables/key_sets.h"
#include "ui/tables/screens.h"

namespace velx {

namespace {

// The numbers are part of the texts. PromptMenuNumber checks what is typed against the field's
// minimum and count, not against these strings.
constexpr const char* AuxPortsMenuItems[] = {"1.Music & Paging", "2.Administration & SMDR & MODEM", "3.DISA"};
// The menu field must stay first in its table, because PromptMenuNumber looks only at fields[0].
constexpr FieldDescriptor AuxPortsMenuFields[] = {MenuField(AuxPortsMenuItems, 32, 8, 2, 50, 21, 1, 32, 1, 6)};
constexpr ScreenItem AuxPortsMenuItemsDrawn[] = {TextItem(1, 1, "Aux. Ports Menu"), TextItem(30, 21, SelectOne),
                                                 FieldsItem()};

// One help number per screen, given to each field together with an item number. Fields with the
// same pair, such as the four pager extensions with item 4, carry the same help reference.
constexpr int MusicPagingHelp = 32;
constexpr int AdministrationHelp = 33;
constexpr int DisaHelp = 34;
constexpr int AdditionalFunctionHelp = 35;
constexpr int CallerIdHelp = 36;

// Both texts fill the 3 cells that a choice width of 4 leaves; DrawChoice would cut off a longer
// one.
constexpr const char* OffOn[] = {"Off", "On "};

// Forms of single fields on rows of two: the second field of a row that has
// only one is never edited.
template <size_t N>
constexpr std::array<FieldDescriptor, N> ReadOnlyFields() {
  // A table built on this assigns just the indexes it uses; the others keep ReadOnlyField()
  // instead of an all-zero descriptor.
  std::array<FieldDescriptor, N> f{};
  for (FieldDescriptor& field : f) field = ReadOnlyField();
  return f;
}

// Seven rows of two, the left field at the even index. The first three rows use only that one, so
// f[1], f[3] and f[5] stay read-only.
constexpr auto MusicPagingFields = [] {
  auto f = ReadOnlyFields<14>();
  f[0] = TextField(FieldType::BracketedText, 48, 6, 1, Digit1To4DashAlphabet, MusicPagingHelp, 1);
  f[2] = TextField(FieldType::BracketedText, 48, 7, 1, Digit1To4DashAlphabet, MusicPagingHelp, 2);
  f[4] = ChoiceField(FieldType::Choice, 46, 9, 4, OffOn, MusicPagingHelp, 3);
  // For k = 2 this fills f[10] and f[11] in screen row 14, the line of Ex-Pager3; k = 3 ends at
  // f[13], the last entry.
  for (int k = 0; k < 4; ++k) {
    f[6 + 2 * k] = TextField(FieldType::BracketedText, 42, 12 + k, 4, DigitAlphabet, MusicPagingHelp, 4);
    f[7 + 2 * k] = ChoiceField(FieldType::Choice, 52, 12 + k, 4, OffOn, MusicPagingHelp, 5);
  }
  return f;
}();

// PaintScreen draws the items in this order, so the field values follow the labels. Without
// FieldsItem the labels would appear and no value would, as PaintFields is reached from that item.
constexpr ScreenItem MusicPagingItems[] = {
    TextItem(1, 1, "Music & Paging"), TextItem(22, 6, "Hold Music No."), TextItem(22, 7, "BGM No."),
    TextItem(22, 9, "Pager Tone"),    TextItem(39, 11, "EXT No."),       TextItem(52, 11, "BGM"),
    TextItem(22, 12, "Ex-Pager1"),    TextItem(22, 13, "Ex-Pager2"),     TextItem(22, 14, "Ex-Pager3"),
    TextItem(22, 15, "Ex-Pager4"),    TextItem(38, 12, "EXT"),           TextItem(38, 13, "EXT"),
    TextItem(38, 14, "EXT"),          TextItem(38, 15, "EXT"),           FieldsItem(),
};

// The place in a list is the value in the slot: 0 shows "Bell " and 1 "CCITT". Reordering any of
// these lists changes which text a value shows.
constexpr const char* ModemTypes[] = {"Bell ", "CCITT"};
constexpr const char* Parities[] = {"None ", "Mark ", "Space", "Even ", "Odd  "};
constexpr const char* NlCodes[] = {"CR+LF", "CR   "};
constexpr const char* WordLengths[] = {"7bits", "8bits"};
constexpr const char* StopBits[] = {"1bit ", "2bits"};
// The slot holds the index and not the rate, so 1200 is value 3.
constexpr const char* BaudRates[] = {" 150", " 300", " 600", "1200", "2400", "4800", "9600"};
// Off is value 2 here but 0 in IncomingLogs, so the two lists cannot stand in for each other.
constexpr const char* OutgoingLogs[] = {" All", "Toll", " Off"};
constexpr const char* IncomingLogs[] = {"Off", " On"};

// Eleven rows of two. Only the five port rows, f[4] to f[13], use both fields; the other rows
// leave the odd index read-only.
constexpr auto AdministrationFields = [] {
  auto f = ReadOnlyFields<22>();
  f[0] = TextField(FieldType::BracketedText, 26, 4, 4, DigitAlphabet, AdministrationHelp, 1);
  f[2] = ChoiceField(FieldType::Choice, 22, 6, 6, ModemTypes, AdministrationHelp, 2);
  // Port-1 belongs to the master unit, Port-2 to the slave unit.
  constexpr std::span<const char* const> portChoices[] = {Parities, NlCodes, WordLengths, StopBits, BaudRates};
  // Entry r goes with portChoices[r] and is one more than the length of its texts: the baud rates
  // have 4 characters, the other lists 5.
  constexpr int portWidths[] = {6, 6, 6, 6, 5};
  for (int r = 0; r < 5; ++r) {
    // For r = 4 this sets f[12] and f[13], the baud rates of both ports in screen row 13. The two
    // types differ so that PaintField can show dashes for the port whose unit is not configured.
    f[4 + 2 * r] =
        ChoiceField(FieldType::MasterChoice, 38, 9 + r, portWidths[r], portChoices[r], AdministrationHelp, 3);
    f[5 + 2 * r] = ChoiceField(FieldType::SlaveChoice, 50, 9 + r, portWidths[r], portChoices[r], AdministrationHelp, 3);
  }
  f[14] = ChoiceField(FieldType::Choice, 50, 16, 5, OutgoingLogs, AdministrationHelp, 4);
  // It starts one column later with one cell fewer, and so ends in column 53 like the field above.
  f[16] = ChoiceField(FieldType::Choice, 51, 17, 4, IncomingLogs, AdministrationHelp, 5);
  f[18] = TextField(FieldType::BracketedText, 51, 18, 2, DigitAlphabet, AdministrationHelp, 6);
  f[20] = TextField(FieldType::BracketedText, 51, 19, 2, DigitAlphabet, AdministrationHelp, 7);
  return f;
}();

// Labels and fields are tied only by their coordinates: "Baud Rate" is in row 13 because the fifth
// port pair lands on 9 + 4. Moving one means moving the other.
constexpr ScreenItem AdministrationItems[] = {
    TextItem(1, 1, "Administration & SMDR & MODEM"),
    TextItem(6, 4, "MODEM EXT No.   EXT"),
    TextItem(6, 6, "MODEM TYPE"),
    TextItem(6, 8, "RS-232C Interface"),
    TextItem(37, 8, "Port-1"),
    TextItem(49, 8, "Port-2"),
    TextItem(22, 9, "Parity"),
    TextItem(22, 10, "NL Code"),
    TextItem(22, 11, "Word Length"),
    TextItem(22, 12, "Stop Bit"),
    TextItem(22, 13, "Baud Rate"),
    TextItem(6, 15, "SMDR"),
    TextItem(22, 16, "Duration Log (Out Going)"),
    TextItem(22, 17, "Duration Log (In Coming)"),
    TextItem(22, 18, "Format-Page Length"),
    TextItem(22, 19, "Format-Skip Perforation"),
    FieldsItem(),
};

constexpr const char* SecurityModes[] = {"Non  ", "Trunk"};
constexpr const char* ToneDetects[] = {"Disable", "Enable "};
// The slot holds the place in this list, not the seconds: 2 shows "32sec".
constexpr const char* RecordingTimes[] = {" 0sec", "16sec", "32sec", "64sec"};
constexpr const char* RepeatModes[] = {"Through", "Repeat "};

// Fourteen rows of two, of which only the four user code rows, f[8] to f[15], have a right-hand
// field.
constexpr auto DisaFields = [] {
  auto f = ReadOnlyFields<28>();
  f[0] = TextField(FieldType::BracketedText, 46, 4, 4, DigitAlphabet, DisaHelp, 1);
  f[2] = TextField(FieldType::BracketedText, 46, 5, 4, DigitAlphabet, DisaHelp, 1);
  f[4] = ChoiceField(FieldType::Choice, 42, 7, 6, SecurityModes, DisaHelp, 2);
  f[6] = ChoiceField(FieldType::Choice, 42, 8, 8, ToneDetects, DisaHelp, 3);
  // One loop fills two separate blocks. For k = 3 it sets f[14] and f[15], the code and COS of
  // User-4 in row 13, and also f[22], the OGM4 time in row 18.
  for (int k = 0; k < 4; ++k) {
    f[8 + 2 * k] = TextField(FieldType::BracketedText, 43, 10 + k, 4, DigitAlphabet, DisaHelp, 4);
    f[9 + 2 * k] = TextField(FieldType::BracketedText, 54, 10 + k, 1, Digit1To8Alphabet, DisaHelp, 4);
    f[16 + 2 * k] = ChoiceField(FieldType::Choice, 50, 15 + k, 6, RecordingTimes, DisaHelp, 5);
  }
  f[24] = ChoiceField(FieldType::Choice, 49, 20, 8, RepeatModes, DisaHelp, 6);
  f[26] = ChoiceField(FieldType::Choice, 49, 21, 8, RepeatModes, DisaHelp, 7);
  return f;
}();

constexpr ScreenItem DisaItems[] = {
    TextItem(1, 1, "DISA"),
    TextItem(20, 3, "EXT No."),
    TextItem(22, 4, "OGM1 (DISA1)   =>   EXT"),
    TextItem(22, 5, "OGM2 (DISA2)   =>   EXT"),
    TextItem(20, 7, "Security Mode    =>"),
    TextItem(20, 8, "Tone-Detect      =>"),
    TextItem(20, 9, "User Code"),
    TextItem(22, 10, "User-1     =>   Code"),
    TextItem(22, 11, "User-2     =>   Code"),
    TextItem(22, 12, "User-3     =>   Code"),
    TextItem(22, 13, "User-4     =>   Code"),
    TextItem(50, 10, "COS"),
    TextItem(50, 11, "COS"),
    TextItem(50, 12, "COS"),
    TextItem(50, 13, "COS"),
    TextItem(20, 14, "REC Time"),
    TextItem(22, 15, "OGM1 (DISA1)           =>"),
    TextItem(22, 16, "OGM2 (DISA2)           =>"),
    TextItem(22, 17, "OGM3 (Timed Reminder)  =>"),
    TextItem(22, 18, "OGM4                   =>"),
    TextItem(20, 19, "Repeat"),
    TextItem(22, 20, "Dialing Mode           =>"),
    TextItem(22, 21, "Talking Mode           =>"),
    FieldsItem(),
};

// 20 rows of 16 switches; the help names each row's own item (SYS1 is item 1).
constexpr const char* Switch[] = {"0", "1"};
// Has to match the row labels in AdditionalFunctionItems: 4 SYS, 8 COS and 8 TRG, in screen rows 4
// to 23.
constexpr int FunctionRows = 20;
constexpr auto AdditionalFunctionFields = [] {
  // All 320 entries are assigned below, so there is no need to start from ReadOnlyFields.
  std::array<FieldDescriptor, FunctionRows * 16> f{};
  // c runs from left to right while the heading counts down: c = 0 in column 22 is switch 16, c =
  // 15 in column 67 is switch 1. Switch n of a row is therefore at 16 * row + 16 - n, which makes
  // switch 1 of SYS2 f[31].
  for (int row = 0; row < FunctionRows; ++row)
    for (int c = 0; c < 16; ++c)
      f[static_cast<size_t>(16 * row + c)] =
          ChoiceField(FieldType::Choice, 22 + 3 * c, 4 + row, 2, Switch, AdditionalFunctionHelp, row + 1);
  return f;
}();

// The heading is spaced so that the last digit of each number stands above its switch, 3 columns
// apart. Its spacing and the field columns must change together.
constexpr ScreenItem AdditionalFunctionItems[] = {
    TextItem(1, 1, "Additional Function"),
    TextItem(14, 3, "FNC    16 15 14 13 12 11 10  9  8  7  6  5  4  3  2  1"),
    TextItem(14, 4, "SYS1"),
    TextItem(14, 5, "SYS2"),
    TextItem(14, 6, "SYS3"),
    TextItem(14, 7, "SYS4"),
    TextItem(14, 8, "COS1"),
    TextItem(14, 9, "COS2"),
    TextItem(14, 10, "COS3"),
    TextItem(14, 11, "COS4"),
    TextItem(14, 12, "COS5"),
    TextItem(14, 13, "COS6"),
    TextItem(14, 14, "COS7"),
    TextItem(14, 15, "COS8"),
    TextItem(14, 16, "TRG1"),
    TextItem(14, 17, "TRG2"),
    TextItem(14, 18, "TRG3"),
    TextItem(14, 19, "TRG4"),
    TextItem(14, 20, "TRG5"),
    TextItem(14, 21, "TRG6"),
    TextItem(14, 22, "TRG7"),
    TextItem(14, 23, "TRG8"),
    FieldsItem(),
};

constexpr FieldDescriptor CallerIdRow[] = {
    TextField(FieldType::BracketedText, 23, 8, 11, DigitAlphabet, CallerIdHelp, 1),
    TextField(FieldType::BracketedText, 43, 8, 15, NameAlphabet, CallerIdHelp, 2),
};
// With the default step of one row the ten entries fill screen rows 8 to 17. Entry r, counted from
// 0, has its code at 2 * r and its name at 2 * r + 1.
constexpr auto CallerIdFields = FieldGrid<10>(CallerIdRow);

constexpr ScreenItem CallerIdItems[] = {
    TextItem(1, 1, "Caller ID"),
    TextItem(10, 7, "Entry"),
    TextItem(23, 7, "Caller ID Code"),
    TextItem(43, 7, "Caller ID Name"),
    FieldsItem(),
};

}  // namespace

// The menu has no edit buffer: PromptMenuNumber keeps the typed text in its own array. constinit
// makes the compiler reject a definition that would need code at start-up, so these tables are
// ready before dynamic initialization begins.
constinit const ScreenDefinition AuxPortsMenuDefinition{AuxPortsMenuItemsDrawn, KeySetMenu, AuxPortsMenuFields};
// In each buffer of this group the number is one more than the longest text: 4 digits give 5, a
// single switch digit 2, the 15-character name 16. Check it when a field is widened.
constinit const ScreenDefinition MusicPagingDefinition{MusicPagingItems, KeySetHelpSave, MusicPagingFields,
                                                       EditBuffer<MusicPagingFields, 5>::Binding()};
constinit const ScreenDefinition AdministrationDefinition{AdministrationItems, KeySetHelpSave, AdministrationFields,
                                                          EditBuffer<AdministrationFields, 5>::Binding()};
constinit const ScreenDefinition DisaDefinition{DisaItems, KeySetHelpSave, DisaFields,
                                                EditBuffer<DisaFields, 5>::Binding()};
constinit const ScreenDefinition AdditionalFunctionDefinition{AdditionalFunctionItems, KeySetHelpSave,
                                                              AdditionalFunctionFields,
                                                              EditBuffer<AdditionalFunctionFields, 2>::Binding()};
// PaintScreen copies this key set number into ActiveKeySet, which the field editor tests, so it
// affects more than the key labels.
constinit const ScreenDefinition CallerIdDefinition{CallerIdItems, KeySetPagedTable, CallerIdFields,
                                                    EditBuffer<CallerIdFields, 16>::Binding()};

}  // namespace velx
