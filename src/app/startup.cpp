/*
 * Turns a command line into one run of the tool and returns its exit code. ToolMain hands
 * subcommands to the cli code first; otherwise it parses the options, answers or rejects them,
 * picks the devices and starts the screen. A loop then runs the main menu, and starts it again
 * after a ReturnToMainMenuSignal, until the menu returns or a TerminationRequest arrives. Svc() is
 * touched here only after startScreen has succeeded, which fixes the order of the steps.
 */
#include "app/startup.h"

#include <strings.h>

#include <memory>

#include "app/key_test.h"
#include "app/main_menu.h"
#include "app/modules.h"
#include "cli/cli.h"
#include "cli/exit_codes.h"
#include "link/link_trace.h"
#include "link/session.h"
#include "model/system_data.h"
#include "package_version.h"
#include "platform/services.h"
#include "platform/terminal.h"
#include "transfer/audit_trail.h"
#include "ui/keyboard.h"
#include "ui/recovery.h"
#include "ui/tables/banner.h"
#include "ui/video.h"

namespace velx {

namespace {

constexpr int ExitOk = 0;
constexpr int ExitRejected = 1;

struct ParsedCommandLine {
  ToolOptions options;
  std::vector<std::string> positional;
  bool help = false;
  bool version = false;
  // The first argument that was not accepted, as typed; empty when all were.
  std::string unknown;
};

// Each option and what taking it does; the order is the order of --help.
struct OptionRow {
  ToolOptionSpec entry;
  void (*take)(ParsedCommandLine& parsed, const std::string& value);
};
// A new row is enough for the parser and the usage text to know an option. The lambdas capture
// nothing, so they fit the plain function pointer.
const OptionRow OptionRows[] = {
    {{"demo", nullptr, "COM1 = sim and COM2 = sim-modem unless set otherwise"},
     [](ParsedCommandLine& p, const std::string&) { p.options.demo = true; }},
    {{"com1", "DEV", "the device behind COM1 (default /dev/ttyS0)"},
     [](ParsedCommandLine& p, const std::string& v) { p.options.com1 = v; }},
    {{"com2", "DEV", "the device behind COM2 (default /dev/ttyS1)"},
     [](ParsedCommandLine& p, const std::string& v) { p.options.com2 = v; }},
    {{"trace", "FILE", "write a transcript of the exchange link to FILE"},
     [](ParsedCommandLine& p, const std::string& v) { p.options.trace = v; }},
    {{"key-test", nullptr, "show the code of each key the terminal sends (Esc twice ends)"},
     [](ParsedCommandLine& p, const std::string&) { p.options.keyTest = true; }},
    {{"help", nullptr, "print this text"}, [](ParsedCommandLine& p, const std::string&) { p.help = true; }},
    {{"version", nullptr, "print the package version and the tool's banner version"},
     [](ParsedCommandLine& p, const std::string&) { p.version = true; }},
};

// Options beginning with "--" are taken out before the "/MDA" rule looks at what is left.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  for (const std::string& arg : args) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (arg.rfind("--", 0) != 0) {
      parsed.positional.push_back(arg);
      continue;
    }
    std::string name = arg.substr(2);
    std::string value;
    bool hasValue = false;
    // The first equals sign splits the argument: "--trace=a=b" gives the name "trace" and the
    // value "a=b".
    if (auto eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      hasValue = true;
    }
    const OptionRow* row = nullptr;
    for (const OptionRow& candidate : OptionRows)
      if (name == candidate.entry.name) row = &candidate;
    // A switch takes no value; an option with a value needs a non-empty one.
    bool fits = row && (row->entry.value ? hasValue && !value.empty() : !hasValue);
    // "--demo=1", "--com1" and "--com1=" all fail here just as an unknown name does, and only the
    // first failure is kept for the message.
    if (fits)
      row->take(parsed, value);
    else if (parsed.unknown.empty())
      parsed.unknown = arg;
  }
  return parsed;
}

// These rows only describe the variables. ToolMain asks for the COM and maintenance key names by
// its own literals, so a new row alone makes nothing read the variable.
const EnvironmentVariable EnvironmentTable[] = {
    {"E4870_COM1", "the device behind COM1 when --com1 is not given"},
    {"E4870_COM2", "the device behind COM2 when --com2 is not given"},
    {"E4870_MAINT_KEYS", "the maintenance key sequence: four letters, each typed as Alt+letter"},
    {"E4870_PASSWORD", "the exchange's password for the commands that log in, when no password file is given"},
    {"E4870_AUDIT",
     "the audit log: a file, or off (default $XDG_STATE_HOME/e4870/audit.jsonl or "
     "~/.local/state/e4870/audit.jsonl)"},
};

