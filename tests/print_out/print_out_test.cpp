// The ASCII converted file as the operator makes it from Disk File Management:
// the screens' pages in order, the page format, the prompt and what a failed
// write leaves behind.
#include "screens/print_out.h"
#include "screens/page_diff.h"
#include <memory>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "exchange.h"
#include "factory_data.h"
#include "screens/screen_fixture.h"
#include "transfer/disk_file_management.h"
#include "transfer/scratch_dir.h"
#include "ui/tables/screens.h"

namespace velx::testing {
namespace {

// Every programming screen in the order of the file, with its pages for
// UnitConfiguration 0, 1 and 2.
struct ExpectedScreen {
  int screen;
  int pages[3];
};

constexpr ExpectedScreen FileOrder[] = {
    {ScreenCoLineSetting, {2, 2, 2}},
    {ScreenCoLineGroups, {1, 1, 1}},
    {ScreenStationSetting1, {8, 8, 8}},
    {ScreenStationSetting2, {4, 4, 8}},
    {ScreenStationSetting3, {4, 4, 8}},
    {ScreenFlexibleKeys1, {32, 32, 64}},
    {ScreenFlexibleKeys2, {32, 32, 64}},
    {ScreenDss, {4, 4, 8}},
    {ScreenDayNight, {1, 1, 1}},
    {ScreenClassOfService, {1, 1, 1}},
    {ScreenSpeedDial, {5, 5, 5}},
    {ScreenAbsentMessage, {1, 1, 1}},
    {ScreenFlexibleNumbering, {1, 1, 1}},
    {ScreenAccountCode, {1, 1, 1}},
    {ScreenTimer, {1, 1, 1}},
    {ScreenVoiceMail, {1, 1, 1}},
    {ScreenMiscellaneous, {1, 1, 1}},
    {ScreenTrsDeny, {1, 1, 1}},
    {ScreenTrsException, {1, 1, 1}},
    {ScreenArsModeTime, {1, 1, 1}},
    {ScreenArsRoutingPlan, {1, 1, 1}},
    {ScreenArsLeadingDigit, {4, 4, 4}},
    {ScreenMusicPaging, {1, 1, 1}},
    {ScreenAdministration, {1, 1, 1}},
    {ScreenDisa, {1, 1, 1}},
    {ScreenAdditionalFunction, {1, 1, 1}},
    {ScreenCallerId, {50, 50, 50}},
};

// The title each page of the file starts with.
std::vector<std::string> ExpectedTitles(int unit) {
  std::vector<std::string> titles;
  for (const ExpectedScreen& e : FileOrder) {
    std::string title = ScreenOf(e.screen).items[0].text;
    titles.insert(titles.end(), e.pages[unit], title);
  }
  return titles;
}

// The file split at its CR LFs; a CR or LF anywhere else fails the test.
std::vector<std::string> Lines(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      lines.push_back(line);
      line.clear();
      ++i;
    } else {
      EXPECT_NE(bytes[i], '\r') << "at byte " << i;
      EXPECT_NE(bytes[i], '\n') << "at byte " << i;
      line.push_back(static_cast<char>(bytes[i]));
    }
  }
  EXPECT_EQ(line, "") << "the file does not end with CR LF";
  return lines;
}

