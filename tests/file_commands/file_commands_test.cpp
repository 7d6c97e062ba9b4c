// The file commands as a script runs them: two system data files made from the
// built-in exchange's factory programming, a few known fields apart.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>

#include "cli/cli.h"
#include "cli/exit_codes.h"
#include "screens/page_diff.h"
#include "link/comm_settings.h"
#include "exchange.h"
#include "factory_data.h"
#include "model/codecs.h"
#include "model/dial_pool.h"
#include "model/system_data.h"
#include "screens/print_out.h"
#include "screens/programming_screen.h"
#include "screens/registry.h"
#include "support/tool.h"
#include "transfer/disk_file_management.h"
#include "transfer/scratch_dir.h"
#include "transfer/system_data_file.h"

namespace velx::testing {
namespace {

// The unit configuration is set after the build, so the requested units win over whatever the
// factory build put there.
SystemDataImage Factory(int16_t units = BothUnits) {
  SystemDataImage image;
  sim::BuildFactoryData(image, sim::ExchangeSettings{});
  image.UnitConfiguration = units;
  return image;
}

// WriteSystemDataFile takes no image but writes the global SystemData, so saving replaces that
// global and leaves the image in it. A test that depends on SystemData afterwards has to set it
// again. The returned path can go straight into a command's arguments.
std::string Save(const ScratchDir& dir, const std::string& name, const SystemDataImage& image) {
  SystemData = image;
  EXPECT_EQ(WriteSystemDataFile(dir / name, "fixture"), 0);
  return dir / name;
}

// The fields B changes: each a stored value turned to another choice.
void ChangeLineFiveDialMode(SystemDataImage& image) {
  uint16_t& word = ImageWord(image, 0x23, 4, 0);
  SetBits(word, 0x3, 6, (GetBits(word, 0x3, 6) + 1) % 3);
}
// This item has two entries per jack, so jack 20 starts at entry 2 * 19 = 38. The ten letters fill
// the ten columns, 30 to 39, that the diff test expects to change.
void RenameJackTwenty(SystemDataImage& image) { ParseCharString("FRONT DESK", ItemWords(image, 0x05, 2 * 19)); }
// Jack 5's key CO23 is a one-touch key.
void ChangeJackFiveOneTouchNumber(SystemDataImage& image) {
  // Jack 5 is entry 4 and key CO23 is word 22, both counted from 0.
  ParseDialNumber("5559999", ImageWord(image, 0x4C, 4, 22), 0, image);
}
void ChangeLineTwentyCallerId(SystemDataImage& image) { ImageWord(image, 0x23, 19, 0) ^= 1 << 13; }
void ChangeGroupThreePauseTime(SystemDataImage& image) {
  // Group 3 is entry 2. Here all four values of the two-bit field are in use, so the step wraps
  // modulo 4: 3 becomes 0.
  uint16_t& word = ImageWord(image, 0x1A, 2, 0);
  SetBits(word, 0x3, 8, (GetBits(word, 0x3, 8) + 1) % 4);
}

// What one run left behind, with the two output streams kept apart so a test can require one of
// them to be empty.
struct Outcome {
  int code;
  std::string out;
  std::string err;
};

// Runs the command inside the test process. The callbacks append, because a command may hand over
// its output in several pieces, and they write to the local result, which outlives the call.
Outcome Command(const std::vector<std::string>& args) {
  Outcome run{0, "", ""};
  cli::CommandLineHost host;
  host.out = [&](std::string_view t) { run.out += t; };
  host.err = [&](std::string_view t) { run.err += t; };
  run.code = cli::RunCommandLine(args, host);
  return run;
}

// getline drops the line ends and adds no empty line after a final one, so "a\nb\n" gives two
// lines and back() is the last line printed.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One differing page of the output: its name, and per hunk the header and the rows of both files.
struct Hunk {
  std::string header;
  // The rows are stored without their leading sign, so columns count from the start of the screen
  // row.
  std::vector<std::string> minus, plus;
};
struct Page {
  std::string name;
  std::vector<Hunk> hunks;
};

// The pages from lines[first] to the count at the end.
std::vector<Page> PagesIn(const std::vector<std::string>& lines, size_t first = 2) {
  // The default start skips the two file name lines. The bound is written i + 1 < size so that
  // empty input ends the loop at once instead of wrapping below zero. Lines are sorted by how they
  // begin, and a line with no known sign opens a new page. A page name must therefore come before
  // its hunks and a hunk header before its rows, since back() needs an element to return.
  std::vector<Page> pages;
  for (size_t i = first; i + 1 < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.rfind("@@", 0) == 0)
      pages.back().hunks.push_back({line, {}, {}});
    else if (line[0] == '-')
      pages.back().hunks.back().minus.push_back(line.substr(1));
    else if (line[0] == '+')
      pages.back().hunks.back().plus.push_back(line.substr(1));
    else
      pages.push_back({line, {}});
  }
  return pages;
}

// First and last column (from 1) where the rows differ.
std::pair<int, int> DifferingColumns(std::string a, std::string b) {
  // Padding the shorter row with blanks makes missing trailing blanks count as equal. For "01 D"
  // and "01 P" the result is {4, 4}; equal rows give {0, 0}. Columns are counted in bytes.
  size_t width = std::max(a.size(), b.size());
  a.resize(width, ' ');
  b.resize(width, ' ');
  int first = 0, last = 0;
  for (size_t c = 0; c < width; ++c)
    if (a[c] != b[c]) {
      if (!first) first = static_cast<int>(c) + 1;
      last = static_cast<int>(c) + 1;
    }
  return {first, last};
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own
// ScratchDir and can reuse names such as A.DBD.
class FileCommands : public ::testing::Test {
 protected:
  ScratchDir dir;
};

TEST_F(FileCommands, DiffNamesExactlyThePagesAndRowsOfTheChangedFields) {
  SystemDataImage changed = Factory();
  ChangeLineFiveDialMode(changed);
  ChangeLineTwentyCallerId(changed);
  ChangeGroupThreePauseTime(changed);
  RenameJackTwenty(changed);
  ChangeJackFiveOneTouchNumber(changed);
  std::string a = Save(dir, "A.DBD", Factory());
  std::string b = Save(dir, "B.DBD", changed);

  Outcome run = Command({"--diff", a, b});
  EXPECT_EQ(run.code, cli::ExitDiffers);
  EXPECT_EQ(run.err, "");
  std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "--- " + a);
  EXPECT_EQ(lines[1], "+++ " + b);
  EXPECT_EQ(lines.back(), "5 pages on 4 screens differ");

  struct Expected {
    std::string name;
    std::string header;
    int firstColumn, lastColumn;  // the changed field's columns
  } expected[] = {
      {"CO Line Setting, page 1 (lines 1-12)", "@@ -13 +13 @@", 23, 24},
      {"CO Line Setting, page 2 (lines 13-24)", "@@ -16 +16 @@", 32, 33},
      {"CO Line Groups (TRG)", "@@ -10 +10 @@", 40, 43},
      {"Station Setting 1, page 3 (jacks 17-24)", "@@ -13 +13 @@", 30, 39},
      {"Flexible Keys 1, page 5 (jack 5)", "@@ -18 +18 @@", 51, 66},
  };
  std::vector<Page> pages = PagesIn(lines);
  ASSERT_EQ(pages.size(), std::size(expected)) << run.out;
  for (size_t i = 0; i < pages.size(); ++i) {
    const Expected& e = expected[i];
    EXPECT_EQ(pages[i].name, e.name);
    ASSERT_EQ(pages[i].hunks.size(), 1u) << e.name;
    const Hunk& hunk = pages[i].hunks[0];
    EXPECT_EQ(hunk.header, e.header);
    ASSERT_EQ(hunk.minus.size(), 1u);
    ASSERT_EQ(hunk.plus.size(), 1u);
    // The old and new values may share characters, so the differing span has to lie within the
    // field and need not fill it. Rows without a difference give first = 0 and fail the lower
    // bound.
    auto [first, last] = DifferingColumns(hunk.minus[0], hunk.plus[0]);
    EXPECT_GE(first, e.firstColumn) << e.name;
    EXPECT_LE(last, e.lastColumn) << e.name;
  }

  // The other way round the same rows, the files' sides swapped.
  Outcome back = Command({"--diff", b, a});
  std::vector<Page> reversed = PagesIn(Lines(back.out));
  ASSERT_EQ(reversed.size(), pages.size());
  EXPECT_EQ(reversed[0].hunks[0].minus, pages[0].hunks[0].plus);
}

// The system password shows masked, so a change is said without its digits.
TEST_F(FileCommands, AChangedSystemPasswordIsAChangedRowWithoutDigits) {
  // The top four bits of the first word hold the number of digits and the digits follow. 0x4567,
  // 0x8FFF is 5678; 0x6567, 0x8901 counts six digits, 567890, so its last 1 lies beyond the count.
  struct Case {
    const char* name;
    uint16_t words[2];  // counted digits
    const char* after;
  } cases[] = {
      {"as many digits", {0x4567, 0x8FFF}, "Password => [****   ] (changed)"},
      {"more digits", {0x6567, 0x8901}, "Password => [****** ] (changed)"},
  };
  SystemDataImage base = Factory();
  ImageWord(base, 0x14, 0, 0) = 0x4123;  // 1234
  ImageWord(base, 0x14, 0, 1) = 0x4FFF;
  std::string a = Save(dir, "A.DBD", base);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from the base again keeps one case from carrying over into the next; B.DBD is
    // written anew each time.
    SystemDataImage changed = base;
    ImageWord(changed, 0x14, 0, 0) = c.words[0];
    ImageWord(changed, 0x14, 0, 1) = c.words[1];
    std::string b = Save(dir, "B.DBD", changed);
    Outcome run = Command({"--diff", a, b});
    EXPECT_EQ(run.code, cli::ExitDiffers);
    std::vector<Page> pages = PagesIn(Lines(run.out));
    ASSERT_EQ(pages.size(), 1u) << run.out;
    EXPECT_EQ(pages[0].name, "Miscellaneous");
    ASSERT_EQ(pages[0].hunks.size(), 1u);
    EXPECT_EQ(pages[0].hunks[0].header, "@@ -5 +5 @@");
    // With equally many digits both masked rows show the same four stars, and the "(changed)" mark
    // is what tells them apart.
    EXPECT_EQ(pages[0].hunks[0].minus, std::vector<std::string>{"Password => [****   ]"});
    EXPECT_EQ(pages[0].hunks[0].plus, std::vector<std::string>{c.after});
    for (const char* digits : {"1234", "5678"}) EXPECT_EQ(run.out.find(digits), std::string::npos) << run.out;
  }
}

