// ARS Routing Plan and ARS Leading Digit in BATCH mode: the priority bytes and
// their rules, and the four pages of two plans.
#include <vector>

#include "screens/screen_fixture.h"
#include "screens/registry.h"

namespace velx::testing {
namespace {

constexpr unsigned Routes = 0x11;
constexpr unsigned LeadingDigits = 0x10;

// In use, TRG and Mod as the screen shows them.
constexpr uint8_t Route(int trg, int mod) { return static_cast<uint8_t>(0x80 | (trg - 1) << 4 | (mod - 1)); }

void OpenRoutingPlan(Tool& t) { OpenBatch(t, {"5", "2"}); }

TEST(ArsRoutingPlan, ShowsAndStoresThePriorityBytes) {
  Tool t(OnImage([](SystemDataImage& image) {
    ImageWord(image, Routes, 0, 0) = Route(2, 3) | 0x08;  // plan 1, Time-A: priority 1, and bit 3
    ImageWord(image, Routes, 0, 1) = 0x5A00;              // priority 3 unused, the high byte no one shows
    ImageWord(image, Routes, 7, 6) = Route(8, 1);         // plan 8, Time-D: priority 1
  }));
  OpenRoutingPlan(t);
  EXPECT_EQ(t.Text(1, 1, 16), "ARS Routing Plan");
  EXPECT_EQ(t.Text(2, 9, 28), "Time-A : TRG=>   2 - -   - -");
  EXPECT_EQ(t.Text(9, 10, 21), ": Mod=>   3 - -   - -");
  EXPECT_EQ(t.Text(75, 18, 5), "8 - -");
  EXPECT_EQ(t.Text(75, 19, 5), "1 - -");
  t.Type(Tab, "4", Down, "6", F7);  // plan 1, Time-A, priority 2: TRG 4, Mod 6
  EXPECT_EQ(Word(Routes, 0, 0), (Route(4, 6) << 8 | Route(2, 3) | 0x08));
  EXPECT_EQ(Word(Routes, 0, 1), 0x5A00);
  EXPECT_EQ(Word(Routes, 7, 6), Route(8, 1));
  t.Type(Tab, "-", Down, "-", F7);  // priority 2 given up again: bits 6-0 become 0
  EXPECT_EQ(Word(Routes, 0, 0), Route(2, 3) | 0x08);
}

TEST(ArsRoutingPlan, PrioritiesPairTrgWithModAndStartAtOneWithoutGaps) {
  struct Case {
    const char* name;
    uint16_t planOneTimeA[2];   // words 0 and 1 of plan 1
    std::vector<Keys> keys;     // typed from priority 1's TRG
    int faultColumn, faultRow;  // 0: accepted
  };
  const std::vector<Case> cases = {
      {"all three unused", {0, 0}, {}, 0, 0},
      {"all three in use", {Route(1, 1) << 8 | Route(1, 1), Route(1, 1)}, {}, 0, 0},
      {"a gap at priority 2", {Route(1, 1), Route(1, 1)}, {}, 23, 9},
      {"priority 2 without 1", {Route(1, 1) << 8, 0}, {}, 21, 9},
      {"priority 3 without 1", {0, Route(1, 1)}, {}, 23, 9},
      {"a TRG without its Mod", {0, 0}, {"2"}, 19, 10},
      {"a Mod without its TRG", {0, 0}, {Down, "2"}, 19, 9},
      {"a blank TRG", {0, 0}, {CtrlHome}, 19, 9},
      {"a blank Mod", {0, 0}, {Down, CtrlHome}, 19, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tool t(OnImage([&](SystemDataImage& image) {
      ImageWord(image, Routes, 0, 0) = c.planOneTimeA[0];
      ImageWord(image, Routes, 0, 1) = c.planOneTimeA[1];
    }));
    MessageLog log(t);
    OpenRoutingPlan(t);
    for (const Keys& k : c.keys) t.Type({k});
    t.Press(F7);
    EXPECT_EQ(log.Saw("Input error"), c.faultColumn != 0);
    EXPECT_EQ(log.Saw("Save completed"), c.faultColumn == 0);
    if (c.faultColumn) {
      EXPECT_TRUE(Editing(t, c.faultColumn, c.faultRow));
    }
  }
}

void OpenLeadingDigit(Tool& t) { OpenBatch(t, {"5", "3"}); }

// Entry e of plan j as a counted string of the ARS alphabet.
void SetLeadingDigits(SystemDataImage& image, int plan, int entry, const char* digits) {
  ParseCountedDigits(digits, ItemWords(image, LeadingDigits, plan).subspan(2 * entry, 2), DialAlphabet::Ars);
}

void SomeLeadingDigits(SystemDataImage& image) {
  for (uint16_t& w : BlockWords(image, FindBlock(LeadingDigits))) w = 0xFFFF;
  SetLeadingDigits(image, 0, 49, "1234567");
  SetLeadingDigits(image, 1, 0, "0*9");
  SetLeadingDigits(image, 6, 10, "7");
  SetLeadingDigits(image, 7, 8, "88");
}

TEST(ArsLeadingDigit, ShowsTwoPlansAPageAndF5FromTheFirstShowsTheLast) {
  Tool t(OnImage(SomeLeadingDigits));
  OpenLeadingDigit(t);
  EXPECT_EQ(t.Text(1, 4, 17), "Routing Plan No.1");
  EXPECT_EQ(t.Text(1, 14, 17), "Routing Plan No.2");
  EXPECT_EQ(t.Text(2, 11, 19), "[       ] [1234567]");
  EXPECT_EQ(t.Text(22, 11, 59), std::string(59, ' '));  // after entry 50 nothing
  EXPECT_EQ(t.Text(2, 15, 9), "[0*9    ]");
  t.Press(F5);
  EXPECT_EQ(t.Text(1, 4, 17), "Routing Plan No.7");
  EXPECT_EQ(t.Text(1, 14, 17), "Routing Plan No.8");
  EXPECT_EQ(t.Text(22, 6, 9), "[7      ]");
  EXPECT_EQ(t.Text(2, 16, 9), "[88     ]");
  t.Press(F6);
  EXPECT_EQ(t.Text(1, 4, 17), "Routing Plan No.1");
}

TEST(ArsLeadingDigit, SaveStoresThePagesTwoPlans) {
  Tool t(OnImage(SomeLeadingDigits));
  OpenLeadingDigit(t);
  t.Type(F6, "90", Up, "5", F7);  // plan 3 entry 0, plan 4 entry 48
  EXPECT_EQ(Word(LeadingDigits, 2, 0), 0x29AF);
  EXPECT_EQ(Word(LeadingDigits, 2, 1), 0xFFFF);
  EXPECT_EQ(Word(LeadingDigits, 3, 96), 0x15FF);
  EXPECT_EQ(Word(LeadingDigits, 0, 98), 0x7123);  // plan 1 is not on the page
  EXPECT_EQ(t.Text(1, 4, 17), "Routing Plan No.3");
}

TEST(ArsLeadingDigit, PrintGivesFourPagesWithTheirPlanNumbers) {
  BaseImage(SystemData);
  SomeLeadingDigits(SystemData);
  std::vector<PageImage> pages;
  PrintProgrammingScreen(ArsLeadingDigit, [&](const PageImage& page) {
    pages.push_back(page);
    return 1;
  });
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[0].Row(11).substr(11, 9), "[1234567]");
  EXPECT_EQ(pages[3].Row(4).substr(0, 17), "Routing Plan No.7");
  EXPECT_EQ(pages[3].Row(14).substr(0, 17), "Routing Plan No.8");
}

}  // namespace
}  // namespace velx::testing
