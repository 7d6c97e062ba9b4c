// CO Line Groups (TRG) in BATCH mode: the flash-time table, the PBX access
// code halves, the intercept check and the copy.
#include <vector>

#include "screens/registry.h"
#include "screens/screen_fixture.h"

namespace velx::testing {
namespace {

// Edits trunk groups whose fields are spread over three blocks: day and night intercepts as port
// codes, the times packed into one word, and four access codes of two nibbles each. The tests
// prepare a group's words, work on the screen and read the words back, since a save rewrites some
// values in their standard form. The last test prints from the global image without opening a
// tool.
constexpr unsigned Intercepts = 0x19;
constexpr unsigned Times = 0x1A;
constexpr unsigned AccessCodes = 0x1B;

void OpenCoLineGroups(Tool& t) { OpenBatch(t, {"1", "2"}); }

TEST(CoLineGroups, ShowsTheGroupsOfTheImage) {
  Tool t(OnImage([](SystemDataImage& image) {
    ImageWord(image, Intercepts, 0, 0) = PortCodeOfPort(5);
    // Flash takes the low seven bits, DSC bit 7 and pause the bits from 8 up.
    ImageWord(image, Times, 0, 0) = 2 << 8 | 1 << 7 | 13;  // pause 3.5, DSC 4.0, flash 200
    ImageWord(image, AccessCodes, 0, 0) = 0x353F;
    // B is the star. A half of 0 shows as a blank just as F does.
    ImageWord(image, AccessCodes, 0, 1) = 0xB0FF;  // "* ", two blank halves
  }));
  OpenCoLineGroups(t);
  EXPECT_EQ(t.Text(1, 1, 20), "CO Line Groups (TRG)");
  EXPECT_EQ(t.Text(6, 8, 67), "  1 EXT[105 ]  Disable    200     3.5     4.0   [35] [3 ] [* ] [  ]");
  EXPECT_EQ(t.Text(6, 15, 3), "  8");
}

TEST(CoLineGroups, FlashTimesShowByTheTableAndStoreItsValue) {
  struct Case {
    uint16_t stored;
    const char* shown;
    uint16_t written;
  };
  // Values missing from the table show as a time that is in it, and the save stores the value
  // belonging to that time: 10 shows 112 and becomes 7, 100 shows 500 and becomes 31.
  const Case cases[] = {{0, "  NO", 0}, {7, " 112", 7}, {10, " 112", 7}, {75, "1200", 75}, {100, " 500", 31}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // 0xFC00 sets the six bits above the times, which the save must carry over.
    Tool t(OnImage([&](SystemDataImage& image) { ImageWord(image, Times, 3, 0) = 0xFC00 | c.stored; }));
    OpenCoLineGroups(t);
    EXPECT_EQ(t.Text(31, 11, 4), c.shown);
    t.Press(F7);
    EXPECT_EQ(Word(Times, 3), 0xFC00 | c.written);
  }
}

TEST(CoLineGroups, AccessCodesFillTheHighHalfFirst) {
  struct Case {
    std::vector<Keys> keys;  // in PBX Access 1 of group 1, typed over "  "
    uint16_t stored;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {{"35"}, 0x35FF, "35"},
      {{"3"}, 0x3FFF, "3 "},
      {{Right, "5"}, 0x5FFF, "5 "},
      {{}, 0xFFFF, "  "},
  };
  for (const Case& c : cases) {
    Tool t(OnImage());
    OpenCoLineGroups(t);
    // Five Tabs pass Day, Night, flash, pause and DSC to reach the first access code.
    t.Type(Tab, Tab, Tab, Tab, Tab);
    for (const Keys& k : c.keys) t.Type({k});
    t.Press(F7);
    EXPECT_EQ(Word(AccessCodes, 0), c.stored);
    EXPECT_EQ(t.Text(55, 8, 2), c.shown);
  }
}

TEST(CoLineGroups, InterceptsMayNotNameTheModem) {
  struct Case {
    const char* number;
    int accepted;
  };
  // 307 is the modem's number and 999 belongs to nothing, so both are refused; 301 is a pager and
  // 105 a port.
  const Case cases[] = {{"307", 0}, {"301", 1}, {"105", 1}, {"999", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    Tool t(OnImage());
    MessageLog log(t);
    OpenCoLineGroups(t);
    // Space switches the intercept from Disable to an extension, which opens the field for the
    // number.
    t.Type(Down, Tab, Space, c.number, F7);  // group 2, Night
    EXPECT_EQ(log.Saw("Input error"), !c.accepted);
    if (c.accepted) {
      char text[8];
      FormatDestination(text, Word(Intercepts, 1, 1));
      EXPECT_EQ(std::string(text), std::string("1/") + c.number + " ");
    } else {
      // A refusal writes nothing, so the night intercept is still switched off.
      EXPECT_EQ(Word(Intercepts, 1, 1), NoPortCode);
      EXPECT_TRUE(Editing(t, 20, 9));
    }
  }
}

TEST(CoLineGroups, CopyGivesTheRangeEveryFieldOfTheSourceGroup) {
  Tool t(OnImage([](SystemDataImage& image) {
    // Day and Night get different codes, one floating and one of a port, so a copy that mixed up
    // the two would show.
    ImageWord(image, Intercepts, 1, 0) = FloatingPortCodes[1];
    ImageWord(image, Intercepts, 1, 1) = PortCodeOfPort(7);
    ImageWord(image, Times, 1, 0) = 3 << 8 | 1 << 7 | 31;
    ImageWord(image, AccessCodes, 1, 0) = 0x9F12;
    ImageWord(image, AccessCodes, 1, 1) = 0xB4FF;
  }));
  MessageLog log(t);
  OpenCoLineGroups(t);
  t.Type(Down, F2);
  EXPECT_EQ(t.Text(1, 24, 32), "Enter start range TRG no. = [  ]");
  t.Type("4", Enter, "7", Enter);
  EXPECT_TRUE(log.Saw("Save completed"));
  // Groups 4 to 7 have the indexes 3 to 6; index 7 is checked below to see that the copy stops
  // there.
  for (int group = 3; group < 7; ++group) {
    SCOPED_TRACE(group + 1);
    EXPECT_EQ(Word(Intercepts, group, 0), FloatingPortCodes[1]);
    EXPECT_EQ(Word(Intercepts, group, 1), PortCodeOfPort(7));
    EXPECT_EQ(Word(Times, group), 3 << 8 | 1 << 7 | 31);
    EXPECT_EQ(Word(AccessCodes, group, 0), 0x9F12);
    EXPECT_EQ(Word(AccessCodes, group, 1), 0xB4FF);
  }
  EXPECT_EQ(Word(Times, 7), 0);
  EXPECT_EQ(t.Text(6, 14, 13), "  7 EXT[302 ]");
}

TEST(CoLineGroups, PrintRendersTheOnePage) {
  // Printing reads the global image, so it is filled here first.
  BaseImage(SystemData);
  std::vector<PageImage> pages;
  PrintProgrammingScreen(CoLineGroups, [&](const PageImage& page) {
    pages.push_back(page);
    return 1;
  });
  ASSERT_EQ(pages.size(), 1u);
  // Row strings count from 0, so position 5 is screen column 6, where the group number starts.
  EXPECT_EQ(pages[0].Row(15).substr(5, 23), "  8  Disable   Disable ");
}

}  // namespace
}  // namespace velx::testing
