// The Line Menu and its screens, CO Line Setting and CO Line Groups: their
// texts and one row of fields repeated down the page.
#include "ui/tables/field_grid.h"
#include "ui/tables/key_sets.h"
#include "ui/tables/screens.h"

namespace velx {

namespace {

constexpr const char* LineMenuItems[] = {"1.CO Line Setting", "2.CO Line Groups (TRG)"};
constexpr FieldDescriptor LineMenuFields[] = {MenuField(LineMenuItems, 32, 10, 2, 50, 21, 1, 23, 1, 1)};
constexpr ScreenItem LineMenuItemsDrawn[] = {TextItem(1, 1, "Line Menu"), TextItem(30, 21, SelectOne), FieldsItem()};

// These are help topics; the number after them in a field is the heading within that topic, so
// both screens can count their items from 1.
constexpr int CoLineSettingHelp = 3;
constexpr int CoLineGroupsHelp = 4;

constexpr const char* NoYes[] = {"N", "Y"};
constexpr const char* DialModes[] = {"D", "P", "C"};
constexpr const char* DtmfTimes[] = {" 80", "160"};
constexpr const char* PulseRates[] = {"10", "20"};
// After the first entry the index times 100 gives the time, so entry 3 is 300ms. An entry put in
// between would break that relation.
constexpr const char* CpcTimes[] = {"Disable", " 100ms ", " 200ms ", " 300ms ", " 400ms ", " 500ms ", " 600ms "};
constexpr const char* CpcOut[] = {"Disable", "Enable "};
// Both screens use these shapes. Each is nine characters long, with four places for the extension
// between the brackets, and the fields allow ten columns.
constexpr const char* DestinationShapes[] = {" Disable ", "EXT[    ]"};

// The numbers after the field type are column, row and width. A choice is one column wider than
// its texts, and the fields join without a gap: DTMF starts at 25 with width 4, so PPS starts at
// 29. Widening one field therefore means moving all those to its right, and their headings with
// them.
constexpr FieldDescriptor CoLineRow[] = {
    ChoiceField(FieldType::Choice, 19, 9, 2, NoYes, CoLineSettingHelp, 1),                            // CON
    TextField(FieldType::PlainText, 21, 9, 1, Digit1To8Alphabet, CoLineSettingHelp, 2),               // TRG
    ChoiceField(FieldType::Choice, 23, 9, 2, DialModes, CoLineSettingHelp, 3),                        // DIAL
    ChoiceField(FieldType::Choice, 25, 9, 4, DtmfTimes, CoLineSettingHelp, 4),                        // DTMF
    ChoiceField(FieldType::Choice, 29, 9, 3, PulseRates, CoLineSettingHelp, 5),                       // PPS
    ChoiceField(FieldType::Choice, 32, 9, 2, NoYes, CoLineSettingHelp, 6),                            // CID
    ChoiceField(FieldType::Choice, 34, 9, 8, CpcTimes, CoLineSettingHelp, 7),                         // CPC Detection
    ChoiceField(FieldType::Choice, 42, 9, 8, CpcOut, CoLineSettingHelp, 7),                           // CPC Out
    ChoiceField(FieldType::PageOptionExtension, 50, 9, 10, DestinationShapes, CoLineSettingHelp, 8),  // DIL Day
    ChoiceField(FieldType::PageOptionExtension, 60, 9, 10, DestinationShapes, CoLineSettingHelp, 9),  // DIL Night
};
// Twelve copies of the ten fields make 120 descriptors, ordered as FieldGrid lays them out; the
// row given above is that of the first copy.
constexpr auto CoLineSettingFields = FieldGrid<12>(CoLineRow);

// The narrow headings read downwards through several strings: column 23 holds D, I, A and L in
// rows 4 to 7. Spaces inside the strings place the letters, so moving one heading means editing
// each of those rows.
constexpr ScreenItem CoLineSettingItems[] = {
    TextItem(1, 1, "CO Line Setting"),
    TextItem(16, 4, "CO C T D  D  P  C"),
    TextItem(39, 4, "CPC"),
    TextItem(56, 4, "DIL 1:1"),
    TextItem(16, 5, "No O R I  T  P  I"),
    TextItem(36, 5, "Detection"),
    TextItem(56, 5, "EXT No"),
    TextItem(19, 6, "N G A  M  S  D  Mode"),
    TextItem(43, 6, "Out"),
    TextItem(53, 6, "Day"),
    TextItem(62, 6, "Night"),
    TextItem(23, 7, "L  F"),
    FieldsItem(),
};

// The steps are uneven: 80, 96 and 112 come before the even hundreds, and only from index 4 on is
// the time index * 100 - 200, as in index 5 for 300. The heading gives these in msec, but the two
// tables below in sec.
constexpr const char* FlashTimes[] = {"  NO", "  80", "  96", " 112", " 200", " 300", " 400", " 500",
                                      " 600", " 700", " 800", " 900", "1000", "1100", "1200"};
constexpr const char* PauseTimes[] = {"1.5", "2.5", "3.5", "4.5"};
constexpr const char* DscTimes[] = {"1.5", "4.0"};

// Day and Night share help item 1 and the four PBX Access fields share item 5, so nine fields need
// just five headings in the help topic.
constexpr FieldDescriptor CoLineGroupRow[] = {
    ChoiceField(FieldType::OptionExtension, 10, 8, 10, DestinationShapes, CoLineGroupsHelp, 1),  // Day
    ChoiceField(FieldType::OptionExtension, 20, 8, 10, DestinationShapes, CoLineGroupsHelp, 1),  // Night
    ChoiceField(FieldType::Choice, 31, 8, 5, FlashTimes, CoLineGroupsHelp, 2),
    ChoiceField(FieldType::Choice, 40, 8, 4, PauseTimes, CoLineGroupsHelp, 3),
    ChoiceField(FieldType::Choice, 48, 8, 4, DscTimes, CoLineGroupsHelp, 4),
    TextField(FieldType::BracketedText, 55, 8, 2, DigitStarAlphabet, CoLineGroupsHelp, 5),  // PBX Access 1
    TextField(FieldType::BracketedText, 60, 8, 2, DigitStarAlphabet, CoLineGroupsHelp, 5),
    TextField(FieldType::BracketedText, 65, 8, 2, DigitStarAlphabet, CoLineGroupsHelp, 5),
    TextField(FieldType::BracketedText, 70, 8, 2, DigitStarAlphabet, CoLineGroupsHelp, 5),
};
// Eight copies of nine fields give 72 descriptors, one copy for each group that the TRG digits 1
// to 8 of the other screen can name.
constexpr auto CoLineGroupsFields = FieldGrid<8>(CoLineGroupRow);

constexpr ScreenItem CoLineGroupsItems[] = {
    TextItem(1, 1, "CO Line Groups (TRG)"),
    TextItem(8, 4, "T"),
    TextItem(16, 4, "Intercept"),
    TextItem(31, 4, "Flash"),
    TextItem(39, 4, "Pause"),
    TextItem(48, 4, "DSC"),
    TextItem(59, 4, "PBX Access"),
    TextItem(8, 5, "R"),
    TextItem(17, 5, "EXT No"),
    TextItem(31, 5, "Time"),
    TextItem(39, 5, "Time"),
    TextItem(47, 5, "Time"),
    TextItem(8, 6, "G"),
    TextItem(13, 6, "Day"),
    TextItem(22, 6, "Night"),
    TextItem(31, 6, "(msec)"),
    TextItem(39, 6, "(sec)"),
    TextItem(47, 6, "(sec)"),
    TextItem(56, 6, "1"),
    TextItem(61, 6, "2"),
    TextItem(66, 6, "3"),
    TextItem(71, 6, "4"),
    FieldsItem(),
};

}  // namespace

// The constinit keyword makes the build fail if a definition cannot be initialised at compile
// time, so start-up code in other files can use these whatever the initialisation order. The menu
// passes no edit buffer binding, unlike the two tables.
constinit const ScreenDefinition LineMenuDefinition{LineMenuItemsDrawn, KeySetMenu, LineMenuFields};
constinit const ScreenDefinition CoLineSettingDefinition{CoLineSettingItems, KeySetPagedTable, CoLineSettingFields,
                                                         EditBuffer<CoLineSettingFields, 7>::Binding()};
constinit const ScreenDefinition CoLineGroupsDefinition{CoLineGroupsItems, KeySetCopySave, CoLineGroupsFields,
                                                        EditBuffer<CoLineGroupsFields, 7>::Binding()};

}  // namespace velx
