#pragma once
// The built programs in a real terminal: a private tmux server at 80 x 25,
// keys sent with send-keys, the screen read with capture-pane.
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace velx::e2e {

class TmuxSession {
 public:
  // Runs command (through sh) in a new 80 x 25 session.
  explicit TmuxSession(const std::string& command, int width = 80, int height = 25);
  ~TmuxSession();
  static bool Available();

  void SendKeys(const std::vector<std::string>& keys);  // tmux key names, one at a time
  // All in one send-keys, so they reach the tool in one write (a paste).
  void SendTogether(const std::vector<std::string>& keys);
  std::string Capture() const;
  // "visible column,row" of the terminal's cursor (1 or 0, counted from 0).
  std::string Cursor() const;
  // Polls the screen until text appears (real time, bounded).
  bool WaitFor(const std::string& text, int timeoutMs = 5000) const;
  void Resize(int width, int height);
  // Closes the window as a user would: the programs in it lose their terminal.
  void KillWindow();
  const std::string& Dir() const { return dir_; }

 private:
  std::string Tmux(const std::string& args) const;
  std::string socket_;
  velx::testing::ScratchDir scratch_{"velx-e2e"};
  std::string dir_ = scratch_.Path().string();
};

// Shell words that start velx-sim (with the options) on a new pseudo-terminal,
// linked as "pty" in the session's directory, with its process id in "simpid",
// and wait for the link. setsid keeps it running when the window closes.
std::string StartSimulatorOnPty(const std::string& options = "");
// Stops the simulator that StartSimulatorOnPty started in the session.
void StopSimulator(const TmuxSession& s);
// From the Main Menu: RS-232C Connect with the password 1234; empty when the
// completion line came, else what went wrong and the screen.
std::string ConnectByRs232c(TmuxSession& s);

std::string ReadFile(const std::string& path);
bool WaitForFile(const std::string& path, int timeoutMs = 5000);

}  // namespace velx::e2e
