/*
 * Drives the field editing code with keys queued on a simulated console and checks the stored
 * text, the returned key, the beeps and the screen. It works outwards from the moves between
 * fields and the exit keys, through the editors of a single field, to FieldEditor, which joins
 * them over a grid, and ends with the line input and the COPY range prompt. The calls read keys
 * until one ends them, so keys are queued first, or from an idle handler where the screen must be
 * seen during the wait. Key set, unit configuration and ChangedFlag are globals that tests set
 * before a call.
 */
#include "ui/field_editor.h"

#include <cstring>
#include <vector>

#include "ui/tables/range_prompts.h"
#include "ui_fixture.h"

namespace velx::testing {
namespace {

using FieldEditorTest = UiTest;

// --- navigation -------------------------------------------------------------

std::vector<FieldDescriptor> Grid(int count) {
  // Copies of one descriptor will do, since a move depends on the index and on which fields can be
  // edited, not on screen positions.
  return std::vector<FieldDescriptor>(static_cast<size_t>(count),
                                      TextField(FieldType::PlainText, 1, 5, 2, DigitAlphabet, 0, 0));
}

TEST_F(FieldEditorTest, MovesWrapAroundTheGrid) {
  std::vector<FieldDescriptor> fields = Grid(120);
  struct Move {
    int from;
    KeyCode key;
    int to;
  };
  // The grid is 12 rows of 10. Up from 3 comes in at the bottom of the same column, 11 * 10 + 3 =
  // 113. F2 and Space are no moves and leave the index alone.
  for (Move m : {Move{3, Up, 113}, Move{113, Down, 3}, Move{119, Right, 0}, Move{0, Left, 119}, Move{0, ShiftTab, 119},
                 Move{119, Tab, 0}, Move{5, Enter, 6}, Move{14, Down, 24}, Move{24, Up, 14}, Move{7, F2, 7},
                 Move{7, Space, 7}}) {
    int i = m.from;
    EXPECT_EQ(MoveToField(fields, m.key, i, 12, 10), m.key);
    EXPECT_EQ(i, m.to) << m.from << " key " << std::hex << m.key;
  }
}

TEST_F(FieldEditorTest, MovesPassOverFieldsThatCannotBeEdited) {
  constexpr const char* Choices[] = {"A", "B"};
  std::vector<FieldDescriptor> fields = Grid(6);
  fields[1] = ReadOnlyField();
  fields[2] = ChoiceField(FieldType::MasterChoice, 1, 1, 2, Choices, 0, 0);
  fields[4] = ChoiceField(FieldType::SlaveChoice, 1, 1, 2, Choices, 0, 0);
  struct Case {
    int units;
    int from;
    KeyCode key;
    int to;
  };
  // Field 1 is read-only. Units 1 also rules out the MasterChoice at 2, so Right from 0 goes to 3;
  // units 0 rules out the SlaveChoice at 4, and units 2 allows both. Down runs on 2 rows of 3, so
  // one row below 0 is 3.
  for (Case c : {Case{2, 0, Right, 2}, Case{1, 0, Right, 3}, Case{0, 3, Right, 5}, Case{2, 3, Right, 4},
                 Case{1, 3, Left, 0}, Case{0, 5, Left, 3}, Case{1, 0, Down, 3}}) {
    SystemData.UnitConfiguration = static_cast<int16_t>(c.units);
    int i = c.from;
    MoveToField(fields, c.key, i, c.key == Down ? 2 : 1, c.key == Down ? 3 : 6);
    EXPECT_EQ(i, c.to) << "units " << c.units << " from " << c.from;
  }
  // A grid of nothing but read-only fields ends the search instead of spinning.
  std::vector<FieldDescriptor> none(4, ReadOnlyField());
  int i = 0;
  MoveToField(none, Tab, i, 1, 4);
  EXPECT_GE(i, 0);
  EXPECT_LT(i, 4);
}

TEST_F(FieldEditorTest, ExitMasksFollowTheKeySet) {
  struct Case {
    int keySet;
    KeyCode key;
    int exits;
  };
  // The same key can exit in one set and not in another: PgDn does in 2 but not in 3, F8 in 17 but
  // not in 16.
  for (Case c : {Case{2, F2, 1}, Case{2, F1, 0}, Case{2, PgUp, 1}, Case{2, PgDn, 1}, Case{2, F8, 1}, Case{3, PgDn, 0},
                 Case{9, ShiftF1 + 0x600, 1}, Case{9, AltF7, 1}, Case{9, AltF1 + 0x700, 0}, Case{13, AltF1, 1},
                 Case{13, ShiftF1 + 0x400, 1}, Case{13, AltF1 + 0x500, 0}, Case{16, F8, 0}, Case{17, F8, 1},
                 Case{17, Enter, 0}, Case{2, Maintenance, 0}, Case{2, Tab, 0}}) {
    ActiveKeySet = c.keySet;
    EXPECT_EQ(IsExitKey(c.key), c.exits) << "keyset " << c.keySet << " key " << std::hex << c.key;
  }
}

// --- the text field editor ---------------------------------------------------

struct TextCase {
  const char* name;
  const char* before;
  int width;
  std::vector<KeyCode> keys;
  const char* after;
  // Not always the key pressed: Tab comes back as Enter, and Shift+Tab at the start as Left.
  KeyCode result;
  int beeps;
  int changed;
};

KeyCode Ch(char c) { return KeyOfChar(c); }

// Results are padded with blanks to the width, and padding alone is no change, as the empty text
// shows. Ins needs a blank at the end to push into, so "12 " becomes " 12" while the full "123"
// only beeps. After one Right, Backspace removes the 1 and Del the 2. The cursor may stand just
// behind the text, so "12" in width 3 is left at the third Right.
const TextCase TextCases[] = {
    {"typing overtypes", "123", 3, {Ch('9'), Enter}, "923", Enter, 0, 1},
    {"typing past the width beeps", "", 2, {Ch('1'), Ch('2'), Ch('3'), Enter}, "12", Enter, 1, 1},
    {"a character outside the alphabet beeps", "12", 2, {Ch('a'), Esc, F9, Tab}, "12", Enter, 3, 0},
    {"backspace at the start beeps", "12", 2, {Backspace, Enter}, "12", Enter, 1, 0},
    {"backspace closes up", "123", 3, {Right, Backspace, Enter}, "23 ", Enter, 0, 1},
    {"del closes up", "123", 3, {Right, Del, Enter}, "13 ", Enter, 0, 1},
    {"ins in a full field beeps", "123", 3, {Ins, Enter}, "123", Enter, 1, 0},
    {"ins opens a blank", "12 ", 3, {Ins, Enter}, " 12", Enter, 0, 1},
    {"ins in a short text", "1", 3, {Ins, Ch('5'), Enter}, "51 ", Enter, 0, 1},
    {"ctrl+home blanks the field", "123", 3, {CtrlHome, Enter}, "   ", Enter, 0, 1},
    {"left at the start leaves with Left", "12", 2, {Left}, "12", Left, 0, 0},
    {"shift+tab at the start leaves with Left", "12", 2, {ShiftTab}, "12", Left, 0, 0},
    {"right past the text leaves with Right", "12", 3, {Right, Right, Right}, "12 ", Right, 0, 0},
    {"tab leaves with Enter", "12", 2, {Tab}, "12", Enter, 0, 0},
    {"function keys leave as they are", "12", 2, {F7}, "12", F7, 0, 0},
    {"the maintenance key leaves", "12", 2, {Maintenance}, "12", Maintenance, 0, 0},
    {"an empty text stores blanks", "", 4, {Enter}, "    ", Enter, 0, 0},
};

TEST_F(FieldEditorTest, TextFieldKeys) {
  for (const TextCase& c : TextCases) {
    SCOPED_TRACE(c.name);
    // The flag and the beep counter outlive a case, so one is cleared and the other measured as a
    // difference.
    ChangedFlag = 0;
    int beeps = console.Beeps();
    FieldDescriptor f = TextField(FieldType::BracketedText, 20, 6, c.width, DigitAlphabet, 0, 0);
    char slot[8] = {};
    std::strcpy(slot, c.before);
    for (KeyCode k : c.keys) console.QueueKey(k);
    EXPECT_EQ(EditTextField(f, slot, sizeof slot), c.result);
    EXPECT_STREQ(slot, c.after);
    EXPECT_EQ(console.Beeps() - beeps, c.beeps);
    EXPECT_EQ(ChangedFlag, c.changed);
    EXPECT_EQ(At(20, 6, c.width), c.after);
    EXPECT_EQ(Attr(20, 6), AttrNormal);
    EXPECT_FALSE(console.Screen().CursorVisible());
  }
}

TEST_F(FieldEditorTest, TextFieldShowsItsPromptAndIsReverseWhileEdited) {
  FieldDescriptor f = TextField(FieldType::BracketedText, 20, 6, 4, NameAlphabet, 0, 0);
  char slot[5] = "ab  ";
  bool seen = false;
  KeyHooks.screenPrint = nullptr;
  // Runs while the editor waits for a key, when the reverse field and the cursor can be seen. Its
  // Enter ends the edit, and seen proves that the checks inside were made.
  console.SetIdleHandler([&] {
    seen = true;
    EXPECT_EQ(At(1, 24, 23), "Enter alphanumeric code");
    EXPECT_EQ(Attr(20, 6), AttrReverse);
    EXPECT_TRUE(console.Screen().CursorVisible());
    console.QueueKey(Enter);
  });
  EXPECT_EQ(EditTextField(f, slot, sizeof slot), Enter);
  EXPECT_TRUE(seen);
  EXPECT_EQ(At(1, 24, 23), "Enter alphanumeric code");  // left standing
}

// --- the choice field editor -------------------------------------------------

constexpr const char* Modes[] = {"Off", "On", "Auto"};

TEST_F(FieldEditorTest, ChoiceFieldCycles) {
  struct Case {
    int before;
    std::vector<KeyCode> keys;
    int after;
    KeyCode result;
    int beeps;
  };
  // Space takes the next choice and Backspace the one before, both wrapping round. A value out of
  // range is brought back in: from 7, Space gives 0 and Backspace gives 2.
  for (const Case& c :
       {Case{0, {Space, Space, Tab}, 2, Tab}, Case{2, {Space, Enter}, 0, Enter}, Case{0, {Backspace, F7}, 2, F7},
        Case{7, {Space, Down}, 0, Down}, Case{7, {Backspace, Up}, 2, Up}, Case{1, {Ch('x'), Esc, PgDn}, 1, PgDn}}) {
    SCOPED_TRACE(c.before);
    int beeps = console.Beeps();
    FieldDescriptor f = ChoiceField(FieldType::Choice, 30, 8, 5, Modes, 0, 0);
    int v = c.before;
    for (KeyCode k : c.keys) console.QueueKey(k);
    EXPECT_EQ(EditChoiceField(f, v), c.result);
    EXPECT_EQ(v, c.after);
    EXPECT_EQ(At(30, 8, 4), std::string(Modes[c.after]).append(4, ' ').substr(0, 4));
    EXPECT_EQ(Attr(30, 8), AttrNormal);
    // Only the case starting at 1 presses refused keys, x and Esc; the first case has three keys
    // too but starts at 0.
    EXPECT_EQ(console.Beeps() - beeps, c.keys.size() == 3 && c.before == 1 ? 2 : 0);
    // The choice editor leaves row 24 blank, whereas the text editor leaves its prompt standing.
    EXPECT_EQ(console.Row(24), std::string(80, ' '));
  }
}

// --- the field editor over a screen's fields ---------------------------------

class GridTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    fields = {
        TextField(FieldType::PlainText, 10, 5, 3, DigitAlphabet, 0, 0),
        ChoiceField(FieldType::Choice, 20, 5, 5, Modes, 0, 0),
        ReadOnlyField(),
        TextField(FieldType::PlainText, 40, 5, 3, DigitAlphabet, 0, 0),
    };
    // Slots are 8 bytes apart, so field 3 starts at 24 and the read-only field's slot at 16 stays
    // zero. A choice is stored as a digit character: "1" selects On.
    std::memset(buffer, 0, sizeof buffer);
    std::strcpy(buffer + 0, "111");
    std::strcpy(buffer + 8, "1");
    std::strcpy(buffer + 24, "444");
  }
  KeyCode Run(int& index) { return FieldEditor(fields, {8, buffer, sizeof buffer}, 1, 4, index); }