TEST_F(FileCommands, IdenticalProgrammingGivesNoPages) {
  std::string a = Save(dir, "A.DBD", Factory());
  SystemData = Factory();
  // Written directly rather than through Save, which fixes the comment text. The copy differs from
  // A.DBD in its comment alone, and that must not count as a difference. With nothing to show,
  // even the file name lines are left out.
  ASSERT_EQ(WriteSystemDataFile(dir / "COPY.DBD", "another comment"), 0);
  for (const std::string& b : {a, dir / "COPY.DBD"}) {
    Outcome run = Command({"--diff", a, b});
    EXPECT_EQ(run.code, cli::ExitDone);
    EXPECT_EQ(run.out, "0 pages on 0 screens differ\n");
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(FileCommands, UnitsThatDifferAreSaidFirstAndTheSlaveUnitsPagesKeepTheirNumbers) {
  SystemDataImage slave = Factory(SlaveUnitOnly);
  // Jack 33 is entry 32, again with two entries per jack. The class of service is the three-bit
  // field at bit 0.
  SetBits(ImageWord(slave, 0x45, 2 * 32, 0), 0x7, 0, 5);  // jack 33's class of service
  std::string a = Save(dir, "A.DBD", Factory(BothUnits));
  std::string b = Save(dir, "B.DBD", slave);
  Outcome run = Command({"--diff", a, b});
  EXPECT_EQ(run.code, cli::ExitDiffers);
  std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[2], a + " has both units, " + b + " the slave unit only: the pages both have are compared");
  std::vector<std::string> stationPages;
  for (const Page& page : PagesIn(lines, 3))
    if (page.name.rfind("Station Setting 2", 0) == 0) {
      stationPages.push_back(page.name);
      ASSERT_EQ(page.hunks.size(), 1u);
      EXPECT_EQ(page.hunks[0].header, "@@ -7 +7 @@");
    }
  // With eight jacks to a page, jack 33 is on page (33 - 1) / 8 + 1 = 5. The number stays 5
  // although the slave unit's file has no pages for the jacks before it.
  EXPECT_EQ(stationPages, std::vector<std::string>{"Station Setting 2, page 5 (jacks 33-40)"});
}

TEST_F(FileCommands, ARefusedFileGivesTheReadersErrorAndNoDiff) {
  std::string good = Save(dir, "GOOD.DBD", Factory());
  std::vector<uint8_t> bytes = FileBytes(good);
  // Each bad file has one thing wrong: here valid contents under the wrong extension, then a file
  // one byte short, an unknown unit value in the byte after the comment, and a directory with the
  // right extension. MISSING.DBD is never created.
  PutFile(dir / "PRINT.DBA", bytes);
  PutFile(dir / "SHORT.DBD", std::vector<uint8_t>(bytes.begin(), bytes.end() - 1));
  std::vector<uint8_t> badUnits = bytes;
  badUnits[FileCommentLength] = 7;
  PutFile(dir / "UNITS.DBD", badUnits);
  std::filesystem::create_directory(dir / "FOLDER.DBD");
  struct Case {
    std::string name;
    std::string text;
  } cases[] = {
      {"PRINT.DBA", "Load error"},  {"SHORT.DBD", "Load error"},       {"UNITS.DBD", "Load error"},
      {"FOLDER.DBD", "Load error"}, {"MISSING.DBD", "File not found"},
  };
  for (const Case& c : cases) {
    std::string bad = dir / c.name;
    // The bad file is tried on either side, and the message must name it and not the good one.
    for (const auto& args : {std::vector<std::string>{"--diff", bad, good}, {"--diff", good, bad}}) {
      Outcome run = Command(args);
      EXPECT_EQ(run.code, cli::ExitUsage) << c.name;
      EXPECT_EQ(run.err, "e4870: " + bad + ": " + c.text + "\n");
      EXPECT_EQ(run.out, "") << c.name;
    }
  }
}

TEST_F(FileCommands, ConvertWritesTheFileOfTheNamedSystemDataFile) {
  SystemDataImage changed = Factory();
  ChangeLineFiveDialMode(changed);
  std::string a = Save(dir, "A.DBD", changed);
  SystemData = Factory();
  // WriteAsciiFile reports success with 1, whereas WriteSystemDataFile does so with 0. This file
  // shows what a conversion would give if it printed PC memory instead of the named file.
  ASSERT_EQ(WriteAsciiFile(dir / "MEMORY.DBA", 60), 1);
  SystemData = changed;
  ASSERT_EQ(WriteAsciiFile(dir / "EXPECTED.DBA", 60), 1);
  SystemData = Factory();  // what PC memory holds must not matter

  // The page length may be joined with an equals sign or follow as an argument of its own; both
  // must give the same bytes.
  for (std::string form : {"--page-length=60", "--page-length"}) {
    std::vector<std::string> args = {"--convert", a, dir / "OUT.DBA", form};
    if (form == std::string("--page-length")) args.push_back("60");
    Outcome run = Command(args);
    EXPECT_EQ(run.code, cli::ExitDone) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(FileBytes(dir / "OUT.DBA"), FileBytes(dir / "EXPECTED.DBA")) << form;
  }
  // Had these two files been equal, the comparisons above could not tell whether the conversion
  // used the named file or memory.
  EXPECT_NE(FileBytes(dir / "EXPECTED.DBA"), FileBytes(dir / "MEMORY.DBA"));

  // Without a page length the pages are 25 lines long.
  Outcome standard = Command({"--convert", a, dir / "STANDARD.DBA"});
  EXPECT_EQ(standard.code, cli::ExitDone);
  std::vector<uint8_t> text = FileBytes(dir / "STANDARD.DBA");
  std::vector<uint8_t> long60 = FileBytes(dir / "EXPECTED.DBA");
  // The 17 bytes are the 15 letters and blanks of the title plus carriage return and line feed.
  ASSERT_GT(text.size(), 17u);
  EXPECT_EQ(std::string(text.begin(), text.begin() + 17), "CO Line Setting\r\n");
  auto lineEnds = std::count(text.begin(), text.end(), '\n');
  EXPECT_EQ(lineEnds % 25, 0);
  // Dividing by 25 gives the number of pages, and the same pages at 60 lines must account for the
  // other file's line ends: three pages would be 75 and 180.
  EXPECT_EQ(lineEnds / 25 * 60, std::count(long60.begin(), long60.end(), '\n'));
}

TEST_F(FileCommands, ConvertNeverWritesOverWhatIsNotAPlainFile) {
  std::string a = Save(dir, "A.DBD", Factory());
  std::vector<uint8_t> kept = FileBytes(a);
  std::filesystem::create_directory(dir / "FOLDER.DBA");
  std::filesystem::create_symlink(a, dir / "LINK.DBA");
  // In order: a new file with the wrong extension, the source itself, a directory, a link that
  // leads to the source, and a path whose directory does not exist.
  std::string targets[] = {dir / "B.DBD", a, dir / "FOLDER.DBA", dir / "LINK.DBA", dir / "NO/SUCH/DIR.DBA"};
  for (const std::string& target : targets) {
    Outcome run = Command({"--convert", a, target});
    EXPECT_EQ(run.code, cli::ExitUsage) << target;
    EXPECT_EQ(run.err, "e4870: " + target + ": Save error\n");
  }
  // The source is checked byte for byte because two of the targets lead to it. The link must still
  // be a link, not replaced by a file.
  EXPECT_EQ(FileBytes(a), kept);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "LINK.DBA"));
  EXPECT_FALSE(std::filesystem::exists(dir / "B.DBD"));

  // A refused source writes nothing.
  Outcome refused = Command({"--convert", dir / "MISSING.DBD", dir / "OUT.DBA"});
  EXPECT_EQ(refused.code, cli::ExitUsage);
  // The / binds tighter than the +, so the path is put together before the message is.
  EXPECT_EQ(refused.err, "e4870: " + dir / "MISSING.DBD" + ": File not found\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "OUT.DBA"));
}

