#include "platform/prompt.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>

namespace velx {

namespace {

void WriteErr(std::string_view text) {
  while (!text.empty()) {
    ssize_t n = write(STDERR_FILENO, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<size_t>(n));
  }
}

// The signals that end a run from the terminal, and the one that came during a secret's read.
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
volatile std::sig_atomic_t caughtSignal = 0;

void CatchSignal(int signal) { caughtSignal = signal; }

// Byte by byte, so nothing after the line is taken from standard input.
std::optional<std::string> ReadLine() {
  std::string line;
  for (;;) {
    if (caughtSignal) return std::nullopt;
    char c;
    ssize_t n = read(STDIN_FILENO, &c, 1);
    if (n < 0 && errno == EINTR) return std::nullopt;  // a signal ends the question
    if (n <= 0) return line.empty() ? std::nullopt : std::optional<std::string>(line);
    if (c == '\n') return line;
    line.push_back(c);
  }
}

}  // namespace

std::optional<std::string> ReadSecretLine(std::string_view prompt) {
  WriteErr(prompt);
  // While the echo is off a signal only ends the read; it is raised again once
  // the echo is back, so a Ctrl+C never leaves the terminal typing blind.
  struct sigaction kept[std::size(EndingSignals)];
  struct sigaction catcher {};
  catcher.sa_handler = CatchSignal;
  sigemptyset(&catcher.sa_mask);
  caughtSignal = 0;
  for (size_t i = 0; i < std::size(EndingSignals); ++i) {
    sigaction(EndingSignals[i], nullptr, &kept[i]);
    if (kept[i].sa_handler != SIG_IGN) sigaction(EndingSignals[i], &catcher, nullptr);
  }
  termios saved;
  bool restore = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (restore) {
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    quiet.c_lflag |= ECHONL;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  std::optional<std::string> line = ReadLine();
  if (restore) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  for (size_t i = 0; i < std::size(EndingSignals); ++i) sigaction(EndingSignals[i], &kept[i], nullptr);
  if (!line) WriteErr("\n");
  if (int signal = caughtSignal) {
    caughtSignal = 0;
    std::raise(signal);
    return std::nullopt;
  }
  return line;
}

std::optional<std::string> ReadAnswerLine(std::string_view prompt) {
  WriteErr(prompt);
  return ReadLine();
}

}  // namespace velx
