/*
 * Builds one simulated exchange and hands out ports over its two lines, direct and modem. The
 * openers and the ports share ownership of the exchange, so its state survives a closed port. Port
 * calls go on to the line with the time of the tool's clock, which must be installed before a port
 * is opened.
 */
#include "app/sim_wiring.h"

namespace velx {

namespace {

std::shared_ptr<BuiltInExchange> Current;

PortOpener OpenerFor(std::shared_ptr<BuiltInExchange> owner, sim::Peer& line) {
  return [owner, &line](const std::string&, int* error) -> std::unique_ptr<Port> {
    // One port per line at a time: the SimPort constructor opens the line and its destructor
    // closes it again.
    if (line.IsOpen()) {
      *error = PortErrorAlreadyOpen;
      return nullptr;
    }
    return std::make_unique<SimPort>(owner, line);
  };
}

}  // namespace

BuiltInExchange::BuiltInExchange(const SimSettings& settings)
    : exchange(settings.exchange), direct(exchange), modem(exchange, settings.modem) {
  // A data file that cannot be used leaves the factory data, and says why in problem.
  if (!settings.dataFile.empty()) exchange.LoadDataFile(settings.dataFile, &problem);
  if (!settings.logFile.empty() && !exchange.Log().OpenFile(settings.logFile))
    problem += (problem.empty() ? "" : "; ") + std::string("cannot write the log ") + settings.logFile;
}

void WireSimulator(PortDirectory& ports, const SimSettings& settings) {
  // Ports still open from an earlier call keep their own exchange alive.
  Current = std::make_shared<BuiltInExchange>(settings);
  ports.SetOpener(DeviceKind::Sim, OpenerFor(Current, Current->direct));
  ports.SetOpener(DeviceKind::SimModem, OpenerFor(Current, Current->modem));
}

BuiltInExchange* BuiltInSimulator() { return Current.get(); }

SimPort::SimPort(std::shared_ptr<BuiltInExchange> owner, sim::Peer& line) : owner_(std::move(owner)), line_(line) {
  line_.Open(Now());
}

SimPort::~SimPort() { line_.Close(Now()); }

size_t SimPort::Write(const uint8_t* bytes, size_t count) {
  line_.Write(bytes, count, Now());
  return count;
}

uint64_t SimPort::Now() { return Svc().clock->NowMs(); }

}  // namespace velx
