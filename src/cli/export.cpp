// e4870 export A.DBD TABLE [-o FILE.csv]: one table of a system data file as
// CSV, the values as the screen shows them; e4870 export --list names the tables.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>

#include "cli/command.h"
#include "cli/data_files.h"
#include "cli/sheets.h"
#include "platform/file_handle.h"
#include "transfer/system_data_file.h"
#include "ui/tables/messages.h"

namespace velx::cli {

namespace {

struct ExportArgs {
  std::string file, table, output;
  bool list = false;
};

// The file -o writes: a symbolic link is written through, so the name it points to counts too.
bool NamesSystemData(const std::string& path) {
  std::error_code error;
  std::filesystem::path target = std::filesystem::canonical(path, error);
  return IsSystemDataPath(path) || (!error && IsSystemDataPath(target.string()));
}

int RunExport(const ExportArgs& args, const CommandLineHost& host) {
  if (args.list) {
    host.out(SheetTableList());
    return ExitDone;
  }
  if (args.file.empty() || args.table.empty()) {
    Complain(host, "give the system data file and the table (e4870 export --list names the tables)");
    return ExitUsage;
  }
  const SheetTable* table = FindSheetTable(args.table);
  if (!table) {
    Complain(host, "no table \"" + args.table + "\"; the tables are:\n" + SheetTableList());
    return ExitUsage;
  }
  if (!ReadDataFile(args.file, host)) return ExitUsage;
  std::string text = ExportSheet(*table);
  if (args.output.empty() || args.output == "-") {
    host.out(text);
    return ExitDone;
  }
  // A spreadsheet's file never takes the place of a system data file.
  if (NamesSystemData(args.output) ||
      ReplaceWholeFile(args.output, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())) != 0) {
    ComplainAbout(host, args.output, ErrorSave);
    return ExitUsage;
  }
  return ExitDone;
}

}  // namespace

CommandRunner DefineExport(CLI::App& command) {
  auto args = std::make_shared<ExportArgs>();
  command.add_option("A", args->file, "the system data file")->option_text("A.DBD");
  command.add_option("TABLE", args->table, "the table (--list names them)")->option_text("TABLE");
  command.add_option("-o,--output", args->output, "the CSV file to write (default: standard output)")
      ->option_text("FILE.csv");
  command.add_flag("--list", args->list, "name the tables and what they hold");
  return [args](const CommandLineHost& host) { return RunExport(*args, host); };
}

}  // namespace velx::cli
