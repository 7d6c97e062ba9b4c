// Flexible Keys 2 in BATCH mode: the main port's programmable keys and key
// names, the extra device port's speed dial numbers, and their checks.
#include <vector>

#include "screens/station_fixture.h"
#include "screens/station_screens.h"
#include "screens/registry.h"

namespace velx::testing {
namespace {

constexpr unsigned PortKeys = 0x4D;
constexpr unsigned KeyNames = 0xA7;

void OpenJack(Tool& t, const char* jack) {
  OpenBatch(t, {"2", "5"});
  t.Type(jack, Enter);
}

std::string KeyName(int jack, int k) {
  char text[11];
  FormatCharString(text, ItemWords(SystemData, KeyNames, jack - 1).subspan(5 * k, 5));
  return text;
}

// Jack 34 (slave unit): PF01 FWD/DND, PF12 VTR to port 70, name F2, SPD5 and P-DL.
void JackThirtyFour(SystemDataImage& image) {
  StationImage(image);
  ImageWord(image, PortKeys, 66, 0) = 0x4000;
  ImageWord(image, PortKeys, 66, 11) = VtrKey(70);
  ParseCharString("HOTEL", ItemWords(image, KeyNames, 33).subspan(5, 5));
  ImageWord(image, PortKeys, 67, 5) = PoolNumber(image, 1, "0123");
  ImageWord(image, PortKeys, 67, 11) = PoolNumber(image, 1, "999");
  ImageWord(image, PortKeys, 67, 10) = 0x1234;  // not shown, never stored
}

TEST(FlexibleKeys2, ShowsTheMainPortsKeysAndTheExtraPortsNumbers) {
  Tool t(OnImage(JackThirtyFour));
  OpenJack(t, "34");
  EXPECT_EQ(t.Text(1, 3, 13), "Jack No. 34-1");
  EXPECT_EQ(t.Text(1, 17, 13), "Jack No. 34-2");
  EXPECT_EQ(t.Text(2, 4, 52), "PF01(F1 ) FWD/DND             Name(F1 ) [          ]");
  EXPECT_EQ(t.Text(2, 5, 52), "PF02(F2 ) [                ]  Name(F2 ) [HOTEL     ]");
  EXPECT_EQ(t.Text(2, 15, 28), "PF12(F12) VTR     :EXT[170 ]");
  EXPECT_EQ(t.Text(32, 19, 23), "SPD5 [0123            ]");
  EXPECT_EQ(t.Text(57, 20, 23), "P-DL [999             ]");
}

TEST(FlexibleKeys2, SaveStoresKeysNamesAndNumbers) {
  Tool t(OnImage(JackThirtyFour));
  MessageLog log(t);
  OpenJack(t, "34");
  t.Type(Tab, "Front", Up);  // Name(F1), then up to the last row's middle column
  t.Type(CtrlHome, "77");    // SPD7
  t.Press(F7);
  EXPECT_TRUE(log.Saw("Save completed"));
  EXPECT_EQ(KeyName(34, 0), "Front");
  EXPECT_EQ(KeyName(34, 1), "HOTEL");
  EXPECT_EQ(NumberOf(Word(PortKeys, 67, 7), 1), "77");
  EXPECT_EQ(NumberOf(Word(PortKeys, 67, 5), 1), "0123");
  EXPECT_EQ(NumberOf(Word(PortKeys, 67, 11), 1), "999");
  EXPECT_EQ(Word(PortKeys, 67, 10), 0x1234);
  EXPECT_EQ(Word(PortKeys, 66, 0), 0x4000);
  EXPECT_EQ(Word(PortKeys, 66, 11), VtrKey(70));
  EXPECT_EQ(CountFreePoolEntries(1), PoolEntriesPerUnit - 3);
}

TEST(FlexibleKeys2, EachFaultStopsTheSaveWithTheCursorOnItsField) {
  struct Case {
    const char* name;
    std::function<void(SystemDataImage&)> prepare;  // jack 1
    int column, row;                                // where the cursor or the reversed label stands
  };
  auto speedDials = [](std::initializer_list<std::pair<int, const char*>> list, int freeEntries) {
    // A copy: the list's own array ends with the call that made it.
    std::vector<std::pair<int, const char*>> numbers(list);
    return [numbers, freeEntries](SystemDataImage& image) {
      StationImage(image);
      for (auto [w, number] : numbers) ImageWord(image, PortKeys, 1, w) = PoolNumber(image, 0, number);
      FillPool(image, 0, freeEntries);
    };
  };
  const std::vector<Case> cases = {
      {"a VTR key on no port's number",
       [](SystemDataImage& image) {
         StationImage(image);
         SetPortNumber(image, 9, nullptr);
         ImageWord(image, PortKeys, 0, 2) = VtrKey(9);
       },
       21, 6},
      // Checked in the order SPD0, SPD4, SPD8, SPD1, SPD5, SPD9, SPD2, SPD3, SPD6 ...
      {"SPD3 before SPD6", speedDials({{6, "S1"}, {3, "S2"}}, 800), 13, 21},
      {"SPD4 before SPD1", speedDials({{1, "sss1"}, {4, "S"}}, 800), 38, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tool t(OnImage(c.prepare));
    MessageLog log(t);
    OpenJack(t, "1");
    t.Press(F7);
    EXPECT_EQ(log.Last(), "Input error");
    EXPECT_TRUE(Editing(t, c.column, c.row) || CursorAt(t, c.column, c.row));
  }
}

// The PF keys are stored before the speed dials: a new one-touch number on a
// PF key takes the last free entry, and the new speed dial is refused.
TEST(FlexibleKeys2, ANewSpeedDialNeedsAnEntryLeftAfterTheKeysBeforeIt) {
  struct Case {
    bool oneTouchKey;
    bool refused;
  };
  for (Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.oneTouchKey);
    Tool t(OnImage([](SystemDataImage& image) {
      StationImage(image);
      FillPool(image, 0, 1);
    }));
    MessageLog log(t);
    OpenJack(t, "1");
    if (c.oneTouchKey) t.Type("55");  // PF01
    t.Type(Up, Up, Up, Up, "4");      // up the first column to SPD0
    t.Press(F7);
    EXPECT_EQ(log.Saw("Input error"), c.refused);
    EXPECT_EQ(log.Saw("Save completed"), !c.refused);
    if (c.refused) {
      EXPECT_TRUE(CursorAt(t, 13, 18));
    }
  }
}

TEST(FlexibleKeys2, CopyTakesKeysNamesAndNumbers) {
  Tool t(OnImage(JackThirtyFour));
  OpenJack(t, "34");
  t.Type(F2, "40", Enter, "41", Enter);
  for (int jack : {40, 41}) {
    SCOPED_TRACE(jack);
    EXPECT_EQ(GetBits(Word(PortKeys, 2 * (jack - 1), 0), 0xF, 12), 4u);
    EXPECT_EQ(KeyName(jack, 1), "HOTEL");
    EXPECT_EQ(NumberOf(Word(PortKeys, 2 * jack - 1, 11), 1), "999");
    EXPECT_NE(Word(PortKeys, 2 * jack - 1, 11), Word(PortKeys, 67, 11));
  }
  EXPECT_EQ(CountFreePoolEntries(1), PoolEntriesPerUnit - 6);
}

}  // namespace
}  // namespace velx::testing
