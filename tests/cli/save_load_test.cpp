// e4870 save and load as a script runs them, against the built-in exchange on
// virtual time: the very transfers of the Save and Load screens, with the
// command line's additions (unit check, preview, verify, signals).
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "cli/cli.h"
#include "cli/exit_codes.h"
#include "exchange.h"
#include "factory_data.h"
#include "link/comm_settings.h"
#include "app/modules.h"
#include "link/session.h"
#include "ui/video.h"
#include "model/codecs.h"
#include "model/system_data.h"
#include "support/tool.h"
#include "transfer/disk_file_management.h"
#include "transfer/scratch_dir.h"
#include "transfer/system_data_file.h"

namespace velx::testing {
namespace {

// The password the built-in exchange accepts; Options hands it to each run through the environment
// unless a test replaces env.
constexpr const char* Password = "1234";

// Exit code and output come from the tool, the rest from the exchange's log and memory. If the
// ports were never wired, those keep their zero, false or empty values.
struct Outcome {
  int code;
  std::string out, err;
  int writes;                // block writes that crossed the line
  bool loggedOff;            // "BYE" was sent
  int notices = 0;           // data-changed notices
  SystemDataImage exchange;  // what the exchange holds afterwards
};

// What a test may change about a run. Cases below name just one member, and the others keep their
// defaults, so a case that sets only prepare still logs in with the right password.
struct Options {
  std::function<void(sim::Exchange&)> prepare;  // faults, units, data before the run
  std::function<void(cli::CommandLineHost&)> host;
  std::vector<std::pair<std::string, std::string>> env = {{"E4870_PASSWORD", Password}};
};

// Number of log entries that Find returns for the prefix.
int Count(sim::Exchange& exchange, const char* prefix) { return static_cast<int>(exchange.Log().Find(prefix).size()); }

// Runs one command through the whole tool with the simulator on its ports. Control goes from Tool
// to the wirePorts hook, which connects the exchange and lets the test prepare it, then through
// the command to its end. The results are gathered while the Tool is still alive.
Outcome Command(std::vector<std::string> args, const Options& options = {}) {
  Tool::Setup setup;
  setup.args = std::move(args);
  setup.terminal = false;
  setup.env = options.env;
  setup.commandLine = options.host;
  // Tells whether the command got as far as wiring its ports; a command line refused earlier may
  // not, and then there is no exchange to ask.
  bool wired = false;
  // sim is copied at this point, so a later change to setup.sim would not reach the wiring. The
  // two references stay valid because the Tool does not outlive this function.
  setup.wirePorts = [&options, &wired, sim = setup.sim](PortDirectory& ports, const ToolOptions&) {
    WireStandardPorts(ports, sim);
    wired = true;
    // Must follow the wiring, since it reaches into the simulator that the wiring sets up, and it
    // comes before the command talks to the exchange.
    if (options.prepare) options.prepare(BuiltInSimulator()->exchange);
  };
  Tool t(setup);
  // A command has to end by itself, with no screen left waiting for keys.
  EXPECT_TRUE(t.Finished());
  Outcome run{t.ExitCode(), t.Stdout(), t.Stderr(), 0, false, {}};
  if (BuiltInExchange* b = wired ? t.Exchange() : nullptr) {
    run.writes = Count(b->exchange, "Packet 0 write block");
    run.loggedOff = Count(b->exchange, "line \"BYE\"") > 0;
    run.notices = Count(b->exchange, "Packet 10 data changed");
    // A copy, so the test can compare the data after the Tool is gone.
    run.exchange = b->exchange.Data();
  }
  return run;
}

// Built in a local image, so the global SystemData stays untouched until WriteFile. The unit
// configuration is set by hand so that the file counts as one for both units.
SystemDataImage Factory() {
  SystemDataImage image;
  sim::BuildFactoryData(image, sim::ExchangeSettings{});
  image.UnitConfiguration = BothUnits;
  return image;
}

// The file's data without its comment.
std::vector<uint8_t> DataOf(const std::string& path) {
  // A file no longer than the comment is returned as it is, which keeps the iterators below within
  // the vector.
  std::vector<uint8_t> bytes = FileBytes(path);
  return bytes.size() > FileCommentLength ? std::vector<uint8_t>(bytes.begin() + FileCommentLength, bytes.end())
                                          : bytes;
}

// WriteSystemDataFile takes its data from the global SystemData, so the image is put there first
// and stays there afterwards.
std::string WriteFile(const ScratchDir& dir, const std::string& name, const SystemDataImage& image) {
  SystemData = image;
  EXPECT_EQ(WriteSystemDataFile(dir / name, "fixture"), 0);
  return dir / name;
}

// Compares the Words array alone; a difference in another member, such as UnitConfiguration, does
// not count. sizeof covers the whole array because Words is a member array.
bool SameData(const SystemDataImage& a, const SystemDataImage& b) {
  return std::memcmp(a.Words, b.Words, sizeof a.Words) == 0;
}

// gtest builds a new fixture object for each test, so each one starts with a scratch directory of
// its own.
class SaveLoad : public ::testing::Test {
 protected:
  ScratchDir dir;
};

// What the Save screen and Disk File Management write, and what `save` writes, hold the same data.
TEST_F(SaveLoad, SaveWritesWhatTheScreensSave) {
  Outcome run = Command({"save", dir / "CLI.DBD", "--port", "sim", "--comment", "nightly"});
  ASSERT_EQ(run.code, cli::ExitDone) << run.err;
  EXPECT_EQ(run.out, "saved " + dir / "CLI.DBD" + " (both units)\n");
  EXPECT_EQ(run.writes, 0);
  EXPECT_TRUE(run.loggedOff);
  std::vector<uint8_t> bytes = FileBytes(dir / "CLI.DBD");
  ASSERT_EQ(bytes.size(), static_cast<size_t>(SystemDataFileBytes));
  // The comment is padded with blanks to its fixed length: 7 letters and 23 blanks make 30.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + FileCommentLength), "nightly" + std::string(23, ' '));

  // The screens below save to "./", so the current directory has to be the scratch one until their
  // Tool has ended.
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  {
    Tool::Setup setup;
    setup.args = {"--com1=sim"};
    // The screens keep their state in globals that outlive a run in the same process, so the
    // connect fields, the loaded-data flag, the mode and the directory are set to known values
    // before the menu opens.
    setup.beforeMenu = [] {
      ResetConnectFields();
      SystemDataLoaded = 0;
      ProgrammingMode = ProgrammingBatch;
      std::strcpy(DirectoryText, "./                            ");
    };
    Tool t(setup);
    // Opens the RS-232C screen, passes six fields at their defaults to reach the password, and
    // connects with F7.
    t.Type("5", Enter, "1", Enter, Tab, Tab, Tab, Tab, Tab, Tab, Password, F7);
    // Without a link the following keys would land on the wrong screens, so the test stops here.
    ASSERT_EQ(LinkType, 1);
    t.Type(F8, F8, "4", Enter, "1", Enter, Enter);
    ASSERT_EQ(t.Text(29, 8, 26), "System data save completed");
    // Back to the main menu, then the file is written under the name SCREENS with the comment
    // "visit", and item 6 quits.
    t.Type(F8, F8, "3", Enter, Enter, F7, "SCREENS", Enter, "visit", Enter, F8, "6", Enter);
  }
  std::filesystem::current_path(previous);
  // The two files carry different comments, "nightly" and "visit", so only what follows the
  // comment is compared.
  EXPECT_TRUE(DataOf(dir / "CLI.DBD") == DataOf(dir / "SCREENS.DBD"));

  // The default comment is the date and time of the save.
  Outcome dated = Command({"save", dir / "DATED.DBD", "--port", "sim"});
  ASSERT_EQ(dated.code, cli::ExitDone) << dated.err;
  std::vector<uint8_t> datedBytes = FileBytes(dir / "DATED.DBD");
  std::string comment(datedBytes.begin(), datedBytes.begin() + FileCommentLength);
  // The time changes from run to run, so only the separators are checked: in the shape YYYY-MM-DD
  // HH:MM they stand at offsets 4, 7, 10 and 13.
  EXPECT_EQ(comment.substr(4, 1) + comment.substr(7, 1) + comment.substr(10, 1) + comment.substr(13, 1), "-- :")
      << comment;
}

TEST_F(SaveLoad, LoadStoresTheFileAndAnnouncesIt) {
  SystemDataImage changed = Factory();
  ParseCharString("FRONT DESK", ItemWords(changed, 0x05, 2 * 19));
  changed.UnitConfiguration = BothUnits;
  std::string in = WriteFile(dir, "IN.DBD", changed);
  Outcome run = Command({"load", in, "--port", "sim", "--yes"});
  ASSERT_EQ(run.code, cli::ExitDone) << run.err;
  // A plain load sends the whole file for both units, although only one name differs from the
  // factory data.
  EXPECT_EQ(run.writes, 325);
  // The notice comes once for the load, not once for each request.
  EXPECT_EQ(run.notices, 1);
  EXPECT_TRUE(SameData(run.exchange, changed));
  EXPECT_TRUE(run.loggedOff);
  EXPECT_EQ(run.out, "loaded " + in + ": 325 requests sent\n");
}

// --preview shows the one changed row and sends only its request; --dry-run
// sends nothing and tells by its exit code whether the exchange differs.
TEST_F(SaveLoad, PreviewSendsOnlyTheRequestsThatDiffer) {
  SystemDataImage changed = Factory();
  changed.UnitConfiguration = BothUnits;
  ParseCharString("FRONT DESK", ItemWords(changed, 0x05, 2 * 19));
  std::string in = WriteFile(dir, "IN.DBD", changed);

  Outcome dry = Command({"load", in, "--port", "sim", "--dry-run"});
  EXPECT_EQ(dry.code, cli::ExitDiffers) << dry.err;
  EXPECT_EQ(dry.writes, 0);
  EXPECT_NE(dry.out.find("--- exchange\n+++ " + in + "\n"), std::string::npos) << dry.out;
  // Index 2 * 19 shows up as 20-1: two entries to a row, rows counted from 0 in the index and from
  // 1 on the page.
  EXPECT_NE(dry.out.find("+              20-1  [120 ]  [FRONT DESK]"), std::string::npos) << dry.out;
  EXPECT_NE(dry.out.find("\n1 page on 1 screen differs\n1 of 325 requests differ\n"), std::string::npos) << dry.out;

  Outcome preview = Command({"load", in, "--port", "sim", "--preview", "--yes"});
  ASSERT_EQ(preview.code, cli::ExitDone) << preview.err;
  // One request in place of 325 leaves the same result, because the other 324 would have stored
  // what the exchange already holds.
  EXPECT_EQ(preview.writes, 1);
  EXPECT_TRUE(SameData(preview.exchange, changed));
  EXPECT_NE(preview.out.find("loaded " + in + ": 1 request sent\n"), std::string::npos) << preview.out;

  // The exchange holding the file's data: nothing to send, exit 0.
  Options holding;
  // Data() gives access to the exchange's own memory, so this assignment makes it equal to the
  // file before the command connects.
  holding.prepare = [&changed](sim::Exchange& exchange) { exchange.Data() = changed; };
  Outcome same = Command({"load", in, "--port", "sim", "--dry-run"}, holding);
  EXPECT_EQ(same.code, cli::ExitDone) << same.err;
  EXPECT_EQ(same.out, "0 of 325 requests differ\n");
  Outcome nothing = Command({"load", in, "--port", "sim", "--preview", "--yes"}, holding);
  EXPECT_EQ(nothing.code, cli::ExitDone);
  EXPECT_EQ(nothing.writes, 0);
  // With nothing stored there is nothing to announce either.
  EXPECT_EQ(nothing.notices, 0);
}

TEST_F(SaveLoad, AFileForAUnitTheExchangeLacksIsRefusedBeforeAnyStore) {
  SystemDataImage both = Factory();
  both.UnitConfiguration = BothUnits;
  std::string in = WriteFile(dir, "IN.DBD", both);
  Options masterOnly;
  // Takes the slave unit away before the command logs in, so the file for both units no longer
  // fits.
  masterOnly.prepare = [](sim::Exchange& exchange) { exchange.SetUnits(sim::Units::MasterOnly); };
  // The dry run is refused as well: the unit check comes before the comparison, not just before
  // the store.
  for (const char* mode : {"--yes", "--dry-run"}) {
    Outcome run = Command({"load", in, "--port", "sim", mode}, masterOnly);
    EXPECT_EQ(run.code, cli::ExitUsage) << mode;
    EXPECT_EQ(run.writes, 0);
    EXPECT_NE(run.err.find("holds data for the slave unit, which the exchange does not have"), std::string::npos)
        << run.err;
    // The refusal comes after the login, so the session still has to be closed with BYE.
    EXPECT_TRUE(run.loggedOff);
  }
  // A master-only file goes into it.
  SystemDataImage master = Factory();
  master.UnitConfiguration = MasterUnitOnly;
  Outcome fits = Command({"load", WriteFile(dir, "MASTER.DBD", master), "--port", "sim", "--yes"}, masterOnly);
  EXPECT_EQ(fits.code, cli::ExitDone) << fits.err;
  // The file without the slave unit needs 90 requests fewer than the 325 for both.
  EXPECT_EQ(fits.writes, 235);
}

TEST_F(SaveLoad, VerifyNamesTheBlockTheExchangeDidNotKeep) {
  SystemDataImage changed = Factory();
  changed.UnitConfiguration = BothUnits;
  ParseCharString("FRONT DESK", ItemWords(changed, 0x05, 2 * 19));
  std::string in = WriteFile(dir, "IN.DBD", changed);
  Options forgetful;
  // The exchange drops one write without reporting an error. --preview sends just the one request
  // that differs, so the lost write is certain to be the changed name.
  forgetful.prepare = [](sim::Exchange& exchange) { exchange.Fault().forgetWrites = 1; };
  Outcome run = Command({"load", in, "--port", "sim", "--preview", "--verify", "--yes"}, forgetful);
  EXPECT_EQ(run.code, cli::ExitTransfer) << run.err;
  // FRONT DESK has ten characters, two to a word, which gives the five words.
  EXPECT_NE(run.out.find("block 05: 5 words differ after the load\n"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("the read-back differs in 1 block"), std::string::npos) << run.err;

  // The same file without the fault and without --preview: a full load whose read-back agrees.
  Outcome kept = Command({"load", in, "--port", "sim", "--verify", "--yes"});
  EXPECT_EQ(kept.code, cli::ExitDone) << kept.err;
  EXPECT_NE(kept.out.find("verified: the exchange holds " + in + "\n"), std::string::npos);
}

// Failures: each its exit code, no file written and an old one kept, the line let go.
TEST_F(SaveLoad, FailuresWriteNoFileAndEndWithTheirCode) {
  // The save is aimed at an existing file, so a failure that touched it would show in its three
  // bytes.
  std::string out = dir / "OUT.DBD";
  PutFile(out, {'o', 'l', 'd'});
  // Lives outside the table because the SIGTERM case counts in it and the check after the loop
  // reads it.
  int stopAsked = 0;
  struct Case {
    const char* name;
    Options options;
    int code;
    const char* err;
  } cases[] = {
      {"wrong password", {.env = {{"E4870_PASSWORD", "9999"}}}, cli::ExitLogin, "Illegal PASSWORD"},
      {"no password", {.env = {}}, cli::ExitLogin, "no password given"},
      {"line lost",
       {.prepare = [](sim::Exchange& e) { e.Fault().hangUpAfterPackets = 100; }},
       cli::ExitLine,
       "Communication line disconnected"},
      {"silent exchange",
       {.prepare = [](sim::Exchange& e) { e.Fault().silent = true; }},
       cli::ExitLine,
       "VELX Connect error"},
      {"request refused",
       {.prepare =
            [](sim::Exchange& e) {
              // A refusal of type 1 with code 5 is the one reported as "Parameter error", the text
              // this case expects.
              e.Fault().refuseRequests = 3;
              e.Fault().refuseType = 1;
              e.Fault().refuseCode = 5;
            }},
       cli::ExitTransfer,
       "Parameter error"},
      {"SIGTERM",
       {.host =
            [&stopAsked](cli::CommandLineHost& host) {
              // The first 150 polls answer 0 and each later one SIGTERM, so the stop falls into a
              // run already under way. The exit code is then the signal number added to
              // ExitSignalBase.
              host.stopSignal = [&stopAsked] { return ++stopAsked > 150 ? SIGTERM : 0; };
            }},
       cli::ExitSignalBase + SIGTERM,
       "terminated"},
  };
  for (const Case& c : cases) {
    Outcome run = Command({"save", out, "--port", "sim"}, c.options);
    EXPECT_EQ(run.code, c.code) << c.name << ": " << run.err;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << c.name << ": " << run.err;
    EXPECT_EQ(FileBytes(out), (std::vector<uint8_t>{'o', 'l', 'd'})) << c.name;
    // Nothing but the old file may remain, so a temporary file left behind would fail here too.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"OUT.DBD"}) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
  }
  // Proves that the SIGTERM case ran past its 150th poll and did not end early for another reason.
  EXPECT_GT(stopAsked, 150);
}

// SIGINT in the middle of a load stops it at the next request, logs off and closes the line.
TEST_F(SaveLoad, ASignalEndsALoadAtTheNextRequest) {
  std::string in = WriteFile(dir, "IN.DBD", Factory());
  int asked = 0;
  Options options;
  options.host = [&asked](cli::CommandLineHost& host) {
    // The signal shows from poll 101 on.
    host.stopSignal = [&asked] { return ++asked > 100 ? SIGINT : 0; };
  };
  Outcome run = Command({"load", in, "--port", "sim", "--yes"}, options);
  EXPECT_EQ(run.code, cli::ExitSignalBase + SIGINT);
  // Polls and writes go nearly in step: of the 100 polls that let the load go on, at most nine may
  // pass without a write, which leaves 91 to 100 writes.
  EXPECT_GT(run.writes, 90);
  EXPECT_LT(run.writes, 101);
  EXPECT_TRUE(run.loggedOff);
}

TEST_F(SaveLoad, WrongCommandLinesAreRefusedBeforeTheLineIsTaken) {
  std::string in = WriteFile(dir, "IN.DBD", Factory());
  // Each row breaks one rule, for example a comment of 31 characters where 30 fit, and err is a
  // part of the message that names that rule.
  struct Case {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"save", dir / "OUT.DBA", "--port", "sim"}, "holds .DBD"},
      {{"save", dir / "OUT.DBD", "--port", "sim", "--comment", std::string(31, 'x')}, "at most 30"},
      {{"save", dir / "OUT.DBD", "--port", "sim", "--bits", "8", "--parity", "space"}, "space parity"},
      {{"save", dir / "OUT.DBD", "--port", "sim", "--parity", "mark", "--stop", "2"}, "mark parity and 2 stop bits"},
      {{"save", dir / "OUT.DBD", "--port", "sim", "--baud", "19200"}, "--baud"},
      {{"save", dir / "OUT.DBD", "--port", "sim", "--modem", "5551234", "--baud", "1200"}, "excludes"},
      {{"save", dir / "OUT.DBD", "--port", "sim", "--dial", "pulse"}, "requires --modem"},
      {{"save", dir / "OUT.DBD", "--port", "sim", "--modem", "555x"}, "number to dial"},
      {{"load", in, "--port", "sim"}, "needs --yes"},
      {{"load", dir / "NONE.DBD", "--port", "sim", "--yes"}, "File not found"},
  };
  for (const Case& c : cases) {
    Outcome run = Command(c.args);
    EXPECT_EQ(run.code, cli::ExitUsage) << c.args.back() << ": " << run.err;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    EXPECT_EQ(run.writes, 0);
  }
  // None of the refused saves may have created its file.
  EXPECT_FALSE(std::filesystem::exists(dir / "OUT.DBD"));
}

// On a terminal the load asks first; only "y" goes on.
TEST_F(SaveLoad, OnATerminalTheLoadAsks) {
  std::string in = WriteFile(dir, "IN.DBD", Factory());
  // The empty string is a bare Enter, which must count as no.
  for (const char* answer : {"n", "", "y"}) {
    std::string asked;
    Options options;
    options.host = [&asked, answer](cli::CommandLineHost& host) {
      // Command sets the tool up without a terminal; this host setting is what makes the load ask
      // instead of demanding --yes.
      host.stdinIsTerminal = true;
      // Records the prompt so the test can check its wording, then gives the prepared answer.
      host.readLine = [&asked, answer](std::string_view prompt) {
        asked = prompt;
        return std::optional<std::string>(answer);
      };
    };
    Outcome run = Command({"load", in, "--port", "sim"}, options);
    EXPECT_EQ(asked, "Load " + in + " into the exchange? [y/N] ");
    // For the empty answer *answer is the closing NUL, so it falls on the refused side together
    // with "n".
    EXPECT_EQ(run.code, *answer == 'y' ? cli::ExitDone : cli::ExitUsage) << answer;
    EXPECT_EQ(run.writes, *answer == 'y' ? 325 : 0) << answer;
  }
}

}  // namespace
}  // namespace velx::testing

