/*
 * Checks what the painter puts on an 80 by 25 text screen by drawing into the headless console and
 * reading characters and attributes back. Whole-screen tests go through Paint, while the field
 * tests hand PaintField a descriptor and a slot text directly. Tables keep inputs beside the
 * expected output, and a loop walks them. Drawing depends on shared globals such as LinkType,
 * CurrentPage and SystemData.UnitConfiguration, so these must be set before painting; ActiveKeySet
 * is read afterwards as a result. Columns and rows count from 1, but an index into a row's string
 * counts from 0.
 */
#include <cstring>

#include "ui/tables/key_sets.h"
#include "ui/tables/screens.h"
#include "ui_fixture.h"

namespace velx::testing {
namespace {

using PainterTest = UiTest;

// The last argument is 1 for a screen without a header and 0 otherwise, so callers can pass either
// kind by number alone. The screen's own edit buffer binding goes along with it.
void Paint(int screen) { PaintScreen(screen, BindingOf(screen), HasNoHeader(screen) ? 1 : 0); }

// Expected header of one screen. keySet is also the index into KeySetTable from which the test
// takes the eight key labels. Screens 50 to 54 have no entry in the table below because they draw
// no header; OptionDisplaysHaveNoHeader covers them.
struct ScreenFace {
  int screen;
  const char* title;
  int keySet;
};

// Every ScreenNumber with its title and KeySet.
constexpr ScreenFace Faces[] = {
    {0, "Main Menu", 0},
    {1, "System Data Programming Main Menu", 1},
    {2, "Line Menu", 1},
    {3, "CO Line Setting", 2},
    {4, "CO Line Groups (TRG)", 3},
    {5, "Station Menu", 1},
    {6, "Station Setting 1", 2},
    {7, "Station Setting 2", 2},
    {8, "Station Setting 3", 2},
    {9, "Flexible Keys 1", 5},
    {10, "Flexible Keys 2", 5},
    {11, "DSS", 6},
    {12, "System Menu", 1},
    {13, "Day/Night", 8},
    {14, "Class of Service", 3},
    {15, "Speed Dial", 4},
    {16, "Absent Message", 8},
    {17, "Flexible Numbering", 8},
    {18, "Account Code/Special Carrier", 8},
    {19, "Timer", 8},
    {20, "Voice Mail", 8},
    {21, "Miscellaneous", 8},
    {22, "System Time", 8},
    {23, "Version", 1},
    {24, "Toll Restriction Menu", 1},
    {25, "TRS Deny", 8},
    {26, "TRS Exception", 8},
    {27, "ARS Menu", 1},
    {28, "ARS Mode/Time/Modify Data", 8},
    {29, "ARS Routing Plan", 8},
    {30, "ARS Leading Digit", 4},
    {31, "Aux. Ports Menu", 1},
    {32, "Music & Paging", 8},
    {33, "Administration & SMDR & MODEM", 8},
    {34, "DISA", 8},
    {35, "Additional Function", 8},
    {36, "Caller ID", 2},
    {37, "Disk File Management", 11},
    {38, "VELX Management Main Menu", 1},
    {39, "System Data Save (VELX->PC Memory)", 17},
    {40, "System Data Load (PC Memory->VELX)", 17},
    {41, "VELX Connect/Disconnect Main Menu", 1},
    {42, "RS-232C Connect", 9},
    {43, "MODEM Connect", 9},
    {44, "VELX Disconnect", 17},
    {45, "Other Function", 17},
    {46, "Memory Read/Write", 10},
    {47, "Memory Online Monitor", 13},
    {48, "Option", 17},
    {49, "Address Setting", 17},
    {55, "Test Entry", 16},
    {56, "System Selection", 16},
    {57, "Test Menu", 17},
    {58, "DTMF G/R Test", 17},
    {59, "EXT card Test", 17},
    {60, "CO card Test", 17},
    {61, "DISA card Test", 17},
    {62, "DPH,RMT,CONF Test", 17},
    {63, "Caller ID Test", 17},
    {64, "SIC Test", 17},
    {65, "PT Test", 17},
};

TEST_F(PainterTest, EveryScreenWithAHeaderShowsTitleStatusAndItsKeys) {
  for (const ScreenFace& face : Faces) {
    SCOPED_TRACE(face.screen);
    // Neighbouring screens get different link states, for example 3, 4 and 5 get 0, 1 and 2, so
    // the three status labels all come up during the loop.
    LinkType = face.screen % 3;
    Paint(face.screen);
    // The extra blank after the title proves that the text ends there; comparing the title alone
    // would also accept a longer one.
    EXPECT_EQ(At(1, 1, std::strlen(face.title) + 1), std::string(face.title) + " ");
    EXPECT_EQ(Char(50, 1), BoxVertical);
    EXPECT_EQ(Char(50, 2), BoxBottomTee);
    EXPECT_EQ(Char(1, 2), BoxHorizontal);
    EXPECT_EQ(At(55, 1, 24), LinkStatusLabels[LinkType]);
    EXPECT_EQ(ActiveKeySet, face.keySet);
    // Key k owns ten columns of row 25: its digit stands at 10k-9 and its seven-character label
    // starts at 10k-7. Key 1 thus uses columns 1 and 3, key 8 columns 71 and 73. Labels are stored
    // from index 0, hence k - 1.
    for (int k = 1; k <= 8; ++k) {
      EXPECT_EQ(Char(10 * k - 9, 25), '0' + k);
      EXPECT_EQ(Attr(10 * k - 9, 25), AttrReverse);
      EXPECT_EQ(At(10 * k - 7, 25, 7), KeySetTable[face.keySet].labels[k - 1]);
    }
  }
}

TEST_F(PainterTest, OptionDisplaysHaveNoHeader) {
  struct Display {
    int screen, column;
    const char* label;
    int keySet;
  };
  // The label sits in row 1, where other screens have their title, but in reverse video and at a
  // column that differs by screen.
  for (Display d : {Display{50, 7, "HW", 14}, Display{51, 18, "HW", 14}, Display{52, 1, "Major Error Pointer", 15},
                    Display{53, 1, "Minor Error Pointer", 14}, Display{54, 1, "DB ERROR COUNTER", 17}}) {
    SCOPED_TRACE(d.screen);
    // A non-zero link state is set so that the blank status area checked below comes from the
    // missing header, whatever the link state says.
    LinkType = 1;
    Paint(d.screen);
    EXPECT_EQ(At(d.column, 1, std::strlen(d.label)), d.label);
    EXPECT_EQ(Attr(d.column, 1), AttrReverse);
    EXPECT_EQ(At(55, 1, 24), std::string(24, ' '));
    EXPECT_EQ(console.Row(2), std::string(80, ' '));
    EXPECT_EQ(ActiveKeySet, d.keySet);
  }
}

TEST_F(PainterTest, MemoryMonitorDrawsFourBoxes) {
  Paint(ScreenMemoryMonitor);
  struct Box {
    int left, top, right, bottom;
  };
  // The boxes tile columns 1 to 80 and rows 3 to 22 without sharing an edge: the left pair ends at
  // column 40 and the right pair starts at 41, so each box keeps four corners of its own and no
  // tees are needed.
  for (Box b : {Box{1, 3, 40, 12}, Box{41, 3, 80, 12}, Box{1, 13, 40, 22}, Box{41, 13, 80, 22}}) {
    EXPECT_EQ(Char(b.left, b.top), BoxTopLeft);
    EXPECT_EQ(Char(b.right, b.top), BoxTopRight);
    EXPECT_EQ(Char(b.left, b.bottom), BoxBottomLeft);
    EXPECT_EQ(Char(b.right, b.bottom), BoxBottomRight);
    EXPECT_EQ(Char(b.left, b.top + 1), BoxVertical);
    EXPECT_EQ(Char(b.left + 1, b.bottom), BoxHorizontal);
  }
}

// The outer frame runs from column 24 to 56 and from row 7 to 15. Inner verticals stand every
// eight columns, and row 10 holds a horizontal line across them. The character at a meeting point
// depends on which arms meet: a tee on the frame, a cross inside.
TEST_F(PainterTest, DtmfGridJoinsLinesWithTeesAndCrosses) {
  Paint(ScreenDtmfTest);
  for (int column : {32, 40, 48}) {
    EXPECT_EQ(Char(column, 7), BoxTopTee);
    EXPECT_EQ(Char(column, 15), BoxBottomTee);
    EXPECT_EQ(Char(column, 8), BoxVertical);
    EXPECT_EQ(Char(column, 10), BoxCross);
  }
  EXPECT_EQ(Char(24, 10), BoxLeftTee);
  EXPECT_EQ(Char(56, 10), BoxRightTee);
  EXPECT_EQ(Char(33, 10), BoxHorizontal);
  EXPECT_EQ(Char(24, 7), BoxTopLeft);
  EXPECT_EQ(Char(56, 15), BoxBottomRight);
}

// The banner box spans columns 10 to 70 and rows 4 to 14; the items start below it at row 16.
// Checking the first and sixth item together with the prompt in row 22 catches a shifted or
// shortened list.
TEST_F(PainterTest, MainMenuBannerBoxAndItems) {
  Paint(ScreenMainMenu);
  EXPECT_EQ(Char(10, 4), BoxTopLeft);
  EXPECT_EQ(Char(70, 14), BoxBottomRight);
  EXPECT_EQ(At(35, 6, 9), "Quellmark");
  EXPECT_EQ(At(27, 8, 8), "Velbrook");
  EXPECT_EQ(At(23, 10, 37), "Operating & Maintenance Tool  Ver1.03");
  EXPECT_EQ(At(24, 16, 33), "1.System Data Programming (BATCH)");
  EXPECT_EQ(At(24, 21, 6), "6.Quit");
  EXPECT_EQ(At(26, 22, 22), "Select the number: [ ]");
}

// A field of each type over one slot; the field draws at column 10 of row 5.
constexpr const char* Modes[] = {"Off", "On", "Auto"};
// In these option texts entry 0 is the disabled state and entry 1 a template whose gap receives
// the value from the slot. The slot "1 1234" picks entry 1 and fills the brackets, giving
// "EXT[1234]"; "0 1234" shows the disabled text and ignores the number.
constexpr const char* Options[] = {" Disable ", "EXT[    ]"};
constexpr const char* Jacks[] = {"Disable ", "Jack[  ]"};
// The last slot character selects the half of the day. "1 09:45 1" becomes " 09:45 PM ", and in
// the hour form below "1 11 0" becomes "[11]:00 AM ".
constexpr const char* Times[] = {"Disable  ", "   :     "};
constexpr const char* Hours[] = {"Disable   ", "[  ]:00   "};
// A key slot reads kind/tone/value, and the two-digit kind indexes this list, so the order
// matters. "00/3/12" takes entry 0 and yields "S-CO[12]:TONE[3]"; "02/ /5551234P" takes entry 2
// and puts the text between its brackets.
constexpr const char* KeyKinds[] = {
    "S-CO[  ]:TONE[ ]  ", "DSS     :EXT[    ]", "[                ]", "MSG WAIT          ",
    "FWD/DND           ", "SAVE              ", "ACCOUNT           ", "G-CO[ ] :TONE[ ]  ",
    "L-CO    :TONE[ ]  ", "CONF              ", "VTR     :EXT[    ]",
};

// One input and its expected picture. units goes into SystemData.UnitConfiguration and page into
// CurrentPage, which decide whether the fields tied to a unit show their value or dashes.
struct FieldCase {
  const char* name;
  FieldDescriptor field;
  const char* slot;
  int units;
  int page;
  const char* shown;  // from column 10 of row 5
};

// The unit values follow from the expected texts: 0 has no slave, 1 has no master, 2 has both. A
// field for an absent unit shows dashes whatever its slot holds, while an index outside the list
// shows blanks. Expected texts are padded to the field's width, so "1" in a five-wide choice is
// "On" plus three blanks. The bracketed text is declared at column 11 because its opening bracket
// is drawn one column before the field.
const FieldCase FieldCases[] = {
    {"choice 1 is the second text", ChoiceField(FieldType::Choice, 10, 5, 5, Modes, 0, 0), "1", 2, 0, "On   "},
    {"choice outside the list is blank", ChoiceField(FieldType::Choice, 10, 5, 5, Modes, 0, 0), "7", 2, 0, "     "},
    {"negative choice is blank", ChoiceField(FieldType::Choice, 10, 5, 5, Modes, 0, 0), "-1", 2, 0, "     "},
    {"master choice without master", ChoiceField(FieldType::MasterChoice, 10, 5, 5, Modes, 0, 0), "2", 1, 0, "---- "},
    {"master choice with both", ChoiceField(FieldType::MasterChoice, 10, 5, 5, Modes, 0, 0), "2", 2, 0, "Auto "},
    {"slave choice without slave", ChoiceField(FieldType::SlaveChoice, 10, 5, 5, Modes, 0, 0), "0", 0, 0, "---- "},
    {"option disabled", ChoiceField(FieldType::OptionExtension, 10, 5, 10, Options, 0, 0), "0 1234", 2, 0,
     " Disable  "},
    {"option with its number", ChoiceField(FieldType::OptionExtension, 10, 5, 10, Options, 0, 0), "1 1234", 2, 0,
     "EXT[1234] "},
    {"page option on page 1 of a master-only system",
     ChoiceField(FieldType::PageOptionExtension, 10, 5, 10, Options, 0, 0), "1 1234", 0, 1, "--------- "},
    {"page option on its own unit's page", ChoiceField(FieldType::PageOptionExtension, 10, 5, 10, Options, 0, 0),
     "1 1234", 1, 1, "EXT[1234] "},
    {"jack option", ChoiceField(FieldType::OptionJack, 10, 5, 9, Jacks, 0, 0), "1 07", 2, 0, "Jack[07] "},
    {"time of day", ChoiceField(FieldType::TimeOfDay, 10, 5, 10, Times, 0, 0), "1 09:45 1", 2, 0, " 09:45 PM "},
    {"hour of day", ChoiceField(FieldType::HourOfDay, 10, 5, 11, Hours, 0, 0), "1 11 0", 2, 0, "[11]:00 AM "},
    {"key assignment S-CO", ChoiceField(FieldType::KeyAssignCo, 10, 5, 19, KeyKinds, 0, 0), "00/3/12              ", 2,
     0, "S-CO[12]:TONE[3]  "},
    {"key assignment one-touch", ChoiceField(FieldType::KeyAssignPf, 10, 5, 19, KeyKinds, 0, 0),
     "02/ /5551234P        ", 2, 0, "[5551234P        ]"},
    {"key assignment kind beyond the list", ChoiceField(FieldType::KeyAssignCo, 10, 5, 19, KeyKinds, 0, 0),
     "42/3/12              ", 2, 0, "                  "},
    {"bracketed text", TextField(FieldType::BracketedText, 11, 5, 4, DigitAlphabet, 0, 0), "1234", 2, 0, "[1234]"},
    {"plain text", TextField(FieldType::PlainText, 10, 5, 4, NameAlphabet, 0, 0), "Ab", 2, 0, "Ab  "},
};

TEST_F(PainterTest, FieldTypesDrawTheirSlot) {
  for (const FieldCase& c : FieldCases) {
    SCOPED_TRACE(c.name);
    // Without clearing, the remains of a longer text from the previous case could stand where this
    // one expects blanks.
    ClearScreen();
    SystemData.UnitConfiguration = static_cast<int16_t>(c.units);
    CurrentPage = c.page;
    char slot[24] = {};
    // The slot is zeroed and at most 23 of its 24 bytes are copied, so a terminating NUL always
    // remains.
    std::strncpy(slot, c.slot, sizeof slot - 1);
    PaintField(c.field, slot, sizeof slot);
    EXPECT_EQ(At(10, 5, std::strlen(c.shown)), c.shown);
    EXPECT_EQ(Attr(10, 5), AttrNormal);
  }
}

// The eight bytes are all '7' and hold no NUL, so only the width of 4 can stop the reading. The
// two blanks after "7777" show that bytes 4 to 7 were left alone.
TEST_F(PainterTest, SlotWithoutNulIsReadNoFurtherThanItsWidth) {
  char buffer[8];
  std::memset(buffer, '7', sizeof buffer);
  PaintField(TextField(FieldType::PlainText, 10, 5, 4, DigitAlphabet, 0, 0), buffer, 4);
  EXPECT_EQ(At(10, 5, 6), "7777  ");
}

// Row 25 is left out of the loop because the key labels are drawn there.
TEST_F(PainterTest, DummyFieldDrawsNothing) {
  Paint(ScreenMemoryReadWrite);
  EXPECT_EQ(console.Row(5).substr(16, 7), "ADDRESS");
  // Below the column heads only what the screen's code writes.
  for (int r = 7; r <= 24; ++r) EXPECT_EQ(console.Row(r), std::string(80, ' ')) << r;
}

TEST_F(PainterTest, EveryScreenFieldsFitTheirEditBuffer) {
  for (int s = 0; s < ScreenCount; ++s) {
    int slots = 0;
    for (const FieldDescriptor& f : FieldsOf(s)) {
      int type = static_cast<int>(f.type);
      // Counts the fields that take a slot. Type 0, types from FieldTypeCount upward and menu
      // numbers are left out.
      if (type != 0 && type < FieldTypeCount && f.type != FieldType::MenuNumber) ++slots;
      if (f.type == FieldType::MenuNumber) {
        EXPECT_EQ(f.count, f.choices.size()) << s;
      }
    }
    const EditBufferBinding& b = BindingOf(s);
    // The slots must fit the bound buffer: ten slots of width 8, for instance, need at least 80
    // bytes. The pointer must be set even for a screen with no slots.
    EXPECT_LE(static_cast<size_t>(slots) * b.slotWidth, b.size) << s;
    EXPECT_NE(b.buffer, nullptr) << s;
  }
}

}  // namespace
}  // namespace velx::testing
