#pragma once
// What the subcommands that talk to the exchange share: the connection's
// options, and one run of the link with the command-line service set: the
// connect screens' own connect, log off at the end whatever happened, the
// exit code of a failure, progress on standard error.
#include <functional>
#include <memory>
#include <string>

#include "cli/cli.h"
#include "cli/password.h"

namespace CLI {
class App;
}

namespace velx::cli {

struct ConnectionChoice {
  std::string port;   // as COM1 takes it; empty: E4870_COM1, else /dev/ttyS0
  uint32_t baud = 0;  // 0: the connect screen's default; so for the others
  std::string nl, parity;
  int bits = 0, stop = 0;
  std::string modem, dial, init;
  std::string trace;
  bool quiet = false;
  PasswordChoice password;
};

// --port, the line options, the modem options, --password-file, --trace, --quiet.
void AddConnectionOptions(CLI::App& command, ConnectionChoice& choice);

// One run on the link: Open, then transfers through Run, then Close (also by
// the destructor). Every failure has been told on standard error when an exit
// code comes back.
class ExchangeLink {
 public:
  ExchangeLink(const CommandLineHost& host, const ConnectionChoice& choice, std::string command);
  ~ExchangeLink();
  ExchangeLink(const ExchangeLink&) = delete;
  ExchangeLink& operator=(const ExchangeLink&) = delete;

  // Checks the options and the password, starts the services, connects and
  // logs in: ExitDone, or the exit code of what failed.
  int Open();
  // Runs a transfer step (1 done, 0 failed): ExitDone, or the exit code of
  // why it failed: a signal, the line lost, a request still bad.
  int Run(const char* what, const std::function<int()>& step);
  // Logs off and closes the port (once).
  void Close();

  // 0, or the signal that asked the run to end.
  int StopSignal() const;
  // The exit code and message of a signal that has come; ExitDone when none.
  int Interrupted();
  std::string PortName() const { return device_; }

  // Progress of a transfer on standard error: a bar on a terminal, a line at
  // start and end otherwise, nothing with --quiet.
  void BeginProgress(const std::string& what);
  // bytes: what the end line counts; -1 for the words the bar counted.
  void EndProgress(bool done, long bytes = -1);

 private:
  struct State;
  const CommandLineHost& host_;
  ConnectionChoice choice_;
  std::string command_;
  std::string device_;
  std::unique_ptr<State> state_;
  bool servicesStarted_ = false;
  bool open_ = false;
};

}  // namespace velx::cli