  std::vector<FieldDescriptor> fields;
  char buffer[32];
};

TEST_F(GridTest, OnlyExitKeysEndEditing) {
  ActiveKeySet = 3;  // F2, F4, F7, F8
  int index = 0;
  // F5 is not in set 3 and does not end editing. The 9 turns 111 into 911, Tab goes on to the
  // choice, Space takes it from 1 to 2, and F2 ends there.
  Keys({F5, Ch('9'), Tab, Space, F2});
  EXPECT_EQ(Run(index), F2);
  EXPECT_EQ(index, 1);
  EXPECT_STREQ(buffer, "911");
  EXPECT_STREQ(buffer + 8, "2");
  EXPECT_EQ(ChangedFlag, 1);
}

TEST_F(GridTest, WhereEditingEnds) {
  struct Case {
    const char* name;
    int start;
    std::vector<KeyCode> keys;
    KeyCode result;
    int end;
  };
  // PgDn and PgUp are returned as themselves. Field 2 is read-only, so Tab from 1 ends on 3, Left
  // from 3 on 1, and a start on 2 moves forward to 3.
  for (const Case& c : {Case{"PgDn ends like F6", 3, {PgDn}, PgDn, 3}, Case{"F6", 3, {F6}, F6, 3},
                        Case{"PgUp ends like F5", 3, {PgUp}, PgUp, 3}, Case{"F5", 3, {F5}, F5, 3},
                        Case{"read-only passed forwards", 1, {Tab, F8}, F8, 3},
                        Case{"read-only passed backwards", 3, {Left, F8}, F8, 1},
                        Case{"a start that cannot be edited goes forward", 2, {F7}, F7, 3}}) {
    SCOPED_TRACE(c.name);
    ActiveKeySet = 2;
    int index = c.start;
    for (KeyCode k : c.keys) console.QueueKey(k);
    EXPECT_EQ(Run(index), c.result);
    EXPECT_EQ(index, c.end);
  }
}

