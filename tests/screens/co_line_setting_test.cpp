// CO Line Setting in BATCH mode: what the page shows, what F7 stores, the
// checks, the copy, the pages and the question before unsaved edits are lost.
#include <vector>

#include "screens/registry.h"
#include "screens/screen_fixture.h"

namespace velx::testing {
namespace {

// These are block numbers of the system data image. Groups has one item per group and Connected
// uses item 0, both with one bit per line, while the other three have one item per line. The
// screen counts lines and groups from 1 and the image from 0, so CO 01 is bit 0 or item 0.
constexpr unsigned Groups = 0x18;
constexpr unsigned Connected = 0x20;
constexpr unsigned Attributes = 0x23;
constexpr unsigned DilDay = 0x43;
constexpr unsigned DilNight = 0x44;

void OpenCoLineSetting(Tool& t) { OpenBatch(t, {"1", "1"}); }

// The group is the number shown on the screen but the line is a zero-based index, so InGroup(3, 1)
// asks whether CO 02 is in group 3. It reads the stored data, not the fields on the screen.
int InGroup(int group, int line) { return MaskBit(ItemWords(SystemData, Groups, group - 1), line); }

// Line 1 with a value in every column; the DIL destinations name port 5 and pager 1.
void FullLine(SystemDataImage& image) {
  SetMaskBit(ItemWords(image, Connected, 0), 0, 1);
  // The line is taken out of group 1 before it joins group 3, because the screen has room for one
  // group per line and shows the lowest: left in both, the line would show 1.
  SetMaskBit(ItemWords(image, Groups, 0), 0, 0);
  SetMaskBit(ItemWords(image, Groups, 2), 0, 1);
  // DIAL P, DTMF 160, PPS 20, CID Y, CPC stored 3, Out Enable
  ImageWord(image, Attributes, 0, 0) = 1 << 6 | 1 << 8 | 1 << 10 | 1 << 13 | 3 | 1 << 3;
  ImageWord(image, DilDay, 0, 0) = PortCodeOfPort(5);
  ImageWord(image, DilNight, 0, 0) = FloatingPortCodes[0];
}

TEST(CoLineSetting, ShowsTheLinesOfTheImage) {
  Tool t(OnImage(FullLine));
  OpenCoLineSetting(t);
  EXPECT_EQ(t.Text(1, 1, 15), "CO Line Setting");
  EXPECT_EQ(t.Text(16, 4, 47), "CO C T D  D  P  C      CPC              DIL 1:1");
  EXPECT_EQ(t.Text(16, 9, 53), "01 Y 3 P 160 20 Y  200ms  Enable  EXT[105 ] EXT[301 ]");
  EXPECT_EQ(t.Text(16, 10, 53), "02 N 1 D  80 10 N Disable Disable  Disable   Disable ");
  EXPECT_EQ(t.Text(16, 20, 2), "12");
  EXPECT_TRUE(Editing(t, 19, 9));
}

TEST(CoLineSetting, AnAbsentUnitsDestinationsShowAsDashes) {
  Tool t(OnImage([](SystemDataImage& image) { image.UnitConfiguration = MasterUnitOnly; }));
  OpenCoLineSetting(t);
  EXPECT_EQ(t.Text(50, 9, 19), " Disable   Disable ");
  t.Press(F6);
  EXPECT_EQ(t.Text(16, 9, 2), "13");
  EXPECT_EQ(t.Text(50, 9, 19), "--------- ---------");
}

TEST(CoLineSetting, SaveStoresEveryRowOfThePage) {
  Tool t(OnImage([](SystemDataImage& image) {
    ImageWord(image, Attributes, 0, 0) = 0xD830 | 1;  // CPC 1, and the bits no column owns
    SetMaskBit(ItemWords(image, Groups, 0), 1, 0);
    SetMaskBit(ItemWords(image, Groups, 2), 1, 1);
    SetMaskBit(ItemWords(image, Groups, 4), 1, 1);
    ImageWord(image, Attributes, 13, 0) = 1;  // page 1 is not stored
  }));
  MessageLog log(t);
  OpenCoLineSetting(t);
  EXPECT_EQ(t.Text(34, 9, 7), "Disable");
  EXPECT_EQ(t.Text(21, 10, 1), "3");
  // The time is taken right before F7 because the save has to last at least 18 ticks on the tool's
  // own clock.
  uint64_t before = t.NowMs();
  t.Press(F7);
  EXPECT_TRUE(log.Saw("Save completed"));
  EXPECT_GE(t.NowMs() - before, 18 * TickMs);
  EXPECT_EQ(Word(Attributes, 0), 0xD830);
  EXPECT_EQ(InGroup(3, 1), 1);
  EXPECT_EQ(InGroup(5, 1), 0);
  EXPECT_EQ(InGroup(1, 1), 0);
  EXPECT_EQ(InGroup(1, 0), 1);
  EXPECT_EQ(Word(Attributes, 13), 1);
}

TEST(CoLineSetting, AnEditIsStoredAndShownAfterTheRefill) {
  Tool t(OnImage());
  OpenCoLineSetting(t);
  // Four Downs lead from row 9 to row 13, and two Tabs pass from the connected field over the
  // group to DIAL, where Space steps to the next choice.
  t.Type(Down, Down, Down, Down, Tab, Tab, Space);  // line 5, DIAL D -> P
  EXPECT_EQ(t.Text(23, 13, 1), "P");
  t.Press(F7);
  EXPECT_EQ(GetBits(Word(Attributes, 4), 3, 6), 1u);
  EXPECT_EQ(t.Text(23, 13, 1), "P");
  // The cursor is back on the first field although the edit was made in row 13, so the page was
  // filled again from the stored data and the P above is not just the typed text.
  EXPECT_TRUE(Editing(t, 19, 9));
}

TEST(CoLineSetting, EachFaultStopsTheSaveWithTheCursorOnItsField) {
  struct Case {
    const char* name;
    std::function<void(SystemDataImage&)> prepare;
    std::vector<Keys> keys;
    int column, row;
  };
  const std::vector<Case> cases = {
      {"TRG blank", {}, {Tab, CtrlHome}, 21, 9},
      {"Day names a port without a number",
       [](SystemDataImage& image) {
         SetPortNumber(image, 9, nullptr);
         ImageWord(image, DilDay, 2, 0) = PortCodeOfPort(9);
       },
       {},
       50,
       11},
      {"Night names no port or floating number",
       {},
       {Tab, Tab, Tab, Tab, Tab, Tab, Tab, Tab, Tab, Space, "999"},
       60,
       9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tool t(OnImage(c.prepare));
    MessageLog log(t);
    OpenCoLineSetting(t);
    t.Type(Space);  // line 1 connected: an edit that must not be stored
    for (const Keys& k : c.keys) t.Type({k});
    t.Press(F7);
    EXPECT_EQ(log.Last(), "Input error");
    EXPECT_FALSE(log.Saw("Save completed"));
    EXPECT_TRUE(Editing(t, c.column, c.row));
    EXPECT_EQ(MaskBit(ItemWords(SystemData, Connected, 0), 0), 0);
    EXPECT_EQ(InGroup(1, 0), 1);
  }
}

// The operator could never correct a destination of the absent unit, so it
// does not hold up the save of the page.
TEST(CoLineSetting, DestinationsOfAnAbsentUnitAreNotChecked) {
  Tool t(OnImage([](SystemDataImage& image) {
    image.UnitConfiguration = MasterUnitOnly;
    SetPortNumber(image, 70, nullptr);
    ImageWord(image, DilDay, 12, 0) = PortCodeOfPort(70);
  }));
  MessageLog log(t);
  OpenCoLineSetting(t);
  t.Type(F6, Space, F7);
  EXPECT_FALSE(log.Saw("Input error"));
  EXPECT_EQ(MaskBit(ItemWords(SystemData, Connected, 0), 12), 1);
}

TEST(CoLineSetting, CopyWithTheMasterUnitOnlyCopiesDestinationsWithinIt) {
  Tool t(OnImage([](SystemDataImage& image) {
    image.UnitConfiguration = MasterUnitOnly;
    ImageWord(image, Attributes, 1, 0) = 2 << 6;  // line 2: DIAL C
    ImageWord(image, DilDay, 1, 0) = PortCodeOfPort(5);
  }));
  MessageLog log(t);
  OpenCoLineSetting(t);
  t.Type(Down, F2);
  EXPECT_EQ(t.Text(1, 24, 31), "Enter start range CO no. = [  ]");
  t.Type("10", Enter, "14", Enter);
  EXPECT_TRUE(log.Saw("Save completed"));
  for (int line = 9; line < 14; ++line) {
    SCOPED_TRACE(line + 1);
    EXPECT_EQ(GetBits(Word(Attributes, line), 3, 6), 2u);
    EXPECT_EQ(Word(DilDay, line), line < 12 ? PortCodeOfPort(5) : NoPortCode);
  }
  EXPECT_EQ(GetBits(Word(Attributes, 14), 3, 6), 0u);
  EXPECT_EQ(t.Text(23, 18, 1), "C");
  EXPECT_EQ(t.Text(50, 18, 9), "EXT[105 ]");
}

TEST(CoLineSetting, CancelledCopyStoresNothing) {
  Tool t(OnImage());
  OpenCoLineSetting(t);
  t.Type(Space, F2, Esc);
  EXPECT_EQ(MaskBit(ItemWords(SystemData, Connected, 0), 0), 0);
  EXPECT_EQ(t.Text(19, 9, 1), "Y");
  EXPECT_TRUE(Editing(t, 19, 9));
}

TEST(CoLineSetting, CopyOfAFaultyPageStopsBeforeCopying) {
  Tool t(OnImage());
  MessageLog log(t);
  OpenCoLineSetting(t);
  t.Type(Down, Tab, CtrlHome, Left, F2, "3", Enter, "4", Enter);
  EXPECT_EQ(log.Last(), "Input error");
  EXPECT_TRUE(Editing(t, 21, 10));
  EXPECT_EQ(InGroup(1, 2), 1);
}

TEST(CoLineSetting, PagesWrapAround) {
  Tool t(OnImage());
  OpenCoLineSetting(t);
  // With two pages each key leads to the other one, so the sequence shows 13, 01, 13, 01, 13. F6
  // wraps from the last page to the first, F5 from the first to the last.
  for (KeyCode k : {F6, F6, F5, PgUp, PgDn}) {
    std::string before = t.Text(16, 9, 2);
    t.Press(k);
    EXPECT_NE(t.Text(16, 9, 2), before);
    EXPECT_EQ(t.Text(16, 20, 2), t.Text(16, 9, 2) == "01" ? "12" : "24");
  }
  EXPECT_EQ(t.Text(16, 9, 2), "13");
}

TEST(CoLineSetting, UnsavedEditsAreLostOnlyAfterYes) {
  Tool t(OnImage());
  OpenCoLineSetting(t);
  t.Type(Space, F6);
  EXPECT_EQ(t.Text(1, 24, 56), "Screen will be change without SAVE new data. OK?(Y/N) =>");
  // Answering n keeps both the page and the edit, and so F6 asks again. After y the edit is gone,
  // and F5 can go back without a question.
  t.Type("n");
  EXPECT_EQ(t.Text(16, 9, 4), "01 Y");
  t.Type(F6, "y");
  EXPECT_EQ(t.Text(16, 9, 4), "13 N");
  t.Press(F5);
  EXPECT_EQ(t.Text(16, 9, 4), "01 N");
  EXPECT_EQ(MaskBit(ItemWords(SystemData, Connected, 0), 0), 0);
  t.Type(Space, F8, "y");
  EXPECT_EQ(t.Text(1, 1, 9), "Line Menu");
}

TEST(CoLineSetting, F8WithoutEditsLeavesAtOnce) {
  Tool t(OnImage());
  OpenCoLineSetting(t);
  // Moving the cursor is not an edit, so F8 does not ask.
  t.Type(Down, F8);
  EXPECT_EQ(t.Text(1, 1, 9), "Line Menu");
}

TEST(CoLineSetting, PrintRendersBothPagesAsTheScreenShowsThem) {
  // Printing needs no Tool: the page images are made from SystemData, which is therefore filled
  // here directly.
  BaseImage(SystemData);
  FullLine(SystemData);
  SystemData.UnitConfiguration = MasterUnitOnly;
  std::vector<PageImage> pages;
  EXPECT_EQ(PrintProgrammingScreen(CoLineSetting,
                                   [&](const PageImage& page) {
                                     pages.push_back(page);
                                     return 1;
                                   }),
            1);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].Row(1).substr(0, 16), "CO Line Setting ");
  // Row counts from 1 as the screen does, but substr counts from 0, so screen column 16 is offset
  // 15.
  EXPECT_EQ(pages[0].Row(9).substr(15, 53), "01 Y 3 P 160 20 Y  200ms  Enable  EXT[105 ] EXT[301 ]");
  EXPECT_EQ(pages[1].Row(9).substr(15, 53), "13 N 1 D  80 10 N Disable Disable --------- ---------");
  EXPECT_EQ(pages[0].Row(25), std::string(80, ' '));

  int asked = 0;
  // The callback's result decides whether printing goes on. A 0 for the first page ends it, so the
  // second page is never offered and the whole call returns 0.
  EXPECT_EQ(PrintProgrammingScreen(CoLineSetting, [&](const PageImage&) { return ++asked, 0; }), 0);
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace velx::testing