TEST_F(FileCommands, AWrongCommandLineIsTroubleWithTheUsage) {
  // The cases cover too few and too many files, an option that belongs to another command, two
  // commands at once, and page lengths that are out of range, not a number or absent.
  const std::vector<std::string> cases[] = {
      {"--diff", "A.DBD"},
      {"--diff", "A.DBD", "B.DBD", "C.DBD"},
      {"--diff", "A.DBD", "B.DBD", "--page-length", "30"},
      {"--diff", "--convert", "A.DBD", "B.DBA"},
      {"--diff", "A.DBD", "B.DBD", "--demo"},
      {"--convert", "A.DBD"},
      {"--convert", "A.DBD", "B.DBA", "--page-length", "24"},
      {"--convert", "A.DBD", "B.DBA", "--page-length=100"},
      {"--convert", "A.DBD", "B.DBA", "--page-length", "3x"},
      {"--convert", "A.DBD", "B.DBA", "--page-length"},
  };
  for (const auto& args : cases) {
    Outcome run = Command(args);
    EXPECT_EQ(run.code, cli::ExitUsage) << args.back();
    EXPECT_EQ(run.out, "");
    // The specific complaint comes first and the usage follows on a line of its own.
    EXPECT_EQ(run.err.rfind("e4870: ", 0), 0u) << args.back();
    EXPECT_NE(run.err.find("\nUsage: e4870 --diff A.DBD B.DBD\n"), std::string::npos) << args.back();
  }
}

