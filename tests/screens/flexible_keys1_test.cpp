// Flexible Keys 1 in BATCH mode: the jack prompt and its unit range, one page
// per jack, the key checks, F7 into PC memory and the copy to a range of jacks.
#include <vector>

#include "screens/station_fixture.h"
#include "screens/station_screens.h"
#include "screens/registry.h"

namespace velx::testing {
namespace {

constexpr unsigned CoKeys = 0x4C;

void OpenFlexibleKeys1(Tool& t) { OpenBatch(t, {"2", "4"}); }

// What the key field of a master unit key shows.
std::string KeyText(uint16_t word) {
  char text[KeyTextWidth + 1] = {};
  FormatKey(text, word, 0);
  return text;
}

// Jack 3: CO01 S-CO line 5 tone 3, CO06 a one-touch number, CO14 DSS to port 5,
// CO18 G-CO group 3 tone 8, CO24 CONF.
void JackThree(SystemDataImage& image) {
  StationImage(image);
  ImageWord(image, CoKeys, 2, 0) = SingleCoKey(5, 3);
  ImageWord(image, CoKeys, 2, 5) = PoolNumber(image, 0, "12345");
  ImageWord(image, CoKeys, 2, 13) = DssKey(5);
  ImageWord(image, CoKeys, 2, 17) = GroupCoKey(3, 8);
  ImageWord(image, CoKeys, 2, 23) = 0x9000;
}

TEST(FlexibleKeys1, ShowsTheChosenJacksKeys) {
  Tool t(OnImage(JackThree));
  OpenFlexibleKeys1(t);
  EXPECT_EQ(t.Text(1, 1, 15), "Flexible Keys 1");
  EXPECT_EQ(t.Text(1, 24, 21), "Enter jack no. = [  ]");
  t.Type("3", Enter);
  EXPECT_EQ(t.Text(1, 3, 11), "Jack No. 03");
  EXPECT_EQ(t.Text(14, 8, 54), "CO01       S-CO[05]:TONE[3]    CO13 [                ]");
  EXPECT_EQ(t.Text(14, 9, 54), "CO02       [                ]  CO14 DSS     :EXT[105 ]");
  EXPECT_EQ(t.Text(14, 13, 54), "CO06(DSS2) [12345           ]  CO18 G-CO[3] :TONE[8]  ");
  EXPECT_EQ(t.Text(45, 19, 23), "CO24 CONF              ");
  EXPECT_EQ(t.Text(1, 25, 6), "1 JACK");
}

TEST(FlexibleKeys1, TheJackRangeFollowsTheUnits) {
  Tool t(OnImage([](SystemDataImage& image) {
    StationImage(image);
    image.UnitConfiguration = MasterUnitOnly;
  }));
  OpenFlexibleKeys1(t);
  for (const char* refused : {"33", "00", "  "}) {
    SCOPED_TRACE(refused);
    int beeps = t.Beeps();
    t.Type(CtrlHome, refused, Enter);
    EXPECT_EQ(t.Beeps(), beeps + 1);
    EXPECT_EQ(t.Text(1, 24, 16), "Enter jack no. =");
  }
  t.Type(Backspace, Backspace, "32", Enter);
  EXPECT_EQ(t.Text(1, 3, 11), "Jack No. 32");
  t.Press(F6);
  EXPECT_EQ(t.Text(1, 3, 11), "Jack No. 01");
  t.Press(PgUp);
  EXPECT_EQ(t.Text(1, 3, 11), "Jack No. 32");
  t.Press(F1);
  EXPECT_EQ(t.Text(1, 24, 21), "Enter jack no. = [  ]");
  t.Press(F8);
  EXPECT_EQ(t.Text(1, 1, 12), "Station Menu");
}

TEST(FlexibleKeys1, F1AsksBeforeUnsavedEditsAreLost) {
  Tool t(OnImage(JackThree));
  OpenFlexibleKeys1(t);
  t.Type("3", Enter, Space, F1);
  EXPECT_EQ(t.Text(1, 24, 56), "Screen will be change without SAVE new data. OK?(Y/N) =>");
  t.Type("n");
  EXPECT_EQ(t.Text(1, 3, 11), "Jack No. 03");
  t.Type(F1, "y", "4", Enter);
  EXPECT_EQ(t.Text(1, 3, 11), "Jack No. 04");
  EXPECT_EQ(Word(CoKeys, 2, 0), SingleCoKey(5, 3));
}

TEST(FlexibleKeys1, SaveStoresThePageIntoPcMemory) {
  Tool t(OnImage(JackThree));
  MessageLog log(t);
  OpenFlexibleKeys1(t);
  t.Type("3", Enter, "12", Enter, "7");                   // CO01: line 12, tone 7
  t.Type(Down, Down, Down, Down, Down, CtrlHome, "*99");  // CO06: a new one-touch number
  t.Press(F7);
  EXPECT_TRUE(log.Saw("Save completed"));
  EXPECT_EQ(Word(CoKeys, 2, 0), SingleCoKey(12, 7));
  EXPECT_EQ(NumberOf(Word(CoKeys, 2, 5), 0), "*99");
  EXPECT_EQ(Word(CoKeys, 2, 13), DssKey(5));
  EXPECT_EQ(CountFreePoolEntries(0), PoolEntriesPerUnit - 1);
  EXPECT_EQ(t.Text(25, 13, 18), "[*99             ]");
}

TEST(FlexibleKeys1, EachFaultStopsTheSaveWithTheCursorOnItsKey) {
  struct Case {
    const char* name;
    std::function<void(SystemDataImage&)> prepare;  // on jack 1
    std::vector<Keys> keys;                         // from CO01
    int column, row;  // the key's parameter label in reverse video, or the cursor in its number
  };
  auto keys = [](std::initializer_list<std::pair<int, uint16_t>> words) {
    // A copy of an initializer_list does not keep its array alive: keep the words.
    return [words = std::vector<std::pair<int, uint16_t>>(words)](SystemDataImage& image) {
      StationImage(image);
      for (auto [k, word] : words) ImageWord(image, CoKeys, 0, k) = word;
    };
  };
  const std::vector<Case> cases = {
      {"two S-CO keys on line 05", keys({{1, SingleCoKey(5, 1)}, {20, SingleCoKey(5, 2)}}), {}, 25, 9},
      // In EditBuffer order CO13 (field 1) comes before CO02 (field 2).
      {"two DSS keys on one extension", keys({{1, DssKey(7)}, {12, DssKey(7)}}), {}, 59, 8},
      {"S-CO line 25", keys({{0, SingleCoKey(1, 1)}}), {"25"}, 25, 8},
      {"S-CO tone 9", keys({{0, SingleCoKey(1, 1)}}), {Enter, "9"}, 25, 8},
      {"S-CO line blank", keys({{0, SingleCoKey(1, 1)}}), {Backspace, Space}, 25, 8},
      {"a DSS key on a port without a number",
       [](SystemDataImage& image) {
         StationImage(image);
         SetPortNumber(image, 9, nullptr);
         ImageWord(image, CoKeys, 0, 14) = DssKey(9);
       },
       {},
       59,
       10},
      {"one S in a one-touch number", StationImage, {"S12"}, 26, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tool t(OnImage(c.prepare));
    MessageLog log(t);
    OpenFlexibleKeys1(t);
    t.Type("1", Enter);
    for (const Keys& k : c.keys) t.Type({k});
    t.Press(F7);
    EXPECT_EQ(log.Last(), "Input error");
    EXPECT_FALSE(log.Saw("Save completed"));
    EXPECT_TRUE(Editing(t, c.column, c.row) || CursorAt(t, c.column, c.row));
  }
}

TEST(FlexibleKeys1, CopyGivesEachJackItsOwnOneTouchNumbers) {
  Tool t(OnImage(JackThree));
  MessageLog log(t);
  OpenFlexibleKeys1(t);
  t.Type("3", Enter, F2);
  EXPECT_EQ(t.Text(1, 24, 33), "Enter start range jack no. = [  ]");
  EXPECT_EQ(t.Attr(1, 3), 112);
  EXPECT_EQ(t.Attr(11, 3), 112);
  t.Type("4", Enter, "6", Enter);
  EXPECT_TRUE(log.Saw("Save completed"));
  std::vector<uint16_t> entries = {Word(CoKeys, 2, 5)};
  for (int jack = 4; jack <= 6; ++jack) {
    SCOPED_TRACE(jack);
    for (int k : {0, 13, 17, 23}) EXPECT_EQ(KeyText(Word(CoKeys, jack - 1, k)), KeyText(Word(CoKeys, 2, k)));
    EXPECT_EQ(NumberOf(Word(CoKeys, jack - 1, 5), 0), "12345");
    entries.push_back(Word(CoKeys, jack - 1, 5));
  }
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(std::unique(entries.begin(), entries.end()), entries.end());
  EXPECT_EQ(Word(CoKeys, 6, 0), EmptyNumberKey);
  EXPECT_EQ(t.Text(1, 3, 11), "Jack No. 03");
}

// The page is stored into each jack of the range in turn, its fields in
// order, so the jacks take their DialPool entries one jack after the other.
TEST(FlexibleKeys1, CopyStoresTheJacksOneAfterTheOther) {
  Tool t(OnImage([](SystemDataImage& image) {
    JackThree(image);
    ImageWord(image, CoKeys, 2, 17) = PoolNumber(image, 0, "678");
  }));
  OpenFlexibleKeys1(t);
  t.Type("3", Enter, F2, "4", Enter, "5", Enter);
  // Jack 3's own store takes entries 0 (CO06) and 1 (CO18) again.
  for (int jack = 3; jack <= 5; ++jack) {
    SCOPED_TRACE(jack);
    EXPECT_EQ(Word(CoKeys, jack - 1, 5), 0x2000 + 2 * (jack - 3));
    EXPECT_EQ(Word(CoKeys, jack - 1, 17), 0x2001 + 2 * (jack - 3));
    EXPECT_EQ(NumberOf(Word(CoKeys, jack - 1, 17), 0), "678");
  }
}

}  // namespace
}  // namespace velx::testing
