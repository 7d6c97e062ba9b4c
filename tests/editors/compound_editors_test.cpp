/*
 * Runs the editors of compound fields (option with number, time, key assignment) on a scripted
 * console and checks the key they end with, the slot text they leave and what the screen shows.
 * Edit queues the keys, calls the editor for the field's type from CompoundFieldEditors and checks
 * that nothing behind the slot was written. RunCases feeds it tables, and LookAt photographs the
 * screen while the editor waits for a key. The last test goes through FieldEditor instead, with
 * several fields in one buffer. ChangedFlag is global, so tests that loop over it reset it first.
 */
#include "ui/compound_editors.h"

#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "support/tool.h"
#include "ui/field_editor.h"
#include "ui/ui_fixture.h"
#include "model/codecs.h"

namespace velx::testing {
namespace {

std::string TimeText(uint16_t word, int hoursOnly) {
  char text[TimeWidth + 1];
  FormatTime(text, word, hoursOnly);
  return text;
}

// The old word goes in and comes back as ParseTime left it, so a caller can see which bits a text
// changes and which it keeps.
uint16_t ParseTimeText(const std::string& text, uint16_t word, int hoursOnly) {
  ParseTime(text.c_str(), word, hoursOnly);
  return word;
}

// In the option and time lists entry 0 is the text for switched off and entry 1 the frame the
// digits are laid into; the first character of the slot chooses between them.
constexpr const char* ExtensionChoices[] = {" Disable ", "EXT[    ]"};
constexpr const char* JackChoices[] = {"Disable ", "Jack[  ]"};
constexpr const char* TimeChoices[] = {"Disable  ", "   :     "};
constexpr const char* HourChoices[] = {"Disable   ", "[  ]:00   "};
// The position in this list is the kind number stored in the slot: "01/ /2001" shows entry 1 with
// 2001 laid into its brackets.
constexpr const char* KeyChoices[] = {
    "S-CO[  ]:TONE[ ]  ", "DSS     :EXT[    ]", "[                ]", "MSG WAIT          ",
    "FWD/DND           ", "SAVE              ", "ACCOUNT           ", "G-CO[ ] :TONE[ ]  ",
    "L-CO    :TONE[ ]  ", "CONF              ", "VTR     :EXT[    ]",
};

// Counted from 1, as At and Attr take them; LookAt adds 1 to the console's own cursor column to
// match.
constexpr int Column = 20;
constexpr int Row = 8;

// The width is one more than the length of the texts: 10 for the nine characters of "EXT[    ]".
// The checks therefore read choiceWidth - 1 cells.
const FieldDescriptor ExtensionField = ChoiceField(FieldType::OptionExtension, Column, Row, 10, ExtensionChoices, 0, 0);
const FieldDescriptor PageField = ChoiceField(FieldType::PageOptionExtension, Column, Row, 10, ExtensionChoices, 0, 0);
const FieldDescriptor JackField = ChoiceField(FieldType::OptionJack, Column, Row, 9, JackChoices, 0, 0);
const FieldDescriptor TimeField = ChoiceField(FieldType::TimeOfDay, Column, Row, 10, TimeChoices, 0, 0);
const FieldDescriptor HourField = ChoiceField(FieldType::HourOfDay, Column, Row, 11, HourChoices, 0, 0);
// The three key fields share one list of texts and differ in type alone, which decides the kinds
// that Space and Backspace reach.
const FieldDescriptor CoKeyField = ChoiceField(FieldType::KeyAssignCo, Column, Row, 19, KeyChoices, 0, 0);
const FieldDescriptor DssKeyField = ChoiceField(FieldType::KeyAssignDss, Column, Row, 19, KeyChoices, 0, 0);
const FieldDescriptor PfKeyField = ChoiceField(FieldType::KeyAssignPf, Column, Row, 19, KeyChoices, 0, 0);

// A key slot: kind, tone and the parameter, blank-padded to 21 characters.
std::string KeySlot(const std::string& text) { return text + std::string(21 - text.size(), ' '); }

// A byte that the editors have no reason to write, so a changed one behind the slot shows an
// overrun.
constexpr char Guard = '#';
constexpr int GuardBytes = 8;

struct Outcome {
  KeyCode key;
  std::string slot;
};

// Keys typed into a field from a start text: the key it ends with, the slot
// text then, and (when given) what the field shows.
struct EditCase {
  const FieldDescriptor* field;
  const char* start;
  std::initializer_list<velx::testing::Keys> keys;
  KeyCode result;
  const char* slot;
  // Left null, the screen is not compared, only the key and the slot.
  const char* shown = nullptr;
};

class CompoundEditorTest : public UiTest {
 protected:
  void Queue(std::initializer_list<velx::testing::Keys> keys) {
    for (const auto& k : keys) {
      // An entry with key 0 carries only text, which is queued character by character.
      if (k.key != 0) console.QueueKey(k.key);
      for (char c : k.text) console.QueueKey(KeyOfChar(c));
    }
  }