std::string Trimmed(const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

// The factory's programming, with destinations on both units' lines and a
// group's intercept and access codes.
void Programmed(SystemDataImage& image) {
  sim::BuildFactoryData(image, sim::ExchangeSettings{});
  ImageWord(image, 0x43, 0, 0) = PortCodeOfPort(4);
  ImageWord(image, 0x44, 12, 0) = PortCodeOfPort(70);
  ImageWord(image, 0x19, 1, 0) = PortCodeOfPort(3);
  ImageWord(image, 0x1B, 1, 0) = 0x35FF;
}

class PrintOutTest : public ::testing::Test {
 protected:
  Tool::Setup OnUnits(int16_t unit) {
    Tool::Setup setup = OnImage([unit](SystemDataImage& image) {
      Programmed(image);
      image.UnitConfiguration = unit;
    });
    auto prepare = setup.beforeMenu;
    setup.beforeMenu = [prepare] {
      prepare();
      std::strcpy(DirectoryText, "./                            ");
    };
    return setup;
  }

  // From the Main Menu: Disk File Management on the scratch directory, ASCII.
  void StartConversion(Tool& t) { t.Type("3", Enter, CtrlHome, dir.Path().c_str(), F2); }

  // From the file list: ASCII to name with the page length.
  void Convert(Tool& t, const char* name, const char* length) {
    t.Press(F2);
    t.Type(name, Enter, CtrlHome, length, Enter);
  }

  std::vector<std::string> FileLines(const std::string& name) { return Lines(FileBytes(dir / name)); }

  ScratchDir dir;
};

TEST_F(PrintOutTest, PagesFollowTheScreenOrderWithThePresentUnits) {
  for (int16_t unit : {MasterUnitOnly, SlaveUnitOnly, BothUnits}) {
    SCOPED_TRACE(unit);
    ScratchDir fresh;
    Tool t(OnUnits(unit));
    MessageLog messages(t);
    t.Type("3", Enter, CtrlHome, fresh.Path().c_str(), F2);
    t.Type("PRINT", Enter, Enter);
    EXPECT_EQ(messages.Last(), "System data conversion completed");
    // The list is read again and shows the new file for what it is.
    EXPECT_EQ(t.Text(8, 7, 35), "PRINT.DBA      ASCII CONVERTED FILE");

    std::vector<std::string> lines = Lines(FileBytes(fresh / "PRINT.DBA"));
    std::vector<std::string> titles = ExpectedTitles(unit);
    ASSERT_EQ(lines.size(), titles.size() * 25);
    for (size_t page = 0; page < titles.size(); ++page)
      EXPECT_EQ(lines[page * 25], titles[page]) << "page " << page + 1;
    for (size_t i = 0; i < lines.size(); ++i)
      EXPECT_TRUE(lines[i].empty() || lines[i].back() != ' ') << "line " << i + 1;
  }
}

TEST_F(PrintOutTest, LongerPagesEndInEmptyLines) {
  Tool t(OnUnits(BothUnits));
  StartConversion(t);
  t.Type("SHORT", Enter, Enter);
  Convert(t, "LONG", "60");
  std::vector<std::string> shortPages = FileLines("SHORT.DBA");
  std::vector<std::string> longPages = FileLines("LONG.DBA");
  size_t pages = shortPages.size() / 25;
  ASSERT_GT(pages, 0u);
  ASSERT_EQ(longPages.size(), pages * 60);
  for (size_t page = 0; page < pages; ++page) {
    for (size_t line = 0; line < 25; ++line) EXPECT_EQ(longPages[page * 60 + line], shortPages[page * 25 + line]);
    for (size_t line = 25; line < 60; ++line) EXPECT_EQ(longPages[page * 60 + line], "");
  }
}

TEST_F(PrintOutTest, ConvertingAgainReplacesTheFile) {
  PutFile(dir / "PRINT.DBA", std::vector<uint8_t>(100000, 'x'));
  Tool t(OnUnits(BothUnits));
  StartConversion(t);
  t.Type("PRINT", Enter, Enter);
  Convert(t, "ONCE", "25");
  Convert(t, "PRINT", "25");
  std::vector<uint8_t> once = FileBytes(dir / "ONCE.DBA");
  ASSERT_FALSE(once.empty());
  EXPECT_EQ(FileBytes(dir / "PRINT.DBA"), once);
}

// Where the screen's page (from 0) is in the file, counted in pages.
size_t PageInFile(int screen, int page, int unit) {
  size_t before = 0;
  for (const ExpectedScreen& e : FileOrder) {
    if (e.screen == screen) return before + static_cast<size_t>(page);
    before += static_cast<size_t>(e.pages[unit]);
  }
  ADD_FAILURE() << "screen " << screen << " is not in the file order";
  return 0;
}

// A screen opened in BATCH through the menus (and its first jack or console
// chosen), with the page turned so many times, and a text that page must show.
struct ScreenPage {
  int screen;
  std::vector<const char*> menus;
  int16_t unit;
  int page;
  int column, row;
  const char* shows;
  const char* choose = nullptr;
};

const ScreenPage ScreenPages[] = {
    {ScreenCoLineSetting, {"1", "1"}, MasterUnitOnly, 0, 19, 9, "Y"},
    // The slave unit's DIL destinations without the slave unit.
    {ScreenCoLineSetting, {"1", "1"}, MasterUnitOnly, 1, 60, 9, "---------"},
    {ScreenCoLineGroups, {"1", "2"}, MasterUnitOnly, 0, 54, 9, "[35]"},
    {ScreenStationSetting1, {"2", "1"}, MasterUnitOnly, 5, 15, 7, "41-1"},
    {ScreenStationSetting2, {"2", "2"}, SlaveUnitOnly, 0, 15, 7, "33-1"},
    {ScreenStationSetting3, {"2", "3"}, BothUnits, 7, 12, 22, "64-2"},
    {ScreenFlexibleKeys1, {"2", "4"}, MasterUnitOnly, 4, 1, 3, "Jack No. 05", "01"},
    {ScreenFlexibleKeys2, {"2", "5"}, BothUnits, 36, 1, 17, "Jack No. 37-2", "01"},
    {ScreenDss, {"2", "6"}, SlaveUnitOnly, 0, 1, 3, "DSS No. 5", "5"},
    {ScreenDayNight, {"3", "1"}, MasterUnitOnly, 0, 34, 12, "08:30 AM"},
    {ScreenSpeedDial, {"3", "3"}, MasterUnitOnly, 1, 20, 4, "20"},
    {ScreenMiscellaneous, {"3", "9"}, MasterUnitOnly, 0, 33, 4, "-----"},
    {ScreenTrsDeny, {"4", "1"}, BothUnits, 0, 14, 4, "01"},
    {ScreenArsModeTime, {"5", "1"}, BothUnits, 0, 36, 6, "[08]:00 AM"},
    {ScreenArsLeadingDigit, {"5", "3"}, BothUnits, 2, 17, 4, "5"},
    {ScreenMusicPaging, {"6", "1"}, BothUnits, 0, 38, 12, "EXT[31  ]"},
    {ScreenAdministration, {"6", "2"}, BothUnits, 0, 38, 10, "CR+LF"},
    {ScreenDisa, {"6", "3"}, BothUnits, 0, 38, 10, "Code[1234]"},
    {ScreenAdditionalFunction, {"7"}, BothUnits, 0, 14, 3, "FNC"},
    {ScreenCallerId, {"8"}, BothUnits, 1, 10, 8, " 11"},
};

TEST_F(PrintOutTest, PagesShowWhatTheScreensShow) {
  for (const ScreenPage& c : ScreenPages) {
    SCOPED_TRACE(::testing::Message() << "screen " << c.screen << ", page " << c.page + 1);
    ScratchDir fresh;
    Tool t(OnUnits(c.unit));
    t.Type("3", Enter, CtrlHome, fresh.Path().c_str(), F2);
    t.Type("PRINT", Enter, Enter, F8);
    std::vector<std::string> lines = Lines(FileBytes(fresh / "PRINT.DBA"));
    t.Press(F8);
    t.Type("1", Enter);
    for (const char* n : c.menus) t.Type(n, Enter);
    if (c.choose) t.Type(c.choose, Enter);
    for (int k = 0; k < c.page; ++k) t.Press(F6);
    EXPECT_EQ(t.Text(c.column, c.row, static_cast<int>(std::strlen(c.shows))), c.shows);
    // Rows 3-23 and the title: the page has no header rule, status label or keys.
    size_t first = PageInFile(c.screen, c.page, c.unit) * 25;
    ASSERT_GE(lines.size(), first + 25);
    EXPECT_EQ(lines[first], Trimmed(t.Text(1, 1, 49)));
    for (int row = 3; row <= 23; ++row) EXPECT_EQ(lines[first + row - 1], Trimmed(t.Row(row))) << "row " << row;
  }
}

TEST_F(PrintOutTest, F8LeavesAnExistingFileAlone) {
  const std::vector<uint8_t> old = {'o', 'l', 'd', '\r', '\n'};
  PutFile(dir / "KEEP.DBA", old);
  Tool t(OnUnits(BothUnits));
  StartConversion(t);
  t.Type("KEEP", F8);
  EXPECT_EQ(FileBytes(dir / "KEEP.DBA"), old);
  // Page lengths outside 25-99 are not taken; F8 in the length leaves too.
  Convert(t, "KEEP", "24");
  t.Type(Enter, CtrlHome, "100", Enter, Enter, F8);
  EXPECT_EQ(FileBytes(dir / "KEEP.DBA"), old);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"KEEP.DBA"});
}

