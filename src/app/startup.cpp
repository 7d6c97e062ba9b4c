#include "app/startup.h"

#include <strings.h>

#include <memory>

#include "cli/cli.h"
#include "app/key_test.h"
#include "app/main_menu.h"
#include "app/modules.h"
#include "link/link_trace.h"
#include "link/session.h"
#include "model/system_data.h"
#include "platform/services.h"
#include "platform/terminal.h"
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
  std::string unknown;
};

// Options beginning with "--" are taken out before the "/MDA" rule looks at what is left.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  for (const std::string& arg : args) {
    if (arg.rfind("--", 0) != 0) {
      parsed.positional.push_back(arg);
      continue;
    }
    std::string name = arg.substr(2);
    std::string value;
    bool hasValue = false;
    if (auto eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      hasValue = true;
    }
    if (name == "help" && !hasValue) {
      parsed.help = true;
    } else if (name == "version" && !hasValue) {
      parsed.version = true;
    } else if (name == "key-test" && !hasValue) {
      parsed.options.keyTest = true;
    } else if (name == "demo" && !hasValue) {
      parsed.options.demo = true;
    } else if (name == "com1" && hasValue && !value.empty()) {
      parsed.options.com1 = value;
    } else if (name == "com2" && hasValue && !value.empty()) {
      parsed.options.com2 = value;
    } else if (name == "trace" && hasValue && !value.empty()) {
      parsed.options.trace = value;
    } else if (parsed.unknown.empty()) {
      parsed.unknown = arg;
    }
  }
  return parsed;
}

std::string ChooseDevice(const std::string& option, const std::string& env, bool demo, const char* demoDevice,
                         const char* fallback) {
  if (!option.empty()) return option;
  if (!env.empty()) return env;
  return demo ? demoDevice : fallback;
}

void Shutdown() {
  if (LinkType != 0) ShutdownLink();
  ClearScreen();
  ShowCursor(true);
}

}  // namespace

std::string UsageText() {
  return "Usage: e4870 [/MDA] [--demo] [--com1=DEV] [--com2=DEV] [--trace=FILE] [--key-test] [--help] [--version]\n" +
         cli::CommandSummary() +
         "  DEV: a serial device (/dev/ttyS0, /dev/ttyUSB0, a pseudo-terminal), tcp:HOST:PORT,\n"
         "       sim (the built-in exchange) or sim-modem (the built-in exchange behind a modem)\n"
         "  --demo      COM1 = sim and COM2 = sim-modem unless set otherwise\n"
         "  --trace=FILE  write a transcript of the exchange link to FILE\n"
         "  --key-test  show the code of each key the terminal sends (Esc twice ends)\n"
         "  --diff A B, --convert A OUT   the same as e4870 diff and e4870 convert\n";
}

int ToolMain(const std::vector<std::string>& args, Host& host) {
  // The subcommands are for scripts: no banner, no terminal check, no full screen.
  if (cli::IsCommandLine(args)) {
    cli::CommandLineHost commandLine = host.commandLine;
    if (!commandLine.out) commandLine.out = host.writeStdout;
    if (!commandLine.err) commandLine.err = host.writeStderr ? host.writeStderr : host.writeStdout;
    if (!commandLine.getEnv) commandLine.getEnv = host.getEnv;
    return cli::RunCommandLine(args, commandLine);
  }
  ParsedCommandLine parsed = ParseCommandLine(args);
  if (parsed.help) {
    host.writeStdout(std::string(ProductBanner) + "\n" + UsageText());
    return ExitOk;
  }
  if (parsed.version) {
    host.writeStdout(std::string(ProductBanner) + "\n");
    return ExitOk;
  }
  if (!parsed.unknown.empty()) {
    host.writeStdout("e4870: unknown option " + parsed.unknown + "\n" + UsageText());
    return ExitRejected;
  }

  host.writeStdout(std::string(ProductBanner) + "\n" + MakerNotice + "\n\n");
  ToolOptions options = parsed.options;
  if (!parsed.positional.empty()) {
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

  auto env = [&host](const char* name) { return host.getEnv ? host.getEnv(name) : std::string(); };
  PortDirectory ports(ChooseDevice(options.com1, env("E4870_COM1"), options.demo, "sim", "/dev/ttyS0"),
                      ChooseDevice(options.com2, env("E4870_COM2"), options.demo, "sim-modem", "/dev/ttyS1"));
  if (host.wirePorts) host.wirePorts(ports, options);
  SetMaintenanceSequence(env("E4870_MAINT_KEYS"));

  if (!options.trace.empty() && !OpenLinkTrace(options.trace.c_str())) {
    host.writeStdout("e4870: cannot write the trace file " + options.trace + "\n");
    return ExitRejected;
  }

  LinkType = 0;
  ProgrammingMode = 0;
  if (!host.startScreen || !host.startScreen(options)) {
    host.writeStdout("Cannot execute !!\n");
    return ExitRejected;
  }
  Svc().ports = &ports;
  Svc().video->monochrome = options.monochrome;
  ShowCursor(false);
  int previousMode = SetVideoMode(options.monochrome ? 7 : 2);
  InstallModules(options);
  if (host.beforeMainLoop) host.beforeMainLoop();

  int exitCode = ExitOk;
  try {
    // The recovery point: a lost link lands here and the main menu starts again.
    for (;;) {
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
    exitCode = 128 + request.signal;
    try {
      Shutdown();
    } catch (...) {
    }
  }
  SetVideoMode(previousMode);
  if (host.endScreen) host.endScreen();
  Svc().ports = nullptr;
  CloseLinkTrace();
  return exitCode;
}

}  // namespace velx
