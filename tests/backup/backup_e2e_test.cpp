// The built e4870 backing up several built velx-sim exchanges over TCP, as a
// cron job would: real saves, a real archive, git to read it back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "model/codecs.h"
#include "model/system_data.h"
#include "transfer/system_data_file.h"
#include "backup/archive_files.h"

namespace velx {
namespace {

const std::string Tool = VELX_BINARY_DIR "/e4870";
const std::string Simulator = VELX_BINARY_DIR "/velx-sim";

struct Exchange {
  pid_t pid = -1;
  std::string device;  // tcp:127.0.0.1:PORT
};

// Starts a simulator and returns once it has printed its first line, which is its device name.
// Port 0 lets the system choose a free port, so simulators do not collide, and waiting for the
// line also tells the test that the simulator has come up. The caller must end the process and
// wait for it.
Exchange StartExchange(const std::vector<std::string>& options) {
  int out[2];
  EXPECT_EQ(pipe(out), 0);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    std::vector<std::string> words = {Simulator, "--listen", "127.0.0.1:0"};
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only if the program could not be started. The parent then reads the end of the pipe
    // and gets an empty device.
    _exit(127);
  }
  // The parent's copy of the writing end must go, or the read below would wait for ever if the
  // child died without a line.
  close(out[1]);
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  return {pid, line};
}

// A port nothing listens on: bound, then let go.
std::string DeadPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The address was cleared, so its port is 0 and the system picks one; getsockname then tells
  // which.
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  return "tcp:127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

struct Ran {
  int exitCode = -1;
  std::string out, err;
};

// Runs the tool to its end; started, when given, is told the pid at once.
Ran RunTool(const std::vector<std::string>& args, const std::function<void(pid_t)>& started = {}) {
  // Output goes to files, not pipes: nobody reads while the tool runs, and a full pipe would block
  // it.
  char outName[] = "/tmp/e4870-e2e-out-XXXXXX";
  char errName[] = "/tmp/e4870-e2e-err-XXXXXX";
  int outFd = mkstemp(outName);
  int errFd = mkstemp(errName);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    // A question for input meets the end of the file at once, as under cron, instead of waiting
    // for a terminal.
    int null = open("/dev/null", O_RDONLY);
    dup2(null, STDIN_FILENO);
    std::vector<std::string> words = {Tool};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // Called between start and wait, so the callback can watch and signal the running tool; the wait
  // begins only when it returns.
  if (started) started(pid);
  int status = 0;
  waitpid(pid, &status, 0);
  Ran ran;
  // A death by signal is counted as shells do it, so one by SIGTERM reads 143, the same as a tool
  // that exits with 143 itself.
  ran.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  ran.out = ReadAll(outName);
  ran.err = ReadAll(errName);
  close(outFd);
  close(errFd);
  unlink(outName);
  unlink(errName);
  return ran;
}

// Each test gets a folder with the password file, the site list and the archive, and a list of the
// simulators it started. Simulators are started first, because their devices go into the site
// list.
class BackupEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/e4870-fleet-XXXXXX";
    dir = mkdtemp(pattern);
    archive = dir + "/backups";
    std::ofstream(dir + "/pw") << "1234\n";
    chmod((dir + "/pw").c_str(), 0600);
  }
  // All simulators are told to end before any is waited for, so they shut down side by side. The
  // folder goes last, as a simulator may still be writing its log there.
  void TearDown() override {
    for (const Exchange& exchange : exchanges) kill(exchange.pid, SIGTERM);
    for (const Exchange& exchange : exchanges) waitpid(exchange.pid, nullptr, 0);
    std::filesystem::remove_all(dir);
  }

  std::string Start(const std::vector<std::string>& options = {}) {
    exchanges.push_back(StartExchange(options));
    return exchanges.back().device;
  }

  // The password file is named without a folder: it lies beside the site list.
  void Sites(const std::string& text) {
    std::ofstream(dir + "/sites.toml") << "[defaults]\npassword_file = \"pw\"\n\n" << text;
  }

  Ran Backup(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"backup", dir + "/sites.toml", "--archive", archive};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunTool(args);
  }

  std::string dir, archive;
  std::vector<Exchange> exchanges;
};

