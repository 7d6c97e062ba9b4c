#pragma once
// The command line of velx-sim.
#include <cstdint>
#include <string>
#include <vector>

#include "exchange.h"
#include "lines.h"

namespace CLI {
class App;
}

namespace velx::sim {

struct ProgramOptions {
  enum class Transport { None, Pty, Listen };
  Transport transport = Transport::None;
  std::string listenHost = "127.0.0.1";
  uint16_t listenPort = 0;
  std::string linkPath;  // a symbolic link kept pointing at the pty
  bool modem = false;    // a Hayes modem in front of the exchange
  // On the real clock a turnaround of the exchange's own only lengthens every
  // request's wait, so velx-sim answers once a request's last byte is in and a
  // transfer takes what its bytes take on the line; --delay MS gives a slower
  // exchange. (The built-in exchange keeps a few ms: on virtual time they cost
  // nothing and let a fetch take time.)
  ExchangeSettings exchange = [] {
    ExchangeSettings settings;
    settings.answerMs = 0;
    return settings;
  }();
  bool unitsGiven = false;
  bool passwordGiven = false;
  ModemSettings modemSettings;
  Faults faults;
  std::string dataFile;
  std::string saveOnExit;
  std::string logFile;
};

// 1: run; 0: --help or --version was asked for (*text is what to print);
// -1: a bad option (*error says which).
int ParseProgramOptions(const std::vector<std::string>& args, ProgramOptions& options, std::string* error,
                        std::string* text = nullptr);
// The one option table: adds every option, its check and its help to APP,
// applying what is given to OPTIONS (also read by the man page and completion).
void DefineOptions(CLI::App& app, ProgramOptions& options);

// The help text, made from the same option table.
std::string ProgramHelp();

}  // namespace velx::sim
