// Speed Dial: names and numbers of the 100 entries on five pages, and the
// rule that an "S" in a number comes in pairs.
#include <vector>

#include "screens/screen_fixture.h"

namespace velx::testing {
namespace {

// Drives the Speed Dial screen by keystrokes on a fixture image, then compares the words stored by
// F7 with the text drawn again from them. A name is packed two characters a word. A number has its
// digit count in the high byte of word 0 and four digits in each word after it. Save checks the
// fields before it stores.
constexpr unsigned Numbers = 0x01;
constexpr unsigned Names = 0x02;

void OpenSpeedDial(Tool& t) { OpenBatch(t, {"3", "3"}); }

void Entry83(SystemDataImage& image) {
  ImageWord(image, Names, 83, 0) = 'B' << 8 | 'o';
  ImageWord(image, Names, 83, 1) = 'b' << 8;
  // Five digits: the count goes in the high byte, and the unused places after the last digit are
  // filled with F.
  ImageWord(image, Numbers, 83, 0) = 5 << 8 | 0xFF;
  ImageWord(image, Numbers, 83, 1) = 0x9A0B;  // 9 0 P *
  ImageWord(image, Numbers, 83, 2) = 0x3FFF;  // 3
}

TEST(SpeedDial, PagesOfTwentyWrapAround) {
  Tool t(OnImage(Entry83));
  OpenSpeedDial(t);
  EXPECT_EQ(t.Text(19, 3, 33), "SPDN    Name               Number");
  EXPECT_EQ(t.Text(20, 4, 2), "00");
  // F5 steps back a page, so from entries 00-19 it wraps to 80-99; entry 83 is then on row 4 + 3 =
  // 7.
  t.Press(F5);
  EXPECT_EQ(t.Text(20, 4, 2), "80");
  EXPECT_EQ(t.Text(20, 7, 43), "83  [Bob       ] [90P*3                   ]");
  EXPECT_EQ(t.Text(20, 23, 2), "99");
  t.Press(PgDn);
  EXPECT_EQ(t.Text(20, 4, 2), "00");
  for (int page = 1; page <= 4; ++page) t.Press(F6);
  EXPECT_EQ(t.Text(20, 4, 2), "80");
}

TEST(SpeedDial, ANumberStoresItsDigitsUpToTheFirstBlank) {
  struct Case {
    const char* name;
    std::vector<Keys> keys;  // in the Number field of entry 02
    uint16_t count;
    // F stands for an S as well as for an unused place, so only the count tells 1S2S (4) from a
    // shorter number.
    uint16_t firstDigits;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"two S", {"1S2s"}, 4, 0x1F2F, "1S2S"},
      {"blank inside", {"1234", Left, Left, Ins}, 2, 0x12FF, "12  "},
      {"empty", {CtrlHome}, 0, 0xFFFF, "    "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Old digits in word 3 show that a save overwrites the whole number and not just its new
    // digits.
    Tool t(OnImage([](SystemDataImage& image) { ImageWord(image, Numbers, 2, 3) = 0x1234; }));
    MessageLog log(t);
    OpenSpeedDial(t);
    t.Type(Down, Down, Tab);
    for (const Keys& k : c.keys) t.Type({k});
    t.Press(F7);
    EXPECT_TRUE(log.Saw("Save completed"));
    EXPECT_EQ(Word(Numbers, 2, 0), c.count << 8 | 0xFF);
    EXPECT_EQ(Word(Numbers, 2, 1), c.firstDigits);
    for (int w = 2; w < 7; ++w) EXPECT_EQ(Word(Numbers, 2, w), 0xFFFF) << w;
    EXPECT_EQ(t.Text(38, 6, 4), c.shown);
  }
}

TEST(SpeedDial, ASingleSIsRefusedOnItsNumber) {
  Tool t(OnImage());
  MessageLog log(t);
  OpenSpeedDial(t);
  t.Type("Ann", Down, Tab, "12S3", F7);
  EXPECT_EQ(log.Last(), "Input error");
  EXPECT_TRUE(Editing(t, 38, 5));
  // The valid name of entry 00 is not stored either: one bad number holds back the whole page.
  EXPECT_EQ(Word(Names, 0), 0);
  EXPECT_EQ(Word(Numbers, 1), 0);
}

TEST(SpeedDial, NamesAreTwoCharactersAWord) {
  Tool t(OnImage());
  OpenSpeedDial(t);
  t.Type("Ab c", F7);
  EXPECT_EQ(Word(Names, 0, 0), 'A' << 8 | 'b');
  EXPECT_EQ(Word(Names, 0, 1), ' ' << 8 | 'c');
  EXPECT_EQ(Word(Names, 0, 2), 0);
  EXPECT_EQ(t.Text(24, 4, 12), "[Ab c      ]");
}

}  // namespace
}  // namespace velx::testing
