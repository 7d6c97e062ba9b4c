// Tables of a system data file out to CSV and back, as a spreadsheet user
// edits them, and the whole-file check; fixtures are the built-in exchange's
// factory programming, saved to a scratch directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "cli/csv.h"
#include "cli/cli.h"
#include "cli/sheets.h"
#include "exchange.h"
#include "factory_data.h"
#include "model/codecs.h"
#include "model/system_data.h"
#include "screens/file_check.h"
#include "screens/sheet_tables.h"
#include "screens/registry.h"
#include "screens/system_screens.h"
#include "transfer/scratch_dir.h"
#include "transfer/system_data_file.h"

namespace velx::testing {
namespace {

// Runs the export, import and check commands in-process on real files and compares exit codes,
// messages and file contents. SetUp puts factory data into the global SystemData and saves it as
// A.DBD. Import writes its text to edit.csv and sends the result to B.DBD, so A stays the
// reference to compare with. Tests that need other stored data change SystemData and must save it
// again before a command can see it. The codes expected are 0 for success, 1 for faults found by
// check and 2 for a refused command.
SystemDataImage Factory() {
  SystemDataImage image;
  sim::BuildFactoryData(image, sim::ExchangeSettings{});
  image.UnitConfiguration = BothUnits;
  return image;
}

// Binary mode keeps CR LF and the data file's bytes as stored, so two results are equal only if
// the files are. A file that can't be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// command opens the file. Earlier contents are replaced.
void WriteAll(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The two streams are kept apart so that an export's out is pure CSV and can be fed straight back
// to Import.
struct Outcome {
  int code;
  std::string out;
  std::string err;
};

class SheetsTest : public ::testing::Test {
 protected:
  // SystemData is global and outlives a test, so it is set afresh here; otherwise one test's edits
  // would show up in the next. If the write fails, the test body doesn't run.
  void SetUp() override {
    SystemData = Factory();
    ASSERT_EQ(WriteSystemDataFile(dir / "A.DBD", "site hq"), 0);
    a = dir / "A.DBD";
    b = dir / "B.DBD";
  }

  Outcome Command(const std::vector<std::string>& args) {
    Outcome run{0, "", ""};
    cli::CommandLineHost host;
    // Text is appended, so output may arrive in several pieces. The callbacks hold run by
    // reference, which is fine because they are used only during the call below.
    host.out = [&](std::string_view t) { run.out += t; };
    host.err = [&](std::string_view t) { run.err += t; };
    run.code = cli::RunCommandLine(args, host);
    return run;
  }
  // An empty file name stands for A; pass b to see what an import produced.
  Outcome Export(const std::string& table, const std::string& file = "") {
    return Command({"export", file.empty() ? a : file, table});
  }
  // Each call overwrites edit.csv, and error messages start with that path. B may already exist
  // from an earlier call.
  Outcome Import(const std::string& table, const std::string& csv) {
    WriteAll(dir / "edit.csv", csv);
    return Command({"import", a, table, dir / "edit.csv", "-o", b});
  }
  Outcome Check(const std::string& file) { return Command({"check", file}); }

  ScratchDir dir;
  std::string a, b;
};

TEST_F(SheetsTest, EveryTableGoesOutAndBackUnchanged) {
  // The loop takes its tables from SheetTables, so a table added there is covered without a change
  // here.
  for (const SheetTable& table : SheetTables) {
    SCOPED_TRACE(table.name);
    Outcome out = Export(table.name);
    ASSERT_EQ(out.code, 0) << out.err;
    Outcome in = Import(table.name, out.out);
    ASSERT_EQ(in.code, 0) << in.err;
    EXPECT_EQ(in.out, "0 rows changed on 0 pages\n");
    // Even an import that changes nothing must write B, byte for byte the same as A. Comparing the
    // whole file also catches damage outside the table in question.
    EXPECT_EQ(ReadAll(b), ReadAll(a));
  }
}

TEST_F(SheetsTest, FactoryDataIsClean) {
  Outcome run = Check(a);
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(run.out, "");
}

TEST_F(SheetsTest, CheckNamesEachFaultWithScreenPageAndField) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; they work on the
    // global SystemData.
    void (*fault)();
    const char* out;
  } cases[] = {
      // Music & Paging alone takes pager 1 as 10 while jacks 1-10 hold 101-110.
      {"pager clash",
       [] {
         // The codec stores 10 despite the clash, leaving it for the check to find. Nine numbers
         // begin with 10, 101 to 109, hence "101 of jack 01-1 and 8 more"; 110 does not. Each
         // station page reports only its first clash, 01-1 on page 1 and 09-1 on page 2.
         const Column& pager = MusicPaging.form[3].column;
         pager.codec.parse(pager, 0, "10");
       },
       "Station Setting 1, page 1, EXT of 01-1: Input error: clashes with 10 of external pager 1 (101)\n"
       "Station Setting 1, page 2, EXT of 09-1: Input error: clashes with 10 of external pager 1 (109)\n"
       "Music & Paging, page 1, Ex-Pager EXT No. 1: Input error: clashes with 101 of jack 01-1 and 8 more numbers "
       "(10)\n"},
      {"duplicate EXT",
       [] {
         // Items are ports counted from 0, two to a jack: item 7 is 04-2 and item 8 is 05-1. The
         // fault is reported at 04-2, the earlier of the two.
         ImageWord(SystemData, ExtensionNumberBlockId, 7, 0) = ImageWord(SystemData, ExtensionNumberBlockId, 8, 0);
       },
       "Station Setting 1, page 1, EXT of 04-2: Input error: the same number as 105 of jack 05-1 (105)\n"},
      {"odd S",
       [] {
         // Rows count from 0 and so do the speed dial numbers, so row 3 is number 03. Its single S
         // has no partner.
         const Column& number = SpeedDial.columns[1];
         number.codec.parse(number, 3, "555S1");
       },
       "Speed Dial, page 1, Number of 03: Input error: an odd number of \"S\" (555S1)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The order matters: fresh data, then one fault, then the save. Without the reset, faults of
    // earlier cases would pile up in the output.
    SystemData = Factory();
    c.fault();
    ASSERT_EQ(WriteSystemDataFile(b, "faults"), 0);
    Outcome run = Check(b);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, c.out);
  }
  // A file that can't be read gives 2, which keeps it distinct from 1, a file that was read and
  // has faults.
  EXPECT_EQ(Check(dir / "missing.DBD").code, 2);
}

TEST_F(SheetsTest, TheCommandLine) {
  Outcome list = Command({"export", "--list"});
  EXPECT_EQ(list.code, 0);
  // Each line of the list starts with the table's name and a space, so the text up to the first
  // space is the first name. The next check looks for a name at a line start for the same reason.
  EXPECT_EQ(list.out.substr(0, list.out.find(' ')), "stations");
  EXPECT_NE(list.out.find("\ncaller-id "), std::string::npos);
  EXPECT_EQ(Command({"export", a, "colours"}).code, 2);
  EXPECT_EQ(Command({"export", a}).code, 2);
  // The CSV never replaces a system data file.
  EXPECT_EQ(Command({"export", a, "stations", "-o", b}).code, 2);
  // Nor through a symbolic link with another name.
  std::string before = ReadAll(a);
  // The link ends in .csv but leads to A, so writing to it would overwrite the data. The
  // comparison with the earlier contents proves that nothing was written before the refusal.
  ASSERT_EQ(symlink(a.c_str(), (dir / "link.csv").c_str()), 0);
  EXPECT_EQ(Command({"export", a, "stations", "-o", dir / "link.csv"}).code, 2);
  EXPECT_EQ(ReadAll(a), before);
  EXPECT_EQ(Command({"export", a, "stations", "-o", dir / "s.csv"}).code, 0);
  // With -o the file receives exactly the text that otherwise goes to the output stream.
  EXPECT_EQ(ReadAll(dir / "s.csv"), Export("stations").out);

  // Written by hand, not through Import, because the commands below need output arguments other
  // than "-o b".
  WriteAll(dir / "edit.csv", "SPDN,Name\n00,NEW HQ\n");
  // "./A.DBD" is another spelling of the input's path. It must be recognised as the same file, and
  // the message must point to the option that allows overwriting.
  Outcome same = Command({"import", a, "speed-dial", dir / "edit.csv", "-o", dir / "./A.DBD"});
  EXPECT_EQ(same.code, 2);
  EXPECT_NE(same.err.find("--in-place"), std::string::npos);
  // Without a destination the import is refused, as it is for B.txt, where B.DBD is accepted, and
  // for a CSV that doesn't exist.
  EXPECT_EQ(Command({"import", a, "speed-dial", dir / "edit.csv"}).code, 2);
  EXPECT_EQ(Command({"import", a, "speed-dial", dir / "edit.csv", "-o", dir / "B.txt"}).code, 2);
  EXPECT_EQ(Command({"import", a, "speed-dial", dir / "missing.csv", "-o", b}).code, 2);
  // This must come before the in-place import, the first command here that is meant to change A.
  EXPECT_EQ(ReadAll(a), before);
  Outcome inPlace = Command({"import", a, "speed-dial", dir / "edit.csv", "--in-place"});
  EXPECT_EQ(inPlace.code, 0) << inPlace.err;
  EXPECT_EQ(inPlace.out, "1 row changed on 1 page\n");
  // The export reads A itself, now edited. The CSV had no Number column, so 5550100 has to
  // survive.
  EXPECT_NE(Export("speed-dial").out.find("\r\n00,NEW HQ,5550100\r\n"), std::string::npos);
}

// The first lines of a table's export, for edits written as a spreadsheet would.
std::string Lines(const std::string& csv, int n) {
  // Counts line breaks, not records, so a break inside a quoted cell counts too. For
  // "ab\ncd\nef\n" and n = 2, at moves to 2 and then 5, and the first six characters are returned.
  // With fewer than n lines the whole text comes back.
  size_t at = 0;
  for (int i = 0; i < n && at != std::string::npos; ++i) at = csv.find('\n', at + 1);
  return csv.substr(0, at == std::string::npos ? csv.size() : at + 1);
}

TEST_F(SheetsTest, ExportShowsTheScreensTextsWithTheKeyFirst) {
  Outcome stations = Export("stations");
  // The XDP cell of 01-2 is empty because that row has no such field, which is different from a
  // stored N.
  EXPECT_EQ(Lines(stations.out, 3),
            "Jack-Port,EXT,Name,XDP,EXG,Doorphone Day 1,Doorphone Day 2,Doorphone Day 3,Doorphone Day 4,"
            "Doorphone Night 1,Doorphone Night 2,Doorphone Night 3,Doorphone Night 4\r\n"
            "01-1,101,OPERATOR,N,1,N,N,N,N,N,N,N,N\r\n"
            "01-2,201,,,1,N,N,N,N,N,N,N,N\r\n");
  Outcome speed = Export("speed-dial");
  EXPECT_EQ(Lines(speed.out, 2), "SPDN,Name,Number\r\n00,HEAD OFF,5550100\r\n");
  Outcome caller = Export("caller-id");
  // Entry 500 is empty and still gets a row, so a user can fill in entries that hold nothing yet.
  EXPECT_NE(caller.out.find("\r\n500,,\r\n"), std::string::npos);
}

TEST_F(SheetsTest, ASpreadsheetsFileChangesOnlyTheRowsAndColumnsItHolds) {
  // BOM, ";" and CR LF as a spreadsheet saves them; a name with a comma and a
  // quote; the number column left out, and a key without its leading zeros.
  Outcome in = Import("speed-dial", "\xEF\xBB\xBFSPDN;Name\r\n05;\"SMITH, J\"\r\n7;\"O'NEIL\"\r\n");
  ASSERT_EQ(in.code, 0) << in.err;
  EXPECT_EQ(in.out, "2 rows changed on 1 page\n");
  Outcome out = Export("speed-dial", b);
  // The number comes from the stored data, as the CSV had no column for it. The quotes return
  // because the name contains a comma, while O'NEIL below loses the quotes it was imported with.
  EXPECT_NE(out.out.find("\r\n05,\"SMITH, J\",5557001\r\n"), std::string::npos) << out.out;
  EXPECT_NE(out.out.find("\r\n07,O'NEIL,5558800\r\n"), std::string::npos);
  // Everything else as it was: the export of B differs in those two lines only.
  std::string before = Export("speed-dial").out;
  std::string after = out.out;
  // The expected text is made from A's export by swapping in the two new names. If a factory name
  // were missing, find would return npos and replace would throw, so a change to the factory data
  // shows up here.
  before.replace(before.find("05,SUPPLIER A"), std::string("05,SUPPLIER A").size(), "05,\"SMITH, J\"");
  before.replace(before.find("07,BANK"), std::string("07,BANK").size(), "07,O'NEIL");
  EXPECT_EQ(after, before);
}

TEST_F(SheetsTest, EachTableTakesASpreadsheetsEdit) {
  // Spreadsheet form (BOM, ";", CR LF, a key without its zeros), a column left
  // out; the row as the export of B then shows it.
  struct Case {
    const char* table;
    const char* csv;
    // The line ends on both sides make the search match a whole row, so columns left out of the
    // CSV are checked as well: disa user 3 must still show 2468. The trs rows show short codes
    // filled up with "*" to seven characters, 976 becoming 976****.
    const char* row;
  } cases[] = {
      {"stations", "Jack-Port;Name;EXG;Doorphone Night 4\r\n2-1;\"DESK, 2\";3;Y\r\n",
       "\r\n02-1,102,\"DESK, 2\",N,3,Y,N,N,N,N,N,N,Y\r\n"},
      {"caller-id", "Entry;Caller ID Code\r\n12;0123456789\r\n", "\r\n12,0123456789,CITY COUNCIL\r\n"},
      {"absent-messages", "MSGN;Message\r\n9;\"BACK %%:%%, ASK\"\r\n", "\r\n9,\"BACK %%:%%, ASK\"\r\n"},
      {"flexible-numbering", "No;Dial\r\n4;4\r\n", "\r\n04,4\r\n"},
      {"account-codes", "LOC;Special Carrier\r\n6;101#\r\n", "\r\n06,,101#\r\n"},
      {"trs-deny", "LOC;LVL6\r\n5;976\r\n", "\r\n05,,,,,976****\r\n"},
      {"trs-exception", "LOC;LVL3\r\n3;0044\r\n", "\r\n03,,0044***,,,\r\n"},
      {"disa", "User;COS\r\n3;8\r\n", "\r\n3,2468,8\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    // The byte-order mark is a literal of its own because a hex escape takes in all hex digits
    // after it: "\xBF" written directly before "Entry" would swallow the E.
    Outcome in = Import(c.table, std::string("\xEF\xBB\xBF") + c.csv);
    ASSERT_EQ(in.code, 0) << in.err;
    EXPECT_EQ(in.out, "1 row changed on 1 page\n");
    EXPECT_NE(Export(c.table, b).out.find(c.row), std::string::npos) << Export(c.table, b).out;
  }
}

TEST_F(SheetsTest, AnEditedExportComesBackAsItWasEdited) {
  // A stored name with a code page 437 letter goes out as UTF-8 and, untouched, comes back as it was.
  ParseCharString("M\x9ALLER", ItemWords(SystemData, 0x25, 3));
  // SetUp saved A before the name was changed, so it has to be saved again for the export to show
  // the new one.
  ASSERT_EQ(WriteSystemDataFile(a, "site hq"), 0);
  std::string csv = Export("caller-id").out;
  // Entries count from 1 and the block's items from 0, so item 3 is entry 4.
  ASSERT_NE(csv.find("\r\n4,5551122,MÜLLER\r\n"), std::string::npos) << Lines(csv, 6);
  // The length covers the whole text searched for: two line-end characters, two digits and two
  // commas make 6. Entry 250 has one digit more, hence 7.
  csv.replace(csv.find("\r\n13,,"), 6, "\r\n13,5551234,\"NEW, NAME\"");
  csv.replace(csv.find("\r\n250,,"), 7, "\r\n250,0123,ALICE");
  Outcome in = Import("caller-id", csv);
  ASSERT_EQ(in.code, 0) << in.err;
  // Only entries 13 and 250 count. Entry 4 holds a letter that can't be typed, yet passes because
  // its text equals what is stored.
  EXPECT_EQ(in.out, "2 rows changed on 2 pages\n");
  // The edits are written just as the exporter would quote them, so the two texts can be compared
  // directly.
  EXPECT_EQ(Export("caller-id", b).out, csv);
  // The letter cannot be typed on the screen, so it cannot be imported anew either.
  csv.replace(csv.find("\r\n14,,"), 6, "\r\n14,,MÜLLER");
  Outcome refused = Import("caller-id", csv);
  EXPECT_EQ(refused.err.substr(0, refused.err.find('\n')),
            dir / "edit.csv:15: Caller ID Name: \"Ü\" cannot be typed in this field");
}

TEST_F(SheetsTest, CheckedByTheScreensRules) {
  struct Case {
    const char* table;
    const char* csv;
    const char* error;
  } cases[] = {
      // The check goes row by row, so it finds the fault at the row before the one edited.
      {"stations", "Jack-Port,EXT\n02-1,101\n",
       "edit.csv:2: EXT: Input error: EXT of 01-1 (101): the same number as 101 of jack 02-1"},
      {"stations", "Jack-Port,EXT\n01-2,10\n",
       "edit.csv:2: EXT: Input error: EXT of 01-1 (101): clashes with 10 of jack 01-2"},
      {"stations", "Jack-Port,EXT\n02-2,10\n",
       "edit.csv:2: EXT: Input error: EXT of 01-1 (101): clashes with 10 of jack 02-2"},
      // 37 and 371 on two pages: the first page checked takes the fault.
      {"stations", "Jack-Port,EXT\n16-2,37\n03-1,371\n", "edit.csv:3: EXT: Input error: clashes with 37 of jack 16-2"},
      {"stations", "Jack-Port,EXT\n01-2,99\n",
       "edit.csv:2: EXT: Input error: no extension number of the numbering plan"},
      {"stations", "Jack-Port,Name\n01-1,ABCDEFGHIJK\n", "edit.csv:2: Name: longer than 10 characters"},
      {"stations", "Jack-Port,XDP\n01-1,maybe\n", "edit.csv:2: XDP: not one of N or Y"},
      {"stations", "Jack-Port,XDP\n01-2,Y\n", "edit.csv:2: XDP: row 01-2 has no such field"},
      {"stations", "Jack-Port,Name\n65-1,X\n", "edit.csv:2: Jack-Port: no row \"65-1\""},
      {"speed-dial", "SPDN,Number\n01,555S123\n", "edit.csv:2: Number: Input error: an odd number of \"S\""},
      {"speed-dial", "SPDN,Name\n100,X\n", "edit.csv:2: SPDN: no row \"100\""},
      {"absent-messages", "MSGN,Message\n1,%%%%%%%%\n", "edit.csv:2: Message: Input error: more than seven \"%\""},
      {"caller-id", "Entry,Caller ID Name\n501,X\n", "edit.csv:2: Entry: no row \"501\""},
      {"caller-id", "Entry,Caller ID Name\n1,5 €\n",
       "edit.csv:2: Caller ID Name: € (U+20AC) has no code-page-437 form"},
      {"caller-id", "Entry,Caller ID Name\n1,\"TWO\nLINES\"\n",
       "edit.csv:2: Caller ID Name: U+000A has no code-page-437 form"},
      {"caller-id", "Entry,Caller ID Code\n1,12A\n", "edit.csv:2: Caller ID Code: \"A\" cannot be typed in this field"},
      {"caller-id", "Entry,Colour\n1,X\n", "edit.csv:1: Colour: no such column"},
      {"caller-id", "Name,Entry\n1,X\n", "edit.csv:1: Name: the first column is the key, Entry"},
      {"caller-id", "Entry,Caller ID Name\n1,A\n001,B\n", "edit.csv:3: Entry: row 1 again (line 2)"},
      {"caller-id", "Entry,Caller ID Name\n1,A,B\n", "edit.csv:2: 3 cells where the header has 2"},
      {"caller-id", "Entry,Caller ID Name\n1,\"A\"B\n", "edit.csv:2: text after the closing quote of a cell"},
      {"caller-id", "Entry,Caller ID Name\n1,\"AB\n", "edit.csv:2: a quoted cell is never closed"},
      {"flexible-numbering", "No,Dial\n17,81\n", "edit.csv:2: Dial: Input error: clashes with 81 of entry 19"},
      {"disa", "User,User Code\n2,1234\n",
       "edit.csv:2: User Code: Input error: User Code 1 (1234): the same code as user 2"},
      {"disa", "User,COS\n1,9\n", "edit.csv:2: COS: \"9\" cannot be typed in this field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + ": " + c.csv);
    // Removed first, so that the check at the end of the loop speaks for this import alone.
    std::filesystem::remove(b);
    Outcome in = Import(c.table, c.csv);
    EXPECT_EQ(in.code, 2);
    // Only the first line is compared, since further errors and a closing count can follow it.
    EXPECT_EQ(in.err.substr(0, in.err.find('\n')), dir / c.error);
    EXPECT_FALSE(std::filesystem::exists(b));
  }
}

TEST_F(SheetsTest, EveryErrorAtOnce) {
  // Two faults on one page, each with its line; a value refused before any
  // check; and on another page a number taken twice.
  Outcome in = Import("stations", "Jack-Port,EXT,EXG\n01-2,10,\n02-2,101,1\n09-1,102,9\n");
  EXPECT_EQ(in.code, 2);
  EXPECT_EQ(in.err, dir / "edit.csv:2: EXT: Input error: EXT of 01-1 (101): clashes with 10 of jack 01-2\n" +
                        dir / "edit.csv:2: EXG: Input error: no extension group chosen\n" +
                        dir / "edit.csv:3: EXT: Input error: EXT of 01-1 (101): the same number as 101 of jack 02-2\n" +
                        dir / "edit.csv:4: EXG: \"9\" cannot be typed in this field\n" +
                        dir / "edit.csv:4: EXT: Input error: the same number as 102 of jack 02-1\n" +
                        "e4870: 5 errors; nothing written\n");
}

}  // namespace
}  // namespace velx::testing
