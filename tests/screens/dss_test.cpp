// DSS in BATCH mode: the console prompt, the console's jack and pair jack and
// their rules, the DSS and programmable keys, and the copy of the keys.
#include <vector>

#include "screens/station_fixture.h"
#include "screens/station_screens.h"
#include "screens/registry.h"

namespace velx::testing {
namespace {

// All three blocks have one item per console. In Consoles, word 0 is the DSS jack and word 1 the
// pair jack; DssKeys has a word for each of the 32 DSS keys and PfKeys one for each PF key.
constexpr unsigned Consoles = 0x49;
constexpr unsigned DssKeys = 0x4E;
constexpr unsigned PfKeys = 0x4F;

void OpenConsole(Tool& t, const char* console) {
  OpenBatch(t, {"2", "6"});
  t.Type(console, Enter);
}

// Console and jacks are numbers as on the screen, starting at 1. A jack of 0 means off and is
// stored as NoPortCode.
void SetConsole(SystemDataImage& image, int console, int jack, int pair) {
  ImageWord(image, Consoles, console - 1, 0) = jack ? JackPortCode(jack) : NoPortCode;
  ImageWord(image, Consoles, console - 1, 1) = pair ? JackPortCode(pair) : NoPortCode;
}

TEST(Dss, ShowsTheConsolesJacksAndKeys) {
  Tool t(OnImage([](SystemDataImage& image) {
    StationImage(image);
    SetConsole(image, 6, 40, 41);
    // Item 5 is console 6 and word 20 is DSS21, shown with the extension number 170 of port 70.
    ImageWord(image, DssKeys, 5, 20) = DssKey(70);
    ImageWord(image, PfKeys, 5, 15) = 0x6000;
  }));
  OpenConsole(t, "6");
  EXPECT_EQ(t.Text(1, 3, 9), "DSS No. 6");
  EXPECT_EQ(t.Text(3, 5, 25), "DSS  Jack No.=>  Jack[40]");
  EXPECT_EQ(t.Text(3, 6, 25), "Pair Jack No.=>  Jack[41]");
  EXPECT_EQ(t.Text(30, 12, 24), "DSS21 DSS     :EXT[170 ]");
  EXPECT_EQ(t.Text(56, 23, 12), "PF16 ACCOUNT");
  EXPECT_EQ(t.Text(1, 25, 5), "1 DSS");
}

TEST(Dss, TheConsoleRangeFollowsTheUnits) {
  Tool t(OnImage([](SystemDataImage& image) {
    StationImage(image);
    // With the slave unit alone the consoles run from 5 to 8. The prompt beeps at 4 and stays
    // open, so Backspace has to remove the digit before 8 is typed, and F6 wraps from 8 to 5.
    image.UnitConfiguration = SlaveUnitOnly;
  }));
  OpenBatch(t, {"2", "6"});
  int beeps = t.Beeps();
  t.Type("4", Enter);
  EXPECT_EQ(t.Beeps(), beeps + 1);
  t.Type(Backspace, "8", Enter);
  EXPECT_EQ(t.Text(1, 3, 9), "DSS No. 8");
  t.Press(F6);
  EXPECT_EQ(t.Text(1, 3, 9), "DSS No. 5");
}

TEST(Dss, TheJackRules) {
  struct Case {
    const char* name;
    int console, jack, pair;
    bool valid;
  };
  // Both jacks are off or both are set. Set jacks must differ, lie in the console's own unit (1 to
  // 32 for console 2, 33 to 64 for console 5) and be free of other uses, and jack 1 is refused as
  // the DSS jack. Each refused case breaks one of these rules.
  const Case cases[] = {
      {"both off", 1, 0, 0, true},
      {"jacks 2 and 3", 1, 2, 3, true},
      {"slave jacks on console 5", 5, 64, 33, true},
      {"only the DSS jack", 1, 2, 0, false},
      {"only the pair jack", 1, 0, 3, false},
      {"DSS jack 1", 1, 1, 3, false},
      {"the same jack twice", 1, 4, 4, false},
      {"console 2 on jack 40", 2, 40, 3, false},
      {"a slave pair jack on console 2", 2, 4, 33, false},
      {"a master jack on console 5", 5, 32, 33, false},
      {"the Manager's jack", 1, 9, 3, false},
      {"console 7's jack", 1, 12, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tool t(OnImage([&](SystemDataImage& image) {
      StationImage(image);
      // Jack 9 becomes the Manager's and jacks 12 and 13 go to console 7 in every case, so the
      // last two cases fail for that reason alone. The other cases stay clear of these jacks.
      ImageWord(image, 0x06, 0, 2) = JackPortCode(9);
      SetConsole(image, 7, 12, 13);
      SetConsole(image, c.console, c.jack, c.pair);
      ImageWord(image, PfKeys, c.console - 1, 0) = 0x9000;  // PF01 CONF: an edit to store
    }));
    MessageLog log(t);
    char console[2] = {static_cast<char>('0' + c.console), 0};
    OpenConsole(t, console);
    t.Press(F7);
    EXPECT_EQ(log.Saw("Save completed"), c.valid);
    if (!c.valid) {
      EXPECT_EQ(log.Last(), "Input error");
      // The cursor goes to the DSS jack's row even when the pair jack is at fault. It may stand on
      // the option at column 20 or in the number at column 25.
      EXPECT_TRUE(Editing(t, 20, 5) || CursorAt(t, 25, 5));
    }
  }
}

TEST(Dss, JackNumbersAreTypedIntoTheOptionFields) {
  Tool t(OnImage(StationImage));
  MessageLog log(t);
  OpenConsole(t, "2");
  // Space turns the option from off to Jack, which opens the number field for the two digits. Down
  // then leads to the pair jack, where the same is done.
  t.Type(Space, "05", Down, Space, "06", F7);
  EXPECT_TRUE(log.Saw("Save completed"));
  EXPECT_EQ(Word(Consoles, 1, 0), JackPortCode(5));
  EXPECT_EQ(Word(Consoles, 1, 1), JackPortCode(6));
}

TEST(Dss, KeyFaultsInTheirOrder) {
  struct Case {
    const char* name;
    std::initializer_list<std::pair<int, uint16_t>> dssKeys;  // key index 0-31, word
    int column, row;                                          // the reversed label of the faulty key
  };
  // A key's text starts at column 10 or 36, and its EXT label, the part shown in reverse, is 9
  // columns further on. DSS17 is in row 8 and DSS04 in row 11.
  const Case cases[] = {
      // DSS02 (field 9) comes after DSS17 (field 7) in the EditBuffer.
      {"two DSS keys on port 7", {{1, DssKey(7)}, {16, DssKey(7)}}, 36 + 9, 8},
      {"a VTR key on no port", {{3, VtrKey(9)}}, 10 + 9, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tool t(OnImage([&](SystemDataImage& image) {
      StationImage(image);
      // Only the VTR case needs port 9 without a number; the other case does not use that port.
      SetPortNumber(image, 9, nullptr);
      for (auto [k, word] : c.dssKeys) ImageWord(image, DssKeys, 0, k) = word;
    }));
    MessageLog log(t);
    OpenConsole(t, "1");
    t.Press(F7);
    EXPECT_EQ(log.Last(), "Input error");
    EXPECT_TRUE(Editing(t, c.column, c.row));
  }
}

TEST(Dss, CopyTakesTheKeysButNotTheJacks) {
  Tool t(OnImage([](SystemDataImage& image) {
    StationImage(image);
    SetConsole(image, 1, 2, 3);
    ImageWord(image, DssKeys, 0, 31) = DssKey(20);
    // The number is put into the pool of unit 0, to which console 1 belongs. Consoles 5 and 6 are
    // in the other unit, so the copy has to enter the number into pool 1, and the checks below
    // read it from there.
    ImageWord(image, PfKeys, 0, 2) = PoolNumber(image, 0, "4444");
  }));
  MessageLog log(t);
  OpenConsole(t, "1");
  t.Type(F2);
  EXPECT_EQ(t.Text(1, 24, 31), "Enter start range DSS no. = [ ]");
  t.Type("5", Enter, "6", Enter);
  EXPECT_TRUE(log.Saw("Save completed"));
  for (int console : {5, 6}) {
    SCOPED_TRACE(console);
    // The low seven bits of a DSS key word are the port number.
    EXPECT_EQ(GetBits(Word(DssKeys, console - 1, 31), 0x7F, 0), 20u);
    EXPECT_EQ(NumberOf(Word(PfKeys, console - 1, 2), 1), "4444");
    EXPECT_EQ(Word(Consoles, console - 1, 0), NoPortCode);
  }
  // Two entries are gone from pool 1, one for each target console: the copies do not share an
  // entry.
  EXPECT_EQ(CountFreePoolEntries(1), PoolEntriesPerUnit - 2);
}

}  // namespace
}  // namespace velx::testing
