/*
 * Parses a command line into a FileCommand, then compares two system data files or converts one to
 * ASCII. Both jobs read a file into the shared SystemData and work from there, so only one file is
 * loaded at a time. Errors go to output.err, results to output.out or the target file, and the
 * returned number is the exit code.
 */
#include "app/file_commands.h"

#include <sys/stat.h>

#include <cerrno>

#include "model/system_data.h"
#include "screens/page_diff.h"
#include "screens/print_out.h"
#include "screens/programming_screen.h"
#include "screens/registry.h"
#include "transfer/system_data_file.h"
#include "ui/tables/messages.h"
#include "ui/tables/screens.h"

namespace velx {

namespace {

constexpr int DefaultPageLength = 25;
constexpr int ShortestPage = 25;
constexpr int LongestPage = 99;
constexpr std::string_view PageLengthOption = "--page-length";
constexpr const char* DiffUsage = "e4870 --diff A.DBD B.DBD";
constexpr const char* ConvertUsage = "e4870 --convert A.DBD OUT.DBA [--page-length N]";

enum class CommandKind { Diff, Convert };

struct FileCommand {
  CommandKind kind = CommandKind::Diff;
  std::vector<std::string> files;
  int pageLength = DefaultPageLength;
  std::string fault;   // what is wrong with the command line; empty when nothing
};

// 25..99 from the digits of text, or 0.
int PageLengthOf(const std::string& text) {
  // Two digits at most keep the value below 100. For "66" it goes 6, then 66; "07" gives 7, which
  // is under the shortest page, so the result is 0.
  if (text.empty() || text.size() > 2) return 0;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value >= ShortestPage && value <= LongestPage ? value : 0;
}

// Stops at the first fault in the arguments; the checks on the whole line run only when each
// argument was accepted by itself.
FileCommand ParseFileCommand(const std::vector<std::string>& args) {
  FileCommand command;
  int kinds = 0;
  bool pageLengthGiven = false;
  for (size_t i = 0; i < args.size() && command.fault.empty(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--diff" || arg == "--convert") {
      command.kind = arg == "--diff" ? CommandKind::Diff : CommandKind::Convert;
      // Takes both "--page-length 30" and "--page-length=30". A longer word such as
      // "--page-lengths" fails the test on the next character and ends up as an unknown option.
      ++kinds;
    } else if (arg.rfind(PageLengthOption, 0) == 0 && (arg.size() == PageLengthOption.size() ||
                                                          arg[PageLengthOption.size()] == '=')) {
      std::string value;
      if (arg.size() > PageLengthOption.size()) {
        value = arg.substr(PageLengthOption.size() + 1);
      } else if (i + 1 < args.size()) {
        // The value is the next argument, whatever it looks like, and ++i keeps it from being read
        // again as a file. With no argument left, value stays empty and PageLengthOf refuses it.
        value = args[++i];
      }
      command.pageLength = PageLengthOf(value);
      pageLengthGiven = true;
      if (command.pageLength == 0) command.fault = "the page length is 25 to 99, not \"" + value + "\"";
    } else if (arg.rfind("--", 0) == 0) {
      command.fault = "unknown option " + arg;
    } else {
      command.files.push_back(arg);
    }
  }
  if (!command.fault.empty()) return command;
  // Counts the options given, not the different kinds, so "--diff --diff" is refused as well as
  // one of each.
  if (kinds != 1) {
    command.fault = "give one of --diff and --convert";
  } else if (command.files.size() != 2) {
    command.fault = command.kind == CommandKind::Diff ? "--diff compares two files"
                                                      : "--convert takes a file and the file to write";
  } else if (pageLengthGiven && command.kind == CommandKind::Diff) {
    command.fault = "--page-length belongs to --convert";
  }
  return command;
}

void Complain(const FileCommandOutput& output, const std::string& path, int error) {
  output.err("e4870: " + path + ": " + ErrorText(error) + "\n");
}

// Reads the file into SystemData: 1, or 0 after the reader's error text.
int LoadFile(const std::string& path, const FileCommandOutput& output) {
  // The reader returns 0 for success, the reverse of this function. stat is asked only after a
  // failure, to tell a file that can't be found from one that can't be loaded.
  if (ReadSystemDataFile(path) == 0) return 1;
  struct stat info;
  Complain(output, path, stat(path.c_str(), &info) == 0 ? ErrorLoad : ErrorFileNotFound);
  return 0;
}

const char* UnitsText(int units) {
  switch (units) {
    case MasterUnitOnly: return "the master unit only";
    case SlaveUnitOnly: return "the slave unit only";
    case BothUnits: return "both units";
    default: return "no unit";
  }
}

std::string Counted(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

int RunDiff(const std::string& a, const std::string& b, const FileCommandOutput& output) {
  if (!LoadFile(a, output)) return FileCommandTrouble;
  // The second LoadFile overwrites SystemData, so the first file's units and pages have to be
  // taken before it.
  int unitsA = SystemData.UnitConfiguration;
  std::vector<PrintedPage> pagesA = RenderPrintOut();
  if (!LoadFile(b, output)) return FileCommandTrouble;
  int unitsB = SystemData.UnitConfiguration;
  std::vector<PrintedPage> pagesB = RenderPrintOut();

  PageComparison comparison = ComparePrintOuts(pagesA, pagesB);
  // Different unit configurations count as a difference even when no compared page differs.
  bool differs = unitsA != unitsB || comparison.pages > 0;
  std::string text;
  if (differs) text = "--- " + a + "\n+++ " + b + "\n";
  if (unitsA != unitsB)
    text += a + " has " + UnitsText(unitsA) + ", " + b + " " + UnitsText(unitsB) + ": the pages both have are compared\n";
  text += comparison.text;
  text += Counted(comparison.pages, "page", "pages") + " on " + Counted(comparison.screens, "screen", "screens") +
          (comparison.pages == 1 ? " differs\n" : " differ\n");
  output.out(text);
  return differs ? FileCommandDiffers : FileCommandAlike;
}

// The converted file replaces a plain file only: never a system data file, a
// directory, a device or whatever a symbolic link points to.
int IsWritableTarget(const std::string& path) {
  if (IsSystemDataPath(path)) return 0;
  struct stat info;
  // lstat looks at a link itself, where stat would follow it, so S_ISREG refuses the link. A path
  // that doesn't exist yet is accepted; any other error refuses the target.
  if (lstat(path.c_str(), &info) != 0) return errno == ENOENT;
  return S_ISREG(info.st_mode);
}

int RunConvert(const std::string& source, const std::string& target, int pageLength, const FileCommandOutput& output) {
  if (!LoadFile(source, output)) return FileCommandTrouble;
  // The target is touched only after the source has loaded, so a bad source leaves an existing
  // target as it was. The check has to stay on the left of || to run before the write.
  if (!IsWritableTarget(target) || !WriteAsciiFile(target, pageLength)) {
    Complain(output, target, ErrorSave);
    return FileCommandTrouble;
  }
  return FileCommandAlike;
}

}  // namespace

int IsFileCommand(const std::vector<std::string>& args) {
  for (const std::string& arg : args)
    if (arg == "--diff" || arg == "--convert") return 1;
  return 0;
}

std::string FileCommandUsage() { return std::string("       ") + DiffUsage + "\n       " + ConvertUsage + "\n"; }

int RunFileCommand(const std::vector<std::string>& args, const FileCommandOutput& output) {
  FileCommand command = ParseFileCommand(args);
  if (!command.fault.empty()) {
    output.err("e4870: " + command.fault + "\nUsage: " + DiffUsage + "\n       " + ConvertUsage + "\n");
    return FileCommandTrouble;
  }
  if (command.kind == CommandKind::Diff) return RunDiff(command.files[0], command.files[1], output);
  return RunConvert(command.files[0], command.files[1], command.pageLength, output);
}

}  // namespace velx
