// Miscellaneous: a form over eight blocks, its checks in their order, the
// close-up of the local access priorities and the fields of absent units.
#include <vector>

#include "screens/screen_fixture.h"

namespace velx::testing {
namespace {

// Item 0 holds three port codes: word 0 for Operator-1, word 1 for Operator-2 and word 2 for the
// Manager. NoPortCode in an operator's word shows as Disable.
constexpr unsigned Jacks = 0x06;
// The hour is in the high byte and the minutes in the low byte, both as decimal digits, and bit 14
// means PM: 0xC885 without bits 15 and 7 is 0x4805, shown as 08:05 PM.
constexpr unsigned TimeWords = 0x09;
// Eight priorities, four to a word from the highest digit down, each stored as its number less
// one, with F for none: 0x207F is 3, 1, 8, none.
constexpr unsigned LocalAccess = 0x0A;
// The top digit of word 0 counts the password's digits, which follow it into word 1, padded with
// F: "1234" is 0x4123, 0x4FFF.
constexpr unsigned Password = 0x14;
constexpr unsigned Flags = 0x15;
constexpr unsigned Hunting = 0x1D;
// Item 0 is the master's card word, item 1 the slave's. EXP1 is the lowest digit, and 1 is COT1, 2
// EXT1, 3 EXT2: 0x231 reads COT1, EXT2, EXT1.
constexpr unsigned Cards = 0x40;
constexpr unsigned Consoles = 0x49;

// What every test starts from: password 1234, adjust time 12:00 AM, no DSS consoles.
void SavableMisc(SystemDataImage& image) {
  ImageWord(image, Password, 0, 0) = 0x4123;
  ImageWord(image, Password, 0, 1) = 0x4FFF;
  ImageWord(image, TimeWords, 0, 0) = 0x1200;
  // Left at the base image's 0, the consoles would hold the same word as the Manager's jack, and a
  // Manager on a console's jack is refused.
  for (int console = 0; console < 8; ++console) ImageWord(image, Consoles, console, 0) = NoPortCode;
}

// prepare runs after SavableMisc, so a test can override any of its values. The lambda keeps its
// own copy because the setup runs it after this function has returned.
Tool::Setup OnMisc(std::function<void(SystemDataImage&)> prepare = {}) {
  return OnImage([prepare](SystemDataImage& image) {
    SavableMisc(image);
    if (prepare) prepare(image);
  });
}

void OpenMiscellaneous(Tool& t) { OpenBatch(t, {"3", "9"}); }

// Moves by rows from where the editor stands. The function takes the plain name Down, so the key
// has to be written Key::Down in these tests.
void Down(Tool& t, int times) {
  for (int i = 0; i < times; ++i) t.Press(Key::Down);
}

void FullMisc(SystemDataImage& image) {
  ImageWord(image, Cards, 0, 0) = 0xA231;
  ImageWord(image, Cards, 1, 0) = 0x0213;
  ImageWord(image, Jacks, 0, 0) = NoPortCode;
  ImageWord(image, Jacks, 0, 1) = 0x0908;  // jack 34
  ImageWord(image, Jacks, 0, 2) = JackPortCode(5);
  ImageWord(image, LocalAccess, 0, 0) = 0x20F7;  // 3, 1, blank, 8
  ImageWord(image, LocalAccess, 0, 1) = 0xFFFF;
  ImageWord(image, Hunting, 0, 0) = 0x0003;  // group 1: V
  ImageWord(image, Hunting, 0, 1) = 0x0040;  // group 6: A
  ImageWord(image, Flags, 0, 0) = 1 << 1;
  ImageWord(image, TimeWords, 0, 0) = 0xC885;  // 08:05 PM, and bits 15 and 7
}

TEST(Miscellaneous, ShowsEveryFieldAndStoresItBackUnchanged) {
  Tool t(OnMisc(FullMisc));
  MessageLog log(t);
  OpenMiscellaneous(t);
  EXPECT_EQ(t.Text(1, 3, 61), "Expansion Card Type (Master) => EXP1-COT1 EXP2-EXT2 EXP3-EXT1");
  EXPECT_EQ(t.Text(21, 4, 41), "(Slave ) => EXP1-EXT2 EXP2-COT1 EXP3-EXT1");
  EXPECT_EQ(t.Text(1, 5, 21), "Password => [****   ]");
  EXPECT_EQ(t.Text(1, 7, 22), "Operator-1 => Disable ");
  EXPECT_EQ(t.Text(1, 8, 22), "Operator-2 => Jack[34]");
  EXPECT_EQ(t.Text(1, 9, 22), "Manager    => Jack[05]");
  EXPECT_EQ(t.Text(17, 12, 32), "TRG No.  = [3]   [1]   [ ]   [8]");
  EXPECT_EQ(t.Text(29, 15, 31), "V     D     D     D     D     A");
  EXPECT_EQ(t.Text(1, 17, 38), "SPD TRS Override             => Enable");
  EXPECT_EQ(t.Text(1, 19, 42), "Adjust Time                  => [08:05] PM");
  EXPECT_TRUE(Editing(t, 33, 3));

  // A full copy taken before the save, since F7 stores into SystemData itself.
  SystemDataImage before = SystemData;
  t.Press(F7);
  EXPECT_TRUE(log.Saw("Save completed"));
  // Compares only the first word of each block; the other words in use are checked one by one
  // below. LocalAccess is left out because saving rewrites it.
  for (unsigned block : {Jacks, TimeWords, Password, Flags, Hunting, Cards})
    EXPECT_EQ(ItemWords(SystemData, block, 0)[0], ItemWords(before, block, 0)[0]) << block;
  EXPECT_EQ(Word(Cards, 1), 0x0213);
  EXPECT_EQ(Word(Jacks, 0, 1), 0x0908);
  EXPECT_EQ(Word(Jacks, 0, 2), JackPortCode(5));
  // The priorities are closed up on SAVE: 3, 1, 8, then none.
  EXPECT_EQ(Word(LocalAccess, 0, 0), 0x207F);
  EXPECT_EQ(Word(LocalAccess, 0, 1), 0xFFFF);
  EXPECT_EQ(Word(Hunting, 0, 1), 0x0040);
}

TEST(Miscellaneous, LocalAccessPrioritiesCloseUp) {
  Tool t(OnMisc());
  OpenMiscellaneous(t);
  Down(t, 6);
  // The zero words of the image read as priority 1 in all eight fields, so each field that should
  // be blank has to be cleared with CtrlHome. 1, blank, 3, blank, 5 then closes up to 0, 2, 4, F:
  // 0x024F.
  t.Type("1", Tab, CtrlHome, Tab, "3", Tab, CtrlHome, Tab, "5", Tab, CtrlHome, Tab, CtrlHome, Tab, CtrlHome, F7);
  EXPECT_EQ(Word(LocalAccess, 0, 0), 0x024F);
  EXPECT_EQ(Word(LocalAccess, 0, 1), 0xFFFF);
  EXPECT_EQ(t.Text(28, 12, 45), "[1]   [3]   [5]   [ ]   [ ]   [ ]   [ ]   [ ]");
}

// The checks in their order: the password, the three jacks, the adjust time.
TEST(Miscellaneous, EachFaultStopsTheSaveOnItsField) {
  struct Case {
    const char* name;
    int downs;  // from the first field
    std::vector<Keys> keys;
    int column, row;  // the faulty field; 0: accepted
  };
  // With both units present, 2 downs reach the password, 3 and 4 the operators, 5 the Manager and
  // 10 the adjust time. A fault in the minutes puts the editor on the hour, column 34, not on the
  // minutes.
  const std::vector<Case> cases = {
      {"three digits", 2, {CtrlHome, "123"}, 14, 5},
      {"blank password", 2, {CtrlHome}, 14, 5},
      {"operator without a jack number", 3, {CtrlHome}, 15, 7},
      {"operator on jack 65", 4, {"65"}, 15, 8},
      {"operator switched off", 3, {Space}, 0, 0},
      {"manager on jack 00", 5, {"00"}, 15, 9},
      {"hour 13", 10, {"13"}, 34, 19},
      {"blank hour", 10, {CtrlHome}, 34, 19},
      {"minutes 60", 10, {Tab, "60"}, 34, 19},
      {"11:59", 10, {"11", Tab, "59"}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tool t(OnMisc());
    MessageLog log(t);
    OpenMiscellaneous(t);
    Down(t, c.downs);
    for (const Keys& k : c.keys) t.Type({k});
    t.Press(F7);
    EXPECT_EQ(log.Saw("Input error"), c.column != 0);
    if (c.column)
      EXPECT_TRUE(Editing(t, c.column, c.row));
    else
      EXPECT_TRUE(log.Saw("Save completed"));
  }
}

TEST(Miscellaneous, ThePasswordIsStoredWithoutItsBlanks) {
  Tool t(OnMisc());
  OpenMiscellaneous(t);
  Down(t, 2);
  // Right steps over the third place and leaves a blank there. The confirmation typed without it
  // still matches, and the count stored is 5, not 6.
  t.Type(CtrlHome, "12", Ins, Right, "345", F7);  // "12 345"
  t.Type("12345", Enter);                         // once more
  EXPECT_EQ(Word(Password, 0, 0), 0x5123);
  EXPECT_EQ(Word(Password, 0, 1), 0x45FF);
}

// A new password is asked for once more on row 24, masked; a mismatch stores
// nothing. The fixture's password is 1234.
TEST(Miscellaneous, ANewPasswordIsConfirmedBeforeItIsStored) {
  struct Case {
    const char* name;
    const char* again;  // typed at the confirmation
    KeyCode end;
    bool stored;
  };
  const Case cases[] = {
      {"the same", "5678", Enter, true},
      {"a slip", "5679", Enter, false},
      {"one digit short", "567", Enter, false},
      {"left with F8", "5678", F8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tool t(OnMisc());
    MessageLog log(t);
    OpenMiscellaneous(t);
    Down(t, 2);
    // F7 only opens the confirmation here; nothing is stored until the second entry ends with
    // Enter and matches.
    t.Type(CtrlHome, "5678", F7);
    EXPECT_EQ(t.Text(1, 24, 31), "Enter  Password again [       ]");
    t.Type(c.again);
    // The field is seven places wide, so no case may type more than seven characters: 7 - strlen
    // is unsigned and would wrap round.
    EXPECT_EQ(t.Text(24, 24, 7), std::string(std::strlen(c.again), '*') + std::string(7 - std::strlen(c.again), ' '));
    t.Press(c.end);
    EXPECT_EQ(log.Saw("Save completed"), c.stored);
    EXPECT_EQ(log.Saw("Input error"), !c.stored);
    EXPECT_EQ(Word(Password, 0, 0), c.stored ? 0x4567 : 0x4123);
    EXPECT_EQ(Word(Password, 0, 1), c.stored ? 0x8FFF : 0x4FFF);
    if (!c.stored) {
      EXPECT_TRUE(Editing(t, 14, 5));
    }
  }
  // The password left as it was is not asked for.
  Tool t(OnMisc());
  MessageLog log(t);
  OpenMiscellaneous(t);
  t.Press(F7);
  EXPECT_TRUE(log.Saw("Save completed"));
}

TEST(Miscellaneous, TheManagerStaysOffTheDssConsolesOfPresentUnits) {
  struct Case {
    int16_t units;
    const char* jack;
    bool accepted;
  };
  // Console 1 is on jack 3, console 5 on jack 40.
  const Case cases[] = {{MasterUnitOnly, "40", true},
                        {MasterUnitOnly, "03", false},
                        {BothUnits, "40", false},
                        {SlaveUnitOnly, "03", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.units) + " " + c.jack);
    // Both consoles are set in every case; only the units differ. With the master alone, console 5
    // does not count and the Manager may take jack 40; with both units the same jack is refused.
    Tool t(OnMisc([&](SystemDataImage& image) {
      image.UnitConfiguration = c.units;
      ImageWord(image, Consoles, 0, 0) = JackPortCode(3);
      ImageWord(image, Consoles, 4, 0) = JackPortCode(40);
    }));
    MessageLog log(t);
    OpenMiscellaneous(t);
    // Both units: 5 rows down to the Manager; one unit: 4, past the other unit's card.
    Down(t, c.units == BothUnits ? 5 : 4);
    t.Type(c.jack, F7);
    EXPECT_EQ(log.Saw("Input error"), !c.accepted);
    // A refused save leaves the Manager's word at the 0 of the base image.
    EXPECT_EQ(Word(Jacks, 0, 2), c.accepted ? JackPortCode(std::atoi(c.jack)) : 0);
  }
}

TEST(Miscellaneous, TheCardOfAnAbsentUnitIsNotEdited) {
  {
    Tool t(OnMisc([](SystemDataImage& image) { image.UnitConfiguration = SlaveUnitOnly; }));
    OpenMiscellaneous(t);
    EXPECT_EQ(t.Text(33, 3, 29), std::string(29, '-'));
    EXPECT_TRUE(Editing(t, 33, 4));
    t.Press(Up);  // passes over the master's card to the last row
    EXPECT_TRUE(Editing(t, 34, 19));
  }
  {
    Tool t(OnMisc([](SystemDataImage& image) { image.UnitConfiguration = MasterUnitOnly; }));
    OpenMiscellaneous(t);
    EXPECT_EQ(t.Text(33, 4, 29), std::string(29, '-'));
    t.Press(Key::Down);
    // cursorRow counts from 0, so 4 is screen row 5; the slave's card on row 4 was passed over.
    EXPECT_TRUE(t.Screen().cursorRow == 4);  // on the password
  }
}

// A code that names none of the six arrangements is kept until one is chosen.
TEST(Miscellaneous, CardCodesKeepTheBitsAboveThem) {
  Tool t(OnMisc([](SystemDataImage& image) {
    ImageWord(image, Cards, 0, 0) = 0xA231;
    ImageWord(image, Cards, 1, 0) = 0x0777;
  }));
  OpenMiscellaneous(t);
  EXPECT_EQ(t.Text(33, 4, 29), std::string(29, ' '));
  // Space moves the master from 0x231 to the next arrangement, 0x132, and the A above it stays.
  // The slave's unknown code goes through the same save untouched.
  t.Type(Space, F7);
  EXPECT_EQ(Word(Cards, 0), 0xA132);
  EXPECT_EQ(Word(Cards, 1), 0x0777);
  // From a code outside the six, Space goes to arrangement 0x321.
  t.Type(Key::Down, Space, F7);
  EXPECT_EQ(Word(Cards, 1), 0x0321);
}

TEST(Miscellaneous, InteractiveSendsAllButTheConsoles) {
  // The exchange needs the savable values too, or F7 would stop at a check before anything is
  // sent.
  Tool t(OnExchange(SavableMisc));
  OpenInteractive(t, {"3", "9"});
  EXPECT_EQ(BlocksSent(BlockRead), std::vector<int>({0x06, 0x09, 0x0A, 0x14, 0x15, 0x1D, 0x40, 0x49}));
  t.Press(F7);
  // Block 0x49 is fetched because the Manager's jack is checked against the consoles, but this
  // screen does not send it back.
  EXPECT_EQ(BlocksSent(BlockWrite), std::vector<int>({0x06, 0x09, 0x0A, 0x14, 0x15, 0x1D, 0x40}));
}

}  // namespace
}  // namespace velx::testing
