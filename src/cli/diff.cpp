// e4870 diff A.DBD B.DBD: the pages of the print-out whose rows differ.
#include <CLI/CLI.hpp>

#include <memory>

#include "cli/command.h"
#include "cli/data_files.h"
#include "screens/page_diff.h"

namespace velx::cli {

namespace {

struct DiffArgs {
  std::string a, b;
};

int RunDiff(const DiffArgs& args, const CommandLineHost& host) {
  auto a = std::make_unique<SystemDataImage>();
  auto b = std::make_unique<SystemDataImage>();
  // Both reads go through the one SystemData, hence a copy of each. The || stops at the first
  // refusal, so one complaint is printed.
  if (!ReadDataFile(args.a, host, a.get()) || !ReadDataFile(args.b, host, b.get())) return ExitUsage;
  DataComparison comparison = CompareSystemData(*a, args.a, *b, args.b);
  host.out(comparison.text);
  return comparison.differs ? ExitDiffers : ExitDone;
}

}  // namespace

CommandRunner DefineDiff(CLI::App& command) {
  auto args = std::make_shared<DiffArgs>();
  command.add_option("A", args->a, "the first system data file")->required()->option_text("A.DBD");
  command.add_option("B", args->b, "the second; its rows are the + lines")->required()->option_text("B.DBD");
  // CLI11 fills the strings after this function has returned; the runner's shared pointer keeps
  // them alive until then and through the run.
  return [args](const CommandLineHost& host) { return RunDiff(*args, host); };
}

}  // namespace velx::cli
