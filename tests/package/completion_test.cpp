// The bash completion as bash runs it: loaded beside bash-completion, asked
// for the words of a half-typed command line.
#include <fcntl.h>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "doc/doc_model.h"
#include "package/shell.h"
#include "screens/sheet_tables.h"

namespace velx::test {
namespace {

const std::string Script = std::string(VELX_BINARY_DIR) + "/doc/e4870.bash";

// The words COMPREPLY holds after completing the last of WORDS in DIR.
std::set<std::string> Complete(const std::vector<std::string>& words, const ScratchDir& dir) {
  std::ostringstream script;
  script << "source /usr/share/bash-completion/bash_completion\n"
         << "source '" << Script
         << "'\n"
         // compopt works only while bash itself runs a completion.
         << "compopt() { :; }\n"
         << "cd '" << dir.Path() << "'\nCOMP_WORDS=(";
  for (const std::string& word : words) script << "'" << word << "' ";
  script << ")\nCOMP_CWORD=" << words.size() - 1 << "\nCOMP_LINE=\"${COMP_WORDS[*]}\"\nCOMP_POINT=${#COMP_LINE}\n"
         << "_e4870_complete\nprintf '%s\\n' \"${COMPREPLY[@]}\"\n";
  std::string file = dir.Path() + "/.complete.sh";
  std::ofstream(file) << script.str();
  ShellResult result = Shell("bash --norc --noprofile '" + file + "'", dir);
  std::set<std::string> found;
  std::istringstream lines(result.out);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) found.insert(line);
  return found;
}

TEST(Completion, BothProgramsAreRegistered) {
  ScratchDir dir;
  ShellResult result =
      Shell("bash --norc --noprofile -c \"source /usr/share/bash-completion/bash_completion; source '" + Script +
                "'; complete -p e4870 velx-sim\"",
            dir);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "complete -F _e4870_complete e4870\ncomplete -F _e4870_complete velx-sim\n");
  EXPECT_EQ(result.err, "");
}

TEST(Completion, DevicesForTheComPorts) {
  ScratchDir dir;
  // A pseudo-terminal of our own, so that /dev/pts holds one for certain.
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  std::string pts = ptsname(master);
  EXPECT_TRUE(Complete({"e4870", "--com1=/dev/pts/"}, dir).count(pts)) << pts;
  EXPECT_TRUE(Complete({"e4870", "--com2="}, dir).count(pts)) << pts;
  close(master);

  EXPECT_EQ(Complete({"e4870", "--com1=s"}, dir), (std::set<std::string>{"sim", "sim-modem"}));
  EXPECT_EQ(Complete({"e4870", "--com2=tc"}, dir), (std::set<std::string>{"tcp:"}));
  std::set<std::string> ttys = Complete({"e4870", "--com1=/dev/tty"}, dir);
  for (const std::string& tty : ttys)
    EXPECT_TRUE(tty.rfind("/dev/ttyS", 0) == 0 || tty.rfind("/dev/ttyUSB", 0) == 0 || tty.rfind("/dev/ttyACM", 0) == 0)
        << tty;
  EXPECT_EQ(ttys.count("/dev/tty"), 0u);  // the controlling terminal is no COM port
}

TEST(Completion, OptionsAndTheirValues) {
  ScratchDir dir;
  std::set<std::string> options = Complete({"e4870", "--"}, dir);
  for (const char* option : {"--demo", "--com1=", "--com2=", "--trace=", "--key-test", "--help", "--version"})
    EXPECT_TRUE(options.count(option)) << option;
  EXPECT_EQ(Complete({"velx-sim", "--units", ""}, dir), (std::set<std::string>{"both", "master", "slave"}));
  EXPECT_EQ(Complete({"velx-sim", "--dial-result", "no-"}, dir), (std::set<std::string>{"no-answer", "no-carrier"}));
  EXPECT_EQ(Complete({"velx-sim", "--pty", "--li"}, dir), (std::set<std::string>{"--link", "--listen"}));
}

// The commands come from the parser's registry, so a new one is offered without an edit here.
TEST(Completion, CommandsAndTheirArguments) {
  ScratchDir dir;
  std::set<std::string> expected{"help"};
  for (const cli::Subcommand& command : cli::Subcommands()) expected.insert(command.name);
  EXPECT_EQ(Complete({"e4870", ""}, dir), expected);
  EXPECT_EQ(Complete({"e4870", "help", "d"}, dir), (std::set<std::string>{"diff"}));
  // Once past the first word nothing is a command any more.
  EXPECT_EQ(Complete({"e4870", "/MDA", "di"}, dir), (std::set<std::string>{}));

  std::ofstream(dir.Path() + "/HQ.DBD") << "x";
  std::ofstream(dir.Path() + "/HQ.txt") << "x";
  EXPECT_EQ(Complete({"e4870", "diff", "HQ.DBD", "H"}, dir), (std::set<std::string>{"HQ.DBD"}));
  EXPECT_EQ(Complete({"e4870", "convert", "HQ.DBD", "H"}, dir), (std::set<std::string>{"HQ.DBD", "HQ.txt"}));
  EXPECT_EQ(Complete({"e4870", "convert", "--page-length", "30", "H"}, dir), (std::set<std::string>{"HQ.DBD"}));

  // The tables of export and import come from the spreadsheet tables' own list.
  std::set<std::string> tables;
  for (const SheetTable& table : SheetTables) tables.insert(table.name);
  EXPECT_EQ(Complete({"e4870", "export", "HQ.DBD", ""}, dir), tables);
  EXPECT_EQ(Complete({"e4870", "import", "HQ.DBD", "s"}, dir), (std::set<std::string>{"speed-dial", "stations"}));
  EXPECT_EQ(Complete({"e4870", "export", "-o", "x.csv", "HQ.DBD", "trs-"}, dir),
            (std::set<std::string>{"trs-deny", "trs-exception"}));
  EXPECT_EQ(Complete({"e4870", "import", "HQ.DBD", "caller-id", "H"}, dir),
            (std::set<std::string>{"HQ.DBD", "HQ.txt"}));

  // Every command that opens a line completes its --port as COM1 does.
  for (const doc::Command& command : doc::ToolProgram().commands)
    for (const doc::Section& section : command.sections)
      for (const doc::Arg& arg : section.args)
        if (!arg.names.empty() && arg.names.front() == "--port") {
          EXPECT_EQ(Complete({"e4870", command.name, "--port", "sim"}, dir),
                    (std::set<std::string>{"sim", "sim-modem"}))
              << command.name;
          EXPECT_EQ(Complete({"e4870", command.name, "--port=s"}, dir), (std::set<std::string>{"sim", "sim-modem"}))
              << command.name;
        }
}

// A system data file's argument offers .DBD files (in any case) and directories, nothing else.
TEST(Completion, SystemDataFiles) {
  ScratchDir dir;
  for (const char* name : {"HQ.DBD", "branch.dbd", "notes.txt", "HQ.DBA"})
    std::ofstream(dir.Path() + "/" + name) << "x";
  ASSERT_EQ(mkdir((dir.Path() + "/sites").c_str(), 0755), 0);
  EXPECT_EQ(Complete({"velx-sim", "--data", ""}, dir), (std::set<std::string>{"HQ.DBD", "branch.dbd", "sites"}));
  EXPECT_EQ(Complete({"velx-sim", "--pty", "--save-on-exit", "b"}, dir), (std::set<std::string>{"branch.dbd"}));
}

}  // namespace
}  // namespace velx::test