TEST_F(GridTest, UnitRestrictedFieldsAreSkippedAndCompoundTypesWithoutEditor) {
  constexpr const char* Options[] = {" Disable ", "EXT[    ]"};
  fields[1] = ChoiceField(FieldType::SlaveChoice, 20, 5, 5, Modes, 0, 0);
  fields[2] = ChoiceField(FieldType::PageOptionExtension, 30, 5, 10, Options, 0, 0);
  // This rules out the SlaveChoice at 1, and the compound field at 2 is passed over as well, so
  // one Enter leads from 0 to 3.
  SystemData.UnitConfiguration = MasterUnitOnly;
  CurrentPage = 1;
  ActiveKeySet = 2;
  int index = 0;
  Keys({Enter, F8});
  EXPECT_EQ(Run(index), F8);
  EXPECT_EQ(index, 3);
}

TEST_F(GridTest, AGridWithNothingToEditWaitsForAnExitKey) {
  fields.assign(4, ReadOnlyField());
  ActiveKeySet = 2;
  int index = 0;
  // Without a field to edit, keys must still be read: the 1 is refused with a beep and F8 is
  // returned.
  Keys({Ch('1'), F8});
  EXPECT_EQ(Run(index), F8);
  EXPECT_EQ(console.Beeps(), 1);
}