TEST(PageDiff, RowsThatDifferMakeHunksOfAdjacentRows) {
  // Rows are given from 1 but cells are stored from 0 in one run, so row 9 starts at cell 8 *
  // ScreenColumns. Cells not written stay blank.
  auto page = [](int screen, int number, std::initializer_list<std::pair<int, const char*>> rows) {
    PrintedPage p{screen, number, "Screen " + std::to_string(screen) + " page " + std::to_string(number), {}};
    p.image.cells.fill(' ');
    for (auto [row, text] : rows)
      for (size_t c = 0; text[c]; ++c) p.image.cells[(row - 1) * ScreenColumns + c] = static_cast<uint8_t>(text[c]);
    return p;
  };
  std::vector<PrintedPage> a = {page(0, 0, {{1, "Title"}, {9, "01 D"}, {10, "02 D"}, {20, "11 D"}}),
                                page(0, 1, {{9, "13 D"}}), page(1, 0, {{3, "x"}}), page(2, 5, {{3, "only here"}})};
  // Rows 9 and 10 touch and share a hunk, while row 20 gets its own. Page 1 of screen 0 differs in
  // trailing blanks alone and is left out. Screen 2 has page 5 on one side and page 4 on the
  // other, so there is no pair to compare. Two pages on two screens remain.
  std::vector<PrintedPage> b = {page(0, 0, {{1, "Title"}, {9, "01 P"}, {10, "02 P  "}, {20, "11"}}),
                                page(0, 1, {{9, "13 D   "}}), page(1, 0, {{3, "x\xDB"}}),
                                page(2, 4, {{3, "elsewhere"}})};
  PageComparison c = ComparePrintOuts(a, b);
  EXPECT_EQ(c.pages, 2);
  EXPECT_EQ(c.screens, 2);
  // Rows are printed without trailing blanks, and the screen byte 0xDB comes out as the UTF-8
  // block character.
  EXPECT_EQ(c.text,
            "Screen 0 page 0\n"
            "@@ -9,2 +9,2 @@\n-01 D\n-02 D\n+01 P\n+02 P\n"
            "@@ -20 +20 @@\n-11 D\n+11\n"
            "Screen 1 page 0\n"
            "@@ -3 +3 @@\n-x\n+x\u2588\n");
}

