// The built e4870 connecting to the built velx-sim over a pseudo-terminal.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "tmux_session.h"

namespace velx::e2e {
namespace {

const std::string Bin = VELX_BINARY_DIR;

class LinkEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    session_ = std::make_unique<TmuxSession>("{ " + StartSimulatorOnPty() + Bin +
                                             "/e4870 --com1=pty; echo $? > status; sleep 600; }");
    ASSERT_TRUE(WaitForFile(session_->Dir() + "/simpid"));
  }
  void TearDown() override {
    StopSimulator();
    session_.reset();
  }
  void StopSimulator() {
    if (session_) e2e::StopSimulator(*session_);
  }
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
  s.SendKeys({"F8", "F8", "6", "Enter"});
  ASSERT_TRUE(WaitForFile(s.Dir() + "/status")) << s.Capture();
  EXPECT_EQ(ReadFile(s.Dir() + "/status"), "0\n");
}

TEST_F(LinkEndToEnd, AVanishedExchangeBringsTheMainMenu) {
  Connect();
  TmuxSession& s = *session_;
  s.SendKeys({"F8"});
  ASSERT_TRUE(s.WaitFor("VELX Connect/Disconnect Main Menu")) << s.Capture();
  StopSimulator();
  ASSERT_TRUE(s.WaitFor("Communication line disconnected")) << s.Capture();
  ASSERT_TRUE(s.WaitFor("1.System Data Programming (BATCH)")) << s.Capture();
  EXPECT_NE(s.Capture().find("       Off-line"), std::string::npos) << s.Capture();
}

}  // namespace
}  // namespace velx::e2e
