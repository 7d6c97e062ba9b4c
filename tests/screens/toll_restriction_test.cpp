// TRS Deny and TRS Exception in BATCH mode: the code rule of the two words,
// the "*" filling and the empty entry.
#include "screens/screen_fixture.h"
#include "screens/registry.h"

namespace velx::testing {
namespace {

constexpr unsigned Deny = 0x0D;
constexpr unsigned Exception = 0x0E;

void OpenTrsDeny(Tool& t) { OpenBatch(t, {"4", "1"}); }

// Every code of both blocks empty, as the exchange keeps unused locations.
void NoCodes(SystemDataImage& image) {
  for (unsigned block : {Deny, Exception})
    for (int level = 0; level < 5; ++level)
      for (uint16_t& w : ItemWords(image, block, level)) w = 0xFFFF;
}

TEST(TrsDeny, ShowsEachLevelsCodesByLocation) {
  Tool t(OnImage([](SystemDataImage& image) {
    NoCodes(image);
    ImageWord(image, Deny, 0, 0) = 0xF9A1;  // LVL2, LOC 01: "901****"
    ImageWord(image, Deny, 0, 1) = 0xBBBB;
    ImageWord(image, Deny, 4, 38) = 0xFA1B;  // LVL6, LOC 20: "01*2345"
    ImageWord(image, Deny, 4, 39) = 0x2345;
    ImageWord(image, Deny, 2, 2) = 0x0FFF;  // LVL4, LOC 02: bits 11-0 set, empty
  }));
  OpenTrsDeny(t);
  EXPECT_EQ(t.Text(1, 1, 8), "TRS Deny");
  EXPECT_EQ(t.Text(14, 3, 50), "LOC   LVL2      LVL3      LVL4      LVL5      LVL6");
  EXPECT_EQ(t.Text(14, 4, 53), "01  [901****] [       ] [       ] [       ] [       ]");
  EXPECT_EQ(t.Text(14, 5, 33), "02  [       ] [       ] [       ]");
  EXPECT_EQ(t.Text(14, 23, 53), "20  [       ] [       ] [       ] [       ] [01*2345]");
}

TEST(TrsDeny, AShortCodeIsFilledWithStarsAndAnEmptiedFieldStoresNothing) {
  Tool t(OnImage([](SystemDataImage& image) {
    NoCodes(image);
    ImageWord(image, Deny, 1, 0) = 0xF123;  // LVL3, LOC 01: "1234567"
    ImageWord(image, Deny, 1, 1) = 0x4567;
    ImageWord(image, Deny, 1, 2) = 0xF505;  // LVL3, LOC 02: "5 5****", a blank inside
    ImageWord(image, Deny, 1, 3) = 0xBBBB;
  }));
  MessageLog log(t);
  OpenTrsDeny(t);
  EXPECT_EQ(t.Text(28, 5, 9), "[5 5****]");
  t.Type("011", Tab, CtrlHome, F7);
  EXPECT_TRUE(log.Saw("Save completed"));
  EXPECT_EQ(Word(Deny, 0, 0), 0xFA11);
  EXPECT_EQ(Word(Deny, 0, 1), 0xBBBB);
  EXPECT_EQ(Word(Deny, 1, 0), 0xFFFF);
  EXPECT_EQ(Word(Deny, 1, 1), 0xFFFF);
  EXPECT_EQ(Word(Deny, 1, 2), 0xF5B5);  // the blank inside becomes "*" too
  EXPECT_EQ(Word(Deny, 1, 3), 0xBBBB);
  EXPECT_EQ(t.Text(18, 4, 19), "[011****] [       ]");
  EXPECT_EQ(t.Text(28, 5, 9), "[5*5****]");
}

TEST(TrsException, HoldsFiveLocationsOfEachLevel) {
  Tool t(OnImage(NoCodes));
  OpenBatch(t, {"4", "2"});
  EXPECT_EQ(t.Text(1, 1, 13), "TRS Exception");
  EXPECT_EQ(t.Text(14, 8, 2), "05");
  EXPECT_EQ(t.Text(14, 9, 2), "  ");
  t.Type(ShiftTab, "9", F7);  // LOC 05, LVL6
  EXPECT_EQ(Word(Exception, 4, 8), 0xF9BB);
  EXPECT_EQ(Word(Exception, 4, 9), 0xBBBB);
  EXPECT_EQ(Word(Deny, 4, 8), 0xFFFF);
}

}  // namespace
}  // namespace velx::testing
