/*
 * Finds a password and hands it back in a PasswordOutcome: either the text with found set, or a
 * fault to print with ExitLogin. ObtainPassword tries the file, the environment and the terminal
 * in that order. A file that was named decides alone, so its fault ends the search instead of
 * falling through to the next source. ReadPasswordFile can also be called by itself, and Forget
 * wipes text that is no longer needed.
 */
#include "cli/password.h"

#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/exit_codes.h"

namespace velx::cli {

namespace {

constexpr const char* EnvironmentVariable = "E4870_PASSWORD";
constexpr size_t LongestFile = 4096;

// The first line without its line end.
std::string FirstLine(std::string text) {
  // Either character ends the line, so "abc" followed by CR LF and more text gives "abc" with no
  // stray CR.
  size_t end = text.find_first_of("\r\n");
  if (end != std::string::npos) {
    std::string line = text.substr(0, end);
    // The text may hold further lines as well; all of it is wiped once the first line has been
    // copied out.
    Forget(text);
    return line;
  }
  return text;
}

PasswordOutcome Fault(std::string text) {
  PasswordOutcome outcome;
  outcome.fault = std::move(text);
  outcome.exitCode = ExitLogin;
  return outcome;
}

}  // namespace

void Forget(std::string& secret) {
  // A plain memset before the text is dropped could be optimised away; explicit_bzero is not.
  if (!secret.empty()) explicit_bzero(secret.data(), secret.size());
  secret.clear();
}

void AddPasswordOption(CLI::App& command, PasswordChoice& choice) {
  command
      .add_option("--password-file", choice.file,
                  "the exchange's password: the first line of FILE, which only its owner may read "
                  "(else E4870_PASSWORD, else a prompt on a terminal)")
      ->option_text("FILE");
}

PasswordOutcome ReadPasswordFile(const std::string& path) {
  // Without blocking: a FIFO in its place is refused below instead of hanging the run.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return Fault("cannot read the password file " + path + ": " + std::strerror(errno));
  struct stat info;
  // Asks about the open descriptor, not the path, so the file checked is the file read even if the
  // name is moved meanwhile.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return Fault("the password file " + path + " is not a plain file");
  }
  // Mode 0640 is refused for its group read bit, while 0600 and 0400 pass; execute bits are not
  // looked at.
  if (info.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH)) {
    close(fd);
    return Fault("the password file " + path + " may be read or written by others; make it private: chmod 600 " + path);
  }
  std::string text;
  char buffer[512];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
    // Tested after the append, so the text ends at no more than 4096 + 512 = 4608 bytes however
    // long the file is.
    if (text.size() > LongestFile) break;
  }
  explicit_bzero(buffer, sizeof buffer);
  close(fd);
  PasswordOutcome outcome;
  outcome.password = FirstLine(std::move(text));
  // A blank first line is a fault even when a later line holds text.
  if (outcome.password.empty()) return Fault("the password file " + path + " holds no password on its first line");
  outcome.found = true;
  return outcome;
}

PasswordOutcome ObtainPassword(const PasswordChoice& choice, const CommandLineHost& host) {
  if (!choice.file.empty()) return ReadPasswordFile(choice.file);
  if (host.getEnv) {
    std::string value = host.getEnv(EnvironmentVariable);
    // A variable set to nothing counts as not set, and the search goes on to the terminal.
    if (!value.empty()) {
      PasswordOutcome outcome;
      outcome.found = true;
      outcome.password = std::move(value);
      return outcome;
    }
  }
  if (host.stdinIsTerminal && host.readSecret) {
    std::optional<std::string> typed = host.readSecret("Password: ");
    if (typed && !typed->empty()) {
      PasswordOutcome outcome;
      outcome.found = true;
      outcome.password = FirstLine(std::move(*typed));
      return outcome;
    }
  }
  return Fault("no password given (--password-file FILE, E4870_PASSWORD, or a terminal to type it on)");
}

}  // namespace velx::cli
