#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/modules.h"
#include "app/startup.h"
#include "platform/command_line_console.h"
#include "platform/prompt.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
  using namespace velx;
  std::vector<std::string> args(argv + 1, argv + argc);
  TerminalConsole* console = nullptr;
  Host host;
  // Every byte, or the first failure kept for the exit code of a subcommand.
  static int stdoutFault = 0;
  host.writeStdout = [](std::string_view text) {
    while (!text.empty() && !stdoutFault) {
      ssize_t n = write(STDOUT_FILENO, text.data(), text.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        stdoutFault = n < 0 ? errno : EIO;
        break;
      }
      text.remove_prefix(static_cast<size_t>(n));
    }
  };
  host.commandLine.outFault = [] { return stdoutFault; };
  host.writeStderr = [](std::string_view text) {
    [[maybe_unused]] ssize_t n = write(STDERR_FILENO, text.data(), text.size());
  };
  host.standardStreamsAreTerminals = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  host.getEnv = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value ? value : "");
  };
  host.startScreen = [&console](const ToolOptions&) {
    console = TerminalConsole::Start();
    if (!console) return false;
    InstallServices({&console->Screen(), console, console, console, nullptr});
    return true;
  };
  // The cleared screen of the shutdown is shown before the terminal is given
  // back: a terminal without an alternate screen keeps what was shown last.
  host.endScreen = [&console] {
    if (console) console->Present();
    TerminalConsole::Stop();
  };
  host.commandLine.stdinIsTerminal = isatty(STDIN_FILENO);
  host.commandLine.stderrIsTerminal = isatty(STDERR_FILENO);
  host.commandLine.readSecret = ReadSecretLine;
  host.commandLine.readLine = ReadAnswerLine;
  // The command-line set: the cell buffer nobody shows, SIGINT and SIGTERM as F8, the real clock.
  host.commandLine.startServices = [] {
    CommandLineConsole* console = CommandLineConsole::Start();
    if (!console) return false;
    InstallServices({&console->Screen(), console, console, console, nullptr});
    return true;
  };
  host.commandLine.endServices = [] { CommandLineConsole::Stop(); };
  host.commandLine.stopSignal = [] { return CommandLineConsole::ReceivedSignal(); };
  host.wirePorts = [](PortDirectory& ports, const ToolOptions&) { WireStandardPorts(ports, SimSettings{}); };
  return ToolMain(args, host);
}
