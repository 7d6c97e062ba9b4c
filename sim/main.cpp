// velx-sim: the simulated VB-MX4870 on a pseudo-terminal or a TCP port.
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "lines.h"
#include "program_options.h"
#include "server.h"

namespace {

// The only thing the handler touches; the servers receive it by reference or value as their sign
// to end.
volatile std::sig_atomic_t Stop = 0;

void OnSignal(int) { Stop = 1; }

void CatchSignals() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // Without SA_RESTART, a wait that a signal interrupts returns instead of being resumed.
  action.sa_flags = 0;
  sigset_t blocked;
  sigemptyset(&blocked);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    sigaction(signal, &action, nullptr);
    sigaddset(&blocked, signal);
  }
  // Held back except inside the servers' wait, so a signal cannot slip in
  // between the look at Stop and the wait (and leave the wait without end).
  sigprocmask(SIG_BLOCK, &blocked, nullptr);
  // Writing to a connection whose other end is closed then fails with an error instead of killing
  // the process.
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace velx::sim;
  std::vector<std::string> args(argv + 1, argv + argc);
  ProgramOptions options;
  std::string error, text;
  // Zero means there is only text to print, a negative value is a usage error with exit code 2,
  // and a positive value goes on to run the simulator.
  int parsed = ParseProgramOptions(args, options, &error, &text);
  if (parsed == 0) {
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  if (parsed < 0) {
    std::fprintf(stderr, "velx-sim: %s\nTry 'velx-sim --help'.\n", error.c_str());
    return 2;
  }

  Exchange exchange(options.exchange);
  if (!options.dataFile.empty() && !exchange.LoadDataFile(options.dataFile, &error)) {
    std::fprintf(stderr, "velx-sim: %s\n", error.c_str());
    return 1;
  }
  // Applied after the data file is loaded, so units and password given as options have the last
  // word over it.
  if (options.unitsGiven) exchange.SetUnits(options.exchange.units);
  if (options.passwordGiven) exchange.SetPassword(options.exchange.password);
  exchange.Fault() = options.faults;
  if (!options.logFile.empty() && !exchange.Log().OpenFile(options.logFile)) {
    std::fprintf(stderr, "velx-sim: cannot write the log %s\n", options.logFile.c_str());
    return 1;
  }

  // The line keeps a reference to exchange, which is declared earlier and so outlives it.
  std::unique_ptr<Line> line;
  if (options.modem)
    line = std::make_unique<ModemLine>(exchange, options.modemSettings);
  else
    line = std::make_unique<DirectLine>(exchange);

  std::string about = std::string("VB-MX4870 with ") +
                      (exchange.UnitSetup() == Units::Both         ? "master and slave units"
                       : exchange.UnitSetup() == Units::MasterOnly ? "the master unit only"
                                                                   : "the slave unit only") +
                      (options.modem ? ", behind a Hayes modem" : "") +
                      (options.dataFile.empty() ? "" : ", data from " + options.dataFile);
  std::fprintf(stderr, "velx-sim: %s; Ctrl+C ends\n", about.c_str());
  exchange.Log().Add(ServerNowMs(), Source::Note, about);

  // Comes before either server starts, so the signals are already blocked when it first looks at
  // Stop.
  CatchSignals();
  int rc = options.transport == ProgramOptions::Transport::Pty
               ? ServePty(*line, options.linkPath, Stop)
               : ServeTcp(*line, options.listenHost, options.listenPort, Stop);
  // The line goes first, so nothing drives the exchange any more while its data is saved.
  line.reset();
  if (!options.saveOnExit.empty()) {
    if (exchange.SaveDataFile(options.saveOnExit, &error)) {
      std::fprintf(stderr, "velx-sim: system data written to %s\n", options.saveOnExit.c_str());
    } else {
      std::fprintf(stderr, "velx-sim: %s\n", error.c_str());
      // A failed save turns success into 1 but does not hide an error code the server returned.
      if (rc == 0) rc = 1;
    }
  }
  return rc;
}
