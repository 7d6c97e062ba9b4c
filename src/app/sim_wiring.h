#pragma once
// The built-in exchange behind the "sim" and "sim-modem" ports: one simulated
// exchange, reached directly or through a modem, alive for the whole run so
// that its programming persists when the port is closed and opened again.
#include <memory>
#include <string>

#include "exchange.h"
#include "lines.h"
#include "platform/port_directory.h"

namespace velx {

struct SimSettings {
  sim::ExchangeSettings exchange;
  sim::ModemSettings modem;
  std::string dataFile;  // start from this system data file instead of the factory data
  std::string logFile;   // a transcript of the line
};

struct BuiltInExchange {
  explicit BuiltInExchange(const SimSettings& settings);
  sim::Exchange exchange;
  sim::DirectLine direct;
  sim::ModemLine modem;
  std::string problem;  // why the data file or the log could not be used; empty when all is well
};

// Registers the openers of DeviceKind::Sim and DeviceKind::SimModem over a new
// built-in exchange.
void WireSimulator(PortDirectory& ports, const SimSettings& settings);

// The exchange the last WireSimulator made (null before), for tests: faults,
// unit configuration, what crossed the line.
BuiltInExchange* BuiltInSimulator();

// A Port over one line of the built-in exchange, on the tool's clock.
class SimPort : public Port {
 public:
  SimPort(std::shared_ptr<BuiltInExchange> owner, sim::Peer& line);
  ~SimPort() override;
  bool Configure(const LineParameters&) override { return true; }
  size_t Write(const uint8_t* bytes, size_t count) override;
  size_t Read(uint8_t* bytes, size_t max) override { return line_.Read(bytes, max, Now()); }
  size_t ReceivePending() override { return line_.ReceivePending(Now()); }
  bool TransmitEmpty() override { return line_.TransmitEmpty(Now()); }
  void Purge() override { line_.Purge(Now()); }
  // The in-process buffers never overflow, so flow control has nothing to do here.
  void SetFlowControl(bool) override {}
  void SetDtr(bool on) override { line_.SetDtr(on, Now()); }
  void SetRts(bool on) override { line_.SetRts(on, Now()); }
  bool Dsr() override { return line_.Dsr(Now()); }
  bool Dcd() override { return line_.Dcd(Now()); }
  void SendBreak(uint32_t ms) override { line_.SendBreak(ms, Now()); }
  // What would close a pseudo-terminal or a TCP connection of velx-sim.
  bool HungUp() override { return line_.ReceivePending(Now()) == 0 && line_.FarEndGone(Now()); }
  std::optional<uint64_t> NextArrivalMs() override { return line_.NextArrivalMs(Now()); }

 private:
  static uint64_t Now();
  std::shared_ptr<BuiltInExchange> owner_;
  sim::Peer& line_;
};

}  // namespace velx
