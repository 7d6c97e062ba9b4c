/*
 * Starts the tool from a command line and checks its exit code, output, device names and screen.
 * RunToExit gives the outcome of a start as one result, while a Tool object stays at hand so that
 * keys can be typed and the screen read. Its options carry the arguments and the environment as
 * well as two hooks: beforeMenu, which runs ahead of the first menu, and wirePorts, which is given
 * the port directory.
 */
#include <gtest/gtest.h>

#include "model/system_data.h"
#include "package_version.h"
#include "support/tool.h"
#include "ui/video.h"

namespace velx::testing {
namespace {

// Refused starts print this too, so each case below lists only what follows it. The empty line at
// the end is part of the text.
const std::string Banner =
    "Quellmark Velbrook Operating & Maintenance Tool  Ver1.03\nCopyright (C) 1994 Quellmark CO.,LTD.\n\n";

TEST(Startup, CommandLineRules) {
  struct Case {
    std::vector<std::string> args;
    bool terminal;
    int exitCode;  // -1: the tool is running
    std::string tail;
  } cases[] = {
      {{"/mdax"}, true, 1, "Parameter Error !!\n"},
      {{"MDA"}, true, 1, "Parameter Error !!\n"},
      {{"/mda", "extra"}, true, -1, "Now Program Loading...\n"},
      {{"/Mda"}, true, -1, "Now Program Loading...\n"},
      {{}, true, -1, "Now Program Loading...\n"},
      {{}, false, 1, "Cannot execute !!\n"},
      {{"--demo", "/MDAX"}, true, 1, "Parameter Error !!\n"},
      {{"--com1=sim", "/mda"}, true, -1, "Now Program Loading...\n"},
  };
  for (const Case& c : cases) {
    RunResult r = RunToExit(c.args, c.terminal);
    std::string label = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(r.exitCode, c.exitCode) << label;
    EXPECT_EQ(r.stdoutText, Banner + c.tail) << label;
    // The screen may start only if the tool goes on running; a refused command line must leave its
    // message on plain output.
    EXPECT_EQ(r.screenStarted, c.exitCode == -1) << label;
  }
}

TEST(Startup, LongOptionsOutsideTheBanner) {
  RunResult help = RunToExit({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.stdoutText.find("Usage: e4870"), std::string::npos);
  for (const char* name : {"E4870_COM1", "E4870_COM2", "E4870_MAINT_KEYS", "E4870_PASSWORD", "E4870_AUDIT",
                           "Exit codes of the full-screen tool", "Exit codes of the commands"})
    EXPECT_NE(help.stdoutText.find(name), std::string::npos) << name;
  RunResult unknown = RunToExit({"--colour"});
  EXPECT_EQ(unknown.exitCode, 1);
  // With position 0, rfind can match only at the very start, so this is a prefix test and the rest
  // of the usage text may change freely.
  EXPECT_EQ(unknown.stderrText.rfind("e4870: unknown option --colour\nUsage: e4870", 0), 0u);
  EXPECT_EQ(unknown.stdoutText, "");
  RunResult bad = RunToExit({"--com1"});  // needs a value
  EXPECT_EQ(bad.exitCode, 1);
  RunResult version = RunToExit({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // The package's version first; the banner's own "Ver1.03" stays as it is.
  EXPECT_EQ(version.stdoutText,
            std::string("e4870 ") + PackageVersion + "\nQuellmark Velbrook Operating & Maintenance Tool  Ver1.03\n");
}

// --diff and --convert are for scripts: no banner, no terminal check, no screen, no port.
TEST(Startup, FileCommandsNeedNoTerminalAndNoPort) {
  // Only the hooks set these flags, so finding them still false at the end proves that neither
  // hook ran.
  bool portsWired = false;
  bool screenStarted = false;
  Tool t({.args = {"--diff", "/velx-none/A.DBD", "/velx-none/B.DBD"},
          .terminal = false,
          .beforeMenu = [&] { screenStarted = true; },
          .wirePorts = [&](PortDirectory&, const ToolOptions&) { portsWired = true; }});
  EXPECT_TRUE(t.Finished());
  EXPECT_EQ(t.ExitCode(), 2);
  // Both files are absent, yet only the first is reported, and the exit code is 2 where a bad
  // option gives 1.
  EXPECT_EQ(t.Stderr(), "e4870: /velx-none/A.DBD: File not found\n");
  EXPECT_EQ(t.Stdout(), "");
  EXPECT_FALSE(portsWired);
  EXPECT_FALSE(screenStarted);
}

TEST(Startup, MonochromeSwitchSelectsModeSeven) {
  Tool mono({.args = {"/mda"}});
  EXPECT_EQ(mono.Screen().mode, 7);
  EXPECT_TRUE(mono.Screen().monochrome);
  // The start without the switch is the control: it gives mode 2, so the 7 above comes from /mda.
  Tool colour;
  EXPECT_EQ(colour.Screen().mode, 2);
}

TEST(Startup, DevicesComeFromOptionEnvironmentOrDefault) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> env;
    // An option wins over the environment, the environment over --demo, and --demo over the
    // built-in default. Each port is settled by itself: in the last case COM1 takes its name from
    // the environment while COM2 keeps the one from --demo.
    std::string com1, com2;
  } cases[] = {
      {{}, {}, "/dev/ttyS0", "/dev/ttyS1"},
      {{"--demo"}, {}, "sim", "sim-modem"},
      {{"--demo", "--com2=/dev/ttyUSB0"}, {}, "sim", "/dev/ttyUSB0"},
      {{"--com1=tcp:127.0.0.1:4001"},
       {{"E4870_COM1", "/dev/ttyUSB3"}, {"E4870_COM2", "sim"}},
       "tcp:127.0.0.1:4001",
       "sim"},
      {{"--demo"}, {{"E4870_COM1", "/dev/ttyUSB3"}}, "/dev/ttyUSB3", "sim-modem"},
  };
  for (const Case& c : cases) {
    std::string com1, com2;
    Tool t({.args = c.args,
            .env = c.env,
            .beforeMenu = nullptr,
            .wirePorts = [&](PortDirectory& ports, const ToolOptions&) {
              // Ports count from 0 here, so 0 is COM1.
              com1 = ports.DeviceName(0);
              com2 = ports.DeviceName(1);
            }});
    EXPECT_EQ(com1, c.com1);
    EXPECT_EQ(com2, c.com2);
  }
}

TEST(Startup, QuitClearsTheScreenShowsTheCursorAndEndsWithZero) {
  Tool t;
  EXPECT_EQ(t.Text(1, 1, 9), "Main Menu");
  EXPECT_EQ(t.Text(55, 1, 24), "       Off-line         ");
  EXPECT_EQ(t.Text(35, 6, 9), "Quellmark");
  EXPECT_EQ(t.Text(24, 21, 6), "6.Quit");
  EXPECT_FALSE(t.Finished());
  t.Type("6", Enter);
  ASSERT_TRUE(t.Finished());
  EXPECT_EQ(t.ExitCode(), 0);
  // Quit must leave all 25 rows blank, not only those the menu used.
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(t.Row(r), std::string(80, ' ')) << r;
  EXPECT_TRUE(t.Screen().CursorVisible());
  EXPECT_EQ(t.Screen().mode, 3);  // the mode in force before the start
}

TEST(Startup, ConnectedSetupLogsInToTheBuiltInExchange) {
  Tool t({.connected = true});
  EXPECT_EQ(t.Text(55, 1, 24), "    On-line (RS-232C)   ");
  // The same single choice ends the tool while connected; no further key is needed.
  t.Type("6", Enter);
  EXPECT_TRUE(t.Finished());
  EXPECT_EQ(t.ExitCode(), 0);
}

TEST(Startup, FixturesApplyBeforeTheFirstMenu) {
  // The hook runs before the menu is drawn, so the very first screen already shows the link.
  Tool t({.beforeMenu = [] { PretendConnected(1); }});
  EXPECT_EQ(t.Text(55, 1, 24), "    On-line (RS-232C)   ");
}

}  // namespace
}  // namespace velx::testing
