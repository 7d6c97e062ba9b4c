// The print file: Alt+P from the key waits, and the Option All Dump with its
// header, sequence and headings, always appended.
#include <gtest/gtest.h>

#include <regex>

#include "maint_fixture.h"

namespace velx::testing {
namespace {

// Empty lines are skipped first, because back() must not be called on an empty string.
bool HasTrailingBlank(const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    if (!line.empty() && line.back() == ' ') return true;
  return false;
}

// The print holds one line per screen row with the trailing blanks cut, so a blank row comes out
// as an empty line.
TEST(ScreenPrint, AltPAppendsTheWholeScreen) {
  InScratchDirectory dir;
  Tool t;
  std::string before = t.ScreenDump();
  t.Press(AltP);
  EXPECT_EQ(t.ScreenDump(), before) << "the screen is as it was";
  auto lines = PrintFileLines();
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0].substr(0, 9), "Main Menu");
  // Screen characters as their code page 437 bytes.
  EXPECT_EQ(lines[1], std::string(49, '\xC4') + '\xC1' + std::string(30, '\xC4'));
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[23], "Enter the number, and hit ENTER key") << "not the message of the print";
  EXPECT_EQ(lines[24].substr(0, 1), "1");
  EXPECT_FALSE(HasTrailingBlank(lines));
  EXPECT_EQ(PrintFile().substr(PrintFile().size() - 2), "\r\n");

  // A count of 50 lines would not tell an append from a rewrite, so the old content must also be
  // an exact prefix of the new file.
  std::string first = PrintFile();
  t.Press(AltP);
  EXPECT_EQ(PrintFileLines().size(), 50u);
  EXPECT_EQ(PrintFile().substr(0, first.size()), first);
}

TEST(ScreenPrint, AltPInTheTimedWaitOfTheMonitor) {
  InScratchDirectory dir;
  Tool t(ConnectedToExchange());
  OpenOtherFunction(t);
  t.Type("2", Enter, AltP);
  auto lines = PrintFileLines();
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0].substr(0, 21), "Memory Online Monitor");
}

TEST(ScreenPrint, APrintFileThatCannotBeOpenedGivesAnError) {
  InScratchDirectory dir;
  // A directory with the print file's name makes opening that file for writing fail.
  std::filesystem::create_directory("P4870.PRT");
  Tool t;
  Errors errors(t);
  std::string before = t.ScreenDump();
  t.Press(AltP);
  EXPECT_TRUE(errors.Saw("Save error"));
  EXPECT_EQ(t.ScreenDump(), before);
}

struct Section {
  std::string heading;
  std::vector<std::string> screen;
};

struct Dump {
  std::string header;
  std::vector<Section> sections;
};

// The file as dumps: "", "", header, "", then per section "", "", heading, "" and 24 lines.
std::vector<Dump> ReadDumps() {
  std::vector<Dump> dumps;
  auto lines = PrintFileLines();
  // Each round reads lines i to i + 3, hence the bound. A header uses up those four, a section
  // those four and 24 more, so a dump of 15 sections takes 4 + 15 * 28 = 424 lines.
  for (size_t i = 0; i + 3 < lines.size();) {
    EXPECT_EQ(lines[i], "");
    EXPECT_EQ(lines[i + 1], "");
    EXPECT_EQ(lines[i + 3], "");
    const std::string& title = lines[i + 2];
    i += 4;
    if (title.rfind("Option All Dump", 0) == 0) {
      dumps.push_back({title, {}});
      continue;
    }
    // A section needs a dump to belong to and 24 lines to copy. ASSERT macros do not work in a
    // function that returns a value, so the failure is recorded and the sections read so far are
    // returned.
    if (dumps.empty() || i + 24 > lines.size()) {
      ADD_FAILURE() << "unexpected line " << title;
      break;
    }
    dumps.back().sections.push_back({title, std::vector<std::string>(lines.begin() + i, lines.begin() + i + 24)});
    i += 24;
  }
  return dumps;
}

// Moves the clock on until the Other Function menu is back. The limit of 100 steps turns a dump
// that never ends into a failed assertion, which leaves only this function: the calling test goes
// on.
void RunDump(Tool& t) {
  t.Type("4", Enter, "y");
  for (int i = 0; i < 100 && t.Text(1, 1, 14) != "Other Function"; ++i) t.Advance(60000);
  ASSERT_EQ(t.Text(1, 1, 14), "Other Function");
}

// The numbers are screens per system. They add up to 15, or 30 with both systems.
const std::vector<std::pair<std::string, int>> DumpOrder = {
    {"TSW,RESOURCE", 1}, {"CM EXT LINK", 2}, {"CM EXT CCT", 2},  {"CM CO/DOOR LINK CCT", 1},    {"GCM", 2},
    {"C LEVEL TSW", 1},  {"MAJOR ALARM", 4}, {"MINOR ALARM", 1}, {"DB ERROR & NPR COUNTER", 1},
};

