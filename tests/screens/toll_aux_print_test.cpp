// The print-out of the Toll Restriction, ARS, Aux. Ports, Additional Function
// and Caller ID screens: their pages and what each page renders.
#include <vector>

#include "screens/registry.h"
#include "screens/screen_fixture.h"

namespace velx::testing {
namespace {

// Collects a copy of each page through the callback. Both the callback and the whole print are
// expected to return 1.
std::vector<PageImage> Printed(const ProgrammingScreen& s) {
  std::vector<PageImage> pages;
  EXPECT_EQ(PrintProgrammingScreen(s,
                                   [&](const PageImage& page) {
                                     pages.push_back(page);
                                     return 1;
                                   }),
            1);
  return pages;
}

TEST(TollAuxPrint, EachScreenPrintsItsPagesAsTheScreenShowsThem) {
  // The page index counts from 0, while the column counts from 1 as on the screen. Only as many
  // characters as the expected text has are compared.
  struct Case {
    const char* name;
    const ProgrammingScreen& screen;
    size_t pages;
    size_t page;
    int column, row;
    const char* text;
  };
  const Case cases[] = {
      {"TRS Deny", TrsDeny, 1, 0, 14, 23, "20  [       ]"},
      {"TRS Exception", TrsException, 1, 0, 14, 8, "05  [       ]"},
      {"ARS Mode/Time/Modify Data", ArsModeTime, 1, 0, 27, 7, "Time-B=> [10]:00 PM"},
      {"ARS Routing Plan", ArsRoutingPlan, 1, 0, 2, 9, "Time-A : TRG=>   2 - -"},
      {"ARS Leading Digit", ArsLeadingDigit, 4, 2, 1, 14, "Routing Plan No.6"},
      {"Music & Paging", MusicPaging, 1, 0, 22, 12, "Ex-Pager1       EXT[301 ]     Off"},
      {"Administration & SMDR & MODEM", Administration, 1, 0, 22, 10, "NL Code         CR+LF       -----"},
      {"DISA", Disa, 1, 0, 22, 5, "OGM2 (DISA2)   =>   EXT[306 ]"},
      {"Additional Function", AdditionalFunction, 1, 0, 14, 16,
       "TRG1    0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  1"},
      {"Caller ID", CallerId, 50, 49, 10, 17, "500         [           ]       [CALLER 500     ]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SystemData is shared by the cases, so it is rebuilt for each one before the sample values go
    // in.
    BaseImage(SystemData);
    SystemData.UnitConfiguration = MasterUnitOnly;
    // The word comes to 0xD000, which the ARS Mode/Time page must show as 10 PM in Time-B.
    ImageWord(SystemData, 0x09, 0, 16) = 0xC000 | 1 << 12;  // Time-B 10 PM
    ImageWord(SystemData, 0x11, 0, 0) = 0x92;               // plan 1, Time-A: TRG 2, Mod 3
    // The lowest bit belongs to the last of the sixteen columns, so the TRG1 row ends in 1 after
    // fifteen zeros.
    ImageWord(SystemData, 0x3F, 0, 0) = 1;
    // Items count from 0, so 499 is location 500, which has to appear on the last of the fifty
    // pages.
    ParseCharString("CALLER 500", ItemWords(SystemData, 0x25, 499));
    std::vector<PageImage> pages = Printed(c.screen);
    // A hard stop, because the page index below would run past the end of a shorter list.
    ASSERT_EQ(pages.size(), c.pages);
    std::string text = c.text;
    EXPECT_EQ(pages[c.page].Row(c.row).substr(static_cast<size_t>(c.column - 1), text.size()), text);
  }
}

}  // namespace
}  // namespace velx::testing
