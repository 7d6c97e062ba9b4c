// The Connect/Disconnect screens as an operator uses them, against the built-in exchange.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/sim_wiring.h"
#include "link/comm_settings.h"
#include "link/session.h"
#include "support/row24_log.h"
#include "support/scratch_dir.h"
#include "support/tool.h"
#include "ui/video.h"

namespace velx::testing {
namespace {

namespace fs = std::filesystem;

using Row24 = Row24Log;

// For a string of blanks find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
// string is erased and the result is empty.
std::string Trimmed(std::string s) { return s.erase(s.find_last_not_of(' ') + 1); }

// Each test in a directory of its own: the settings file lives in the current one.
class Connect : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no settings file is written
  // outside a scratch directory.
  void SetUp() override { ASSERT_FALSE(dir_.empty()); }
  // The guard of the settings file: the running program's own name here.
  void PutExecutableHere() { std::ofstream(fs::read_symlink("/proc/self/exe").filename()) << ""; }

  // Setup for a tool with the simulator on COM1 and a device that does not exist on COM2. arrange,
  // if given, changes the exchange after it is wired and before a test types its first key.
  static Tool::Setup WithSim(std::function<void(BuiltInExchange&)> arrange = {},
                             std::vector<std::string> args = {"--com1=sim", "--com2=/dev/velx-no-such-port"}) {
    Tool::Setup setup;
    setup.args = std::move(args);
    // Each Tool here starts as a fresh process would.
    setup.beforeMenu = [] { ResetConnectFields(); };
    // arrange is captured by value because the hook runs after this function has returned.
    setup.wirePorts = [arrange](PortDirectory& ports, const ToolOptions&) {
      WireSimulator(ports, SimSettings{});
      if (arrange) arrange(*BuiltInSimulator());
    };
    return setup;
  }

  // Main Menu -> Connect/Disconnect -> RS-232C Connect.
  static void OpenRs232c(Tool& t) { t.Type("5", Enter, "1", Enter); }
  // From field 0 to the password, typed, then CONNECT.
  static void ConnectWith(Tool& t, const char* password) { t.Type(Tab, Tab, Tab, Tab, Tab, Tab, password, F7); }

