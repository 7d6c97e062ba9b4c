// e4870 check A.DBD: every programming screen's check over every page of the
// file, and the numbering clash rule across every dialled number.
#include <CLI/CLI.hpp>

#include <memory>

#include "cli/command.h"
#include "cli/data_files.h"
#include "screens/file_check.h"

namespace velx::cli {

namespace {

struct CheckArgs {
  std::string file;
};

int RunCheck(const CheckArgs& args, const CommandLineHost& host) {
  if (!ReadDataFile(args.file, host)) return ExitUsage;
  std::string text;
  for (const std::string& fault : CheckSystemData()) text += fault + "\n";
  host.out(text);
  return text.empty() ? ExitDone : ExitDiffers;
}

}  // namespace

CommandRunner DefineCheck(CLI::App& command) {
  auto args = std::make_shared<CheckArgs>();
  command.add_option("A", args->file, "the system data file")->required()->option_text("A.DBD");
  return [args](const CommandLineHost& host) { return RunCheck(*args, host); };
}

}  // namespace velx::cli
