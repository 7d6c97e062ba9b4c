#pragma once
// Where a subcommand takes the exchange's password from. Never the command
// line (anyone sees it in ps): a password file, then E4870_PASSWORD, then a
// prompt without echo on a terminal.
#include <string>

#include "cli/cli.h"

namespace CLI {
class App;
}

namespace velx::cli {

struct PasswordChoice {
  std::string file;  // --password-file; empty: none given
};

// Adds --password-file FILE to the command.
void AddPasswordOption(CLI::App& command, PasswordChoice& choice);

struct PasswordOutcome {
  bool found = false;
  std::string password;
  std::string fault;  // why there is none: for "e4870: FAULT"
  int exitCode = 0;   // ExitLogin when there is none
};

// The first line of a password file, under the same rule (also for the web
// view's own password, which no environment variable or prompt stands for).
PasswordOutcome ReadPasswordFile(const std::string& path);

// A password file that group or others may read or write is refused, as ssh
// and libpq refuse such files: a password anyone may read is no secret.
PasswordOutcome ObtainPassword(const PasswordChoice& choice, const CommandLineHost& host);

// Overwrites the text before it is let go, so no copy of a password stays in freed memory.
void Forget(std::string& secret);

}  // namespace velx::cli
