// The built e4870 in a real terminal.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "tmux_session.h"

namespace velx::e2e {
namespace {

const std::string Tool = std::string(VELX_BINARY_DIR) + "/e4870";

// Runs the tool, keeping its exit status and the terminal's modes before and after.
std::string Wrapped(const std::string& args) {
  // The status file comes last, so that once it is there the modes are written too.
  return "stty -g > before; " + Tool + " " + args + "; rc=$?; stty -g > after; echo $rc > status; sleep 600";
}

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_F(TerminalTest, RunsAndGivesTheTerminalBack) {
  TmuxSession s(Wrapped(""));
  ASSERT_TRUE(s.WaitFor("Select the number: [ ]")) << s.Capture();
  EXPECT_NE(s.Capture().find("┌───"), std::string::npos) << "box drawing shown as Unicode";
  EXPECT_NE(s.Capture().find("       Off-line"), std::string::npos);

  s.SendKeys({"M-v"});
  ASSERT_TRUE(s.WaitFor("Push any key to exit")) << s.Capture();
  EXPECT_NE(s.Capture().find("Quellmark VELX Operating & Maintenance Tool  Ver1.03  [9404281402]"), std::string::npos);
  s.SendKeys({"x"});
  ASSERT_TRUE(s.WaitFor("Select the number: [ ]")) << s.Capture();

  // Ctrl+C does not end the tool.
  s.SendKeys({"C-c", "6", "Enter"});
  ASSERT_TRUE(WaitForFile(s.Dir() + "/status")) << s.Capture();
  EXPECT_EQ(ReadFile(s.Dir() + "/status"), "0\n");
  EXPECT_EQ(ReadFile(s.Dir() + "/before"), ReadFile(s.Dir() + "/after"));
}

TEST_F(TerminalTest, KeysArriveAsTheirKeyCodes) {
  TmuxSession s(Wrapped("--key-test"));
  ASSERT_TRUE(s.WaitFor("Esc twice ends")) << s.Capture();
  struct Case {
    const char* tmuxKey;
    const char* code;
  } cases[] = {
      {"F1", "3B00"},
      {"F2", "3C00"},
      {"F4", "3E00"},
      {"F5", "3F00"},
      {"F7", "4100"},
      {"F8", "4200"},
      {"S-F1", "5400"},
      {"S-F8", "5B00"},
      {"M-F1", "6800"},
      {"M-F7", "6E00"},
      {"M-p", "1900"},
      {"M-v", "2F00"},
      {"C-Home", "7700"},
      {"IC", "5200"},
      {"DC", "5300"},
      {"PPage", "4900"},
      {"NPage", "5100"},
      {"Up", "4800"},
      {"Down", "5000"},
      {"Left", "4B00"},
      {"Right", "4D00"},
      {"Tab", "0F09"},
      {"BTab", "0F00"},
      {"Enter", "1C0D"},
      {"BSpace", "0E08"},
      {"C-c", "2E03"},
      {"y", "1579"},
      {"Y", "1559"},
      // the numeric keypad, which the tool's terminal sends in application mode
      {"KP0", "5230"},
      {"KP3", "5133"},
      {"KP9", "4939"},
      {"KPEnter", "1C0D"},
      {"KP+", "4E2B"},
      {"KP-", "4A2D"},
      {"KP*", "372A"},
      {"KP/", "352F"},
      {"KP.", "532E"},
  };
  for (const Case& c : cases) {
    s.SendKeys({"Escape"});  // a marker between keys, so each code is seen on its own
    ASSERT_TRUE(s.WaitFor("KeyCode 011B")) << c.tmuxKey;
    s.SendKeys({c.tmuxKey});
    EXPECT_TRUE(s.WaitFor(std::string("KeyCode ") + c.code, 2000)) << c.tmuxKey << "\n" << s.Capture();
    s.SendKeys({"q"});  // breaks any Esc pair
  }
  s.SendKeys({"Escape", "Escape"});
  ASSERT_TRUE(WaitForFile(s.Dir() + "/status")) << s.Capture();
  EXPECT_EQ(ReadFile(s.Dir() + "/status"), "0\n");
}

TEST_F(TerminalTest, SmallWindowShowsANoticeUntilItGrows) {
  TmuxSession s(Wrapped(""), 80, 24);
  ASSERT_TRUE(s.WaitFor("Please enlarge this window to 80 x 25.")) << s.Capture();
  s.Resize(80, 25);
  ASSERT_TRUE(s.WaitFor("Select the number: [ ]")) << s.Capture();
  s.SendKeys({"6", "Enter"});
  ASSERT_TRUE(WaitForFile(s.Dir() + "/status"));
  EXPECT_EQ(ReadFile(s.Dir() + "/status"), "0\n");
}

// The Linux console has no alternate screen: what the tool showed last stays.
TEST_F(TerminalTest, QuitLeavesACleanScreenWithoutAnAlternateScreen) {
  TmuxSession s("export TERM=linux; " + Wrapped(""));
  ASSERT_TRUE(s.WaitFor("Select the number: [ ]")) << s.Capture();
  s.SendKeys({"6", "Enter"});
  ASSERT_TRUE(WaitForFile(s.Dir() + "/status")) << s.Capture();
  EXPECT_EQ(s.Capture().find("Select the number"), std::string::npos) << s.Capture();
  EXPECT_EQ(s.Capture().find("HELP"), std::string::npos) << s.Capture();
}

// A terminal without cursor addressing (TERM=dumb, as in an editor's shell
// buffer) or one the terminal database does not know cannot show the screens.
TEST_F(TerminalTest, ATerminalThatCannotPlaceTheCursorIsRefused) {
  for (const char* term : {"dumb", "no-such-terminal"}) {
    SCOPED_TRACE(term);
    TmuxSession s(std::string("export TERM=") + term + "; " + Wrapped(""));
    ASSERT_TRUE(WaitForFile(s.Dir() + "/status")) << s.Capture();
    EXPECT_EQ(ReadFile(s.Dir() + "/status"), "1\n");
    EXPECT_NE(s.Capture().find("Cannot execute !!"), std::string::npos) << s.Capture();
    EXPECT_EQ(ReadFile(s.Dir() + "/before"), ReadFile(s.Dir() + "/after"));
  }
}

TEST_F(TerminalTest, TerminationSignalEndsCleanly) {
  TmuxSession s("stty -g > before; sh -c 'echo $$ > pid; exec " + Tool +
                "'; rc=$?; stty -g > after; echo $rc > status; sleep 600");
  ASSERT_TRUE(s.WaitFor("Select the number: [ ]")) << s.Capture();
  ASSERT_TRUE(WaitForFile(s.Dir() + "/pid"));
  ASSERT_EQ(kill(std::stoi(ReadFile(s.Dir() + "/pid")), SIGTERM), 0);
  ASSERT_TRUE(WaitForFile(s.Dir() + "/status"));
  EXPECT_EQ(ReadFile(s.Dir() + "/status"), "143\n");
  EXPECT_EQ(ReadFile(s.Dir() + "/before"), ReadFile(s.Dir() + "/after"));
}

}  // namespace
}  // namespace velx::e2e
