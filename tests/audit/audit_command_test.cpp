// e4870 audit: the log read back, readable or as it is stored, and filtered.
#include <fstream>

#include "audit/audit_fixture.h"
#include "cli/cli.h"
#include "cli/exit_codes.h"
#include "transfer/system_data_file.h"

#include <sys/stat.h>

namespace velx::testing {
namespace {

// What one run of the command left behind. The two streams are kept apart because records belong
// on out, while notices about passed-over lines or a missing log belong on err.
struct Outcome {
  int code;
  std::string out;
  std::string err;
};

// Runs the audit command inside the test process through RunCommandLine. The arguments are taken
// by value because the command word is put in front of them. The host's callbacks append to the
// Outcome by reference, which holds since they are used only while RunCommandLine runs here. Only
// E4870_AUDIT gets a value from getEnv, so the log read is the one the test names.
Outcome Audit(const std::string& log, std::vector<std::string> args) {
  Outcome run{0, "", ""};
  cli::CommandLineHost host;
  host.out = [&](std::string_view t) { run.out += t; };
  host.err = [&](std::string_view t) { run.err += t; };
  host.getEnv = [log](const char* name) { return std::string(name) == "E4870_AUDIT" ? log : std::string(); };
  args.insert(args.begin(), "audit");
  run.code = cli::RunCommandLine(args, host);
  return run;
}

// Entries 0 and 2 are records and entry 1 is no JSON; the tests below rely on these positions.
// Adjacent literals join into one line of the log. The x delimiter is needed because the page
// title ends in a parenthesis followed by a quote, which would close a plain raw string. Record 0
// carries rows, record 2 memory words, a fill and an error.
const char* const Lines[] = {
    R"x({"time":"2026-12-24T09:00:00+01:00","user":"ann","host":"pc1","port":"COM1 tcp:10.0.0.5:4870",)x"
    R"x("exchange":{"id":"VB-MX4870","master":"V2.00 M"},"operation":"CO Line Setting: F7",)x"
    R"x("blocks":["18","20"],"result":"done","rows":["CO Line Setting, page 1 (lines 1-12)","@@ -13 +13 @@",)x"
    R"x("-05 N 1 D","+05 N 1 P"]})x",
    "not json",
    R"x({"time":"2026-12-25T10:00:00+01:00","user":"bob","host":"pc2","port":"COM2 /dev/ttyUSB0","exchange":{},)x"
    R"x("operation":"Memory Read/Write: F4","memory":[{"system":"Self","address":"120000","count":2,)x"
    R"x("words":"0000 ABCD"},{"system":"Mate","address":"000400","count":124,"fill":"0000"}],)x"
    R"x("result":"Communication error","error":12})x",
};

// Returns the path so that a test can write the log and name it in one expression. The stream
// closes on return, so the command finds the whole text on disk.
std::string WriteLog(const AuditLog& audit) {
  std::ofstream out(audit.path);
  for (const char* line : Lines) out << line << "\n";
  return audit.path;
}

// Pins the whole readable layout: a blank line between records, the error number in parentheses
// after the result, and an empty exchange object leaving its part of the heading out. Memory given
// as words is printed word by word, memory given as a fill as a count and the value.
TEST(AuditCommand, ShowsEachRecordReadablyOldestFirst) {
  AuditLog audit;
  Outcome run = Audit(WriteLog(audit), {});
  EXPECT_EQ(run.code, cli::ExitDone);
  EXPECT_EQ(run.out,
            "2026-12-24T09:00:00+01:00  ann@pc1  COM1 tcp:10.0.0.5:4870  VB-MX4870 (master V2.00 M)\n"
            "CO Line Setting: F7: done\n"
            "blocks 18 20\n"
            "CO Line Setting, page 1 (lines 1-12)\n@@ -13 +13 @@\n-05 N 1 D\n+05 N 1 P\n"
            "\n"
            "2026-12-25T10:00:00+01:00  bob@pc2  COM2 /dev/ttyUSB0\n"
            "Memory Read/Write: F4: Communication error (error 12)\n"
            "Self 120000: 0000 ABCD\n"
            "Mate 000400: 124 words of 0000\n");
  EXPECT_EQ(run.err, "e4870: " + audit.path + ":2: not a record, passed over\n");
}

// A record the disk took only part of leaves no line end: the next record, run
// on into its line, still shows.
TEST(AuditCommand, ARecordAfterOneCutShortStillShows) {
  AuditLog audit;
  // Ninety characters end inside the port text, with its quote still open. The next record's
  // opening brace therefore falls into that string, and the line as a whole does not parse.
  std::string cut = std::string(Lines[0]).substr(0, 90);
  // Two lines: one fragment before record 2, then two fragments before record 0. The temporary
  // stream closes at the end of the statement, before the command runs.
  std::ofstream(audit.path) << cut << Lines[2] << "\n" << cut << cut << Lines[0] << "\n";
  Outcome run = Audit(audit.path, {});
  EXPECT_EQ(run.code, cli::ExitDone);
  EXPECT_NE(run.out.find("Memory Read/Write: F4: Communication error (error 12)\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("CO Line Setting: F7: done\n"), std::string::npos) << run.out;
  // One notice for each line, even for the second, which holds two fragments.
  EXPECT_EQ(run.err, "e4870: " + audit.path + ":1: not a record, passed over\ne4870: " + audit.path +
                         ":2: not a record, passed over\n");
  Outcome json = Audit(audit.path, {"--json"});
  // The fragments are dropped and each record is printed from its own start. The order is that of
  // the file: record 2 comes first although its time is later.
  EXPECT_EQ(json.out, std::string(Lines[2]) + "\n" + Lines[0] + "\n");
}

TEST(AuditCommand, SinceAndPortChooseRecordsAndJsonPassesThemThrough) {
  AuditLog audit;
  std::string log = WriteLog(audit);
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  };
  const std::string first = std::string(Lines[0]) + "\n";
  const std::string second = std::string(Lines[2]) + "\n";
  // Since compares moments, not texts. Record 0 was made at 09:00 with offset +01:00, which is
  // 08:00 UTC: a limit of 07:30 UTC keeps it, and 08:30 UTC drops it although 09:00 reads as later
  // than 08:30. A port is matched by its COM name or by its device, and a filter that matches no
  // record still ends with ExitDone.
  const Case cases[] = {
      {{"--json"}, first + second},
      {{"--json", "--since", "2026-12-25"}, second},
      {{"--json", "--since", "2026-12-24T07:30:00Z"}, first + second},
      {{"--json", "--since", "2026-12-24T08:30:00+00:00"}, second},
      {{"--json", "--port", "tcp:10.0.0.5:4870"}, first},
      {{"--json", "--port", "COM2"}, second},
      {{"--json", "--port", "/dev/ttyS0"}, ""},
  };
  for (const Case& c : cases) {
    Outcome run = Audit(log, c.args);
    EXPECT_EQ(run.code, cli::ExitDone) << c.args.back();
    EXPECT_EQ(run.out, c.expected) << c.args.back();
  }
}

TEST(AuditCommand, RefusesADateItCannotReadAndSaysWhenThereIsNoLog) {
  AuditLog audit;
  // The log exists and has records, so the refusal comes from the date alone, and no record may be
  // printed before it.
  Outcome bad = Audit(WriteLog(audit), {"--since", "last week"});
  EXPECT_EQ(bad.code, cli::ExitUsage);
  EXPECT_EQ(bad.out, "");
  // A log that is not there yet is no error, only a notice on err; a log switched off, as in the
  // last call, is a usage error.
  Outcome none = Audit(audit.dir / "none.jsonl", {});
  EXPECT_EQ(none.code, cli::ExitDone);
  EXPECT_EQ(none.out, "");
  EXPECT_NE(none.err.find("no audit log at"), std::string::npos);
  EXPECT_EQ(Audit("off", {}).code, cli::ExitUsage);
}

// As a new user tries it: a dial mode changed in INTERACTIVE mode, a file
// loaded, one memory word written; the audit shows the three with their rows.
TEST(AuditCommand, ShowsAScreenSaveALoadAndAMemoryWriteWithTheirRows) {
  AuditLog audit;
  {
    Tool::Setup setup = OnExchange();
    // The fixture's own step is copied first, because the assignment below replaces it; the new
    // step calls it before it copies the exchange's data.
    auto prepare = setup.beforeMenu;
    setup.beforeMenu = [prepare] {
      prepare();
      SystemData = Exchange().Data();
      SystemDataLoaded = 1;
    };
    Tool t(audit.On(setup));
    OpenInteractive(t, {"1", "1"});
    t.Type(Down, Down, Down, Down, Tab, Tab, Space, F7, F8, F8, F8);
    SystemDataLoaded = 1;                        // as after reading a file in Disk File Management
    ImageWord(SystemData, 0x23, 5, 0) = 2 << 6;  // line 6 dials C in the file
    t.Type("4", Enter, "2", Enter, Enter, F8, F8);
    t.Type(AltKeyOfLetter('M'), AltKeyOfLetter('A'), AltKeyOfLetter('I'), AltKeyOfLetter('N'));
    t.Type("1", Enter, "120000", Enter, "BEEF", F4);
  }
  Outcome run = Audit(audit.path, {});
  EXPECT_EQ(run.code, cli::ExitDone);
  for (const char* expected :
       {"CO Line Setting: F7: done\n", "System Data Load: done\n", "Memory Read/Write: F4: done\n",
        "+               05 N 1 P  80 10 N Disable Disable  Disable   Disable\n",
        "+               06 N 1 C  80 10 N Disable Disable  Disable   Disable\n", "+                120000   BEEF "})
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
  // Save, load and memory write make one record each, however many blocks or words they sent.
  EXPECT_EQ(audit.Records().size(), 3u);
}

}  // namespace
}  // namespace velx::testing

namespace velx::testing {
namespace {

// e4870 load --preview records what it stored: the blocks of the differing
// requests only, and the rows of the exchange's data against the file's.
TEST(AuditCommand, ALoadFromTheCommandLineIsOneRecordOfWhatItSent) {
  AuditLog audit;
  std::string file = audit.dir / "SITE.DBD";
  {
    // The exchange's own data, one dial mode changed.
    Tool::Setup setup;
    // Both runs are given the same log, so the single record expected at the end also shows that
    // the save added none.
    setup.args = {"save", file, "--port", "sim"};
    setup.terminal = false;
    setup.env = {{"E4870_PASSWORD", "1234"}, {"E4870_AUDIT", audit.path}};
    Tool save(setup);
    ASSERT_EQ(save.ExitCode(), 0) << save.Stderr();
  }
  ASSERT_EQ(ReadSystemDataFile(file), 0);
  ImageWord(SystemData, 0x23, 4, 0) ^= 1 << 6;
  ASSERT_EQ(WriteSystemDataFile(file, "changed"), 0);
  Tool::Setup setup;
  setup.args = {"load", file, "--port", "sim", "--preview", "--yes"};
  setup.terminal = false;
  setup.env = {{"E4870_PASSWORD", "1234"}, {"E4870_AUDIT", audit.path}};
  Tool load(setup);
  ASSERT_EQ(load.ExitCode(), 0) << load.Stderr();
  std::vector<Json> records = audit.Records();
  ASSERT_EQ(records.size(), 1u) << "a save writes nothing to the exchange";
  const Json& r = records[0];
  EXPECT_EQ(r["operation"], "e4870 load " + file + " --port sim --preview --yes");
  EXPECT_EQ(r["result"], "done");
  EXPECT_EQ(Strings(r["blocks"]), std::vector<std::string>({"23"}));
  EXPECT_FALSE(r.contains("unread")) << "the preview read every block first";
  std::vector<std::string> rows = Strings(r["rows"]);
  // Heading, position line, row before and row after.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], "CO Line Setting, page 1 (lines 1-12)");
  // Nineteen characters are the sign, 15 spaces and the line number with its space. The rest is
  // only checked to differ, with the sign cut off, since unlike signs would make any two rows
  // differ.
  EXPECT_EQ(rows[2].substr(0, 19), "-               05 ");
  EXPECT_EQ(rows[3].substr(0, 19), "+               05 ");
  EXPECT_NE(rows[2].substr(1), rows[3].substr(1));
  EXPECT_FALSE(r["exchange"]["master"].get<std::string>().empty()) << "the unit probe read the version texts";
}

TEST(AuditCommand, ALogThatCannotBeWrittenIsOneLineOnStandardError) {
  AuditLog audit;
  // A directory in the log's place makes the append fail.
  ASSERT_EQ(mkdir(audit.path.c_str(), 0700), 0);
  std::string file = audit.dir / "SITE.DBD";
  Tool::Setup setup;
  setup.args = {"save", file, "--port", "sim"};
  setup.terminal = false;
  setup.env = {{"E4870_PASSWORD", "1234"}};
  { Tool save(setup); }
  setup.args = {"load", file, "--port", "sim", "--yes"};
  setup.env.push_back({"E4870_AUDIT", audit.path});
  Tool load(setup);
  // The load counts as done although its record was lost.
  EXPECT_EQ(load.ExitCode(), 0);
  EXPECT_NE(load.Stderr().find("e4870: Audit log not written: " + audit.path), std::string::npos) << load.Stderr();
}

}  // namespace
}  // namespace velx::testing
