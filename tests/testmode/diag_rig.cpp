#include "diag_rig.h"

#include <cstring>

#include "link/serial_port.h"
#include "link/session.h"
#include "platform/forwarding_port.h"
#include "ui/video.h"

namespace velx::testing {

namespace {

constexpr int Com2 = 1;
constexpr int NoParity = 4;

// Dials the exchange's modem line with the PC's modem, then logs in.
void ConnectByModem() {
  if (OpenPort(Com2, 1200, NoParity, 1, 8) < 0) return;
  SendLine(Com2, "ATDT5551234", 1);
  bool connected = false;
  char line[LineBufferSize];
  for (int i = 0; i < 6 && !connected; ++i)
    if (ReadLine(Com2, 10, line, 0) && std::strstr(line, "CONNECT")) connected = true;
  if (!connected || Login(Com2, 0, 10, "1234", 1) != LinkConnected) return;
  LinkPort = Com2;
  LinkNlCode = 0;
  ReplyTimeout = 12;
  SetLinkStatus(2);
}

using Swaps = std::map<std::string, std::string>;

// The cable to the built-in exchange, with a splice: text lines listed in the
// swaps are replaced on their way out. Packets never contain a listed line.
class SplicedPort : public ForwardingPort {
 public:
  SplicedPort(std::unique_ptr<Port> inner, std::shared_ptr<Swaps> swaps)
      : ForwardingPort(std::move(inner)), swaps_(swaps) {}
  size_t Write(const uint8_t* bytes, size_t count) override {
    for (size_t i = 0; i < count; ++i) {
      pending_.push_back(static_cast<char>(bytes[i]));
      if (bytes[i] != '\r' && pending_.size() < 64) continue;
      std::string line = pending_.substr(0, pending_.size() - 1);
      auto swap = swaps_->find(line);
      if (swap != swaps_->end()) pending_ = swap->second + "\r";
      Forward();
    }
    // Anything that cannot begin a listed line goes at once.
    if (!pending_.empty() && !BeginsAListedLine()) Forward();
    return count;
  }

 private:
  bool BeginsAListedLine() const {
    for (const auto& [line, instead] : *swaps_)
      if (line.compare(0, pending_.size(), pending_) == 0) return true;
    return false;
  }
  void Forward() {
    inner_->Write(reinterpret_cast<const uint8_t*>(pending_.data()), pending_.size());
    pending_.clear();
  }
  std::shared_ptr<Swaps> swaps_;
  std::string pending_;
};

}  // namespace

DiagRig::DiagRig(Via via, SimSettings settings) {
  Tool::Setup setup;
  setup.args = {"--demo"};
  setup.sim = settings;
  exchange_ = std::make_shared<BuiltInExchange>(settings);
  // An open port keeps its exchange alive until the next run closes it.
  setup.wirePorts = [exchange = exchange_, swaps = swaps_](PortDirectory& ports, const ToolOptions&) {
    ports.SetOpener(DeviceKind::Sim, [exchange, swaps](const std::string&, int* error) -> std::unique_ptr<Port> {
      if (exchange->direct.IsOpen()) {
        *error = PortErrorAlreadyOpen;
        return nullptr;
      }
      return std::make_unique<SplicedPort>(std::make_unique<SimPort>(exchange, exchange->direct), swaps);
    });
    ports.SetOpener(DeviceKind::SimModem, [exchange](const std::string&, int* error) -> std::unique_ptr<Port> {
      if (exchange->modem.IsOpen()) {
        *error = PortErrorAlreadyOpen;
        return nullptr;
      }
      return std::make_unique<SimPort>(exchange, exchange->modem);
    });
  };
  if (via == Via::Cable) {
    setup.connected = true;
    // What a connect at 9600 baud sets.
    setup.beforeMenu = [] { ReplyTimeout = 5; };
  } else {
    setup.beforeMenu = ConnectByModem;
  }
  tool_ = std::make_unique<Tool>(setup);
  log_ = std::make_unique<Row24Log>(*tool_);
}

// A run stopped in the middle leaves its port open in the port table, where
// the next run (or the process exit) would close it without the run's clock.
// The tool waits for a key here, so its ports can be closed from this side.
DiagRig::~DiagRig() {
  ClosePort(0);
  ClosePort(Com2);
}

int DiagRig::Shown(const std::string& text) const { return log_->Count(text); }

std::string DiagRig::Marks(int column, int firstRow, int lastRow) const {
  std::string marks;
  for (int row = firstRow; row <= lastRow; ++row) marks += (row > firstRow ? " " : "") + Mark(column, row);
  return marks;
}

void DiagRig::OpenTestEntry() { T().Type("4", Enter, "3", Enter); }

void DiagRig::EnterDiag() {
  OpenTestEntry();
  T().Type("Y", Enter);
}

void DiagRig::RunTest(int item, const char* card) {
  T().Type(std::to_string(item).c_str(), Enter);
  if (card[0])
    T().Type(card, Enter);
  else
    T().Press(Enter);
}

std::vector<std::string> DiagRig::SentLines() const {
  std::vector<std::string> lines;
  for (const auto& entry : exchange_->exchange.Log().Entries()) {
    if (entry.source != sim::Source::Pc || entry.text.rfind("line \"", 0) != 0) continue;
    lines.push_back(entry.text.substr(6, entry.text.size() - 7));
  }
  return lines;
}

void DiagRig::ForgetLines() { exchange_->exchange.Log().Clear(); }

}  // namespace velx::testing
