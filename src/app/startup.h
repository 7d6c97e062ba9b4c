#pragma once
// Program entry and exit: banner, command line, terminal check, the main loop
// with its recovery point, and the shutdown order.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"
#include "platform/port_directory.h"

namespace velx {

struct ToolOptions {
  bool demo = false;
  bool monochrome = false;
  std::string com1;  // empty: from the environment or the default
  std::string com2;
  std::string trace;  // --trace=FILE
  bool keyTest = false;
};

// What the program runs on: the real process and terminal, or a test's headless set.
struct Host {
  std::function<void(std::string_view)> writeStdout;
  std::function<void(std::string_view)> writeStderr;  // null: standard output
  bool standardStreamsAreTerminals = true;
  std::function<std::string(const char*)> getEnv;
  // Installs Video, Display, Keyboard and Clock once the checks have passed.
  std::function<bool(const ToolOptions&)> startScreen;
  std::function<void()> endScreen;
  // Runs once before the main loop starts (test fixtures).
  std::function<void()> beforeMainLoop;
  // Registers the openers of the device kinds COM1 and COM2 may name.
  std::function<void(PortDirectory&, const ToolOptions&)> wirePorts;
  // What the subcommands run on; its output and environment default to the above.
  cli::CommandLineHost commandLine;
};

// Returns the process's exit code.
int ToolMain(const std::vector<std::string>& args, Host& host);

std::string UsageText();

// One option of the full-screen tool: --NAME, or --NAME=VALUE when value is set.
// The parser, --help, the man page and the shell completion all read this list.
struct ToolOptionSpec {
  const char* name;
  const char* value;  // what the value is (DEV, FILE), or nullptr for a switch
  const char* help;
};
std::span<const ToolOptionSpec> ToolOptionSpecs();

// The environment variables the program reads, for --help and the man page.
struct EnvironmentVariable {
  const char* name;
  const char* meaning;
};
std::span<const EnvironmentVariable> EnvironmentVariables();

// "e4870 <package version>" and the banner's own version line.
std::string VersionText();

}  // namespace velx
