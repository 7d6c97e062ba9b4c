// e4870 convert A.DBD OUT.DBA: the ASCII converted file of a system data
// file, as Disk File Management writes it; OUT "-" writes the text to
// standard output (UTF-8, LF line ends) for pipes and git's textconv.
#include <CLI/CLI.hpp>

#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include "cli/command.h"
#include "cli/data_files.h"
#include "platform/cp437.h"
#include "screens/page_diff.h"
#include "screens/print_out.h"
#include "transfer/system_data_file.h"
#include "ui/tables/messages.h"

namespace velx::cli {

namespace {

constexpr int DefaultPageLength = 25;

struct ConvertArgs {
  std::string source, target;
  int pageLength = DefaultPageLength;
};

// The converted file replaces a plain file only: never a system data file, a
// directory, a device or whatever a symbolic link points to.
bool IsWritableTarget(const std::string& path) {
  if (IsSystemDataPath(path)) return false;
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return errno == ENOENT;
  return S_ISREG(info.st_mode);
}

int RunConvert(const ConvertArgs& args, const CommandLineHost& host) {
  if (!ReadDataFile(args.source, host)) return ExitUsage;
  if (args.target == "-") {
    std::string text;
    for (const PrintedPage& page : RenderPrintOut()) {
      std::string lines = PageLines(page.image, args.pageLength);
      for (size_t start = 0, end; start < lines.size(); start = end + 1) {
        end = lines.find('\n', start);
        text += Cp437ToUtf8(std::string_view(lines).substr(start, end - start)) + "\n";
      }
    }
    host.out(text);
    return ExitDone;
  }
  if (!IsWritableTarget(args.target) || !WriteAsciiFile(args.target, args.pageLength)) {
    ComplainAbout(host, args.target, ErrorSave);
    return ExitUsage;
  }
  return ExitDone;
}

}  // namespace

CommandRunner DefineConvert(CLI::App& command) {
  auto args = std::make_shared<ConvertArgs>();
  command.add_option("A", args->source, "the system data file")->required()->option_text("A.DBD");
  command.add_option("OUT", args->target, "the file to write, or - for standard output")
      ->required()
      ->option_text("OUT.DBA|-");
  command.add_option("--page-length", args->pageLength, "lines a page, 25 to 99 (default 25)")
      ->check(CLI::Range(25, 99))
      ->option_text("N");
  return [args](const CommandLineHost& host) { return RunConvert(*args, host); };
}

}  // namespace velx::cli
