// The print-out of the Station Menu's screens: the pages of the units present,
// each rendered as the screen shows it.
#include <vector>

#include "screens/station_fixture.h"
#include "screens/station_screens.h"
#include "screens/registry.h"

namespace velx::testing {
namespace {

// Prints Station Menu screens from SystemData without a Tool and checks the pages handed to a
// callback. Each case sets the units present, then compares the page count and one row of the
// first and last page, which shows that the printed range starts and ends at the right jack or
// console. The callback returns 1 to go on and 0 to stop, and the print returns 1 only when no
// page was refused.
struct PrintCase {
  const ProgrammingScreen* screen;
  int16_t units;
  size_t pages;
  int row;  // a row of the first page and what it shows from column 1
  const char* firstPage;
  const char* lastPage;  // the same row of the last page
};

void ExpectPrint(const PrintCase& c) {
  StationImage(SystemData);
  SystemData.UnitConfiguration = c.units;
  std::vector<PageImage> pages;
  EXPECT_EQ(PrintProgrammingScreen(*c.screen,
                                   [&](const PageImage& page) {
                                     pages.push_back(page);
                                     return 1;
                                   }),
            1);
  // Guards front() and back(), which need at least one page. A failure leaves only this function,
  // so the remaining cases still run.
  ASSERT_EQ(pages.size(), c.pages);
  std::string first = pages.front().Row(c.row);
  std::string last = pages.back().Row(c.row);
  // Rows are compared without their trailing blanks.
  EXPECT_EQ(first.substr(0, first.find_last_not_of(' ') + 1), c.firstPage);
  EXPECT_EQ(last.substr(0, last.find_last_not_of(' ') + 1), c.lastPage);
}

TEST(StationPrint, ThePagesOfTheUnitsPresent) {
  // The counts follow from the jacks on a page: 32 jacks a unit make 4 pages of eight or 32 pages
  // of one. Station Setting 1 prints all 8 pages even with one unit.
  const PrintCase cases[] = {
      {&StationSetting1, MasterUnitOnly, 8, 7, "              01-1  [100 ]  [          ]  N  [1]  N N N N  N N N N",
       "              57-1  [212 ]  [          ]  N  [1]  N N N N  N N N N"},
      {&StationSetting2, MasterUnitOnly, 4, 8,
       "              01-2  [1]  D D D D D D D D  D D D D D D D D  [                ]",
       "              25-2  [1]  D D D D D D D D  D D D D D D D D  [                ]"},
      {&StationSetting3, SlaveUnitOnly, 4, 22, "           40-2  NNNNNNNNNNNN NNNNNNNNNNNN  NNNNNNNNNNNN NNNNNNNNNNNN",
       "           64-2  NNNNNNNNNNNN NNNNNNNNNNNN  NNNNNNNNNNNN NNNNNNNNNNNN"},
      {&FlexibleKeys1, MasterUnitOnly, 32, 3, "Jack No. 01", "Jack No. 32"},
      {&FlexibleKeys2, BothUnits, 64, 17, "Jack No. 01-2", "Jack No. 64-2"},
      {&Dss, SlaveUnitOnly, 4, 3, "DSS No. 5", "DSS No. 8"},
  };
  for (const PrintCase& c : cases) {
    SCOPED_TRACE(c.screen->screen);
    ExpectPrint(c);
  }
}

TEST(StationPrint, StopsAtThePageTheFileRefuses) {
  StationImage(SystemData);
  int asked = 0;
  // The callback accepts the first page and refuses the second; a third call would raise the count
  // above 2.
  EXPECT_EQ(PrintProgrammingScreen(StationSetting2, [&](const PageImage&) { return ++asked < 2; }), 0);
  EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace velx::testing
