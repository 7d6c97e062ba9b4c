/*
 * Opens the line to the exchange for a subcommand, runs transfer steps over it and leaves it
 * again, turning each outcome into an exit code and a line on standard error. The options are
 * filled in by the parse; then Open must return ExitDone before BeginProgress, Run and EndProgress
 * are used, and Close, which the destructor also calls, undoes it. Much of the state is global
 * (LinkType, TransferHooks, NoticeSink, the service set's ports), so only one link can be in use
 * at a time. The hooks call back into the object, which must stay in place until Close.
 */
#include "cli/exchange_link.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <cstring>

#include "cli/command.h"
#include "link/comm_settings.h"
#include "link/connect_screens.h"
#include "link/link_trace.h"
#include "link/modem.h"
#include "link/serial_port.h"
#include "link/session.h"
#include "platform/port_directory.h"
#include "platform/services.h"
#include "transfer/block_transfer.h"
#include "ui/message_line.h"
#include "ui/recovery.h"
#include "ui/tables/field_types.h"
#include "ui/tables/messages.h"
#include "ui/video.h"

namespace velx::cli {

namespace {

constexpr const char* DefaultDevice = "/dev/ttyS0";
constexpr int ComPort = 0;  // --port is COM1
constexpr uint64_t BarRedrawMs = 200;

// A name's position is the value Open puts in line.parity: "even" gives 3.
const std::vector<std::string> ParityNames = {"none", "mark", "space", "even", "odd"};  // the screen's order

int IndexOf(const std::vector<std::string>& names, const std::string& name) {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

std::string Seconds(uint64_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(ms) / 1000);
  return text;
}

// 125 seconds give "2:05"; minutes run past 59, with no hours.
std::string MinutesSeconds(uint64_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%llu:%02llu", static_cast<unsigned long long>(seconds / 60),
                static_cast<unsigned long long>(seconds % 60));
  return text;
}

// The exit code and the words of a failed connect.
int ConnectExitCode(int result) {
  // A refused password and a line held by another terminal both count as a refused login; any
  // other result is a line failure.
  switch (result) {
    case LinkBadPassword:
    case LinkOtherTerminal: return ExitLogin;
    default: return ExitLine;
  }
}

}  // namespace

struct ExchangeLink::State {
  std::unique_ptr<PortDirectory> ports;
  // Filled through NoticeSink; Run clears it before a step and quotes it when the step fails.
  std::string lastError;  // the last error the transfer code showed
  // progress
  std::string what;
  bool progressOn = false;
  uint64_t startMs = 0;
  uint64_t drawnMs = 0;
  // The newest report from the transfer, kept so that EndProgress can tell how far it got.
  TransferProgress last;
};

void AddConnectionOptions(CLI::App& command, ConnectionChoice& choice) {
  command
      .add_option("--port", choice.port,
                  "the exchange's line: a serial device, tcp:HOST:PORT, sim or sim-modem "
                  "(default E4870_COM1, else /dev/ttyS0)")
      ->option_text("DEV");
  std::vector<uint32_t> bauds(std::begin(BaudRateChoices), std::end(BaudRateChoices));
  auto* baud = command.add_option("--baud", choice.baud, "baud rate, 150 to 9600 (default 9600)")
                   ->check(CLI::IsMember(bauds))
                   ->option_text("N");
  command.add_option("--nl", choice.nl, "line end: crlf (default) or cr")->check(CLI::IsMember({"crlf", "cr"}));
  auto* bits = command.add_option("--bits", choice.bits, "data bits: 7 or 8 (default 8)")->check(CLI::IsMember({7, 8}));
  auto* parity = command.add_option("--parity", choice.parity, "none, odd, even, mark (default) or space")
                     ->check(CLI::IsMember(ParityNames));
  auto* stop = command.add_option("--stop", choice.stop, "stop bits: 1 (default) or 2")->check(CLI::IsMember({1, 2}));
  auto* modem = command
                    .add_option("--modem", choice.modem,
                                "dial NUMBER through a Hayes modem on the port (digits, * # -, P for a pause); "
                                "the line is then 1200 baud, 8 bits, no parity, 1 stop bit")
                    ->option_text("NUMBER");
  command.add_option("--dial", choice.dial, "tone (default) or pulse")
      ->check(CLI::IsMember({"tone", "pulse"}))
      ->needs(modem);
  command.add_option("--init", choice.init, "the modem's initialisation string")->option_text("STRING")->needs(modem);
  // CLI11 makes an exclusion work both ways, so --modem beside --baud is refused at the parse
  // whichever comes first.
  for (CLI::Option* line : {baud, bits, parity, stop}) modem->excludes(line);
  AddPasswordOption(command, choice.password);
  command.add_option("--trace", choice.trace, "write a transcript of the link to FILE (the password masked)")
      ->option_text("FILE");
  command.add_flag("--quiet,-q", choice.quiet, "no progress on standard error");
}

ExchangeLink::ExchangeLink(const CommandLineHost& host, const ConnectionChoice& choice, std::string command)
    : host_(host), choice_(choice), command_(std::move(command)), state_(std::make_unique<State>()) {}

