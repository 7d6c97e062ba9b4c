// Class of Service: the class words, the TRS level checks and the copy of a class.
#include "screens/screen_fixture.h"

namespace velx::testing {
namespace {

constexpr unsigned Classes = 0x1E;

// TRS levels 7 by day and 5 by night, TRNSF to CO and DND OVRID on, Verify-Toll,
// and the two bits no column owns.
constexpr uint16_t FullClass = 0xC000 | 1 << 13 | 1 << 9 | 2 << 6 | 4 << 3 | 6;

void OpenClassOfService(Tool& t) { OpenBatch(t, {"3", "2"}); }

TEST(ClassOfService, ShowsAndStoresEachClassWord) {
  Tool t(OnImage([](SystemDataImage& image) { ImageWord(image, Classes, 2, 0) = FullClass; }));
  OpenClassOfService(t);
  EXPECT_EQ(t.Text(1, 1, 16), "Class of Service");
  EXPECT_EQ(t.Text(2, 10, 77), "  3 [7]   [5]   Disable Enable  Disable Disable Disable Enable   Verify-Toll ");
  EXPECT_EQ(t.Text(2, 15, 13), "  8 [1]   [1]");
  t.Type(Down, Down, Tab, Tab, Tab, Tab, Tab, Space, F7);  // class 3: Busy OVRID on
  EXPECT_EQ(Word(Classes, 2), FullClass | 1 << 11);
  EXPECT_EQ(Word(Classes, 0), 0);
}

TEST(ClassOfService, ABlankLevelIsRefusedBeforeTheCopyRangeIsAsked) {
  for (int tab : {0, 1}) {  // TRS-Level Day, then Night
    SCOPED_TRACE(tab);
    Tool t(OnImage());
    MessageLog log(t);
    OpenClassOfService(t);
    t.Type(Down);
    if (tab) t.Press(Tab);
    t.Type(CtrlHome, F2);
    EXPECT_EQ(log.Last(), "Input error");
    EXPECT_NE(t.Text(1, 24, 11), "Enter start");
    EXPECT_TRUE(Editing(t, tab ? 13 : 7, 9));
    t.Press(F7);
    EXPECT_EQ(log.rows.size(), 2u);
  }
}

TEST(ClassOfService, CopyGivesTheRangeAllNineFieldsOfTheClass) {
  Tool t(OnImage([](SystemDataImage& image) {
    ImageWord(image, Classes, 1, 0) = FullClass;
    ImageWord(image, Classes, 6, 0) = 0x8000;
  }));
  MessageLog log(t);
  OpenClassOfService(t);
  t.Type(Down, F2);
  EXPECT_EQ(t.Text(1, 24, 31), "Enter start range COS no. = [ ]");
  t.Type("5", Enter, "7", Enter);
  EXPECT_TRUE(log.Saw("Save completed"));
  for (int c = 4; c < 7; ++c) {
    SCOPED_TRACE(c + 1);
    EXPECT_EQ(Word(Classes, c) & 0x3FFF, FullClass & 0x3FFF);
  }
  EXPECT_EQ(Word(Classes, 6) & 0xC000, 0x8000);
  EXPECT_EQ(Word(Classes, 3), 0);
  EXPECT_EQ(Word(Classes, 7), 0);
  EXPECT_EQ(t.Text(2, 14, 13), "  7 [7]   [5]");
}

}  // namespace
}  // namespace velx::testing