TEST_F(PrintOutTest, AFileThatCannotBeWrittenIsASaveError) {
  mkdir((dir / "BUSY.DBA").c_str(), 0755);
  Tool t(OnUnits(BothUnits));
  MessageLog messages(t);
  StartConversion(t);
  t.Type("BUSY", Enter, Enter);
  EXPECT_TRUE(messages.Saw("Save error"));
  EXPECT_FALSE(messages.Saw("System data conversion completed"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "BUSY.DBA"));
}

TEST_F(PrintOutTest, AFailedWriteKeepsThePagesWrittenBefore) {
  Tool t(OnUnits(BothUnits));
  MessageLog messages(t);
  StartConversion(t);
  t.Type("FULL", Enter, Enter);
  std::vector<uint8_t> full = FileBytes(dir / "FULL.DBA");
  // Room for the two CO Line Setting pages and a little of the third page.
  std::vector<std::string> lines = Lines(full);
  size_t twoPages = 0;
  for (size_t i = 0; i < 50; ++i) twoPages += lines[i].size() + 2;
  ASSERT_GT(full.size(), twoPages + 10);

  struct rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit limit = saved;
  limit.rlim_cur = twoPages + 10;
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &limit);
  Convert(t, "CUT", "25");
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  std::vector<uint8_t> cut = FileBytes(dir / "CUT.DBA");
  ASSERT_EQ(cut.size(), twoPages + 10);
  EXPECT_TRUE(std::equal(cut.begin(), cut.end(), full.begin()));
  EXPECT_EQ(messages.Last(), "Save error");
}

}  // namespace
// Key words of types 11-15 once printed the previous jack's key: the same image
// rendered twice, or after another, differed. Every page is its own.
TEST(PrintOutPages, RenderTheSameWhateverWasRenderedBefore) {
  auto image = std::make_unique<SystemDataImage>();
  for (uint16_t& word : image->Words) word = 0xB5A5;
  auto other = std::make_unique<SystemDataImage>();
  for (size_t i = 0; i < std::size(other->Words); ++i) other->Words[i] = static_cast<uint16_t>(0x1000 + i % 0x7F);
  const std::vector<PrintedPage> first = RenderPrintOutOf(*image);
  // Another image's pages left in the screens' buffers.
  auto kept = std::make_unique<SystemDataImage>(SystemData);
  SystemData = *other;
  RenderPrintOut();
  SystemData = *kept;
  const std::vector<PrintedPage> again = RenderPrintOutOf(*image);
  ASSERT_EQ(first.size(), again.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].image.cells, again[i].image.cells) << first[i].name;
}

}  // namespace velx::testing
