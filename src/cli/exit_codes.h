#pragma once
// The exit codes of every subcommand, so that a script can tell the kinds of
// failure apart whichever subcommand it runs.
#include <string>

namespace velx::cli {

constexpr int ExitDone = 0;          // done; for diff and a dry run: nothing differs
constexpr int ExitDiffers = 1;       // differences found
constexpr int ExitUsage = 2;         // a wrong command line, or a file refused
constexpr int ExitLine = 3;          // the port or the line: cannot open, lost, no answer
constexpr int ExitLogin = 4;         // login refused, or no password given
constexpr int ExitTransfer = 5;      // a request still bad after its retries, or a read-back that differs
constexpr int ExitSignalBase = 128;  // + the signal: 130 SIGINT, 143 SIGTERM

// The table as --help and the README show it.
std::string ExitCodeTable();

}  // namespace velx::cli
