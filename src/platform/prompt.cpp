#include "platform/prompt.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

// Byte by byte, so nothing after the line is taken from standard input.
std::optional<std::string> ReadLine() {
  std::string line;
  for (;;) {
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
  if (!line) WriteErr("\n");
  return line;
}

std::optional<std::string> ReadAnswerLine(std::string_view prompt) {
  WriteErr(prompt);
  return ReadLine();
}

}  // namespace velx
