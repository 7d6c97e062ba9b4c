// e4870 save OUT.DBD: the Save screen's System Data Save, then the file
// written as Disk File Management writes it, for scripts and cron.
#include <CLI/CLI.hpp>

#include <ctime>
#include <memory>

#include "cli/command.h"
#include "cli/exchange_link.h"
#include "model/system_data.h"
#include "transfer/block_transfer.h"
#include "transfer/system_data_file.h"
#include "ui/tables/messages.h"

namespace velx::cli {

namespace {

struct SaveArgs {
  std::string out;
  std::string comment;
  // Set by the option's own callback, so the date and time step in only when --comment was not
  // given.
  bool commentGiven = false;
  ConnectionChoice connection;
};

// Local time in 16 characters, which fits the 30 that a file's comment may hold.
std::string SaveTime() {
  std::time_t now = std::time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

const char* UnitsWords(int units) {
  switch (units) {
    case MasterUnitOnly: return "master unit only";
    case SlaveUnitOnly: return "slave unit only";
    case BothUnits: return "both units";
    default: return "no unit";
  }
}

int RunSave(const SaveArgs& args, const CommandLineHost& host) {
  // The name and the comment are checked before the link is opened, so a wrong command line costs
  // no connection.
  if (!IsSystemDataPath(args.out)) {
    Complain(host, args.out + ": a system data file's name holds .DBD");
    return ExitUsage;
  }
  std::string comment = args.commentGiven ? args.comment : SaveTime();
  if (comment.size() > static_cast<size_t>(FileCommentLength)) {
    Complain(host, "a comment holds at most 30 characters");
    return ExitUsage;
  }
  // Bytes from 0x20 to 0x7E pass. The cast keeps a byte such as 0xC3 at 195 where char is signed,
  // so accented letters in UTF-8 fail at the upper bound on every platform.
  for (char c : comment)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) {
      Complain(host, "a comment holds printable characters only");
      return ExitUsage;
    }

  ExchangeLink link(host, args.connection, "save");
  if (int code = link.Open()) return code;
  link.BeginProgress("fetching the system data");
  // The fetched data lands in the global SystemData, which is where WriteSystemDataFile takes it
  // from; only the name and the comment are passed to it.
  int code = link.Run("save", [] { return SystemDataSave(); });
  link.EndProgress(code == ExitDone);
  if (code) return code;
  SystemDataLoaded = 1;
  // Nothing is written once a signal has asked the run to end.
  if (int interrupted = link.Interrupted()) return interrupted;
  // Written before the log-off, as the screens' Save then Disk File Management would.
  if (WriteSystemDataFile(args.out, comment) != 0) {
    // The link is still open on this path; its destructor logs off as the function returns.
    Complain(host, args.out + ": " + ErrorText(ErrorSave));
    return ExitUsage;
  }
  link.Close();
  // Printed last, so a script that sees this line knows the file is written and the link has been
  // closed.
  host.out("saved " + args.out + " (" + UnitsWords(SystemData.UnitConfiguration) + ")\n");
  return ExitDone;
}

}  // namespace

CommandRunner DefineSave(CLI::App& command) {
  // Held by the comment's callback and the runner too, both of which run after this function has
  // returned.
  auto args = std::make_shared<SaveArgs>();
  command.add_option("OUT", args->out, "the system data file to write; an old one is replaced only by a complete one")
      ->required()
      ->option_text("OUT.DBD");
  command
      .add_option("--comment", args->comment, "the file's comment, at most 30 characters (default: the date and time)")
      ->option_text("TEXT")
      ->each([args](const std::string&) { args->commentGiven = true; });
  AddConnectionOptions(command, args->connection);
  return [args](const CommandLineHost& host) { return RunSave(*args, host); };
}

}  // namespace velx::cli
