// e4870 serve --archive DIR: the backup archive's history as web pages, for
// office staff without a terminal. Read-only: it never writes the archive and
// never opens a port to an exchange.
#include <CLI/CLI.hpp>

#include <memory>

#include "cli/archive_history.h"
#include "cli/archive_view.h"
#include "cli/command.h"
#include "cli/password.h"
#include "platform/web_server.h"

namespace velx::cli {

namespace {

// A loopback address, so a plain run needs neither --allow-remote nor a password.
constexpr const char* DefaultListen = "127.0.0.1:8470";

struct ServeArgs {
  std::string archive;
  std::string listen = DefaultListen;
  bool allowRemote = false;
  std::string passwordFile;
};

// A port of -1 marks text that could not be parsed; 0 is valid and leaves the choice of port to
// the system.
struct Address {
  std::string host;
  int port = -1;
};

// "HOST:PORT" or "[V6]:PORT"; port -1 when the text is neither.
Address ParseListen(const std::string& text) {
  Address address;
  // The last colon is the one before the port, so those inside a V6 address stay in the host:
  // "[::1]:8470" splits into "[::1]" and "8470".
  size_t colon = text.rfind(':');
  // The colon and five digits make 6 characters, so a longer port is refused here and the sum
  // below stays at 99999 or less, far from overflow. An empty host or port is refused too.
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size() || text.size() - colon > 6) return address;
  std::string host = text.substr(0, colon);
  // The brackets are dropped, leaving "::1" for the loopback test and for Bind; "[]" leaves
  // nothing and is refused below.
  if (host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  int port = 0;
  for (char c : text.substr(colon + 1)) {
    if (c < '0' || c > '9') return address;
    port = port * 10 + (c - '0');
  }
  if (port > 65535 || host.empty()) return address;
  return {host, port};
}

int RunServe(const ServeArgs& args, const CommandLineHost& host) {
  Address address = ParseListen(args.listen);
  if (address.port < 0) {
    Complain(host, "--listen takes HOST:PORT, not \"" + args.listen + "\"");
    return ExitUsage;
  }
  bool loopback = IsLoopbackHost(address.host);
  if (!loopback && !args.allowRemote) {
    Complain(host, address.host +
                       " is reachable from other machines: give --allow-remote and --password-file "
                       "(HTTP basic authentication), and put TLS in front with a reverse proxy");
    return ExitUsage;
  }
  // Reached with --allow-remote given: that flag alone does not open the view to other machines.
  if (!loopback && args.passwordFile.empty()) {
    Complain(host, "--allow-remote needs --password-file: the web view is never open to the network without one");
    return ExitUsage;
  }
  std::string password;
  // On a loopback address the file may be left out, and the password is then passed on empty.
  if (!args.passwordFile.empty()) {
    PasswordOutcome outcome = ReadPasswordFile(args.passwordFile);
    if (!outcome.found) {
      Complain(host, outcome.fault);
      // The outcome carries ExitLogin, but this password guards the pages and is no login to the
      // exchange, so the code is that of a wrong command line.
      return ExitUsage;
    }
    password = std::move(outcome.password);
  }
  std::string error;
  std::unique_ptr<ArchiveHistory> history = ArchiveHistory::Open(args.archive, error);
  if (!history) {
    Complain(host, error);
    Forget(password);
    return ExitUsage;
  }
  ArchiveView view(std::move(history), args.archive, password);
  // Wiped only after the view has been built with it; wiped earlier, the view would get an empty
  // password.
  Forget(password);
  // The handler refers to the view, so the view is declared first and is destroyed after the
  // server.
  WebServer server([&view](const WebRequest& request) { return view.Handle(request); });
  // Bind gives the port really taken; with port 0 that is the one to show, not the one asked for.
  int port = server.Bind(address.host, address.port);
  if (port < 0) {
    Complain(host, "cannot listen on " + args.listen + " (in use, or not an address of this machine)");
    return ExitLine;
  }
  // A colon in the host means a V6 address, which needs its brackets back in a URL.
  std::string shown = address.host.find(':') != std::string::npos ? "[" + address.host + "]" : address.host;
  host.out("Serving " + args.archive + " at http://" + shown + ":" + std::to_string(port) + "/\n");
  int signal = server.RunUntilSignal();
  // SIGINT is 2 and gives 130. A return of 0 means that the server stopped without a signal, which
  // counts as a failure.
  return signal ? ExitSignalBase + signal : ExitLine;
}

}  // namespace

CommandRunner DefineServe(CLI::App& command) {
  auto args = std::make_shared<ServeArgs>();
  command.add_option("--archive", args->archive, "the backup archive (a git repository made by e4870 backup)")
      ->required()
      ->option_text("DIR");
  command.add_option("--listen", args->listen, "the address to serve on (default 127.0.0.1:8470; port 0: any)")
      ->option_text("HOST:PORT");
  command.add_flag("--allow-remote", args->allowRemote,
                   "allow an address other machines can reach (needs --password-file)");
  command
      .add_option("--password-file", args->passwordFile,
                  "ask for this password (HTTP basic authentication; first line of FILE, private to its owner)")
      ->option_text("FILE");
  return [args](const CommandLineHost& host) { return RunServe(*args, host); };
}

}  // namespace velx::cli
