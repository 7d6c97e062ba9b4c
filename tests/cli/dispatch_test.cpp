// The subcommands' command line: the git-style names, the older flags, help,
// and where a password comes from.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "cli/cli.h"
#include "cli/exit_codes.h"
#include "cli/password.h"
#include "exchange.h"
#include "factory_data.h"
#include "model/codecs.h"
#include "platform/cp437.h"
#include "screens/print_out.h"
#include "transfer/scratch_dir.h"
#include "transfer/system_data_file.h"

namespace velx::testing {
namespace {

// One run's exit code and its two output streams, kept apart so a test can require that an error
// leaves the normal output empty.
struct Outcome {
  int code;
  std::string out;
  std::string err;
};

// Runs the command line in this process. The host's callbacks append to run by reference, so text
// that arrives in several pieces is joined in order.
Outcome Command(const std::vector<std::string>& args) {
  Outcome run{0, "", ""};
  cli::CommandLineHost host;
  host.out = [&](std::string_view t) { run.out += t; };
  host.err = [&](std::string_view t) { run.err += t; };
  run.code = cli::RunCommandLine(args, host);
  return run;
}

// Leaves the factory data in the global SystemData, which is what WriteSystemDataFile stores. A
// caller can therefore change SystemData afterwards and write a second file that differs only by
// that change.
std::string FactoryFile(const ScratchDir& dir, const std::string& name) {
  sim::BuildFactoryData(SystemData, sim::ExchangeSettings{});
  EXPECT_EQ(WriteSystemDataFile(dir / name, "fixture"), 0);
  return dir / name;
}

TEST(Dispatch, NamesAndFlagsReachTheSameCommands) {
  ScratchDir dir;
  std::string a = FactoryFile(dir, "A.DBD");
  // SystemData still holds what FactoryFile built for A, so B differs from A in this one name.
  ParseCharString("FRONT DESK", ItemWords(SystemData, 0x05, 2 * 19));
  std::string b = dir / "B.DBD";
  ASSERT_EQ(WriteSystemDataFile(b, "fixture"), 0);
  Outcome named = Command({"diff", a, b});
  Outcome flagged = Command({"--diff", a, b});
  EXPECT_EQ(named.code, cli::ExitDiffers);
  EXPECT_EQ(named.out, flagged.out);
  EXPECT_EQ(named.code, flagged.code);

  // convert to "-": the converted file's text, in UTF-8 with LF line ends.
  ASSERT_EQ(WriteAsciiFile(dir / "B.DBA", 30), 1);
  std::vector<uint8_t> file = FileBytes(dir / "B.DBA");
  std::string expected, line;
  // Rebuilds the text by lines: CR is dropped, and each LF converts the bytes gathered so far, so
  // "AB\r\n" becomes "AB\n".
  for (uint8_t byte : file) {
    if (byte == '\r') continue;
    if (byte != '\n') {
      line.push_back(static_cast<char>(byte));
      continue;
    }
    expected += Cp437ToUtf8(line) + "\n";
    line.clear();
  }
  // The 30 must match the one given to WriteAsciiFile above, or the two texts are laid out
  // differently.
  Outcome piped = Command({"convert", b, "-", "--page-length", "30"});
  EXPECT_EQ(piped.code, cli::ExitDone) << piped.err;
  // Compared as a bool so that a failure prints the first 400 bytes instead of two whole listings.
  EXPECT_TRUE(piped.out == expected) << piped.out.substr(0, 400);
  EXPECT_NE(piped.out.find("FRONT DESK"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "-"));
}

TEST(Dispatch, HelpAndWrongCommandLines) {
  EXPECT_TRUE(cli::IsCommandLine({"help"}));
  // A known flag makes it a command line even when a file name stands before it.
  EXPECT_TRUE(cli::IsCommandLine({"A.DBD", "--diff", "B.DBD"}));
  EXPECT_FALSE(cli::IsCommandLine({"/MDA"}));
  EXPECT_FALSE(cli::IsCommandLine({"--demo"}));
  EXPECT_FALSE(cli::IsCommandLine({}));

  Outcome list = Command({"help"});
  EXPECT_EQ(list.code, cli::ExitDone);
  // The line break and indent tie the match to an entry of the list, not to the word somewhere in
  // a sentence.
  EXPECT_NE(list.out.find("\n  diff "), std::string::npos);
  EXPECT_NE(list.out.find("Exit codes:\n"), std::string::npos);
  for (const std::vector<std::string>& asked : {std::vector<std::string>{"help", "convert"}, {"convert", "--help"}}) {
    Outcome one = Command(asked);
    EXPECT_EQ(one.code, cli::ExitDone);
    EXPECT_NE(one.out.find("--page-length"), std::string::npos) << asked[0];
    EXPECT_NE(one.out.find("143"), std::string::npos) << asked[0];
  }
  struct Case {
    std::vector<std::string> args;
    const char* usage;
  } cases[] = {
      {{"help", "frobnicate"}, "Commands:"},
      {{"diff", "A.DBD"}, "Usage: e4870 diff A.DBD B.DBD\n"},
      {{"convert", "A.DBD", "-", "--page-length", "100"}, "Usage: e4870 convert "},
      {{"diff", "A.DBD", "B.DBD", "--colour"}, "Usage: e4870 diff "},
  };
  for (const Case& c : cases) {
    Outcome run = Command(c.args);
    EXPECT_EQ(run.code, cli::ExitUsage) << c.args.back();
    EXPECT_EQ(run.out, "");
    // rfind from position 0 can match only at the start, so this is a "begins with" test.
    EXPECT_EQ(run.err.rfind("e4870: ", 0), 0u) << c.args.back();
    EXPECT_NE(run.err.find(c.usage), std::string::npos) << run.err;
  }
}

// The host offers the environment and a terminal from the start, and the file must still win.
// Later steps take the sources away one at a time to reach the next.
TEST(Password, FileThenEnvironmentThenTerminal) {
  ScratchDir dir;
  std::string file = dir / "pw";
  std::FILE* f = std::fopen(file.c_str(), "w");
  // Only the first line counts, and without its CR and LF.
  std::fputs("1234\r\nsecond line\n", f);
  std::fclose(f);
  bool prompted = false;
  cli::CommandLineHost host;
  host.getEnv = [](const char* name) { return std::string(name) == "E4870_PASSWORD" ? "9999" : ""; };
  host.stdinIsTerminal = true;
  host.readSecret = [&](std::string_view) {
    prompted = true;
    return std::optional<std::string>("4321");
  };

  struct Case {
    // Owner-only modes pass. One read or write bit for the group or for others is enough to
    // refuse, as in 0640 or 0602.
    mode_t mode;
    bool found;
  } modes[] = {{0600, true}, {0400, true}, {0640, false}, {0620, false}, {0604, false}, {0602, false}};
  for (const Case& c : modes) {
    chmod(file.c_str(), c.mode);
    cli::PasswordOutcome got = cli::ObtainPassword({file}, host);
    EXPECT_EQ(got.found, c.found) << std::oct << c.mode;
    if (c.found) {
      EXPECT_EQ(got.password, "1234");
    } else {
      // A refused file ends the search: the password stays empty although the environment has one
      // to offer.
      EXPECT_EQ(got.exitCode, cli::ExitLogin);
      EXPECT_NE(got.fault.find("chmod 600"), std::string::npos) << got.fault;
      EXPECT_EQ(got.password, "");
    }
  }
  EXPECT_EQ(cli::ObtainPassword({dir / "none"}, host).exitCode, cli::ExitLogin);
  EXPECT_FALSE(prompted);

  EXPECT_EQ(cli::ObtainPassword({}, host).password, "9999");
  // An empty value counts as no value, so the terminal is asked next.
  host.getEnv = [](const char*) { return std::string(); };
  EXPECT_EQ(cli::ObtainPassword({}, host).password, "4321");
  EXPECT_TRUE(prompted);

  // readSecret is still set, but without a terminal it must not supply a password.
  host.stdinIsTerminal = false;
  cli::PasswordOutcome none = cli::ObtainPassword({}, host);
  EXPECT_FALSE(none.found);
  EXPECT_EQ(none.exitCode, cli::ExitLogin);
  EXPECT_EQ(none.fault.rfind("no password given", 0), 0u);
}

}  // namespace
}  // namespace velx::testing
