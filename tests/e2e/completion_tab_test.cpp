// Tab in a real bash, as a technician presses it: the completion loaded
// beside bash-completion, the words bash then shows or inserts.
#include <gtest/gtest.h>

#include "cli/command.h"
#include "e2e/tmux_session.h"

namespace velx::e2e {
namespace {

TEST(CompletionTab, CommandsListedAndDevicesInserted) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  TmuxSession s("env PS1='ready> ' bash --norc --noprofile -i", 100, 25);
  s.SendTogether({"source /usr/share/bash-completion/bash_completion; source " VELX_BINARY_DIR "/doc/e4870.bash; "
                  "clear",
                  "Enter"});
  ASSERT_TRUE(s.WaitFor("ready>")) << s.Capture();
  s.SendTogether({"e4870 "});
  s.SendKeys({"Tab", "Tab"});
  ASSERT_TRUE(s.WaitFor("help")) << s.Capture();
  for (const cli::Subcommand& command : cli::Subcommands())
    EXPECT_NE(s.Capture().find(command.name), std::string::npos) << command.name << "\n" << s.Capture();

  // "tcp:" stays open for HOST:PORT, with no blank after it.
  s.SendKeys({"C-u"});
  s.SendTogether({"e4870 --com2=tc"});
  s.SendKeys({"Tab"});
  s.SendTogether({"X"});
  EXPECT_TRUE(s.WaitFor("e4870 --com2=tcp:X")) << s.Capture();
}

}  // namespace
}  // namespace velx::e2e