  // Runs the field's editor on a slot of slotWidth bytes (the text, NUL,
  // then whatever the text leaves over), with guard bytes behind the slot.
  Outcome Edit(const FieldDescriptor& f, const std::string& text, std::initializer_list<velx::testing::Keys> keys,
               int slotWidth = 22) {
    // For "1/1234" in a slot of 7 the buffer holds six characters, one NUL and eight guard bytes.
    // A text as long as the slot leaves no NUL, which the test of unterminated slots relies on.
    std::vector<char> buffer(static_cast<size_t>(slotWidth + GuardBytes), Guard);
    std::memset(buffer.data(), 0, static_cast<size_t>(slotWidth));
    std::memcpy(buffer.data(), text.data(), std::min<size_t>(text.size(), static_cast<size_t>(slotWidth)));
    Queue(keys);
    KeyCode k = CompoundFieldEditors[static_cast<int>(f.type)](f, buffer.data(), slotWidth);
    for (int i = slotWidth; i < slotWidth + GuardBytes; ++i) EXPECT_EQ(buffer[static_cast<size_t>(i)], Guard);
    // An editor that ended too early leaves keys behind, so this also proves that the last key
    // given was the one that ended it.
    EXPECT_TRUE(console.ScriptEmpty()) << "keys left over";
    // strnlen stops at the slot's width, so a missing NUL does not pull guard bytes into the
    // result.
    return {k, std::string(buffer.data(), strnlen(buffer.data(), static_cast<size_t>(slotWidth)))};
  }

  // Texts padded with blanks to padTo characters.
  void RunCases(std::span<const EditCase> cases, int slotWidth, int padTo = 0) {
    // Key slots are compared at their full 21 characters, so the tables can leave out the trailing
    // blanks; with padTo 0 the texts stay as written.
    auto pad = [&](const char* text) {
      std::string t = text;
      if (static_cast<int>(t.size()) < padTo) t.append(static_cast<size_t>(padTo) - t.size(), ' ');
      return t;
    };
    for (const EditCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << int(c.field->type) << " " << c.start << " -> " << c.slot);
      Outcome o = Edit(*c.field, pad(c.start), c.keys, slotWidth);
      EXPECT_EQ(o.key, c.result);
      EXPECT_EQ(o.slot, pad(c.slot));
      if (c.shown) {
        // Read after the editor has returned, so the value must stay on the screen once the field
        // is left.
        EXPECT_EQ(At(Column, Row, c.field->choiceWidth - 1), c.shown);
      }
    }
  }