std::vector<std::string> ExpectedHeadings(bool bothSystems) {
  std::vector<std::string> headings;
  for (const auto& [name, pages] : DumpOrder) {
    // A name's pages for Master all come before those for Slave: CM EXT LINK gives main and sub
    // port (Master), then main and sub port (Slave ). The two GCM pages of a system share one
    // heading.
    for (const char* system : {"Master", "Slave "}) {
      for (int page = 0; page < pages; ++page) {
        std::string heading = name;
        if (name.rfind("CM EXT", 0) == 0) heading += page == 0 ? " -MAIN PORT-" : " -SUB PORT-";
        headings.push_back(heading + " (" + system + ")");
      }
      if (!bothSystems) break;
    }
  }
  return headings;
}

TEST(OptionAllDump, BothSystemsGiveThirtyScreensAfterAnEarlierDump) {
  InScratchDirectory dir;
  Tool t(ConnectedToExchange());
  OpenOtherFunction(t);
  RunDump(t);
  std::string first = PrintFile();
  RunDump(t);
  EXPECT_EQ(PrintFile().substr(0, first.size()), first) << "the first dump is kept";
  auto dumps = ReadDumps();
  ASSERT_EQ(dumps.size(), 2u);
  const std::regex header(R"(Option All Dump  DATE = \d\d/\d\d/\d\d, TIME = \d\d:\d\d:\d\d)");
  for (const Dump& dump : dumps) {
    EXPECT_TRUE(std::regex_match(dump.header, header)) << dump.header;
    std::vector<std::string> headings;
    for (const Section& s : dump.sections) headings.push_back(s.heading);
    EXPECT_EQ(headings, ExpectedHeadings(true));
  }
  // Offset 41 is the hour: 24 characters up to the date, 8 of date and 9 of ", TIME = ".
  EXPECT_EQ(dumps[0].header.substr(41, 2), "10") << "the tool's clock";
  const Section& tsw = dumps[0].sections[0];
  EXPECT_EQ(tsw.screen[0].substr(0, 8), "      HW");
  EXPECT_EQ(tsw.screen[23].substr(0, 6), "  P128") << "row 24, and no function-key row";
  // Two sections of TSW,RESOURCE, four of CM EXT LINK and the two Master pages of CM EXT CCT come
  // first, which makes this index 8.
  const Section& slaveCct = dumps[0].sections[8];  // CM EXT CCT main port, slave
  EXPECT_EQ(slaveCct.heading, "CM EXT CCT -MAIN PORT- (Slave )");
  EXPECT_EQ(slaveCct.screen[0].substr(0, 1), "3");
  EXPECT_FALSE(HasTrailingBlank(PrintFileLines()));
}

TEST(OptionAllDump, OneSystemGivesFifteenScreens) {
  InScratchDirectory dir;
  SimSettings settings;
  settings.exchange.units = sim::Units::MasterOnly;
  Tool t(ConnectedToExchange(settings));
  OpenOtherFunction(t);
  RunDump(t);
  auto dumps = ReadDumps();
  ASSERT_EQ(dumps.size(), 1u);
  std::vector<std::string> headings;
  for (const Section& s : dumps[0].sections) headings.push_back(s.heading);
  EXPECT_EQ(headings, ExpectedHeadings(false));
  EXPECT_EQ(headings.size(), 15u);
}

TEST(OptionAllDump, NoAnswersNoDumpAndF8EndsIt) {
  InScratchDirectory dir;
  Tool t(ConnectedToExchange());
  OpenOtherFunction(t);
  t.Type("4", Enter, "n");
  EXPECT_FALSE(std::filesystem::exists("P4870.PRT"));
  // A dump that the exchange refuses must not leave a file with a lone header behind.
  Exchange().Fault().refuseRequests = 3;
  Exchange().Fault().refuseType = 9;
  t.Type("4", Enter, "y");
  EXPECT_EQ(t.Text(1, 1, 14), "Other Function");
  EXPECT_FALSE(std::filesystem::exists("P4870.PRT"));
  // F8 during the first read of CM EXT LINK: that screen is not printed.
  t.Type("4", Enter, "y");
  auto extensionScreen = [&t] { return t.Text(1, 4, 1) == "E" && t.Text(1, 5, 1) == "X"; };
  // Steps of 1000, not the 60000 of RunDump, so that F8 comes while this screen is still being
  // read.
  for (int i = 0; i < 100 && !extensionScreen(); ++i) t.Advance(1000);
  t.Press(F8);
  for (int i = 0; i < 100 && t.Text(1, 1, 14) != "Other Function"; ++i) t.Advance(1000);
  auto dumps = ReadDumps();
  ASSERT_EQ(dumps.size(), 1u);
  ASSERT_EQ(dumps[0].sections.size(), 2u);
  EXPECT_EQ(dumps[0].sections[1].heading, "TSW,RESOURCE (Slave )");
}

}  // namespace
}  // namespace velx::testing