  // Entering the directory makes it the current one, where the settings file is read and written.
  // This member has to stay before dir_, which is a reference into it.
  ScratchDir scratch_{"velx-connect", ScratchDir::EnterIt};
  const fs::path& dir_ = scratch_.Path();
};

// Goes once through connect and disconnect, checking the defaults of the form, the messages on row
// 24, the on-line mark in the title row and LinkType at each stage.
TEST_F(Connect, Rs232cConnectAndDisconnect) {
  Tool t(WithSim());
  OpenRs232c(t);
  ASSERT_EQ(t.Text(1, 1, 15), "RS-232C Connect");
  EXPECT_EQ(t.Text(28, 5, 12), "COM Port No.");
  EXPECT_EQ(t.Text(45, 5, 3), "[1]");
  EXPECT_EQ(t.Text(45, 7, 4), "9600");
  EXPECT_EQ(t.Text(45, 8, 5), "CR+LF");
  EXPECT_EQ(t.Text(45, 9, 5), "8bits");
  EXPECT_EQ(t.Text(45, 10, 5), "Mark ");
  EXPECT_EQ(t.Text(45, 11, 5), "1bit ");
  EXPECT_EQ(t.Text(45, 13, 9), "[       ]");
  // Begins to record before the connect, because "Connecting VELX" is soon replaced on row 24 by
  // the final message.
  Row24 row24(t);
  ConnectWith(t, "1234");
  EXPECT_TRUE(row24.Showed("Connecting VELX"));
  EXPECT_EQ(Trimmed(t.Row(24)), "VELX Connection completed(VELX ID=> VB-MX4870)");
  EXPECT_EQ(t.Text(55, 1, 24), "    On-line (RS-232C)   ");
  EXPECT_EQ(t.Text(73, 25, 4), "EXIT");
  // While connected, this place in the row of key labels is blank, although EXIT is still offered.
  EXPECT_EQ(t.Text(33, 25, 4), "    ");
  EXPECT_EQ(LinkType, 1);

  t.Press(F8);
  EXPECT_EQ(Trimmed(t.Text(1, 1, 40)), "VELX Connect/Disconnect Main Menu");
  t.Type("3", Enter);
  ASSERT_EQ(t.Text(1, 1, 15), "VELX Disconnect");
  EXPECT_TRUE(t.ScreenContains("Hit ENTER Key"));
  // Opening the screen does not yet disconnect; the Enter here confirms it.
  t.Press(Enter);
  EXPECT_TRUE(row24.Showed("Disconnecting VELX"));
  EXPECT_EQ(Trimmed(t.Row(24)), "VELX Disconnection completed");
  EXPECT_FALSE(t.ScreenContains("Hit ENTER Key"));
  EXPECT_EQ(t.Text(55, 1, 24), "       Off-line         ");
  EXPECT_EQ(LinkType, 0);
  t.Press(F8);
  // Without a link the disconnect item is refused.
  t.Type("3", Enter);
  EXPECT_TRUE(row24.Showed("Please connect with VELX by VELX Connect/Disconnect Screen"));
}

TEST_F(Connect, QuitWhileConnectedLogsOffAndClosesThePort) {
  Tool t(WithSim());
  OpenRs232c(t);
  ConnectWith(t, "1234");
  // Makes sure there is a session to end, or the checks after quitting would prove nothing.
  ASSERT_EQ(BuiltInSimulator()->exchange.LoggedInSessions(), 1);
  t.Type(F8, F8, "6", Enter);
  ASSERT_TRUE(t.Finished());
  EXPECT_EQ(t.ExitCode(), 0);
  // Checks both ends: the exchange received BYE and holds no session, and the port is closed.
  EXPECT_FALSE(BuiltInSimulator()->exchange.Log().Find("line \"BYE\"").empty());
  EXPECT_EQ(BuiltInSimulator()->exchange.LoggedInSessions(), 0);
  EXPECT_FALSE(BuiltInSimulator()->direct.IsOpen());
}

TEST_F(Connect, FailedConnectsShowTheirErrorsAndStay) {
  struct Case {
    const char* name;
    std::function<void(BuiltInExchange&)> arrange;
    const char* password;
    const char* error;
  };
  // A part of a message must match the screen letter for letter, so "Anoter" is spelled here as
  // the tool shows it. An empty arrange leaves the exchange as it is.
  const Case cases[] = {
      {"wrong password", {}, "9999", "Illegal PASSWORD"},
      {"another terminal", [](BuiltInExchange& x) { x.exchange.Settings().anotherTerminal = true; }, "1234",
       "Anoter Terminal Connected"},
      {"silent exchange", [](BuiltInExchange& x) { x.exchange.Fault().silent = true; }, "1234", "VELX Connect error"},
      {"short password", {}, "123", "No PASSWORD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Tool for each case, so a fault set for one does not carry over in the form or the
    // link.
    Tool t(WithSim(c.arrange));
    OpenRs232c(t);
    Row24 row24(t);
    ConnectWith(t, c.password);
    EXPECT_TRUE(row24.Showed(c.error));
    // A failure leaves the operator on the same screen, off-line, ready to try again.
    EXPECT_EQ(t.Text(1, 1, 15), "RS-232C Connect");
    EXPECT_EQ(t.Text(55, 1, 24), "       Off-line         ");
    EXPECT_EQ(LinkType, 0);
  }
}

TEST_F(Connect, APortThatDoesNotOpen) {
  Tool t(WithSim());
  OpenRs232c(t);
  Row24 row24(t);
  // Typing 2 in the first field selects COM2, which WithSim ties to a device that does not exist,
  // so the open fails before any login.
  t.Type("2", Tab, Tab, Tab, Tab, Tab, Tab, "1234", F7);
  EXPECT_TRUE(row24.Showed("Communication port initialize error"));
}

TEST_F(Connect, F8DuringTheLoginAbortsIt) {
  Tool t(WithSim([](BuiltInExchange& x) { x.exchange.Fault().silent = true; }));
  OpenRs232c(t);
  Row24 row24(t);
  t.Type(Tab, Tab, Tab, Tab, Tab, Tab, "1234");
  // F8 arrives while the first attempt waits for the welcome line.
  t.Console().QueueKey(F7);
  // Queued for 4000 ms later on the tool's own clock, so F8 arrives in the middle of the wait that
  // F7 starts. Pressed after F7 had finished, it would come too late to abort anything.
  t.Console().QueueKey(F8, t.NowMs() + 4000);
  // With no keys of its own, this lets the tool work through the queued ones.
  t.Type();
  EXPECT_TRUE(row24.Showed("User Aborted connection"));
  // The abort must end the attempt itself and not be followed by the error of a login that timed
  // out.
  EXPECT_FALSE(row24.Showed("VELX Connect error"));
}

TEST_F(Connect, ThePasswordIsNeverShown) {
  Tool t(WithSim());
  OpenRs232c(t);
  t.Type(Tab, Tab, Tab, Tab, Tab, Tab, "1234");
  // Four stars and three blanks fill the field of seven.
  EXPECT_EQ(t.Text(45, 13, 9), "[****   ]");
  t.Press(Tab);  // and painted, not edited
  EXPECT_EQ(t.Text(45, 13, 9), "[****   ]");
  EXPECT_FALSE(t.ScreenContains("1234"));
  t.Press(F7);
  // The stars are only for show; the typed password still reaches the exchange and is accepted.
  EXPECT_EQ(LinkType, 1);
}

TEST_F(Connect, BlanksInThePasswordAreRemoved) {
  Tool t(WithSim());
  OpenRs232c(t);
  // "12 34": a blank inserted between the digits.
  t.Type(Tab, Tab, Tab, Tab, Tab, Tab, "1234", Left, Left, Ins, F7);
  // Two steps left of the end put the blank before the third digit. The connect succeeds, so the
  // blank was not sent as part of the password.
  EXPECT_EQ(Trimmed(t.Row(24)), "VELX Connection completed(VELX ID=> VB-MX4870)");
}

TEST_F(Connect, LineFormatsThatAreRefused) {
  struct Case {
    const char* name;
    // Each entry is typed by itself in the loop below, since a list built at run time cannot be
    // spread over the arguments of one call.
    std::vector<Keys> keys;  // from field 0, ending on the password field
    bool refused;
  };
  // Parity starts at Mark: one Space makes it Space. Word length starts at 8 bits.
  const std::vector<Case> cases = {
      {"8 bits Space", {Tab, Tab, Tab, Tab, " ", Tab, Tab}, true},
      {"8 bits Mark 2 stop bits", {Tab, Tab, Tab, Tab, Tab, " ", Tab}, true},
      {"7 bits Space 2 stop bits", {Tab, Tab, Tab, " ", Tab, " ", Tab, " ", Tab}, false},
      {"8 bits Mark 1 stop bit", {Tab, Tab, Tab, Tab, Tab, Tab}, false},
  };
  // In the third case three Tabs reach the word length and a Space makes it 7 bits; Tab and Space
  // then set the parity to Space, another pair sets 2 stop bits, and the last Tab reaches the
  // password. With 8 bits either setting alone is refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tool t(WithSim());
    OpenRs232c(t);
    Row24 row24(t);
    for (const Keys& k : c.keys) t.Type({k});
    t.Type("1234", F7);
    // A refused format must also leave the link closed; an accepted one must connect.
    EXPECT_EQ(row24.Showed("Parameter error"), c.refused);
    EXPECT_EQ(LinkType, c.refused ? 0 : 1);
  }
}

TEST_F(Connect, ALostLinkReturnsToTheMainMenu) {
  Tool t(WithSim());
  OpenRs232c(t);
  ConnectWith(t, "1234");
  t.Press(F8);
  t.Type("1", Enter);  // back on the RS-232C screen, idle in a field
  ASSERT_EQ(t.Text(1, 1, 15), "RS-232C Connect");
  Row24 row24(t);
  // Takes the DSR signal away at the present moment of virtual time, as a pulled cable would.
  BuiltInSimulator()->direct.DropDsr(0, t.NowMs());
  // The screen is idle in a field, so the loss is noticed only as the clock moves on.
  t.Advance(2000);
  EXPECT_TRUE(row24.Showed("Communication line disconnected"));
  // A lost link leads straight to the Main Menu, past the Connect/Disconnect menu that F8 would
  // return to.
  EXPECT_EQ(t.Text(1, 1, 9), "Main Menu");
  EXPECT_EQ(t.Text(55, 1, 24), "       Off-line         ");
  EXPECT_EQ(LinkType, 0);
}

TEST_F(Connect, SettingsComeBackFromTheFile) {
  // Settings are kept only in a directory that holds a file with the program's name, so the test
  // puts one there first.
  PutExecutableHere();
  {
    // The inner block ends the first Tool before the file is read and before the second Tool
    // starts.
    Tool t(WithSim());
    OpenRs232c(t);
    // 4800 baud (one back from 9600), CR line ends.
    t.Type(Tab, Backspace, Tab, " ", Tab, Tab, Tab, Tab, "1234", F7);
    ASSERT_EQ(LinkType, 1);
  }
  std::ifstream in("E4870COM.DAT", std::ios::binary);
  std::string record((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The record is 10 characters of identification, 6 and 8 of settings, and 60 blanks: 84 in
  // total.
  ASSERT_EQ(record.size(), 84u);
  EXPECT_EQ(record.substr(0, 10), "VB-MX4870 ");
  EXPECT_EQ(record.substr(10, 6), "151110");
  EXPECT_EQ(record.substr(16, 8), "13101000");
  EXPECT_EQ(record.substr(24, 60), std::string(60, ' '));
  // The password must not be stored with the other settings.
  EXPECT_EQ(record.find("1234"), std::string::npos);

  // WithSim resets the connect fields before the menu, so the 4800 and CR seen below can only have
  // come from the file.
  Tool t(WithSim());
  OpenRs232c(t);
  EXPECT_EQ(t.Text(45, 7, 4), "4800");
  EXPECT_EQ(t.Text(45, 8, 5), "CR   ");
  EXPECT_EQ(t.Text(45, 13, 9), "[       ]");
}

// The disk fills up while the settings are written: the last ones stay whole.
TEST_F(Connect, AFailedSettingsWriteKeepsTheOldFile) {
  PutExecutableHere();
  {
    Tool t(WithSim());
    OpenRs232c(t);
    t.Type(Tab, Backspace, Tab, Tab, Tab, Tab, Tab, "1234", F7);  // 4800 baud
    ASSERT_EQ(LinkType, 1);
  }
  std::ifstream before("E4870COM.DAT", std::ios::binary);
  std::string old((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());
  ASSERT_EQ(old.size(), 84u);
  {
    Tool t(WithSim());
    OpenRs232c(t);
    struct rlimit saved, limit;
    getrlimit(RLIMIT_FSIZE, &saved);
    limit = saved;
    // 40 bytes are less than the 84 of the record, so it cannot be written whole. Only the soft
    // limit is lowered, which lets the process raise it again afterwards.
    limit.rlim_cur = 40;
    // By default SIGXFSZ ends the process. Ignoring it before the limit is set turns the oversized
    // write into an ordinary error that the tool can handle.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    t.Type(Tab, Backspace, Tab, Tab, Tab, Tab, Tab, "1234", F7);  // 2400 baud, not kept
    // Limit and handler belong to the whole process, so both are put back at once; otherwise later
    // writes of the test program would fail too.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    // The failed write does not stop the connect.
    ASSERT_EQ(LinkType, 1);
  }
  std::ifstream after("E4870COM.DAT", std::ios::binary);
  std::string now((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>());
  EXPECT_EQ(now, old);
}

TEST_F(Connect, AForeignOrShortSettingsFileIsIgnored) {
  // The first record has the full length, 10 + 7 + 67 = 84, but another model's name. The second
  // has the right name but only 15 characters.
  for (const std::string& content :
       {std::string("VB-MX4871 ") + "2011411" + std::string(67, '1'), std::string("VB-MX4870 20114")}) {
    std::ofstream("E4870COM.DAT", std::ios::binary) << content;
    Tool t(WithSim());
    OpenRs232c(t);
    // Both records begin their settings with 2, so [1] shows that the default was used.
    EXPECT_EQ(t.Text(45, 5, 3), "[1]");
    EXPECT_EQ(t.Text(45, 7, 4), "9600");
  }
}

TEST_F(Connect, NoSettingsFileWithoutTheExecutableHere) {
  Tool t(WithSim());
  OpenRs232c(t);
  ConnectWith(t, "1234");
  // The settings are written on connecting, so the missing file means something only once the link
  // is up.
  ASSERT_EQ(LinkType, 1);
  EXPECT_FALSE(fs::exists("E4870COM.DAT"));
}

TEST_F(Connect, ModemScreenWithManualOrgConLogsInDirectly) {
  Tool t(WithSim());
  t.Type("5", Enter, "2", Enter);
  ASSERT_EQ(t.Text(1, 1, 13), "MODEM Connect");
  EXPECT_EQ(t.Text(45, 7, 19), "BELL 212A(1200BPS) ");
  EXPECT_EQ(t.Text(45, 8, 6), "Auto  ");
  // ORG CON Type to Manual, then the password.
  t.Type(Tab, Tab, " ", Tab, Tab, Tab, Tab, Tab, "1234", F7);
  EXPECT_EQ(Trimmed(t.Row(24)), "VELX Connection completed(VELX ID=> VB-MX4870)");
  EXPECT_EQ(t.Text(55, 1, 24), "    On-line (MODEM)     ");
  // A link through the modem screen sets the reply timeout to 12, even with the manual type chosen
  // here.
  EXPECT_EQ(ReplyTimeout, 12);
  t.Press(F8);
  // The first Enter opens the disconnect screen and the second confirms it.
  t.Type("3", Enter, Enter);
  EXPECT_EQ(Trimmed(t.Row(24)), "VELX Disconnection completed");
  EXPECT_EQ(LinkType, 0);
}

TEST_F(Connect, CommunicationModeShowsItsBlockCursorAtOnceEvenFromALink) {
  for (bool connected : {false, true}) {
    SCOPED_TRACE(connected);
    Tool t(WithSim());
    OpenRs232c(t);
    if (connected) {
      ConnectWith(t, "1234");
      ASSERT_EQ(LinkType, 1);
      t.Type(F8, "1", Enter);
    }
    // While the port opens and settles, as well as once the terminal runs.
    std::vector<std::string> during;
    // Looks at the screen each time the tool waits, which catches the states between the key press
    // and the running terminal. Waits on other screens are passed over.
    t.Console().SetDelayObserver([&] {
      const Video& v = t.Screen();
      if (t.Text(1, 1, 18) != "Communication Mode") return;
      char state[40];
      std::snprintf(state, sizeof state, "%d %d,%d", v.CursorVisible(), v.cursorColumn, v.cursorRow);
      during.push_back(state);
    });
    t.Press(AltF7);
    // The observer refers to variables of this round that are destroyed before the Tool, so it is
    // removed as soon as the samples are taken.
    t.Console().SetDelayObserver({});
    ASSERT_EQ(t.Text(1, 1, 18), "Communication Mode");
    // Without a sample the loop below would pass and prove nothing.
    ASSERT_FALSE(during.empty());
    for (const std::string& state : during) EXPECT_EQ(state, "1 0,2");
    EXPECT_TRUE(t.Screen().CursorVisible());
    EXPECT_EQ(t.Screen().cursorStart, 0);
    EXPECT_EQ(t.Screen().cursorEnd, 15);
    EXPECT_EQ(t.Screen().cursorColumn, 0);
    EXPECT_EQ(t.Screen().cursorRow, 2);
    t.Press(F8);
  }
}

TEST_F(Connect, CommunicationModeIsAPlainTerminal) {
  Tool t(WithSim());
  OpenRs232c(t);
  // Opens the line without a login, yet the title row already shows it as on-line.
  t.Press(AltF7);
  EXPECT_EQ(t.Text(1, 1, 18), "Communication Mode");
  EXPECT_EQ(t.Text(55, 1, 24), "    On-line (RS-232C)   ");
  // An empty line brings the exchange's greeting, shown from row 3.
  t.Press(Enter);
  // The reply arrives on virtual time, so the clock has to move before the greeting can be read.
  t.Advance(500);
  EXPECT_EQ(t.Text(1, 3, 48), "Welcome To VB-MX4870  Ver 2.0 Quellmark CO.,LTD.");
  EXPECT_EQ(t.Text(1, 4, 14), "Enter Password");
  EXPECT_EQ(Trimmed(t.Row(5)), "");
  t.Press(F8);
  EXPECT_EQ(t.Text(1, 1, 15), "RS-232C Connect");
  EXPECT_EQ(t.Text(55, 1, 24), "       Off-line         ");
  // Leaving the terminal also closes the link that it opened.
  EXPECT_EQ(LinkType, 0);
}

}  // namespace
}  // namespace velx::testing
