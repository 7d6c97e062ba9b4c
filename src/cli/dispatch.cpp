// The command line of the subcommands, parsed by CLI11: the command's name
// first, as git has it, or the older --diff and --convert anywhere.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstring>
#include <memory>

#include "cli/command.h"
#include "transfer/audit_trail.h"
#include "ui/tables/banner.h"

namespace velx::cli {

namespace {

constexpr const char* LegacyUsage =
    "Usage: e4870 --diff A.DBD B.DBD\n"
    "       e4870 --convert A.DBD OUT.DBA [--page-length N]\n";

// The whole name must match; abbreviations are not taken. The result points into the registry, not
// into the caller's arguments.
const Subcommand* Find(std::string_view name) {
  for (const Subcommand& command : Subcommands())
    if (name == command.name) return &command;
  return nullptr;
}

bool IsLegacyFlag(const std::string& arg) { return arg == "--diff" || arg == "--convert"; }

// `--diff A B` is `diff A B`; "" and a fault when the flags are not exactly one.
std::vector<std::string> FromLegacy(const std::vector<std::string>& args, std::string& fault) {
  // The flag may stand anywhere: A.DBD --diff B.DBD becomes diff A.DBD B.DBD, the others keeping
  // their order.
  std::vector<std::string> rest;
  std::string name;
  int flags = 0;
  for (const std::string& arg : args) {
    if (IsLegacyFlag(arg)) {
      name = arg.substr(2);
      ++flags;
    } else {
      rest.push_back(arg);
    }
  }
  // Counts occurrences, so the same flag given twice is refused as well.
  if (flags != 1) {
    fault = "give one of --diff and --convert";
    return {};
  }
  rest.insert(rest.begin(), name);
  return rest;
}

std::string HelpList() {
  std::string text =
      std::string(ProductBanner) +
      "\nUsage: e4870 COMMAND [ARGS] [OPTIONS]\n"
      "       e4870 [/MDA] [--demo] [--com1=DEV] [--com2=DEV] ...   the full-screen tool (e4870 --help)\n\n"
      "Commands:\n";
  size_t width = 0;
  for (const Subcommand& command : Subcommands()) width = std::max(width, std::string_view(command.name).size());
  for (const Subcommand& command : Subcommands())
    text += "  " + std::string(command.name) + std::string(width + 3 - std::string_view(command.name).size(), ' ') +
            command.summary + "\n";
  // "help" is not in the registry, so its row is padded by hand: width + 3 less its 4 letters is
  // width - 1. With convert the longest name, width is 7 and each summary starts after 12 columns.
  text += "  help" + std::string(width - 1, ' ') + "this list; e4870 help COMMAND or e4870 COMMAND --help for one\n\n";
  return text + ExitCodeTable();
}

class Formatter : public CLI::Formatter {
 public:
  // Positionals are named by what they hold (A.DBD), not by a type.
  std::string make_option_opts(const CLI::Option* option) const override {
    if (!option->get_option_text().empty()) return " " + option->get_option_text();
    return CLI::Formatter::make_option_opts(option);
  }
};

}  // namespace

std::string ExitCodeTable() {
  return "Exit codes:\n"
         "  0    done (diff, load --dry-run: nothing differs)\n"
         "  1    differences found\n"
         "  2    a wrong command line, or a file refused\n"
         "  3    the port or the line: cannot open, lost, no answer\n"
         "  4    login refused, or no password given\n"
         "  5    transfer failed: a request still bad after its retries, or --verify found a difference\n"
         "  130  interrupted (SIGINT), 143 (SIGTERM)\n";
}

// The text comes without a line end or prefix; both are added here.
void Complain(const CommandLineHost& host, const std::string& text) { host.err("e4870: " + text + "\n"); }

bool IsCommandLine(const std::vector<std::string>& args) {
  if (std::any_of(args.begin(), args.end(), IsLegacyFlag)) return true;
  return !args.empty() && (args.front() == "help" || Find(args.front()));
}

std::string CommandSummary() {
  std::string text;
  for (const Subcommand& command : Subcommands())
    text += std::string("       e4870 ") + command.name + " " + command.synopsis + "\n";
  return text + "       e4870 help    the commands for scripts, their options and exit codes\n";
}

namespace {

// Needs at least one argument, which IsCommandLine returning true ensures. The old flags are
// rewritten first, so that both spellings share one parse.
int Dispatch(const std::vector<std::string>& given, const CommandLineHost& host) {
  bool legacy = std::any_of(given.begin(), given.end(), IsLegacyFlag);
  std::vector<std::string> args = given;
  if (legacy) {
    std::string fault;
    args = FromLegacy(given, fault);
    if (!fault.empty()) {
      host.err("e4870: " + fault + "\n" + LegacyUsage);
      return ExitUsage;
    }
  }
  if (args.front() == "help") {
    const Subcommand* asked = args.size() == 2 ? Find(args[1]) : nullptr;
    if (args.size() == 1 || asked) {
      if (!asked) {
        host.out(HelpList());
        return ExitDone;
      }
      // Rewritten to NAME --help, so CLI11 prints the same text for both forms.
      args = {asked->name, "--help"};
    } else {
      host.err("e4870: no command " + args.back() + "\n" + HelpList());
      return ExitUsage;
    }
  }

  CLI::App app("", "e4870");
  app.formatter(std::make_shared<Formatter>());
  app.require_subcommand(1);
  std::vector<CommandRunner> runners;
  std::vector<CLI::App*> commands;
  for (const Subcommand& command : Subcommands()) {
    CLI::App* sub = app.add_subcommand(command.name, command.summary);
    sub->footer("\n" + ExitCodeTable());
    // runners and commands grow together: the same index must mean the same command when the
    // parsed one is looked up below.
    runners.push_back(command.define(*sub));
    commands.push_back(sub);
  }
  // CLI11's vector overload takes the arguments last first, without the program's name: diff A B
  // goes in as B, A, diff.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // App::help hands over to the subcommand that was parsed. CallForHelp is itself a ParseError,
    // so this handler has to come before the next one.
    host.out(app.help());
    return ExitDone;
  } catch (const CLI::ParseError& error) {
    // A command line in the old form is answered with the old form's usage.
    std::string usage = LegacyUsage;
    if (!legacy) {
      const Subcommand* command = Find(args.front());
      usage = command ? std::string("Usage: e4870 ") + command->name + " " + command->synopsis + "\n       e4870 " +
                            command->name + " --help for its options\n"
                      : "Usage: e4870 help\n";
    }
    host.err("e4870: " + std::string(error.what()) + "\n" + usage);
    return ExitUsage;
  }
  // A command that sends records what it sent as the screens do; a log that
  // cannot be written says so on standard error.
  ConfigureAuditTrail(host.getEnv ? host.getEnv : [](const char*) { return std::string(); });
  // The notice holds a reference to host, so it must not outlive this call; noticeEnds takes it
  // down on every way out, exceptions included.
  SetAuditNotice([&host](const std::string& line) { host.err("e4870: " + line + "\n"); });
  struct NoticeEnds {
    ~NoticeEnds() { SetAuditNotice(nullptr); }
  } noticeEnds;
  // The command line names what a record's sends were part of; it never holds
  // a password, only where one is read from.
  std::string commandText = "e4870";
  // Built from given, not args, so that the old flags appear as they were typed.
  for (const std::string& arg : given) commandText += " " + arg;
  // Declared after noticeEnds and therefore destroyed before it: the notice is still in place when
  // the operation ends.
  AuditOperation operation(commandText);
  // require_subcommand(1) has made the parse fail unless exactly one command was named, so one of
  // these matches.
  for (size_t i = 0; i < commands.size(); ++i)
    if (commands[i]->parsed()) return runners[i](host);
  return ExitUsage;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, const CommandLineHost& host) {
  // The output fault can be asked for only once the command has finished writing. It replaces just
  // the codes below ExitUsage, done and differences found: a diff cut off by a full disk exits 2,
  // while a failed login keeps its 4.
  int code = Dispatch(args, host);
  // Results that never reached their file are no success, whatever the command did.
  if (int fault = host.outFault ? host.outFault() : 0; fault && code < ExitUsage) {
    Complain(host, std::string("standard output: ") + std::strerror(fault));
    return ExitUsage;
  }
  return code;
}

}  // namespace velx::cli
