// The built e4870 save and load against the built velx-sim, on a
// pseudo-terminal and on TCP (an ephemeral port), as cron would run them.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "cli/exit_codes.h"
#include "model/codecs.h"
#include "model/system_data.h"
#include "transfer/scratch_dir.h"
#include "transfer/system_data_file.h"

namespace velx::testing {
namespace {

const std::string Bin = VELX_BINARY_DIR;

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// velx-sim in a process of its own; its first line says where it answers.
class Simulator {
 public:
  Simulator(const ScratchDir& dir, const std::string& transport, const std::string& options = "") {
    std::string out = dir / "sim.out";
    unlink(out.c_str());  // not the address of a simulator before this one
    std::string command = "exec " + Bin + "/velx-sim " + transport + " --log " + dir / "sim.log" + " " + options +
                          " >" + out + " 2>" + dir / "sim.err";
    pid_ = fork();
    if (pid_ == 0) {
      setpgid(0, 0);
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 100 && address_.empty(); ++i) {
      std::string text = Slurp(out);
      if (text.find('\n') != std::string::npos)
        address_ = text.substr(0, text.find('\n'));
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~Simulator() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& Address() const { return address_; }

 private:
  pid_t pid_ = -1;
  std::string address_;
};

struct Result {
  int code;
  std::string out, err;
};

// Runs e4870 with the words (shell-quoted by the caller where needed), stdin from /dev/null.
Result E4870(const ScratchDir& dir, const std::string& words, int signalAfterMs = 0) {
  std::string out = dir / "e.out", err = dir / "e.err";
  std::string command = "exec " + Bin + "/e4870 " + words + " </dev/null >" + out + " 2>" + err;
  pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (signalAfterMs) {
    std::this_thread::sleep_for(std::chrono::milliseconds(signalAfterMs));
    kill(pid, SIGTERM);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), Slurp(out), Slurp(err)};
}

std::string PasswordFile(const ScratchDir& dir, mode_t mode) {
  std::string path = dir / "pw";
  std::ofstream(path) << "1234\n";
  chmod(path.c_str(), mode);
  return path;
}

class Binary : public ::testing::TestWithParam<const char*> {
 protected:
  ScratchDir dir;
};

// The new user's round: save, change one name in a copy, preview-load it
// (one request), then the drift check finds nothing, and a second save equals the copy.
TEST_P(Binary, SaveChangeOneNameLoadWithPreviewThenNoDrift) {
  Simulator sim(dir, GetParam());
  ASSERT_FALSE(sim.Address().empty()) << Slurp(dir / "sim.err");
  std::string link = " --port " + sim.Address() + " --password-file " + PasswordFile(dir, 0600);

  Result saved = E4870(dir, "save " + dir / "site.DBD" + link);
  ASSERT_EQ(saved.code, cli::ExitDone) << saved.err;
  EXPECT_EQ(saved.out, "saved " + dir / "site.DBD" + " (both units)\n");
  // Without a terminal: a line at the start and one at the end, no bar.
  EXPECT_NE(saved.err.find("fetching the system data done: 51470 bytes in"), std::string::npos) << saved.err;
  EXPECT_EQ(saved.err.find('\r'), std::string::npos);

  ASSERT_EQ(ReadSystemDataFile(dir / "site.DBD"), 0);
  ParseCharString("FRONT DESK", ItemWords(SystemData, 0x05, 2 * 19));
  ASSERT_EQ(WriteSystemDataFile(dir / "copy.DBD", "copy"), 0);

  Result preview = E4870(dir, "load " + dir / "copy.DBD" + " --preview --yes" + link);
  ASSERT_EQ(preview.code, cli::ExitDone) << preview.err;
  EXPECT_NE(preview.out.find("[FRONT DESK]"), std::string::npos) << preview.out;
  EXPECT_NE(preview.out.find("1 of 325 requests differ\nloaded " + dir / "copy.DBD" + ": 1 request sent\n"),
            std::string::npos)
      << preview.out;
  std::string log = Slurp(dir / "sim.log");
  size_t writes = 0;
  for (size_t at = log.find("write block"); at != std::string::npos; at = log.find("write block", at + 1)) ++writes;
  EXPECT_EQ(writes, 1u) << log.substr(0, 2000);
  EXPECT_EQ(log.find("1234"), std::string::npos);

  Result drift = E4870(dir, "load " + dir / "copy.DBD" + " --dry-run -q" + link);
  EXPECT_EQ(drift.code, cli::ExitDone) << drift.err;
  EXPECT_EQ(drift.out, "0 of 325 requests differ\n");
  EXPECT_EQ(drift.err, "");

  Result again = E4870(dir, "save " + dir / "again.DBD -q" + link);
  ASSERT_EQ(again.code, cli::ExitDone) << again.err;
  Result same = E4870(dir, "diff " + dir / "copy.DBD " + dir / "again.DBD");
  EXPECT_EQ(same.code, cli::ExitDone) << same.out;
}

// A line that goes away half-way keeps the old file; SIGTERM half-way ends the
// run at the next request with a log-off and writes nothing.
TEST_P(Binary, LostLineAndSigtermKeepTheOldFile) {
  std::string out = dir / "OUT.DBD";
  std::ofstream(out) << "old";
  {
    Simulator sim(dir, GetParam(), "--hangup-after 120");
    ASSERT_FALSE(sim.Address().empty());
    Result lost =
        E4870(dir, "save " + out + " --port " + sim.Address() + " --password-file " + PasswordFile(dir, 0600));
    EXPECT_EQ(lost.code, cli::ExitLine) << lost.err;
    EXPECT_NE(lost.err.find("Communication line disconnected"), std::string::npos) << lost.err;
    EXPECT_EQ(Slurp(out), "old");
  }
  {
    Simulator sim(dir, GetParam(), "--delay 30");
    ASSERT_FALSE(sim.Address().empty());
    Result stopped =
        E4870(dir, "save " + out + " --port " + sim.Address() + " --password-file " + PasswordFile(dir, 0600), 1500);
    EXPECT_EQ(stopped.code, cli::ExitSignalBase + SIGTERM) << stopped.err;
    EXPECT_NE(stopped.err.find("terminated"), std::string::npos) << stopped.err;
    EXPECT_EQ(Slurp(out), "old");
    EXPECT_NE(Slurp(dir / "sim.log").find("\"BYE\""), std::string::npos);
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_EQ(entry.path().filename().string().find("OUT.DBD."), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Lines, Binary, ::testing::Values("--pty", "--listen 127.0.0.1:0"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Pty" : "Tcp"); });

// A password file others may read is refused before the line is taken, as ssh refuses such keys.
TEST(BinaryPassword, AFileOthersMayReadIsRefused) {
  ScratchDir dir;
  Result refused = E4870(dir, "save " + dir / "OUT.DBD --port /dev/null --password-file " + PasswordFile(dir, 0644));
  EXPECT_EQ(refused.code, cli::ExitLogin);
  EXPECT_NE(refused.err.find("may be read or written by others"), std::string::npos) << refused.err;
  Result none = E4870(dir, "save " + dir / "OUT.DBD --port /dev/null");
  EXPECT_EQ(none.code, cli::ExitLogin);
  EXPECT_NE(none.err.find("no password given"), std::string::npos) << none.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "OUT.DBD"));
}

// A shell command with $E for the built e4870, bounded by timeout(1): a run
// that waits on what it should refuse ends with 124.
Result Shell(const ScratchDir& dir, std::string command) {
  for (size_t at; (at = command.find("$E")) != std::string::npos;)
    command.replace(at, 2, "timeout 10 " + Bin + "/e4870");
  std::string out = dir / "sh.out", err = dir / "sh.err";
  int status = std::system(("(" + command + ") </dev/null 2>" + err + " >" + out).c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
}

// Where a command reads a file of its own (a spreadsheet, a sites file, the
// audit log), a FIFO or a folder in its place is refused at once, not waited on
// or taken as an empty file.
TEST(BinaryFiles, AFifoOrAFolderInPlaceOfAFileIsRefused) {
  ScratchDir dir;
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder");
  ASSERT_EQ(WriteSystemDataFile(dir / "A.DBD", "a"), 0);
  for (std::string path : {dir / "fifo", dir / "folder"}) {
    Result import = Shell(dir, "$E import " + dir / "A.DBD" + " speed-dial " + path + " -o " + dir / "B.DBD");
    EXPECT_EQ(import.code, cli::ExitUsage) << path;
    EXPECT_NE(import.err.find(path + ": cannot be read (not a plain file)"), std::string::npos) << import.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "B.DBD"));
    Result backup = Shell(dir, "$E backup " + path + " --archive " + dir / "archive");
    EXPECT_EQ(backup.code, cli::ExitUsage) << path;
    EXPECT_NE(backup.err.find(path + ": cannot be read (not a plain file)"), std::string::npos) << backup.err;
    Result audit = Shell(dir, "E4870_AUDIT=" + path + " $E audit");
    EXPECT_EQ(audit.code, cli::ExitUsage) << path;
    EXPECT_NE(audit.err.find(path + ": cannot be read (not a plain file)"), std::string::npos) << audit.err;
  }
}

// Results that cannot be written (a full disk behind standard output) fail the
// command, so a script never takes a cut-off export or diff for a whole one.
TEST(BinaryFiles, AResultThatCannotBeWrittenIsNoSuccess) {
  ScratchDir dir;
  ASSERT_EQ(WriteSystemDataFile(dir / "A.DBD", "a"), 0);
  std::string a = dir / "A.DBD";
  for (std::string command :
       {"convert " + a + " -", "export " + a + " speed-dial", "diff " + a + " " + a, std::string("help")}) {
    Result full = Shell(dir, "$E " + command + " >/dev/full");
    EXPECT_EQ(full.code, cli::ExitUsage) << command;
    EXPECT_NE(full.err.find("e4870: standard output: No space left on device"), std::string::npos) << full.err;
    EXPECT_EQ(Shell(dir, "$E " + command).code, cli::ExitDone) << command;
  }
}

// Ctrl+C at the password prompt ends the run as before, but the terminal gets
// its echo back first: the operator's shell does not go on typing blind.
TEST(BinaryPassword, ASignalAtThePromptGivesTheEchoBack) {
  ScratchDir dir;
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  std::string slavePath = ptsname(master);
  int slave = open(slavePath.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  std::string program = Bin + "/e4870", out = dir / "OUT.DBD";
  pid_t pid = fork();
  if (pid == 0) {
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    for (int fd : {0, 1, 2}) dup2(slave, fd);
    unsetenv("E4870_PASSWORD");
    execl(program.c_str(), "e4870", "save", out.c_str(), "--port", "/dev/null", static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string shown;
  for (int i = 0; i < 250 && shown.find("Password: ") == std::string::npos; ++i) {
    pollfd ready{master, POLLIN, 0};
    char bytes[256];
    if (poll(&ready, 1, 20) == 1) {
      ssize_t n = read(master, bytes, sizeof bytes);
      if (n > 0) shown.append(bytes, static_cast<size_t>(n));
    }
  }
  ASSERT_NE(shown.find("Password: "), std::string::npos) << shown;
  termios modes{};
  ASSERT_EQ(tcgetattr(slave, &modes), 0);
  EXPECT_FALSE(modes.c_lflag & ECHO);
  kill(pid, SIGINT);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
  ASSERT_EQ(tcgetattr(slave, &modes), 0);
  EXPECT_TRUE(modes.c_lflag & ECHO);
  EXPECT_FALSE(std::filesystem::exists(out));
  close(slave);
  close(master);
}

}  // namespace
}  // namespace velx::testing
