// The built e4870, logged in to the built velx-sim over a pseudo-terminal,
// when its terminal is resized under it, hung up or told to end: the link is
// logged off and closed, the port's lock is free for the next program, and the
// terminal gets its modes back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "tmux_session.h"

namespace velx::e2e {
namespace {

const std::string Bin = VELX_BINARY_DIR;

// Whether another program could take the port now: open it and lock it as the tool does.
bool PortFree(const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  return locked;
}

bool ProcessGone(int pid, int timeoutMs = 10000) {
  for (int waited = 0; waited <= timeoutMs; waited += 50) {
    if (kill(pid, 0) != 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

class ConnectedTerminal : public ::testing::Test {
 protected:
  void SetUp() override { Start(""); }
  void Start(const std::string& simOptions) {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    if (session_) StopSimulator(*session_);
    session_.reset();
    session_ = std::make_unique<TmuxSession>("{ " + StartSimulatorOnPty("--log sim.log " + simOptions) +
                                             "stty -g > before; " + "sh -c 'echo $$ > pid; exec " + Bin +
                                             "/e4870 --com1=pty'; rc=$?; stty -g > after; echo $rc > status; " +
                                             "sleep 600; }");
    ASSERT_TRUE(WaitForFile(Dir() + "/pid"));
    ASSERT_TRUE(WaitForFile(Dir() + "/simpid"));
    toolPid_ = std::stoi(ReadFile(Dir() + "/pid"));
  }
  void TearDown() override {
    if (session_) StopSimulator(*session_);
    session_.reset();
  }
  const std::string& Dir() const { return session_->Dir(); }
  std::string Pty() const { return Dir() + "/pty"; }

  void Connect() {
    TmuxSession& s = *session_;
    ASSERT_EQ(ConnectByRs232c(s), "");
    s.SendKeys({"F8"});
    ASSERT_TRUE(s.WaitFor("VELX Connect/Disconnect Main Menu")) << s.Capture();
    ASSERT_FALSE(PortFree(Pty())) << "the tool holds the port while connected";
  }

  // The exchange heard the logout: the end of programming, then "BYE".
  bool LoggedOff() const { return ReadFile(Dir() + "/sim.log").find("\"BYE\"") != std::string::npos; }

  // The signal as often as told, the repeats while the log-off is under way.
  void EndsWithSignal(int sig, int times = 1) {
    Connect();
    for (int i = 0; i < times; ++i) {
      if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(300));
      kill(toolPid_, sig);
    }
    ASSERT_TRUE(WaitForFile(Dir() + "/status", 30000)) << session_->Capture();
    EXPECT_EQ(ReadFile(Dir() + "/status"), std::to_string(128 + sig) + "\n");
    EXPECT_EQ(ReadFile(Dir() + "/before"), ReadFile(Dir() + "/after"));
    EXPECT_TRUE(LoggedOff()) << ReadFile(Dir() + "/sim.log");
    EXPECT_TRUE(PortFree(Pty()));
  }

  std::unique_ptr<TmuxSession> session_;
  int toolPid_ = 0;
};

TEST_F(ConnectedTerminal, HangUpLogsOffClosesThePortAndRestoresTheTerminal) { EndsWithSignal(SIGHUP); }

TEST_F(ConnectedTerminal, TerminationLogsOffClosesThePortAndRestoresTheTerminal) { EndsWithSignal(SIGTERM); }

// A terminal that closes sends its hang-up more than once; with an exchange
// that answers slowly the second one comes while the log-off waits.
TEST_F(ConnectedTerminal, ARepeatedHangUpDoesNotCutTheLogOffShort) {
  Start("--delay 1000");
  EndsWithSignal(SIGHUP, 2);
}

// The window is closed: the terminal itself goes away under the tool.
TEST_F(ConnectedTerminal, ClosingTheWindowStillReleasesThePort) {
  Connect();
  session_->KillWindow();
  ASSERT_TRUE(ProcessGone(toolPid_, 30000));
  EXPECT_TRUE(PortFree(Pty()));
  EXPECT_TRUE(LoggedOff()) << ReadFile(Dir() + "/sim.log");
}

// Shrunk below 80 x 25, even to a sliver, and back: the notice, then the same
// screen, with the link watched all along and the keys working.
TEST_F(ConnectedTerminal, ResizedBelowTheScreenAndBackCarriesOn) {
  Connect();
  TmuxSession& s = *session_;
  const std::string before = s.Capture();
  s.Resize(79, 25);
  ASSERT_TRUE(s.WaitFor("Please enlarge this window")) << s.Capture();
  s.Resize(20, 3);
  s.Resize(1, 1);
  s.Resize(80, 24);
  ASSERT_TRUE(s.WaitFor("Please enlarge this window")) << s.Capture();
  s.Resize(132, 50);
  ASSERT_TRUE(s.WaitFor("VELX Connect/Disconnect Main Menu")) << s.Capture();
  s.Resize(80, 25);
  ASSERT_TRUE(s.WaitFor("VELX Connect/Disconnect Main Menu")) << s.Capture();
  EXPECT_EQ(s.Capture(), before);
  s.SendKeys({"3", "Enter"});
  ASSERT_TRUE(s.WaitFor("Hit ENTER Key")) << s.Capture();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitFor("VELX Disconnection completed")) << s.Capture();
  EXPECT_TRUE(PortFree(Pty()));
  s.SendKeys({"F8", "F8", "6", "Enter"});
  ASSERT_TRUE(WaitForFile(Dir() + "/status")) << s.Capture();
  EXPECT_EQ(ReadFile(Dir() + "/status"), "0\n");
  EXPECT_EQ(ReadFile(Dir() + "/before"), ReadFile(Dir() + "/after"));
}

}  // namespace
}  // namespace velx::e2e