std::string Padded(std::string text, size_t width) {
  // Text that fills the column or runs past it still gets one blank, so it never touches the help
  // text after it.
  if (text.size() < width)
    text.resize(width, ' ');
  else
    text += ' ';
  return text;
}

std::string ChooseDevice(const std::string& option, const std::string& env, bool demo, const char* demoDevice,
                         const char* fallback) {
  // The option wins over the environment, and the environment over the demo device: with --demo
  // and E4870_COM1=/dev/ttyS3, COM1 is /dev/ttyS3 and not sim.
  if (!option.empty()) return option;
  if (!env.empty()) return env;
  return demo ? demoDevice : fallback;
}

void Shutdown() {
  // The link goes down first, while the screen and the services are still in place.
  if (LinkType != NotConnected) ShutdownLink();
  ClearScreen();
  ShowCursor(true);
}

}  // namespace

std::span<const ToolOptionSpec> ToolOptionSpecs() {
  // Built on the first call and kept for the rest of the run, so the returned span stays valid.
  static const std::vector<ToolOptionSpec> specs = [] {
    std::vector<ToolOptionSpec> list;
    for (const OptionRow& row : OptionRows) list.push_back(row.entry);
    return list;
  }();
  return specs;
}

std::span<const EnvironmentVariable> EnvironmentVariables() { return EnvironmentTable; }

std::string VersionText() { return std::string("e4870 ") + PackageVersion + "\n" + ProductBanner + "\n"; }

std::string UsageText() {
  std::string usage = "Usage: e4870 [/MDA]";
  for (const ToolOptionSpec& entry : ToolOptionSpecs())
    usage += std::string(" [--") + entry.name + (entry.value ? std::string("=") + entry.value : "") + "]";
  usage += "\n" + cli::CommandSummary();
  usage += "  /MDA              monochrome display (the screen looks the same)\n";
  for (const ToolOptionSpec& entry : ToolOptionSpecs())
    usage += Padded(std::string("  --") + entry.name + (entry.value ? std::string("=") + entry.value : ""), 20) +
             entry.help + "\n";
  usage +=
      "  --diff A B, --convert A OUT   the same as e4870 diff and e4870 convert\n"
      "  DEV: a serial device (/dev/ttyS0, /dev/ttyUSB0, /dev/ttyACM0, a pseudo-terminal), tcp:HOST:PORT,\n"
      "       sim (the built-in exchange) or sim-modem (the built-in exchange behind a modem)\n"
      "\nEnvironment:\n";
  for (const EnvironmentVariable& variable : EnvironmentVariables())
    usage += Padded(std::string("  ") + variable.name, 20) + variable.meaning + "\n";
  std::string commandCodes = cli::ExitCodeTable();
  // Without a line break find gives npos, npos + 1 wraps to 0, and nothing is erased.
  commandCodes.erase(0, commandCodes.find('\n') + 1);  // its own heading
  usage +=
      "\nExit codes of the full-screen tool: 0 after Quit, 1 after a rejected command line or without\n"
      "a terminal, 128 + the signal number after SIGHUP or SIGTERM.\n"
      "Exit codes of the commands:\n" +
      commandCodes;
  return usage;
}

