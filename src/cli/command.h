#pragma once
// What a subcommand's file gives the registry: a function that adds its
// arguments and options to its CLI11 command and returns what runs it.
#include <functional>
#include <span>
#include <string>

#include "cli/cli.h"
#include "cli/exit_codes.h"

namespace CLI {
class App;
}

namespace velx::cli {

using CommandRunner = std::function<int(const CommandLineHost&)>;

struct Subcommand {
  const char* name;
  const char* synopsis;  // the arguments, for the usage line: "A.DBD B.DBD"
  const char* summary;   // one line for `e4870 help`
  CommandRunner (*define)(CLI::App& command);
};

// The registry, in the order `e4870 help` lists them.
std::span<const Subcommand> Subcommands();

// "e4870: TEXT\n" on standard error.
void Complain(const CommandLineHost& host, const std::string& text);

}  // namespace velx::cli