ExchangeLink::~ExchangeLink() { Close(); }

int ExchangeLink::StopSignal() const { return host_.stopSignal ? host_.stopSignal() : 0; }

// Callers return any nonzero result at once, so ExitDone has to be 0. SIGINT is 2 and yields the
// 130 of the exit code table.
int ExchangeLink::Interrupted() {
  int sig = StopSignal();
  if (!sig) return ExitDone;
  Complain(host_,
           std::string(sig == SIGINT ? "interrupted" : "terminated") + ": nothing more is sent, no file written");
  return ExitSignalBase + sig;
}

// What can be checked without the line comes first, so a wrong option is refused before a password
// is asked for or a service started. Once servicesStarted_ is set, a failed Open is cleaned up by
// Close.
int ExchangeLink::Open() {
  device_ = choice_.port;
  // An empty E4870_COM1 counts as unset and leaves the default device.
  if (device_.empty() && host_.getEnv) device_ = host_.getEnv("E4870_COM1");
  if (device_.empty()) device_ = DefaultDevice;

  LineChoices line = DefaultLineChoices();
  ModemChoices modem = DefaultModemChoices();
  // ComPort counts from 0, the choices' port from 1.
  line.port = modem.port = ComPort + 1;
  // A zero or empty choice was not given and leaves the default. The others become positions in
  // the screen's lists: 7 bits is 0 and 8 is 1, 1 stop bit is 0 and 2 is 1.
  if (choice_.baud) {
    for (size_t i = 0; i < std::size(BaudRateChoices); ++i)
      if (BaudRateChoices[i] == choice_.baud) line.baud = static_cast<int>(i);
  }
  if (!choice_.nl.empty()) line.nlCode = modem.nlCode = choice_.nl == "cr" ? 1 : 0;
  if (choice_.bits) line.wordLength = choice_.bits - 7;
  if (!choice_.parity.empty()) line.parity = IndexOf(ParityNames, choice_.parity);
  if (choice_.stop) line.stopBit = choice_.stop - 1;
  if (!LineFormatAccepted(line)) {
    Complain(host_,
             "8 data bits with space parity, or with mark parity and 2 stop bits, is not a line the exchange takes");
    return ExitUsage;
  }
  const bool byModem = !choice_.modem.empty();
  if (byModem) {
    if (!ModemTextAccepted(choice_.modem.c_str(), ModemDialAlphabet)) {
      Complain(host_, "the number to dial is at most 30 of 0-9 * # - T P");
      return ExitUsage;
    }
    if (!ModemTextAccepted(choice_.init.c_str(), PrintableAlphabet)) {
      Complain(host_, "the modem's initialisation string is at most 30 printable characters");
      return ExitUsage;
    }
    modem.dialMode = choice_.dial == "pulse" ? 1 : 0;
    modem.init = choice_.init.c_str();
    modem.dialNumber = choice_.modem.c_str();
  }

  // Once a password is found, each return below passes it to Forget first; a new return before the
  // connect has to do the same.
  PasswordOutcome password = ObtainPassword(choice_.password, host_);
  if (!password.found) {
    Complain(host_, password.fault);
    return password.exitCode;
  }
  // As the connect screens take it: 4 to 7 digits.
  bool digits = password.password.size() >= 4 && password.password.size() <= PasswordWidth;
  for (char c : password.password) digits = digits && c >= '0' && c <= '9';
  if (!digits) {
    Forget(password.password);
    Complain(host_, "the password is 4 to 7 digits");
    return ExitLogin;
  }

  if (!host_.startServices || !host_.startServices()) {
    Forget(password.password);
    Complain(host_, "cannot start");
    return ExitLine;
  }
  // Set before the hooks are installed, since Close removes them only when this is true.
  servicesStarted_ = true;
  state_->ports = std::make_unique<PortDirectory>(device_, "");
  if (host_.wirePorts) host_.wirePorts(*state_->ports);
  // The service set only borrows the directory; state_ owns it.
  Svc().ports = state_->ports.get();
  // Keeps the message instead of showing it, so that Run can put it in its own complaint.
  NoticeSink = [this](const char* text) { state_->lastError = text; };
  TransferHooks.stop = [this] { return StopSignal() != 0; };
  LinkType = NotConnected;
  // Opened ahead of the connect, so that the transcript takes in the login.
  if (!choice_.trace.empty() && !OpenLinkTrace(choice_.trace.c_str())) {
    Forget(password.password);
    Complain(host_, "cannot write the trace file " + choice_.trace);
    return ExitUsage;
  }

  if (!choice_.quiet) host_.err("e4870 " + command_ + ": connecting to " + device_ + "\n");
  int result;
  try {
    result = byModem ? ConnectByModem(ModemSettingsOf(modem), password.password.c_str())
                     : ConnectOverCable(DirectSettingsOf(line), password.password.c_str());
  } catch (const ReturnToMainMenuSignal&) {
    // The exception that leads the screens back to their menu has nowhere to go here, so it
    // becomes an ordinary failed connect.
    result = LinkNoDialogue;
  }
  Forget(password.password);
  if (int code = Interrupted()) return code;
  if (result != LinkConnected) {
    Complain(host_, device_ + ": " + ErrorText(ConnectErrorNumber(result)));
    return ConnectExitCode(result);
  }
  open_ = true;
  return ExitDone;
}