  // What the field shows once the keys have been read and the editor waits.
  struct Look {
    std::string text;
    std::string reverse;  // 'R' for each reverse cell of the field's span
    std::string prompt;
    int cursorColumn;
    bool cursorVisible;
  };
  Look LookAt(const FieldDescriptor& f, const std::string& text, std::initializer_list<velx::testing::Keys> keys) {
    Look look;
    int cells = f.choiceWidth - 1;
    bool taken = false;
    // The handler runs when the script is used up, which is when the editor waits for more. The
    // first call takes the picture and queues F8 to end the editor. A second call means F8 did not
    // end it, and the throw stops a wait that would not finish.
    console.SetIdleHandler([&] {
      if (taken) throw HeadlessStop{};
      taken = true;
      look.text = At(Column, Row, cells);
      for (int c = 0; c < cells; ++c) look.reverse += Attr(Column + c, Row) == AttrReverse ? 'R' : '.';
      std::string row24 = console.Row(24);
      // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the prompt comes
      // out empty.
      look.prompt = row24.substr(0, row24.find_last_not_of(' ') + 1);
      look.cursorColumn = console.Screen().cursorColumn + 1;
      look.cursorVisible = console.Screen().CursorVisible();
      console.QueueKey(F8);
    });
    Edit(f, text, keys);
    // The handler holds references to look and taken, so it has to go before they do.
    console.SetIdleHandler(nullptr);
    EXPECT_TRUE(taken);
    return look;
  }
};

// --- key assignments --------------------------------------------------------

TEST_F(CompoundEditorTest, KeyKindsCycleThroughTheKindsTheFieldOffers) {
  struct Cycle {
    const FieldDescriptor* field;
    const char* start;
    KeyCode key;
    std::vector<int> kinds;
  };
  // kinds lists what 1, 2, 3 and more presses lead to, ending after the wrap. For DSS and PF the
  // two directions differ: Space goes 9, 10 and round to the first kind, while Backspace from the
  // first kind lands on 9 and passes 10 by.
  const Cycle cycles[] = {
      {&DssKeyField, "01/ /2001", Space, {2, 3, 4, 5, 6, 9, 10, 1}},
      {&DssKeyField, "01/ /2001", Backspace, {9, 6, 5, 4, 3, 2, 1, 9}},
      {&PfKeyField, "02/ /123", Space, {4, 5, 6, 9, 10, 2}},
      {&PfKeyField, "02/ /123", Backspace, {9, 6, 5, 4, 2, 9}},
      {&CoKeyField, "09/ /", Space, {10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {&CoKeyField, "01/ /2001", Backspace, {0, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
  };
  for (const Cycle& c : cycles) {
    // Each count starts afresh from the start text, so every stop on the way is left with F8 and
    // checked, not just the last.
    for (size_t n = 1; n <= c.kinds.size(); ++n) {
      SCOPED_TRACE(::testing::Message() << "type " << int(c.field->type) << " from " << c.start << " key " << std::hex
                                        << c.key << std::dec << " x" << n);
      // These go into the script ahead of the F8 that Edit queues, so the steps come first.
      for (size_t i = 0; i < n; ++i) console.QueueKey(c.key);
      Outcome o = Edit(*c.field, KeySlot(c.start), {F8});
      int kind = c.kinds[n - 1];
      char expected[32];
      // Two digits, "/ /" and 16 blanks make the full 21 characters: kind 4 gives "04/ /" and
      // blanks, with no tone or parameter left.
      std::snprintf(expected, sizeof expected, "%02d/ /%16s", kind, "");
      EXPECT_EQ(o.slot, expected);
      EXPECT_EQ(At(Column, Row, 18), KeyChoices[kind]);
    }
  }
}

TEST_F(CompoundEditorTest, KindsOutsideTheListStepInFromEitherEnd) {
  struct Case {
    FieldType type;
    int kind;
    int step;
    int next;
  };
  // From a kind that is not offered, a step forward gives the first one offered and a step back
  // gives 10. So 15 forward becomes 0 for CO but 1 for DSS, which has no kind 0.
  for (Case c : {Case{FieldType::KeyAssignCo, 15, 1, 0}, Case{FieldType::KeyAssignDss, 15, 1, 1},
                 Case{FieldType::KeyAssignPf, 99, 1, 2}, Case{FieldType::KeyAssignCo, -1, -1, 10},
                 Case{FieldType::KeyAssignPf, 11, -1, 10}}) {
    EXPECT_EQ(NextKeyKind(c.type, c.kind, c.step), c.next) << int(c.type) << " from " << c.kind;
  }
  // Such a kind shows blanks and is kept as it is until it is stepped.
  Outcome kept = Edit(CoKeyField, "15/ /XYZ", {"12", Enter});
  EXPECT_EQ(kept.key, Enter);
  EXPECT_EQ(kept.slot, "15/ /XYZ");
  EXPECT_EQ(At(Column, Row, 18), std::string(18, ' '));
  EXPECT_EQ(ChangedFlag, 0);
  // The first step replaces the unknown kind and clears its parameter as well: XYZ is gone.
  EXPECT_EQ(Edit(PfKeyField, "15/ /XYZ", {Backspace, F8}).slot, KeySlot("10/ /"));
}

TEST_F(CompoundEditorTest, AKindChangeClearsTheParametersEvenBackOnTheOldKind) {
  // Space and then Backspace ends on the starting kind, as in 00 to 01 to 00. The number is the
  // same, but tone and parameter stay blank and the change still counts.
  for (const char* start : {"00/3/05", "02/ /0123456789", "01/ /2001", "07/2/4"}) {
    SCOPED_TRACE(start);
    ChangedFlag = 0;
    Outcome o = Edit(CoKeyField, KeySlot(start), {Space, Backspace, F8});
    EXPECT_EQ(o.slot.substr(0, 2), std::string(start, 2));
    EXPECT_EQ(o.slot.substr(2), "/ /" + std::string(16, ' '));
    EXPECT_EQ(ChangedFlag, 1);
  }
  // Shows the last start text, 07/2/4, with the group and the tone emptied.
  EXPECT_EQ(At(Column, Row, 18), "G-CO[ ] :TONE[ ]  ");
}

TEST_F(CompoundEditorTest, KeyParametersAreTypedInTheirSubFields) {
  // The slot keeps the tone before the line or group, while the screen shows and edits them the
  // other way round: "00/3/05" appears as S-CO[05]:TONE[3]. So "12", Right, "9" gives "00/9/12".
  // Typing overwrites from the first position, and characters a part does not accept are dropped:
  // "x55" over 2001 leaves 5501.
  const EditCase cases[] = {
      // S-CO: the CO line first, Enter or Right past it to the tone, Left back.
      {&CoKeyField, "00/3/05", {Enter, "7", F8}, F8, "00/7/05"},
      {&CoKeyField, "00/3/05", {"12", Right, "9", Right}, Right, "00/9/12"},
      {&CoKeyField, "00/3/05", {Enter, Left, "24", F8}, F8, "00/3/24"},
      {&CoKeyField, "00/3/05", {Enter, Enter}, Enter, "00/3/05"},
      {&CoKeyField, "00/3/05", {Left}, Left, "00/3/05"},
      // G-CO: the group, then the tone.
      {&CoKeyField, "07/2/3", {"5", Enter, "6", Tab}, Tab, "07/6/5"},
      // L-CO: the tone only.
      {&CoKeyField, "08/4/", {"9", Enter}, Enter, "08/9/"},
      // DSS and VTR: four digits of extension number.
      {&DssKeyField, "01/ /2001", {"3004", F7}, F7, "01/ /3004"},
      {&PfKeyField, "10/ /2001", {"x55", ShiftTab}, ShiftTab, "10/ /5501"},
      // One-touch: the dial string alphabet, sixteen characters.
      {&PfKeyField, "02/ /", {"Pa1*#-FSpfs", Up}, Up, "02/ /P1*#-FSpfs"},
      {&PfKeyField, "02/ /", {"12345678901234567", PgDn}, PgDn, "02/ /1234567890123456"},
      // Kinds without parameters: Enter and Right leave at once.
      {&CoKeyField, "05/ /", {"9", Enter}, Enter, "05/ /"},
      {&DssKeyField, "03/ /", {Right}, Right, "03/ /"},
  };
  RunCases(cases, 22, 21);
}

// --- option fields ----------------------------------------------------------

TEST_F(CompoundEditorTest, AnOptionSwitchedOffAndOnAgainKeepsItsDigits) {
  // The slot is a switch, a slash and the digits, and switching changes the first character only,
  // so the digits survive being off. With the cursor on the second digit, Backspace removes the
  // first and closes the gap: 1234 becomes "234 ".
  const EditCase cases[] = {
      {&ExtensionField, "1/1234", {Space, Space, F8}, F8, "1/1234", "EXT[1234]"},
      {&ExtensionField, "1/1234", {Space, F8}, F8, "0/1234", " Disable "},
      // Backspace toggles only at the first digit; further on it deletes.
      {&ExtensionField, "1/1234", {Backspace, F8}, F8, "0/1234", " Disable "},
      {&ExtensionField, "1/1234", {Right, Backspace, F8}, F8, "1/234 ", "EXT[234 ]"},
      {&ExtensionField, "0/    ", {Space, "2001", Enter}, Enter, "1/2001", "EXT[2001]"},
      {&ExtensionField, "0/2001", {Backspace, Tab}, Tab, "1/2001", "EXT[2001]"},
      // Left ends only at the first digit, Right only past the digits.
      {&ExtensionField, "1/1234", {"5", Left, Left}, Left, "1/5234", "EXT[5234]"},
      {&ExtensionField, "1/1234", {Right, Right, Right, Right, Right}, Right, "1/1234", "EXT[1234]"},
      {&PageField, "1/1234", {"99", Down}, Down, "1/9934", "EXT[9934]"},
      {&JackField, "1/07", {"12", F8}, F8, "1/12", "Jack[12]"},
      {&JackField, "1/07", {Space, Space, "3", PgUp}, PgUp, "1/37", "Jack[37]"},
      {&JackField, "0/07", {Right}, Right, "0/07", "Disable "},
  };
  // Six characters and the NUL; the shorter Jack slots leave the rest as zeros.
  RunCases(cases, 7);
}

// --- time fields ------------------------------------------------------------

TEST_F(CompoundEditorTest, TimeFieldsMoveBetweenTheirParts) {
  // The slot is switch, hours:minutes and AM/PM, where 0 is AM. In the case that types "1" and
  // Backspace, 08 first becomes 18, then the 1 is deleted and the 8 moves up, giving "8 ". The
  // hours-only slot leaves out the minutes: "1/09/0".
  const EditCase cases[] = {
      // Hours, Enter to the minutes, Enter to AM/PM, Enter out.
      {&TimeField, "1/08:30/1", {Enter, "45", F8}, F8, "1/08:45/1"},
      {&TimeField, "1/08:30/1", {Enter, Enter, Space, F8}, F8, "1/08:30/0"},
      {&TimeField, "1/08:30/1", {Enter, Enter, Enter}, Enter, "1/08:30/1"},
      {&TimeField, "1/08:30/1", {Left}, Left, "1/08:30/1"},
      {&TimeField, "1/08:30/1", {Enter, Left, "11", F8}, F8, "1/11:30/1"},
      {&TimeField, "1/08:30/1", {Enter, Enter, Left, "00", F8}, F8, "1/08:00/1"},
      {&TimeField, "1/08:30/0", {"12", Right, "05", Right, Space, Right}, Right, "1/12:05/1"},
      // Space (or Backspace at the first digit) in the digits switches it off,
      // and on again at the hours.
      {&TimeField, "1/08:30/1", {Space, F8}, F8, "0/08:30/1"},
      {&TimeField, "1/08:30/1", {Backspace, F8}, F8, "0/08:30/1"},
      {&TimeField, "1/08:30/1", {Enter, Space, Space, "06", F8}, F8, "1/06:30/1"},
      {&TimeField, "1/08:30/1", {"1", Backspace, F8}, F8, "1/8 :30/1"},
      {&TimeField, "0/08:30/1", {Space, "10", F8}, F8, "1/10:30/1"},
      {&TimeField, "0/08:30/1", {Enter}, Enter, "0/08:30/1"},
      {&TimeField, "0/08:30/1", {Left}, Left, "0/08:30/1"},
      // Anything but 0 shows as PM and swaps to AM.
      {&TimeField, "1/08:30/x", {Enter, Enter, Space, Tab}, Tab, "1/08:30/0"},
      // Hours only: hours, then AM/PM.
      {&HourField, "1/09/0", {Enter, Space, Enter}, Enter, "1/09/1"},
      {&HourField, "1/09/0", {Enter, Left, "10", F8}, F8, "1/10/0"},
      {&HourField, "1/09/0", {Right, Right, Right, Right}, Right, "1/09/0"},
      {&HourField, "1/09/0", {Space, Space, Space, F8}, F8, "0/09/0"},
  };
  // Nine characters of "1/08:30/1" and the NUL.
  RunCases(cases, 10);
}

TEST_F(CompoundEditorTest, ATimeSwitchedOffThroughTheEditorIsKeptByParseTime) {
  for (int hoursOnly : {0, 1}) {
    SCOPED_TRACE(hoursOnly);
    const FieldDescriptor& f = hoursOnly ? HourField : TimeField;
    const uint16_t pm830 = 0xC830;
    Outcome off = Edit(f, TimeText(pm830, hoursOnly), {Space, F8}, 10);
    EXPECT_EQ(off.slot[0], '0');
    EXPECT_EQ(At(Column, Row, 7), "Disable");
    uint16_t word = ParseTimeText(off.slot, pm830, hoursOnly);
    // Switching off clears the top bit and nothing else: 0xC830 becomes 0x4830.
    EXPECT_EQ(word, pm830 & 0x7FFF);

    Outcome on = Edit(f, TimeText(word, hoursOnly), {Space, F8}, 10);
    // Back on, the whole word returns. With hours only the slot carries no minutes, so this also
    // needs ParseTime to keep the bits that the text does not hold.
    EXPECT_EQ(ParseTimeText(on.slot, word, hoursOnly), pm830);
  }
}

// --- what every compound editor shares ---------------------------------------

TEST_F(CompoundEditorTest, FieldsShowTheirPartsPromptAndHighlight) {
  struct Case {
    const FieldDescriptor* field;
    std::string start;
    std::initializer_list<velx::testing::Keys> keys;
    const char* text;
    const char* reverse;
    const char* prompt;
    int cursorColumn;  // from the field's column, when the cursor shows
  };
  // Digits being typed bring the numeric prompt and a visible cursor; a choice made with Space
  // brings the select prompt and no cursor.
  const char* numeric = NumericPrompt;
  const char* select = SelectPrompt;
  // reverse has one character for each cell. While digits are typed only their label is marked, as
  // in RRR over EXT; a choice is marked itself, such as the two cells of AM or PM, or the whole
  // field when it is off.
  const Case cases[] = {
      {&ExtensionField, "1/1234", {}, "EXT[1234]", "RRR......", numeric, 4},
      {&ExtensionField, "0/1234", {}, " Disable ", "RRRRRRRRR", select, -1},
      {&JackField, "1/07", {}, "Jack[07]", "RRRR....", numeric, 5},
      {&TimeField, "1/08:30/1", {}, " 08:30 PM", ".........", numeric, 1},
      {&TimeField, "1/08:30/1", {Enter}, " 08:30 PM", ".........", numeric, 4},
      {&TimeField, "1/08:30/0", {Enter, Enter}, " 08:30 AM", ".......RR", select, -1},
      {&TimeField, "0/08:30/1", {}, "Disable  ", "RRRRRRRRR", select, -1},
      {&HourField, "1/09/0", {Enter}, "[09]:00 AM", "........RR", select, -1},
      {&CoKeyField, KeySlot("00/3/05"), {}, "S-CO[05]:TONE[3]  ", "RRRR..............", numeric, 5},
      {&CoKeyField, KeySlot("00/3/05"), {Enter}, "S-CO[05]:TONE[3]  ", ".........RRRR.....", numeric, 14},
      {&CoKeyField, KeySlot("07/2/4"), {Enter}, "G-CO[4] :TONE[2]  ", ".........RRRR.....", numeric, 14},
      {&DssKeyField, KeySlot("01/ /2001"), {}, "DSS     :EXT[2001]", ".........RRR......", numeric, 13},
      {&PfKeyField, KeySlot("02/ /123"), {}, "[123             ]", "..................", numeric, 1},
      {&PfKeyField, KeySlot("09/ /"), {}, "CONF              ", "RRRRRRRRRRRRRRRRRR", select, -1},
      {&DssKeyField, KeySlot("03/ /"), {Space}, "FWD/DND           ", "RRRRRRRRRRRRRRRRRR", select, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.field->type) << " " << c.start);
    Look look = LookAt(*c.field, c.start, c.keys);
    EXPECT_EQ(look.text, c.text);
    EXPECT_EQ(look.reverse, c.reverse);
    EXPECT_EQ(look.prompt, c.prompt);
    EXPECT_EQ(look.cursorVisible, c.cursorColumn >= 0);
    if (c.cursorColumn >= 0) {
      // The offset counts from the field's first cell: 4 for EXT[ puts the cursor at column 24, on
      // the first digit.
      EXPECT_EQ(look.cursorColumn, Column + c.cursorColumn);
    }
    // Leaving takes the highlight and the prompt away.
    for (int i = 0; i < c.field->choiceWidth - 1; ++i) EXPECT_EQ(Attr(Column + i, Row), AttrNormal);
    EXPECT_EQ(console.Row(24), std::string(80, ' '));
  }
}

TEST_F(CompoundEditorTest, ExitKeysPassOutAndOtherKeysAreIgnored) {
  struct Start {
    const FieldDescriptor* field;
    std::string slot;
    // True where the slot starts on digits; it decides whether the beeps are compared below.
    bool typing;  // the editor starts in InputLine, which beeps at keys it cannot type
  };
  const Start starts[] = {
      {&ExtensionField, "1/1234", true},
      {&ExtensionField, "0/1234", false},
      {&PageField, "1/1234", true},
      {&JackField, "0/07", false},
      {&JackField, "1/07", true},
      {&TimeField, "1/08:30/1", true},
      {&TimeField, "0/08:30/1", false},
      {&HourField, "1/09/1", true},
      {&CoKeyField, KeySlot("00/3/05"), true},
      {&CoKeyField, KeySlot("04/ /"), false},
      {&PfKeyField, KeySlot("02/ /12"), true},
  };
  // Enter, Left and Right are not here because they end a field only from certain positions, which
  // the tables above cover.
  const KeyCode exits[] = {F1, F2, F3, F5, F6, F7, F8, ShiftTab, Tab, Up, PgUp, Down, PgDn};
  for (const Start& s : starts) {
    SCOPED_TRACE(::testing::Message() << int(s.field->type) << " " << s.slot);
    for (KeyCode k : exits) {
      ChangedFlag = 0;
      Outcome o = Edit(*s.field, s.slot, {k});
      EXPECT_EQ(o.key, k) << std::hex << k;
      EXPECT_EQ(o.slot, s.slot);
      // Passing through with an exit key must not mark the data as changed.
      EXPECT_EQ(ChangedFlag, 0);
    }
    int beeps = console.Beeps();
    // The closing F8 is the key that has to come back; had one of the others ended the editor, the
    // result would differ and keys would be left over.
    Outcome ignored = Edit(*s.field, s.slot, {Esc, F9, F10, Home, End, "x", F8});
    EXPECT_EQ(ignored.key, F8);
    EXPECT_EQ(ignored.slot, s.slot);
    EXPECT_EQ(ChangedFlag, 0);
    // The count runs on from earlier edits, so it is compared with the one taken just before.
    if (!s.typing) {
      EXPECT_EQ(console.Beeps(), beeps);
    }
  }
}

TEST_F(CompoundEditorTest, AltF7EndsAllButTheExtensionOptions) {
  struct Case {
    const FieldDescriptor* field;
    std::string slot;
    std::initializer_list<velx::testing::Keys> keys;
    KeyCode result;
  };
  // Where Alt+F7 is ignored, the F8 behind it ends the editor and is the result. The hour field
  // needs Enter first, to move from its digits to AM/PM, where Alt+F7 is taken.
  const Case cases[] = {
      {&ExtensionField, "0/1234", {AltF7, F8}, F8},
      {&PageField, "0/1234", {AltF7, F8}, F8},
      {&JackField, "0/07", {AltF7}, AltF7},
      {&TimeField, "0/08:30/1", {AltF7}, AltF7},
      {&HourField, "1/09/1", {Enter, AltF7}, AltF7},
      {&CoKeyField, KeySlot("04/ /"), {AltF7}, AltF7},
      // On digits InputLine takes Alt+F7 for a key it cannot type.
      {&TimeField, "1/08:30/1", {AltF7, F8}, F8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.field->type) << " " << c.slot);
    EXPECT_EQ(Edit(*c.field, c.slot, c.keys).key, c.result);
  }
}

TEST_F(CompoundEditorTest, SlotsTooShortOrUnterminatedAreNeverOverrun) {
  // A key slot of 6 bytes holds the kind and the tone but not the CO line.
  Outcome shortKey = Edit(CoKeyField, "00/3/", {"12", Enter, "5", F8}, 6);
  // The 12 finds no place for a CO line and is lost; Enter still moves on to the tone, which takes
  // the 5.
  EXPECT_EQ(shortKey.slot, "00/5/");
  // Three characters and the NUL: the kind can step from 00 to 01, but there is no tone or
  // parameter to blank.
  EXPECT_EQ(Edit(DssKeyField, "00/", {Space, F8}, 4).slot, "01/");
  // Every byte of the slot taken by digits and no NUL: the slot ends in one.
  std::string full(7, '9');
  Outcome option = Edit(ExtensionField, full, {F8}, 7);
  // The switch 9 counts as on and is written as 1, five more characters stay, and the seventh byte
  // becomes the NUL.
  EXPECT_EQ(option.slot, "199999");
  // The ninth character is AM/PM: Space turns it from 1 to 0, and the tenth byte gives way to the
  // NUL.
  EXPECT_EQ(Edit(TimeField, std::string(10, '1'), {Enter, Enter, Space, F8}, 10).slot, "111111110");
  // A one-byte slot has room for its NUL only.
  EXPECT_EQ(Edit(JackField, "", {Space, "12", F8}, 1).slot, "");
}

TEST_F(CompoundEditorTest, TheFieldEditorHandsCompoundFieldsToTheirEditors) {
  // Copies, so that the fields can be moved apart on the screen without touching the shared
  // constants.
  FieldDescriptor fields[] = {ExtensionField, PageField, TimeField, DssKeyField};
  fields[1].column = 40;
  fields[2].row = Row + 1;
  fields[3].row = Row + 2;
  // Four slots of 22 bytes lie end to end, so field i starts at i x 22: 0, 22, 44 and 66. The
  // binding below is given the same width.
  char buffer[4 * 22] = {};
  std::strcpy(buffer, "1/1234");
  std::strcpy(buffer + 22, "1/5678");
  std::strcpy(buffer + 44, "0/08:30/1");
  std::strcpy(buffer + 66, KeySlot("01/ /2001").c_str());
  EditBufferBinding binding{22, buffer, sizeof buffer};
  // With one unit on the other page, the page option is passed over.
  SystemData.UnitConfiguration = MasterUnitOnly;
  CurrentPage = 1;
  int index = 0;
  // Space switches the extension off, and Tab skips the page option and goes to the time. Space
  // turns that on at the hours, "1" makes 08 into 18, and Enter and "45" set the minutes. Tab
  // reaches the key field, where Space steps kind 1 to 2 and clears 2001. F8 leaves from there, so
  // index is 3.
  Queue({Space, Tab, Space, "1", Enter, "45", Tab, Space, F8});
  EXPECT_EQ(FieldEditor(fields, binding, 1, 4, index), F8);
  EXPECT_EQ(index, 3);
  EXPECT_STREQ(buffer, "0/1234");
  // Had the page option not been passed over, the second Space would have switched it off here.
  EXPECT_STREQ(buffer + 22, "1/5678");
  EXPECT_STREQ(buffer + 44, "1/18:45/1");
  EXPECT_EQ(std::string(buffer + 66), KeySlot("02/ /"));
}

}  // namespace
}  // namespace velx::testing
