/*
 * Drives programs in a detached tmux server by running tmux commands through the shell. The
 * constructor starts the server on a socket in the session's scratch directory, and the later
 * calls reach it through that socket. Since keys and screen changes take real time, input is
 * followed by a short pause and results are polled for. The simulator helpers share files in the
 * same directory: the shell words write simpid, which StopSimulator reads back.
 */
#include "tmux_session.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace velx::e2e {

namespace {

// Returns what the command printed; a command that fails or cannot start just gives less or no
// text.
std::string Run(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  pclose(p);
  return out;
}

// Inside single quotes the shell leaves all but the quote itself alone, so that one closes,
// escapes and reopens: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

bool TmuxSession::Available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

TmuxSession::TmuxSession(const std::string& command, int width, int height) {
  socket_ = dir_ + "/tmux.sock";
  // Two shells read this, so the directory is quoted twice: once for the pane's shell, once with
  // the whole command for popen's. -f /dev/null keeps the user's tmux settings out.
  Tmux("-f /dev/null new-session -d -x " + std::to_string(width) + " -y " + std::to_string(height) + " " +
       Quote("cd " + Quote(dir_) + " && " + command));
  // Keeps the pane when its command ends, so the last screen can still be captured.
  Tmux("set-option -g remain-on-exit on");
}

TmuxSession::~TmuxSession() { Tmux("kill-server"); }

std::string TmuxSession::Tmux(const std::string& args) const {
  return Run("tmux -S " + Quote(socket_) + " " + args + " 2>/dev/null");
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  for (const std::string& k : keys) {
    Tmux("send-keys " + Quote(k));
    // One key at a time, as a person types: the tool discards type-ahead.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
  }
}

void TmuxSession::SendTogether(const std::vector<std::string>& keys) {
  std::string words;
  for (const std::string& k : keys) words += " " + Quote(k);
  Tmux("send-keys" + words);
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
}

std::string TmuxSession::Cursor() const {
  std::string state = Tmux("display-message -p '#{cursor_flag} #{cursor_x},#{cursor_y}'");
  while (!state.empty() && (state.back() == '\n' || state.back() == '\r')) state.pop_back();
  return state;
}

std::string TmuxSession::Capture() const { return Tmux("capture-pane -p"); }

bool TmuxSession::WaitFor(const std::string& text, int timeoutMs) const {
  // Counts the sleeps only: 5000 ms gives 101 looks, and the time tmux takes comes on top.
  for (int waited = 0; waited <= timeoutMs; waited += 50) {
    if (Capture().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

void TmuxSession::Resize(int width, int height) {
  Tmux("resize-window -x " + std::to_string(width) + " -y " + std::to_string(height));
}

void TmuxSession::KillWindow() { Tmux("kill-window"); }

std::string StartSimulatorOnPty(const std::string& options) {
  // Ends in "; " so that the caller can append the next command. The wait for pty gives up after
  // about a second.
  return "setsid " + std::string(VELX_BINARY_DIR) + "/velx-sim --pty --link pty " + options +
         " > sim.out 2>&1 & echo $! > simpid; for i in 1 2 3 4 5 6 7 8 9 10; do [ -e pty ] && break; sleep 0.1; done; ";
}

void StopSimulator(const TmuxSession& s) {
  const std::string pid = ReadFile(s.Dir() + "/simpid");
  // kill with 0 or a negative number would signal a whole process group, hence the test.
  if (!pid.empty() && std::stoi(pid) > 0) kill(std::stoi(pid), SIGTERM);
}

std::string ConnectByRs232c(TmuxSession& s) {
  if (!s.WaitFor("Select the number: [ ]")) return "no Main Menu\n" + s.Capture();
  s.SendKeys({"5", "Enter", "1", "Enter"});
  if (!s.WaitFor("RS-232C Connect")) return "no RS-232C Connect screen\n" + s.Capture();
  s.SendKeys({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "1", "2", "3", "4", "F7"});
  if (!s.WaitFor("VELX Connection completed(VELX ID=> VB-MX4870)")) return "no completion line\n" + s.Capture();
  return "";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool WaitForFile(const std::string& path, int timeoutMs) {
  struct stat st;
  for (int waited = 0; waited <= timeoutMs; waited += 50) {
    // The shell creates a redirected file before echo fills it, so an empty file does not count
    // yet.
    if (stat(path.c_str(), &st) == 0 && st.st_size > 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace velx::e2e