// A step reports success as exactly 1. Otherwise LinkType tells a lost line (ExitLine) from a
// transfer that failed on a line still up (ExitTransfer).
int ExchangeLink::Run(const char* what, const std::function<int()>& step) {
  // Keeps an earlier step's message from being blamed for this one.
  state_->lastError.clear();
  int done = 0;
  try {
    done = step();
  } catch (const ReturnToMainMenuSignal&) {
    // The link was lost: DropLink closed the port.
    done = 0;
  }
  // Asked before done is looked at: a stop signal wins even over a step that succeeded.
  if (int code = Interrupted()) return code;
  if (done == 1) return ExitDone;
  if (LinkType == NotConnected) {
    // The port is closed already, so Close must not try to log off.
    open_ = false;
    Complain(host_, device_ + ": " + ErrorText(ErrorLineDisconnected) + " during the " + what);
    return ExitLine;
  }
  const std::string error = state_->lastError.empty() ? ErrorText(ErrorCommunication) : state_->lastError;
  Complain(host_, std::string(what) + " failed: " + error);
  return ExitTransfer;
}

// May be called again, as each flag is cleared before its part is undone. Logging off comes first
// because it still needs the services and the port.
void ExchangeLink::Close() {
  if (open_) {
    open_ = false;
    // The way Quit leaves: log off (by modem: hang up too), close the port.
    ShutdownLink();
    LinkType = NotConnected;
  }
  if (servicesStarted_) {
    servicesStarted_ = false;
    TransferHooks = {};
    NoticeSink = nullptr;
    CloseLinkTrace();
    if (host_.endServices) host_.endServices();
    Svc().ports = nullptr;
  }
}

void ExchangeLink::BeginProgress(const std::string& what) {
  State& s = *state_;
  s.what = what;
  s.progressOn = !choice_.quiet;
  // The clock belongs to the services, so this works only after a successful Open.
  s.startMs = Svc().clock->NowMs();
  s.drawnMs = 0;
  s.last = {};
  if (!s.progressOn) return;
  // Without a terminal there is no bar, just this line and the one from EndProgress.
  if (!host_.stderrIsTerminal) host_.err("e4870 " + command_ + ": " + what + "\n");
  TransferHooks.progress = [this](const TransferProgress& p) {
    State& st = *state_;
    // Stored even when nothing is drawn: EndProgress may take its byte count from it.
    st.last = p;
    if (!host_.stderrIsTerminal) return;
    uint64_t now = Svc().clock->NowMs();
    // At most one redraw in 200 ms, but the last report is always drawn so that the bar ends full.
    if (p.wordsDone < p.totalWords && now - st.drawnMs < BarRedrawMs) return;
    st.drawnMs = now;
    constexpr int Width = 30;
    // 100LL keeps the product from overflowing an int. 300 of 1200 words is 25 percent, and 30 *
    // 25 / 100 fills 7 of the 30 places. An empty transfer shows 100.
    int percent = p.totalWords > 0 ? static_cast<int>(100LL * p.wordsDone / p.totalWords) : 100;
    int filled = Width * percent / 100;
    uint64_t elapsed = now - st.startMs;
    std::string left = "--:--";
    if (p.wordsDone > 0 && p.totalWords >= p.wordsDone)
      left = MinutesSeconds(elapsed * static_cast<uint64_t>(p.totalWords - p.wordsDone) /
                            static_cast<uint64_t>(p.wordsDone) / 1000);
    char line[160];
    // The carriage return draws over the previous bar. Counts are in words of two bytes, hence the
    // doubling, and snprintf cuts a line too long for the buffer.
    std::snprintf(line, sizeof line, "\r%s [%s%s] %3d%%  %d of %d bytes  %s left ", st.what.c_str(),
                  std::string(static_cast<size_t>(filled), '#').c_str(),
                  std::string(static_cast<size_t>(Width - filled), ' ').c_str(), percent, 2 * p.wordsDone,
                  2 * p.totalWords, left.c_str());
    host_.err(line);
  };
}

// A negative bytes means the caller has no count of its own; twice the words last reported is
// printed instead.
void ExchangeLink::EndProgress(bool done, long bytes) {
  State& s = *state_;
  TransferHooks.progress = nullptr;
  // Also makes a second call print nothing.
  if (!s.progressOn) return;
  s.progressOn = false;
  uint64_t elapsed = Svc().clock->NowMs() - s.startMs;
  std::string end = "e4870 " + command_ + ": " + s.what + (done ? " done: " : " ended: ") +
                    std::to_string(bytes >= 0 ? bytes : 2L * s.last.wordsDone) + " bytes in " + Seconds(elapsed) + "\n";
  // On a terminal the cursor still stands on the bar's line, so a line break goes first.
  host_.err(host_.stderrIsTerminal ? "\n" + end : end);
}

}  // namespace velx::cli