// Every screen of the print-out names its pages by its page shape, and the shape
// is the one its print follows, on each unit configuration.
TEST(PrintOrderShapes, EveryPrintedScreenCanNameItsPages) {
  for (int16_t units : {MasterUnitOnly, SlaveUnitOnly, BothUnits}) {
    // Neither call below takes an image, so the unit configuration is set through the global
    // before the pages are asked for.
    SystemData = Factory(units);
    for (const ProgrammingScreen* screen : ProgrammingScreens) {
      PageRange range = PagesOf(*screen);
      int printed = 0;
      // The callback counts the pages as they are printed. The range includes both ends, so pages
      // 0 to 3 are 4 pages.
      PrintProgrammingScreen(*screen, [&](const PageImage&) { return ++printed; });
      EXPECT_EQ(printed, range.last - range.first + 1) << screen->screen << " units " << units;
      if (screen->pages > 1 && !screen->labels.empty()) {
        EXPECT_NE(screen->counted, nullptr) << screen->screen;
      }
    }
  }
}

// A technician's visit: the exchange saved to a file before, two fields changed
// live, saved again after; the comparison names just those two.
TEST_F(FileCommands, BeforeAndAfterAVisitDifferInTheFieldsChanged) {
  // The tool saves to "./", so the working directory is moved to the scratch directory for the
  // session. The inner block ends the tool's life before the old directory is restored.
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  {
    Tool::Setup setup;
    setup.args = {"--com1=sim"};
    // These are globals shared by the whole test process, so the session sets its own starting
    // state instead of inheriting an earlier test's.
    setup.beforeMenu = [] {
      ResetConnectFields();
      SystemDataLoaded = 0;
      ProgrammingMode = ProgrammingBatch;
      std::strcpy(DirectoryText, "./                            ");
    };
    Tool t(setup);
    t.Type("5", Enter, "1", Enter, Tab, Tab, Tab, Tab, Tab, Tab, "1234", F7);
    // The rest of the session needs the link, so there is no point in typing on without it.
    ASSERT_EQ(LinkType, 1);
    t.Type(F8, F8);
    // Two steps are needed: first the system data is fetched from the exchange, then it is written
    // to the named file. Waiting for the completion text makes sure the file is written from the
    // fetched data.
    auto saveToFile = [&t](const char* name) {
      t.Type("4", Enter, "1", Enter, Enter);
      ASSERT_EQ(t.Text(29, 8, 26), "System data save completed");
      t.Type(F8, F8, "3", Enter, Enter, F7, name, Enter, "visit", Enter);
      t.Type(F8);
    };
    saveToFile("BEFORE");
    t.Type("2", Enter, "1", Enter, "1", Enter);
    t.Type(Down, Down, Down, Down, Tab, Tab, Space, F7, F8);               // line 5's dial mode
    t.Type("2", Enter, Down, Down, Tab, Tab, Tab, Space, F7, F8, F8, F8);  // group 3's pause time
    saveToFile("AFTER");
    t.Type("6", Enter);
    EXPECT_TRUE(t.Finished());
  }
  std::filesystem::current_path(previous);

  Outcome run = Command({"--diff", dir / "BEFORE.DBD", dir / "AFTER.DBD"});
  EXPECT_EQ(run.code, cli::ExitDiffers) << run.err;
  std::vector<Page> pages = PagesIn(Lines(run.out));
  // Exactly two pages shows that the live session left the other printed fields alone. The rows
  // match those of the image-based diff test, since the same two fields are changed.
  ASSERT_EQ(pages.size(), 2u) << run.out;
  EXPECT_EQ(pages[0].name, "CO Line Setting, page 1 (lines 1-12)");
  EXPECT_EQ(pages[1].name, "CO Line Groups (TRG)");
  ASSERT_EQ(pages[0].hunks.size(), 1u);
  ASSERT_EQ(pages[1].hunks.size(), 1u);
  EXPECT_EQ(pages[0].hunks[0].header, "@@ -13 +13 @@");
  EXPECT_EQ(pages[1].hunks[0].header, "@@ -10 +10 @@");
  EXPECT_EQ(Lines(run.out).back(), "2 pages on 2 screens differ");
}

// The program as a script starts it: no terminal, errors on standard error.
TEST_F(FileCommands, TheProgramRunsThemWithoutATerminal) {
  std::string a = Save(dir, "A.DBD", Factory());
  // Standard error goes to a file because popen reads standard output alone, which lets the two be
  // checked separately.
  std::string command =
      std::string(VELX_BINARY_DIR) + "/e4870 --diff " + a + " " + dir / "NONE.DBD" + " </dev/null 2>" + dir / "err.txt";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[256];
  std::string out;
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  // pclose returns a wait status rather than the exit code, so WEXITSTATUS has to extract it.
  int status = pclose(pipe);
  EXPECT_EQ(WEXITSTATUS(status), cli::ExitUsage);
  EXPECT_EQ(out, "");
  std::vector<uint8_t> err = FileBytes(dir / "err.txt");
  EXPECT_EQ(std::string(err.begin(), err.end()), "e4870: " + dir / "NONE.DBD" + ": File not found\n");
}

}  // namespace
}  // namespace velx::testing