// --- InputLine ---------------------------------------------------------------

struct LineCase {
  const char* name;
  int mode;
  const char* alphabet;
  const char* before;
  std::vector<KeyCode> keys;
  const char* after;
  KeyCode result;
  int changed;
};

// Normal exits pad the text to width 4. In mode 2, Space returns at once and leaves the caller's
// text as it was: after a typed 9 it is still "12", although ChangedFlag is set. Backspace at the
// start returns in mode 2, but in mode 0 input goes on until Esc. Space in mode 0 stores nothing
// yet sets the flag, while in mode 1 it overtypes, so "ab" becomes " b  ".
const LineCase LineCases[] = {
    {"mode 0 ignores space but marks a change", 0, DigitBlankAlphabet, "12", {Space, Enter}, "12  ", Enter, 1},
    {"mode 1 types space", 1, NameAlphabet, "ab", {Space, Enter}, " b  ", Enter, 1},
    {"mode 2 returns space unstored", 2, DigitAlphabet, "12", {Ch('9'), Space}, "12", Space, 1},
    {"mode 2 backspace at the start returns", 2, DigitAlphabet, "12", {Backspace}, "12", Backspace, 0},
    {"mode 0 backspace at the start beeps", 0, DigitAlphabet, "12", {Backspace, Esc}, "12  ", Esc, 0},
    {"left at the start stores and returns", 0, DigitAlphabet, "1", {Ch('7'), Left, Left}, "7   ", Left, 1},
    {"right past the text returns", 0, DigitAlphabet, "1", {Right, Right}, "1   ", Right, 0},
    {"function keys return, F4 too", 0, DigitAlphabet, "12", {F4}, "12  ", F4, 0},
    {"typing past the width beeps",
     0,
     DigitAlphabet,
     "",
     {Ch('1'), Ch('2'), Ch('3'), Ch('4'), Ch('5'), Tab},
     "1234",
     Tab,
     1},
};

