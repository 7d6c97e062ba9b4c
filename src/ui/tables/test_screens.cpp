// The screens of the diagnostic test mode: texts, boxes and rules. What the
// exchange answers (marks, the configuration box, the system label) is drawn
// by the test mode's own module.
//
// Order matters where rules meet: the box first, then the rules that run
// from one box edge to the other, then the cross rules, and last the rules
// that start on a cross rule, so that every end lands as a tee and every
// crossing as a cross.
#include "ui/tables/key_sets.h"
#include "ui/tables/screens.h"

namespace velx {

namespace {

// The prompt starts at column 25 and its "[" is the 26th character, so the answer belongs at
// column 51, row 15. There is no FieldsItem() in this table, so whoever reads the answer has to
// know that position; moving the prompt moves it too.
constexpr ScreenItem TestEntryItems[] = {
    TextItem(1, 1, "Test Entry"),
    TextItem(7, 10, "When you start the test mode, the Velbrook stops"),
    TextItem(7, 11, "functioning and goes into the test mode. All telephones are discon-"),
    TextItem(7, 12, "nected."),
    TextItem(25, 15, "Are you ready? (Y/N) ==> [ ]"),
    TextItem(1, 24, "Enter Y(Yes) or N(No) , and hit ENTER key"),
};

// Two questions share the screen, each with its own blank between brackets: column 61 on row 8 for
// the system and column 51 on row 17 for the confirmation. As on the entry screen, both positions
// follow from the start and length of the prompt texts and are not held in a field.
constexpr ScreenItem SystemSelectionItems[] = {
    TextItem(1, 1, "System Selection"),
    TextItem(10, 6, "System Selection"),
    TextItem(20, 8, "Which System do you select? (M/S/E) ==> [ ]"),
    TextItem(10, 11, "End of Test"),
    TextItem(15, 13, "When you finish testing, the communication between the"),
    TextItem(15, 14, "terminal and the Velbrook is Disconnected."),
    TextItem(15, 15, "The VELX starts functioning again."),
    TextItem(25, 17, "Are you ready? (Y/N) ==> [ ]"),
};

// The digit in each text has to stay the position plus one, as it is written into the string. The
// order is also that of the test screens' definitions at the end.
constexpr const char* TestMenuChoices[] = {
    "1. DTMF G/R Test",     "2. EXT card Test",  "3. CO card Test", "4. DISA card Test",
    "5. DPH,RMT,CONF Test", "6. Caller ID Test", "7. SIC Test",     "8. PT Test",
};
// Eight entries from row 5, two rows apart, end on row 19, above the prompt. The position 50, 21
// is the blank in that prompt: it starts at column 30, and the 19 characters before the bracket
// put "[" at 49. One digit is enough here, where the System Menu takes two.
constexpr FieldDescriptor TestMenuFields[] = {MenuField(TestMenuChoices, 28, 5, 2, 50, 21, 1, 21, 0, 0)};
// This is the one table of the test mode that has a FieldsItem(), because the menu is its only
// real field.
constexpr ScreenItem TestMenuItems[] = {TextItem(1, 1, "Test Menu"), TextItem(30, 21, "Select the number: [ ]"),
                                        FieldsItem()};

// A grid of four columns and two bands: the lines join the box and cross each other.
constexpr ScreenItem DtmfTestItems[] = {
    TextItem(1, 1, "DTMF G/R Test"),
    BoxCornerItem(24, 7),
    BoxCornerItem(56, 15),
    VerticalLineItem(32, 7, 15),
    VerticalLineItem(40, 7, 15),
    VerticalLineItem(48, 7, 15),
    HorizontalLineItem(24, 10, 56),
    TextItem(26, 8, "TSW"),
    TextItem(25, 9, "DTMF-G"),
    TextItem(34, 8, "EXT"),
    TextItem(33, 9, "DTMF-R"),
    TextItem(42, 9, "EXT1"),
    TextItem(50, 9, "EXT2"),
    // The generator of each pair, then its receiver.
    TextItem(28, 11, "1"),
    TextItem(28, 12, "1"),
    TextItem(28, 13, "2"),
    TextItem(28, 14, "2"),
    TextItem(36, 11, "1"),
    TextItem(36, 12, "2"),
    TextItem(36, 13, "1"),
    TextItem(36, 14, "2"),
    TextItem(24, 17, "Enter EXT card no. (1-2,*) => [ ]"),
};

// Each card takes ten columns, from the rules at 22, 32, 42 and 52, and is halved by a rule five
// columns further on. Those halving rules start on the cross rule of row 6, so that the card names
// on row 5 span both halves, and they have to come after it. The rule on row 6 starts at 22
// instead of 17, which leaves the port column undivided down to row 9.
constexpr ScreenItem ExtCardTestItems[] = {
    TextItem(1, 1, "EXT card Test"),
    BoxCornerItem(17, 4),
    BoxCornerItem(62, 18),
    VerticalLineItem(22, 4, 18),
    VerticalLineItem(32, 4, 18),
    VerticalLineItem(42, 4, 18),
    VerticalLineItem(52, 4, 18),
    HorizontalLineItem(22, 6, 62),
    HorizontalLineItem(17, 9, 62),
    VerticalLineItem(27, 6, 18),
    VerticalLineItem(37, 6, 18),
    VerticalLineItem(47, 6, 18),
    VerticalLineItem(57, 6, 18),
    TextItem(26, 5, "EXT1"),
    TextItem(36, 5, "EXT2"),
    TextItem(46, 5, "EXT3"),
    TextItem(56, 5, "EXT4"),
    TextItem(18, 7, "Port"),
    TextItem(23, 7, "Digi"),
    TextItem(24, 8, "tal"),
    TextItem(28, 7, "Data"),
    TextItem(33, 7, "Digi"),
    TextItem(34, 8, "tal"),
    TextItem(38, 7, "Data"),
    TextItem(43, 7, "Digi"),
    TextItem(44, 8, "tal"),
    TextItem(48, 7, "Data"),
    TextItem(53, 7, "Digi"),
    TextItem(54, 8, "tal"),
    TextItem(58, 7, "Data"),
    TextItem(19, 10, "1"),
    TextItem(19, 11, "2"),
    TextItem(19, 12, "3"),
    TextItem(19, 13, "4"),
    TextItem(19, 14, "5"),
    TextItem(19, 15, "6"),
    TextItem(19, 16, "7"),
    TextItem(19, 17, "8"),
    TextItem(24, 21, "Enter EXT card no. (1-4,*) => [ ]"),
};

// The two cards are copies of each other 30 columns apart: a rule or text of CO1 at column x has
// its twin at x + 30, for example the "Bell" headings at 39 and 69. Rules five columns apart leave
// four characters a cell, which is why the headings are cut to four letters and set on two lines.
// Ports 1 to 8 fill rows 10 to 17, between the rule on row 9 and the box edge on 18.
constexpr ScreenItem CoCardTestItems[] = {
    TextItem(1, 1, "CO card Test"),
    BoxCornerItem(8, 4),
    BoxCornerItem(73, 18),
    VerticalLineItem(13, 4, 18),
    VerticalLineItem(43, 4, 18),
    HorizontalLineItem(13, 6, 73),
    HorizontalLineItem(8, 9, 73),
    VerticalLineItem(18, 6, 18),
    VerticalLineItem(23, 6, 18),
    VerticalLineItem(28, 6, 18),
    VerticalLineItem(33, 6, 18),
    VerticalLineItem(38, 6, 18),
    VerticalLineItem(48, 6, 18),
    VerticalLineItem(53, 6, 18),
    VerticalLineItem(58, 6, 18),
    VerticalLineItem(63, 6, 18),
    VerticalLineItem(68, 6, 18),
    TextItem(27, 5, "CO1"),
    TextItem(57, 5, "CO2"),
    TextItem(9, 7, "Port"),
    TextItem(14, 8, "Path"),
    TextItem(19, 7, "CUR."),
    TextItem(19, 8, "DTCT"),
    TextItem(24, 7, "FLSH"),
    TextItem(29, 7, "PLS"),
    TextItem(29, 8, "DIAL"),
    TextItem(34, 7, "DTMF"),
    TextItem(34, 8, "DIAL"),
    TextItem(39, 7, "Bell"),
    TextItem(39, 8, "DTCT"),
    TextItem(44, 8, "Path"),
    TextItem(49, 7, "CUR."),
    TextItem(49, 8, "DTCT"),
    TextItem(54, 7, "FLSH"),
    TextItem(59, 7, "PLS"),
    TextItem(59, 8, "DIAL"),
    TextItem(64, 7, "DTMF"),
    TextItem(64, 8, "DIAL"),
    TextItem(69, 7, "Bell"),
    TextItem(69, 8, "DTCT"),
    TextItem(10, 10, "1"),
    TextItem(10, 11, "2"),
    TextItem(10, 12, "3"),
    TextItem(10, 13, "4"),
    TextItem(10, 14, "5"),
    TextItem(10, 15, "6"),
    TextItem(10, 16, "7"),
    TextItem(10, 17, "8"),
    TextItem(24, 22, "Enter CO card no. (1-2,*) => [ ]"),
};

// All four vertical rules run from edge to edge, so one cross rule after them is enough and no
// rule starts on another inside the box. The cells differ in width to suit their headings:
// "Repeater" fills columns 39 to 46 exactly, between the rules at 38 and 47. This table has no
// prompt for a card number.
constexpr ScreenItem DisaCardTestItems[] = {
    TextItem(1, 1, "DISA card Test"), BoxCornerItem(24, 6),          BoxCornerItem(59, 14),
    VerticalLineItem(31, 6, 14),      VerticalLineItem(38, 6, 14),   VerticalLineItem(47, 6, 14),
    VerticalLineItem(52, 6, 14),      HorizontalLineItem(24, 9, 59), TextItem(26, 7, "DISA"),
    TextItem(26, 8, "Port"),          TextItem(32, 7, "CO-CO"),      TextItem(33, 8, "Path"),
    TextItem(41, 7, "DTMF"),          TextItem(39, 8, "Repeater"),   TextItem(48, 7, "OGM"),
    TextItem(54, 7, "TONE"),          TextItem(53, 8, "Detect"),     TextItem(26, 10, "1-1"),
    TextItem(26, 11, "1-2"),          TextItem(26, 12, "2-1"),       TextItem(26, 13, "2-2"),
};

// The cross rules on rows 7 and 10 cut the box into three bands, with two lines for DPH, two for
// RMT and six for CONF. The digits in the prompt number these bands from top to bottom. Columns 51
// to 56, right of the last rule, hold no text in this table.
constexpr ScreenItem DphTestItems[] = {
    TextItem(1, 1, "DPH,RMT,CONF Test"),
    BoxCornerItem(25, 4),
    BoxCornerItem(57, 17),
    VerticalLineItem(30, 4, 17),
    VerticalLineItem(50, 4, 17),
    HorizontalLineItem(25, 7, 57),
    HorizontalLineItem(25, 10, 57),
    TextItem(26, 5, "DPH"),
    TextItem(26, 8, "RMT"),
    TextItem(26, 11, "CONF"),
    TextItem(37, 5, "Port1"),
    TextItem(37, 6, "Port2"),
    TextItem(32, 8, "Digital Loop Back"),
    TextItem(32, 9, "Analog  Loop Back"),
    TextItem(34, 11, "CONF Trunk 1"),
    TextItem(34, 12, "CONF Trunk 2"),
    TextItem(34, 13, "CONF Trunk 3"),
    TextItem(34, 14, "CONF Trunk 4"),
    TextItem(34, 15, "CONF Trunk 5"),
    TextItem(34, 16, "CONF Trunk 6"),
    TextItem(15, 22, "Enter card no. (DPH=1,RMT=2,CONF=3) => [ ]"),
};

// The rule on row 8 runs the full width of the box, while the one on row 6 starts on the vertical
// rule at 28 and therefore comes last. It sets the card names apart from the column headings and
// leaves the port column whole. The rules at 28 and 42 and the edge at 56 give both cards the same
// width of 14.
constexpr ScreenItem CallerIdTestItems[] = {
    TextItem(1, 1, "Caller ID Test"),
    BoxCornerItem(22, 4),
    BoxCornerItem(56, 17),
    VerticalLineItem(28, 4, 17),
    VerticalLineItem(42, 4, 17),
    HorizontalLineItem(22, 8, 56),
    HorizontalLineItem(28, 6, 56),
    TextItem(23, 7, "Port"),
    TextItem(34, 5, "CO1"),
    TextItem(48, 5, "CO2"),
    TextItem(30, 7, "Loop Back"),
    TextItem(44, 7, "Loop Back"),
    TextItem(24, 9, "1"),
    TextItem(24, 10, "2"),
    TextItem(24, 11, "3"),
    TextItem(24, 12, "4"),
    TextItem(24, 13, "5"),
    TextItem(24, 14, "6"),
    TextItem(24, 15, "7"),
    TextItem(24, 16, "8"),
    TextItem(24, 19, "Enter CO card no. (1-2,*) => [ ]"),
};

// Channels 1-15 on the upper band, 17-31 on the lower one; 0 and 16 carry no path.
constexpr ScreenItem SicTestItems[] = {
    TextItem(1, 1, "SIC Test"),    BoxCornerItem(5, 9),           BoxCornerItem(72, 17),
    VerticalLineItem(12, 9, 17),   VerticalLineItem(16, 9, 17),   VerticalLineItem(20, 9, 17),
    VerticalLineItem(24, 9, 17),   VerticalLineItem(28, 9, 17),   VerticalLineItem(32, 9, 17),
    VerticalLineItem(36, 9, 17),   VerticalLineItem(40, 9, 17),   VerticalLineItem(44, 9, 17),
    VerticalLineItem(48, 9, 17),   VerticalLineItem(52, 9, 17),   VerticalLineItem(56, 9, 17),
    VerticalLineItem(60, 9, 17),   VerticalLineItem(64, 9, 17),   VerticalLineItem(68, 9, 17),
    HorizontalLineItem(5, 11, 72), HorizontalLineItem(5, 13, 72), HorizontalLineItem(5, 15, 72),
    TextItem(8, 10, "CH"),         TextItem(7, 12, "Path"),       TextItem(8, 14, "CH"),
    TextItem(7, 16, "Path"),       TextItem(15, 10, "1"),         TextItem(19, 10, "2"),
    TextItem(23, 10, "3"),         TextItem(27, 10, "4"),         TextItem(31, 10, "5"),
    TextItem(35, 10, "6"),         TextItem(39, 10, "7"),         TextItem(43, 10, "8"),
    TextItem(47, 10, "9"),         TextItem(50, 10, "10"),        TextItem(54, 10, "11"),
    TextItem(58, 10, "12"),        TextItem(62, 10, "13"),        TextItem(66, 10, "14"),
    TextItem(70, 10, "15"),        TextItem(14, 14, "17"),        TextItem(18, 14, "18"),
    TextItem(22, 14, "19"),        TextItem(26, 14, "20"),        TextItem(30, 14, "21"),
    TextItem(34, 14, "22"),        TextItem(38, 14, "23"),        TextItem(42, 14, "24"),
    TextItem(46, 14, "25"),        TextItem(50, 14, "26"),        TextItem(54, 14, "27"),
    TextItem(58, 14, "28"),        TextItem(62, 14, "29"),        TextItem(66, 14, "30"),
    TextItem(70, 14, "31"),
};

// The scheme is that of the EXT card screen with 14 columns a card: rules at 13, 27, 41 and 55,
// each card halved seven columns further on from row 6 down. A half holds six characters, just
// enough for "Normal". The notes start on row 19, directly under the box edge on 18, so the box
// cannot grow downwards without moving them and the prompt on row 22.
constexpr ScreenItem PtTestItems[] = {
    TextItem(1, 1, "PT Test"),
    BoxCornerItem(8, 4),
    BoxCornerItem(69, 18),
    VerticalLineItem(13, 4, 18),
    VerticalLineItem(27, 4, 18),
    VerticalLineItem(41, 4, 18),
    VerticalLineItem(55, 4, 18),
    HorizontalLineItem(13, 6, 69),
    HorizontalLineItem(8, 9, 69),
    VerticalLineItem(20, 6, 18),
    VerticalLineItem(34, 6, 18),
    VerticalLineItem(48, 6, 18),
    VerticalLineItem(62, 6, 18),
    TextItem(9, 7, "Port"),
    TextItem(18, 5, "EXT1"),
    TextItem(32, 5, "EXT2"),
    TextItem(46, 5, "EXT3"),
    TextItem(60, 5, "EXT4"),
    TextItem(14, 7, "Normal"),
    TextItem(15, 8, "Path"),
    TextItem(22, 7, "OHCA"),
    TextItem(22, 8, "Path"),
    TextItem(28, 7, "Normal"),
    TextItem(29, 8, "Path"),
    TextItem(36, 7, "OHCA"),
    TextItem(36, 8, "Path"),
    TextItem(42, 7, "Normal"),
    TextItem(43, 8, "Path"),
    TextItem(50, 7, "OHCA"),
    TextItem(50, 8, "Path"),
    TextItem(56, 7, "Normal"),
    TextItem(57, 8, "Path"),
    TextItem(64, 7, "OHCA"),
    TextItem(64, 8, "Path"),
    TextItem(10, 10, "1"),
    TextItem(10, 11, "2"),
    TextItem(10, 12, "3"),
    TextItem(10, 13, "4"),
    TextItem(10, 14, "5"),
    TextItem(10, 15, "6"),
    TextItem(10, 16, "7"),
    TextItem(10, 17, "8"),
    TextItem(4, 19, "You must connect the following PT with extension ports."),
    TextItem(4, 20, "VB-M2410(Normal path,OHCA path)"),
    TextItem(4, 21, "VB-M2420,VB-M2430,VB-M2435,VB-M2440,VB-M2460,VB-M2470,VB-M2480(Normal path)"),
    TextItem(14, 22, "Enter EXT card no. (1-4,*) => [ ]"),
};

}  // namespace

// DummyField stands in wherever a screen has no fields of its own, so a definition always gets a
// field table. No definition of the test mode passes an EditBuffer binding. The two screens that
// ask before testing have no function keys, and from the menu on each has the exit set.
constinit const ScreenDefinition TestEntryDefinition{TestEntryItems, KeySetNone, DummyField};
constinit const ScreenDefinition SystemSelectionDefinition{SystemSelectionItems, KeySetNone, DummyField};
constinit const ScreenDefinition TestMenuDefinition{TestMenuItems, KeySetExitOnly, TestMenuFields};
// The rows of this grid go through all four pairs of generator and receiver: 1-1, 1-2, 2-1 and 2-2
// on rows 11 to 14, the generator at column 28 and the receiver at 36.
constinit const ScreenDefinition DtmfTestDefinition{DtmfTestItems, KeySetExitOnly, DummyField};
constinit const ScreenDefinition ExtCardTestDefinition{ExtCardTestItems, KeySetExitOnly, DummyField};
constinit const ScreenDefinition CoCardTestDefinition{CoCardTestItems, KeySetExitOnly, DummyField};
constinit const ScreenDefinition DisaCardTestDefinition{DisaCardTestItems, KeySetExitOnly, DummyField};
constinit const ScreenDefinition DphTestDefinition{DphTestItems, KeySetExitOnly, DummyField};
constinit const ScreenDefinition CallerIdTestDefinition{CallerIdTestItems, KeySetExitOnly, DummyField};
// In the SIC grid channel c of the upper band ends at column 11 + 4c, so 9 stands at 47 and 10
// starts at 50 to end at 51. The lower band uses the same cells for c + 16, with 17 under 1 and 31
// under 15. Rules two rows apart leave one line each for numbers and paths.
constinit const ScreenDefinition SicTestDefinition{SicTestItems, KeySetExitOnly, DummyField};
constinit const ScreenDefinition PtTestDefinition{PtTestItems, KeySetExitOnly, DummyField};

}  // namespace velx