namespace velx::testing {
namespace {

// A file that a screen's check refuses goes to the exchange only with --force.
TEST_F(SaveLoad, AFileWithFaultsIsLoadedOnlyWithForce) {
  SystemDataImage faulty = Factory();
  // 10 is the beginning of 101 to 109, which is why the two cannot stand side by side.
  ParseExtensionNumber("10", ImageWord(faulty, 0x04, 0, 0), faulty);  // pager 1 clashes with 101-109
  std::string in = WriteFile(dir, "IN.DBD", faulty);
  Outcome refused = Command({"load", in, "--port", "sim", "--yes"});
  EXPECT_EQ(refused.code, cli::ExitUsage);
  EXPECT_EQ(refused.writes, 0);
  EXPECT_NE(refused.err.find("Music & Paging, page 1, Ex-Pager EXT No. 1: Input error: clashes with 101 of jack 01-1"),
            std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("nothing loaded; --force"), std::string::npos);
  Outcome forced = Command({"load", in, "--port", "sim", "--yes", "--force"});
  EXPECT_EQ(forced.code, cli::ExitDone) << forced.err;
  // --force sends the data as it is, the clashing number included.
  EXPECT_TRUE(SameData(forced.exchange, faulty));
}

// The round a spreadsheet user makes: export, edit, import, load.
TEST_F(SaveLoad, CallerIdNamesFromASpreadsheetReachTheExchange) {
  std::string a = WriteFile(dir, "A.DBD", Factory());
  // Export and import work on files alone, so they run directly on a host, without a Tool or an
  // exchange.
  cli::CommandLineHost host;
  std::string out, err;
  host.out = [&](std::string_view t) { out += t; };
  host.err = [&](std::string_view t) { err += t; };
  ASSERT_EQ(cli::RunCommandLine({"export", a, "caller-id", "-o", dir / "cid.csv"}, host), cli::ExitDone) << err;
  // The temporary stream is closed at the end of this statement, so the import reads a complete
  // file. The rows are out of order and one name holds a comma in quotes, as a spreadsheet may
  // write them.
  std::ofstream(dir / "edit.csv")
      << "Entry,Caller ID Code,Caller ID Name\n30,5559030,\"LAST, FIRST\"\n1,5550100,RENAMED\n";
  ASSERT_EQ(cli::RunCommandLine({"import", a, "caller-id", dir / "edit.csv", "-o", dir / "B.DBD"}, host), cli::ExitDone)
      << err;
  // The export wrote to a file and printed nothing, so out holds the import's line alone.
  EXPECT_EQ(out, "2 rows changed on 2 pages\n");
  Outcome run = Command({"load", dir / "B.DBD", "--port", "sim", "--yes"});
  ASSERT_EQ(run.code, cli::ExitDone) << run.err;
  char name[32];
  // Entry 30 of the sheet is index 29 here, and entry 1 is index 0. Only the length of the name is
  // compared, so padding after it does not matter.
  FormatCharString(name, ItemWords(run.exchange, 0x25, 29));
  EXPECT_EQ(std::string(name).substr(0, 11), "LAST, FIRST");
  FormatCharString(name, ItemWords(run.exchange, 0x25, 0));
  EXPECT_EQ(std::string(name).substr(0, 7), "RENAMED");
}

}  // namespace
}  // namespace velx::testing
