// The built e4870 connecting to the built velx-sim over a pseudo-terminal.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <string>
#include <thread>

#include "tmux_session.h"

namespace velx::e2e {
namespace {

const std::string Bin = VELX_BINARY_DIR;

class LinkEndToEnd : public ::testing::Test {
 protected:
  // A skip here leaves session_ null, and gtest still calls TearDown, which is why StopSimulator
  // tests the pointer.
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    // The braces let the cd that TmuxSession puts in front run in the foreground shell. Without
    // them the & in the simulator's words would send cd and simulator to the background together,
    // and the tool would look for pty in another directory. The sleep keeps the shell alive once
    // the tool has ended.
    session_ = std::make_unique<TmuxSession>("{ " + StartSimulatorOnPty() + Bin +
                                             "/e4870 --com1=pty; echo $? > status; sleep 600; }");
    ASSERT_TRUE(WaitForFile(session_->Dir() + "/simpid"));
  }
  // The simulator outlives the tmux server, and its process id is read through session_, so it has
  // to be stopped before session_ is reset.
  void TearDown() override {
    StopSimulator();
    session_.reset();
  }
  // The e2e:: is needed because this member hides the free function of the same name.
  void StopSimulator() {
    if (session_) e2e::StopSimulator(*session_);
  }
  // ConnectByRs232c returns an empty string on success, so a failed comparison prints the step
  // that went wrong and the screen.
  void Connect() {
    TmuxSession& s = *session_;
    ASSERT_EQ(ConnectByRs232c(s), "");
    EXPECT_NE(s.Capture().find("    On-line (RS-232C)"), std::string::npos) << s.Capture();
  }
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(LinkEndToEnd, ConnectsAndDisconnects) {
  Connect();
  TmuxSession& s = *session_;
  s.SendKeys({"F8", "3", "Enter"});
  ASSERT_TRUE(s.WaitFor("Hit ENTER Key")) << s.Capture();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitFor("VELX Disconnection completed")) << s.Capture();
  EXPECT_NE(s.Capture().find("       Off-line"), std::string::npos) << s.Capture();
  // F8 twice goes back to the Main Menu, where 6 ends the tool; the shell writes status after
  // that.
  s.SendKeys({"F8", "F8", "6", "Enter"});
  ASSERT_TRUE(WaitForFile(s.Dir() + "/status")) << s.Capture();
  EXPECT_EQ(ReadFile(s.Dir() + "/status"), "0\n");
}

// Keys that come in one write, and the numeric keypad, as a technician uses them.
TEST_F(LinkEndToEnd, PastedKeysAndTheKeypadWork) {
  TmuxSession& s = *session_;
  ASSERT_TRUE(s.WaitFor("Select the number: [ ]")) << s.Capture();
  // Enter is already waiting when the tool takes the 5, so the next menu comes up only if the rest
  // of a write is kept.
  s.SendTogether({"5", "Enter"});
  ASSERT_TRUE(s.WaitFor("VELX Connect/Disconnect Main Menu")) << s.Capture();
  s.SendKeys({"1", "KPEnter"});
  ASSERT_TRUE(s.WaitFor("RS-232C Connect")) << s.Capture();
  // Six Tabs lead to the password field, as in ConnectByRs232c, which types the password key by
  // key instead.
  s.SendKeys({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab"});
  s.SendTogether({"1234"});  // the password pasted
  s.SendKeys({"F7"});
  ASSERT_TRUE(s.WaitFor("VELX Connection completed(VELX ID=> VB-MX4870)")) << s.Capture();

  s.SendKeys({"F8", "F8", "M-m", "M-a", "M-i", "M-n"});
  ASSERT_TRUE(s.WaitFor("Other Function")) << s.Capture();
  s.SendKeys({"2", "KPEnter"});
  ASSERT_TRUE(s.WaitFor("Wait 5")) << s.Capture();
  // A keypad digit sets the interval directly, without Enter: the label goes from 5 to 3.
  s.SendKeys({"KP3"});
  EXPECT_TRUE(s.WaitFor("Wait 3")) << s.Capture();
}

// An option display's interval label after the system switch repaints it.
TEST_F(LinkEndToEnd, OptionDisplayKeepsItsIntervalLabelOverASystemSwitch) {
  Connect();
  TmuxSession& s = *session_;
  s.SendKeys({"F8", "F8", "M-m", "M-a", "M-i", "M-n"});
  ASSERT_TRUE(s.WaitFor("Other Function")) << s.Capture();
  s.SendKeys({"3", "Enter"});
  ASSERT_TRUE(s.WaitFor("Master")) << s.Capture();
  s.SendKeys({"8", "Enter"});
  ASSERT_TRUE(s.WaitFor("Major Error Pointer")) << s.Capture();
  s.SendKeys({"KP7"});
  ASSERT_TRUE(s.WaitFor("Wait 7")) << s.Capture();
  // Waiting for "Slave" makes sure the repaint has begun, so the label found next is not left from
  // the Master screen.
  s.SendKeys({"F2"});
  ASSERT_TRUE(s.WaitFor("Slave")) << s.Capture();
  EXPECT_NE(s.Capture().find("Wait 7"), std::string::npos) << s.Capture();
}

// From a link that is up: the mode takes it down, then its block cursor
// stands at column 1, row 3 while the port opens and before any byte came.
TEST_F(LinkEndToEnd, CommunicationModeShowsItsCursorAtOnce) {
  Connect();
  TmuxSession& s = *session_;
  s.SendKeys({"F8", "1", "Enter"});
  ASSERT_TRUE(s.WaitFor("RS-232C Connect")) << s.Capture();
  s.SendKeys({"M-F7"});
  ASSERT_TRUE(s.WaitFor("Communication Mode", 8000)) << s.Capture();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // Cursor() counts from 0, so "1 0,2" is a visible cursor at column 1, row 3.
  EXPECT_EQ(s.Cursor(), "1 0,2");
  // The second look comes about 1.7 seconds after the mode's text and shows that the cursor stays
  // where it is.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_EQ(s.Cursor(), "1 0,2");
}

// An exchange that refuses Packets (velx-sim --refuse): the abort text of the
// failed transfer stays readable until the next key.
class RefusingExchange : public ::testing::Test {
 protected:
  // Called by the test instead of SetUp, since each test refuses a different kind of Packet.
  void Start(const std::string& refuse) {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    session_ = std::make_unique<TmuxSession>("{ " + StartSimulatorOnPty("--refuse " + refuse) + Bin +
                                             "/e4870 --com1=pty; sleep 600; }");
    ASSERT_TRUE(WaitForFile(session_->Dir() + "/simpid"));
    ASSERT_EQ(ConnectByRs232c(*session_), "");
    // The last choice fetches the data of CO Line Setting. Refused reads fail here, while refused
    // writes let the screen open and fail later, at F7.
    session_->SendKeys({"F8", "F8", "2", "Enter", "1", "Enter", "1", "Enter"});
  }
  void TearDown() override {
    if (session_) StopSimulator(*session_);
  }
  // Row 24 of the screen.
  std::string MessageLine() const {
    std::string screen = session_->Capture();
    size_t end = 0;
    // Each row starts one past the newline that ended the row before. If the text runs out before
    // row 24, end becomes npos, the loop stops and the result is empty.
    for (int row = 1; row <= 24 && end != std::string::npos; ++row) {
      size_t start = row == 1 ? 0 : end + 1;
      end = screen.find('\n', start);
      if (row == 24) return screen.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    return "";
  }
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(RefusingExchange, ARefusedFetchLeavesItsAbortTextOverTheMenu) {
  Start("5,10,1");  // reads, every attempt
  TmuxSession& s = *session_;
  ASSERT_TRUE(s.WaitFor("Abort system data saving", 8000)) << s.Capture();
  ASSERT_TRUE(s.WaitFor("Line Menu")) << s.Capture();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // rfind from position 0 can match only at the start, so this asks whether the row begins with
  // the text, half a second after the menu was drawn over the rest.
  EXPECT_EQ(MessageLine().rfind("Abort system data saving", 0), 0u) << s.Capture();
  s.SendKeys({"1"});
  EXPECT_TRUE(s.WaitFor("Enter the number, and hit ENTER key")) << s.Capture();
}

TEST_F(RefusingExchange, ARefusedSendLeavesItsAbortTextOverTheField) {
  Start("5,10,0");  // writes, every attempt
  TmuxSession& s = *session_;
  ASSERT_TRUE(s.WaitFor("CO Line Setting", 8000)) << s.Capture();
  s.SendKeys({"F7"});
  ASSERT_TRUE(s.WaitFor("Abort system data loading", 8000)) << s.Capture();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(MessageLine().rfind("Abort system data loading", 0), 0u) << s.Capture();
  s.SendKeys({"Right"});
  // WaitFor can only wait for text to appear, so this polls for it to go, for up to 40 x 50 ms = 2
  // seconds.
  for (int i = 0; i < 40 && MessageLine().rfind("Abort", 0) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_NE(MessageLine().rfind("Abort", 0), 0u) << s.Capture();
}

TEST_F(LinkEndToEnd, AVanishedExchangeBringsTheMainMenu) {
  Connect();
  TmuxSession& s = *session_;
  s.SendKeys({"F8"});
  ASSERT_TRUE(s.WaitFor("VELX Connect/Disconnect Main Menu")) << s.Capture();
  // No key follows: the tool has to notice the lost line and return to the Main Menu by itself.
  StopSimulator();
  ASSERT_TRUE(s.WaitFor("Communication line disconnected")) << s.Capture();
  ASSERT_TRUE(s.WaitFor("1.System Data Programming (BATCH)")) << s.Capture();
  EXPECT_NE(s.Capture().find("       Off-line"), std::string::npos) << s.Capture();
}

}  // namespace
}  // namespace velx::e2e
