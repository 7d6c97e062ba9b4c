#pragma once
// The subcommands (`e4870 save`, `e4870 diff`, ...): one run of one command
// for scripts, with no full screen. Each subcommand is a file in this folder
// and one line in commands.cpp.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/port_directory.h"

namespace velx::cli {

// What a subcommand runs on: the process, or a test's stand-ins.
struct CommandLineHost {
  std::function<void(std::string_view)> out;  // results
  std::function<void(std::string_view)> err;  // progress and errors
  // The errno of the first write to standard output that failed (a full disk,
  // a closed pipe), 0 while every result went out; unset: out never fails.
  std::function<int()> outFault;
  std::function<std::string(const char*)> getEnv;
  bool stdinIsTerminal = false;
  bool stderrIsTerminal = false;
  // A line typed on the terminal without echo, after the prompt; nullopt at end of input.
  std::function<std::optional<std::string>(std::string_view prompt)> readSecret;
  // A line typed on the terminal, after the prompt; nullopt at end of input.
  std::function<std::optional<std::string>(std::string_view prompt)> readLine;
  // Installs the command-line service set (cell buffer, no keys, clock) for a
  // command that opens the exchange's line; false when it cannot.
  std::function<bool()> startServices;
  std::function<void()> endServices;
  // 0, or SIGINT / SIGTERM once one has asked the run to end.
  std::function<int()> stopSignal;
  // Registers the openers of the device kinds --port may name.
  std::function<void(PortDirectory&)> wirePorts;
};

// True when the command line is a subcommand's: its first argument names one,
// or it asks for --diff or --convert anywhere.
bool IsCommandLine(const std::vector<std::string>& args);

// Runs the subcommand; returns the exit code (exit_codes.h). ToolMain has
// installed the send hooks first (InstallSendHooks).
int RunCommandLine(const std::vector<std::string>& args, const CommandLineHost& host);

// One line per subcommand for the full-screen tool's --help.
std::string CommandSummary();

}  // namespace velx::cli