int ToolMain(const std::vector<std::string>& args, Host& host) {
  // Has to come before the subcommand branch, because that branch returns without reaching
  // InstallModules.
  InstallSendHooks();
  // The subcommands are for scripts: no banner, no terminal check, no full screen.
  if (cli::IsCommandLine(args)) {
    // Works on a copy: the gaps are filled from the host's own functions, and what a caller has
    // set stays.
    cli::CommandLineHost commandLine = host.commandLine;
    if (!commandLine.out) commandLine.out = host.writeStdout;
    if (!commandLine.err) commandLine.err = host.writeStderr ? host.writeStderr : host.writeStdout;
    if (!commandLine.getEnv) commandLine.getEnv = host.getEnv;
    // The lambda refers to host, which outlives the RunCommandLine call below. Subcommands have no
    // tool options, so the openers get default ones.
    if (!commandLine.wirePorts && host.wirePorts)
      commandLine.wirePorts = [&host](PortDirectory& ports) { host.wirePorts(ports, ToolOptions{}); };
    return cli::RunCommandLine(args, commandLine);
  }
  ParsedCommandLine parsed = ParseCommandLine(args);
  // Help is answered before unknown options are looked at: "--bogus --help" prints the usage text
  // and returns 0.
  if (parsed.help) {
    host.writeStdout(std::string(ProductBanner) + "\n" + UsageText());
    return ExitOk;
  }
  if (parsed.version) {
    host.writeStdout(VersionText());
    return ExitOk;
  }
  if (!parsed.unknown.empty()) {
    (host.writeStderr ? host.writeStderr
                      : host.writeStdout)("e4870: unknown option " + parsed.unknown + "\n" + UsageText());
    return ExitRejected;
  }

  host.writeStdout(std::string(ProductBanner) + "\n" + MakerNotice + "\n\n");
  ToolOptions options = parsed.options;
  if (!parsed.positional.empty()) {
    // Letter case does not matter, so "/mda" is accepted too.
    if (strcasecmp(parsed.positional.front().c_str(), "/MDA") != 0) {
      host.writeStdout("Parameter Error !!\n");
      return ExitRejected;
    }
    options.monochrome = true;
  }
  if (!host.standardStreamsAreTerminals) {
    host.writeStdout("Cannot execute !!\n");
    return ExitRejected;
  }
  host.writeStdout("Now Program Loading...\n");

  // A host without getEnv behaves as if every variable were empty.
  auto env = [&host](const char* name) { return host.getEnv ? host.getEnv(name) : std::string(); };
  // Lives on this stack frame; Svc().ports points to it from the start of the screen until it is
  // cleared at the end.
  PortDirectory ports(ChooseDevice(options.com1, env("E4870_COM1"), options.demo, "sim", "/dev/ttyS0"),
                      ChooseDevice(options.com2, env("E4870_COM2"), options.demo, "sim-modem", "/dev/ttyS1"));
  if (host.wirePorts) host.wirePorts(ports, options);
  SetMaintenanceSequence(env("E4870_MAINT_KEYS"));
  ConfigureAuditTrail(env);

  // Opened before the screen starts, so the error message still goes to plain standard output.
  if (!options.trace.empty() && !OpenLinkTrace(options.trace.c_str())) {
    host.writeStdout("e4870: cannot write the trace file " + options.trace + "\n");
    return ExitRejected;
  }

  // Shutdown decides by LinkType whether there is a link to close, so it needs a defined value
  // before the main loop.
  LinkType = NotConnected;
  ProgrammingMode = 0;
  if (!host.startScreen || !host.startScreen(options)) {
    host.writeStdout("Cannot execute !!\n");
    return ExitRejected;
  }
  Svc().ports = &ports;
  Svc().video->monochrome = options.monochrome;
  ShowCursor(false);
  // The mode that was set before is kept for the end of the run.
  int previousMode = SetVideoMode(options.monochrome ? 7 : 2);
  InstallModules(options);
  if (host.beforeMainLoop) host.beforeMainLoop();

  int exitCode = ExitOk;
  try {
    // The recovery point: a lost link lands here and the main menu starts again.
    for (;;) {
      // Inside the outer try, so a TerminationRequest passes this handler and ends the loop, while
      // the return signal only starts the next round.
      try {
        if (options.keyTest) {
          KeyTest();
          break;
        }
        MainMenu();
        break;
      } catch (const ReturnToMainMenuSignal&) {
      }
    }
    Shutdown();
  } catch (const TerminationRequest& request) {
    // SIGHUP (1) gives 129 and SIGTERM (15) gives 143.
    exitCode = 128 + request.signal;
    // A second exception while closing down is dropped, so that the steps below still run and the
    // exit code stays.
    try {
      Shutdown();
    } catch (...) {
    }
  }
  // The mode is restored while the screen still exists; only then does the host take it down.
  SetVideoMode(previousMode);
  if (host.endScreen) host.endScreen();
  // Cleared before ports goes out of scope, so that Svc() does not keep a dangling pointer.
  Svc().ports = nullptr;
  CloseLinkTrace();
  return exitCode;
}

}  // namespace velx