TEST_F(BackupEndToEnd, NewUnchangedAChangeMadeByTheToolAndTheFailuresBesideThem) {
  // Four exchanges for six sites: annex and annex2 share one, the port of gone has no listener,
  // and locked has another password than the file gives.
  std::string hq = Start(), branch = Start(), wrong = Start({"--password", "5678"});
  std::string shared = Start();
  Sites("[site.hq]\nport = \"" + hq + "\"\n[site.branch]\nport = \"" + branch + "\"\n" + "[site.annex]\nport = \"" +
        shared + "\"\n[site.annex2]\nport = \"" + shared + "\"\n" +  // one line, two sites
        "[site.gone]\nport = \"" + DeadPort() + "\"\n[site.locked]\nport = \"" + wrong + "\"\n");

  Ran first = Backup();
  // Two sites fail, one with 3 and one with 4; the run ends with 3. The four good saves are
  // committed all the same.
  EXPECT_EQ(first.exitCode, 3) << first.out << first.err;
  // Sites stand in the order of the site list, and the failed ones are left out.
  EXPECT_EQ(Git(archive, "log --format=%B"),
            "Backup: 0 changed, 4 new\n\nhq: new\nbranch: new\nannex: new\nannex2: new\n\n");
  EXPECT_NE(first.out.find("gone    FAILED: port or line (exit 3)"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("locked  FAILED: login refused or no password (exit 4)"), std::string::npos) << first.out;
  // Both sites on the shared line must have a complete file, so their saves may not disturb each
  // other.
  for (const char* name : {"hq", "branch", "annex", "annex2"})
    EXPECT_EQ(ReadAll(archive + "/" + name + ".DBD").size(), static_cast<size_t>(SystemDataFileBytes)) << name;
  std::string head = Git(archive, "rev-parse HEAD");

  // Saved again: new save dates and comments, the same data.
  Ran second = Backup({"--site", "hq", "--site", "branch", "--site", "annex"});
  EXPECT_EQ(second.exitCode, 0) << second.out << second.err;
  EXPECT_EQ(Git(archive, "rev-parse HEAD"), head);
  EXPECT_NE(second.out.find("0 changed, 3 unchanged, 0 new, 0 failed; no commit"), std::string::npos) << second.out;

  // A name changed on hq, loaded with the tool's own load.
  ASSERT_EQ(ReadSystemDataFile(archive + "/hq.DBD"), 0);
  // Two items belong to each number, counted from 0, so 2 * 19 is the first item of number 20,
  // shown as 20-1 in the patch below.
  ParseCharString("FRONT DESK", ItemWords(SystemData, 0x05, 2 * 19));
  ASSERT_EQ(WriteSystemDataFile(dir + "/changed.DBD", "front desk"), 0);
  Ran load = RunTool({"load", dir + "/changed.DBD", "--port", hq, "--password-file", dir + "/pw", "--yes", "--quiet"});
  ASSERT_EQ(load.exitCode, 0) << load.out << load.err;

  // The branch site is saved again beside hq to show that an unchanged site stays out of the
  // commit made for a changed one.
  Ran third = Backup({"--site", "hq", "--site", "branch", "--json", dir + "/run.json"});
  EXPECT_EQ(third.exitCode, 0) << third.out << third.err;
  EXPECT_EQ(Git(archive, "log -1 --format=%B"), "Backup: 1 changed, 0 new\n\nhq: 1 page on 1 screen differs\n\n");
  EXPECT_NE(ReadAll(dir + "/run.json").find("\"name\": \"hq\",\n      \"result\": \"changed\""), std::string::npos);
  // The files are binary; the patch is readable because git runs them through the convert command
  // set in the archive's configuration.
  std::string patch = Git(archive, "log -p -1");
  EXPECT_NE(patch.find("\n+              20-1  [120 ]  [FRONT DESK]"), std::string::npos) << patch.substr(0, 2000);
}

TEST_F(BackupEndToEnd, ATerminationEndsTheSavesAndCommitsNothing) {
  // A slow line: the save is still under way when the signal comes.
  std::string slow = Start({"--baud", "2400", "--log", dir + "/line.log"});
  Sites("[site.slow]\nport = \"" + slow + "\"\n");
  auto begun = std::chrono::steady_clock::now();
  std::string log = dir + "/line.log";
  bool loggingOff = false;
  Ran run = RunTool({"backup", dir + "/sites.toml", "--archive", archive}, [&](pid_t pid) {
    // Looks into the simulator's log every 50 ms, at most 200 times, so about 10 seconds, then
    // once more for the answer. A text that does not come makes the test fail instead of hang.
    auto await = [&log](const char* text) {
      for (int i = 0; i < 200 && ReadAll(log).find(text) == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      return ReadAll(log).find(text) != std::string::npos;
    };
    // Once the transfer is under way, the signal; the save passes it on to the exchange as its log-off.
    await("Packet 1 ");
    // Sent only after the first packet: an earlier signal could arrive before there is a login to
    // end.
    kill(pid, SIGTERM);
    loggingOff = await("end programming");
    // A save still there two seconds on is not this test's to wait for.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    // Linux lists the child processes of the tool's main thread here. Any save still running is
    // killed, so that the backup is not left waiting for it.
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    for (pid_t child; children >> child;) kill(child, SIGKILL);
  });
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
  // The backup ends with 143 whether it dies by the signal or exits with that code itself.
  EXPECT_EQ(run.exitCode, 143) << run.out << run.err;
  EXPECT_NE(run.err.find("nothing committed"), std::string::npos) << run.err;
  EXPECT_LT(seconds, 20);
  // With these options git prints nothing when HEAD names no commit, so the archive exists but is
  // still empty.
  EXPECT_EQ(Git(archive, "rev-parse --verify -q HEAD"), "");
  EXPECT_FALSE(std::filesystem::exists(archive + "/slow.DBD"));
  EXPECT_FALSE(std::filesystem::exists(archive + "/last-run.json"));
  // Checked here and not in the callback, so that the tool has ended and the log printed on a
  // failure is complete.
  EXPECT_TRUE(loggingOff) << ReadAll(log).substr(0, 3000);
}

}  // namespace
}  // namespace velx