TEST_F(FieldEditorTest, InputLineModes) {
  for (const LineCase& c : LineCases) {
    SCOPED_TRACE(c.name);
    ChangedFlag = 0;
    char text[5] = {};
    std::strcpy(text, c.before);
    for (KeyCode k : c.keys) console.QueueKey(k);
    EXPECT_EQ(InputLine(text, 4, c.alphabet, 10, 24, c.mode), c.result);
    EXPECT_STREQ(text, c.after);
    EXPECT_EQ(ChangedFlag, c.changed);
  }
}

// --- COPY range ----------------------------------------------------------------

class CopyRangeTest : public UiTest {
 protected:
  // half selects the numbers accepted: 0 for 1 to 12, 1 for 13 to 24, 2 for 1 to 24. The cursor is
  // set before each call because the prompt highlights the row it stands on.
  int Ask(int half, int highlight = 1) {
    SetCursor(30, 12);  // the field under the cursor is on row 12
    return PromptCopyRange(first, last, highlight, RangeStartCo, RangeEndCo, half);
  }
  void Number(const char* digits) {
    Typed(digits);
    Keys({Enter});
  }
  int first = 0, last = 0;
};

TEST_F(CopyRangeTest, HalvesAndOrder) {
  struct Case {
    const char* name;
    int half;
    std::vector<const char*> typed;  // each followed by Enter
    int first, last;
  };
  // Each case has one refused entry, hence one beep. In the last, 9 is taken as the start and 3 is
  // too low for the end, so the start is asked again and 1 and 3 are accepted.
  for (const Case& c : {Case{"lower half refuses 13", 0, {"13", "2", "12"}, 2, 12},
                        Case{"upper half refuses 12", 1, {"12", "13", "24"}, 13, 24},
                        Case{"whole range refuses 25", 2, {"25", "1", "24"}, 1, 24},
                        Case{"an end below the start asks the start again", 2, {"9", "3", "1", "3"}, 1, 3}}) {
    SCOPED_TRACE(c.name);
    int beeps = console.Beeps();
    for (const char* n : c.typed) Number(n);
    EXPECT_EQ(Ask(c.half), 12);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
    EXPECT_EQ(console.Beeps() - beeps, 1);
    EXPECT_EQ(Attr(1, 12), AttrNormal);
  }
}

TEST_F(CopyRangeTest, CancelRemovesTheHighlight) {
  bool seen = false;
  // Highlight 2 covers rows 11 and 12, and cancelling must restore both. Esc is queued from here
  // so that the prompt is still up during the checks.
  console.SetIdleHandler([&] {
    seen = true;
    EXPECT_EQ(At(1, 24, 31), "Enter start range CO no. = [  ]");
    EXPECT_EQ(Attr(1, 12), AttrReverse);
    EXPECT_EQ(Attr(80, 11), AttrReverse);  // an even row's partner is the one above
    EXPECT_EQ(Attr(80, 13), AttrNormal);
    console.QueueKey(Esc);
  });
  EXPECT_EQ(Ask(2, 2), -1);
  EXPECT_TRUE(seen);
  EXPECT_EQ(Attr(1, 12), AttrNormal);
  EXPECT_EQ(Attr(80, 11), AttrNormal);
}

TEST_F(CopyRangeTest, F2OnTheEndCancels) {
  // The 4 is accepted as the start, so F2 reaches the question for the end and must cancel there
  // too.
  Number("4");
  Keys({F2});
  EXPECT_EQ(Ask(2, 0), -1);
  EXPECT_EQ(Attr(1, 3), AttrNormal);
}

}  // namespace
}  // namespace velx::testing
