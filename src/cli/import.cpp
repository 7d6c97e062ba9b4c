// e4870 import A.DBD TABLE FILE.csv -o B.DBD: a spreadsheet's rows put into a
// copy of a system data file through the screen's own fields and checks.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <cerrno>
#include <memory>

#include "cli/command.h"
#include "cli/data_files.h"
#include "cli/sheets.h"
#include "platform/file_handle.h"
#include "transfer/system_data_file.h"
#include "ui/tables/messages.h"

namespace velx::cli {

namespace {

// With output empty, inPlace makes file the target as well as the source; RunImport works that
// out.
struct ImportArgs {
  std::string file, table, csv, output;
  bool inPlace = false;
};

// Far beyond any table's rows: what is longer is no spreadsheet of one.
constexpr size_t LongestCsv = 64u << 20;

// The 30 bytes of the file's comment as they stand, so that the new file keeps them exactly.
std::string RawComment(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string comment(FileCommentLength, ' ');
  // A file shorter than the comment fills only the first bytes; the rest keep the blanks set
  // above.
  in.read(comment.data(), FileCommentLength);
  return comment;
}

// True when both names lead to one file, so a link to A.DBD counts as A.DBD. Where equivalent
// finds no match, as with a target that does not exist yet, the normalised paths are compared
// instead.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  auto x = std::filesystem::weakly_canonical(a, error);
  auto y = std::filesystem::weakly_canonical(b, error);
  return !error && x == y;
}

// One gives "1 row"; zero and the rest take the plural, as in "0 rows".
std::string Counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

int RunImport(const ImportArgs& args, const CommandLineHost& host) {
  const SheetTable* table = FindSheetTable(args.table);
  if (!table) {
    Complain(host, "no table \"" + args.table + "\"; the tables are:\n" + SheetTableList());
    return ExitUsage;
  }
  // A name given with -o wins even beside --in-place; the input file is the target only when -o is
  // absent.
  std::string target = args.output.empty() && args.inPlace ? args.file : args.output;
  if (target.empty()) {
    Complain(host, "give the file to write with -o B.DBD, or --in-place");
    return ExitUsage;
  }
  if (!IsSystemDataPath(target)) {
    Complain(host, target + ": a system data file's name holds .DBD");
    return ExitUsage;
  }
  // Without this, -o naming the input by another spelling would replace it unasked.
  if (!args.inPlace && SameFile(args.file, target)) {
    Complain(host, target + ": is " + args.file + " itself; give --in-place to replace it");
    return ExitUsage;
  }
  std::string csv;
  if (ReadRegularFile(args.csv, csv, LongestCsv) != 0) {
    Complain(host, args.csv + ": cannot be read (" + ReadFault(errno) + ")");
    return ExitUsage;
  }
  if (!ReadDataFile(args.file, host)) return ExitUsage;
  // Taken before the write: with --in-place the target is this same file, and its old comment must
  // be in hand by then.
  std::string comment = RawComment(args.file);
  SheetImport result = ImportSheet(*table, csv, args.csv);
  // A single error stops the write, so the target gets the whole spreadsheet or stays as it was.
  if (!result.errors.empty()) {
    std::string text;
    for (const std::string& e : result.errors) text += e + "\n";
    host.err(text);
    Complain(host, Counted(static_cast<int>(result.errors.size()), "error", "errors") + "; nothing written");
    return ExitUsage;
  }
  if (WriteSystemDataFile(target, comment) != 0) {
    ComplainAbout(host, target, ErrorSave);
    return ExitUsage;
  }
  host.out(Counted(result.rowsChanged, "row", "rows") + " changed on " + Counted(result.pagesChanged, "page", "pages") +
           "\n");
  return ExitDone;
}

}  // namespace

CommandRunner DefineImport(CLI::App& command) {
  // The parser fills these fields after this function has returned, so the runner shares ownership
  // of them to keep them alive until it is called.
  auto args = std::make_shared<ImportArgs>();
  command.add_option("A", args->file, "the system data file the rows are put into")->required()->option_text("A.DBD");
  command.add_option("TABLE", args->table, "the table (e4870 export --list names them)")
      ->required()
      ->option_text("TABLE");
  command.add_option("CSV", args->csv, "the spreadsheet's file")->required()->option_text("FILE.csv");
  command.add_option("-o,--output", args->output, "the system data file to write")->option_text("B.DBD");
  command.add_flag("--in-place", args->inPlace, "write A.DBD itself (with no -o, or -o naming A.DBD)");
  return [args](const CommandLineHost& host) { return RunImport(*args, host); };
}

}  // namespace velx::cli
