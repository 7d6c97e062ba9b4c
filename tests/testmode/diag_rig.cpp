#include "diag_rig.h"

#include <cstring>

#include "link/serial_port.h"
#include "link/session.h"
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
  InstallLinkWatch();
  LinkPort = Com2;
  LinkNlCode = 0;
  ReplyTimeout = 12;
  SetLinkStatus(2);
}

}  // namespace

DiagRig::DiagRig(Via via, SimSettings settings) {
  Tool::Setup setup;
  setup.args = {"--demo"};
  setup.sim = settings;
  if (via == Via::Cable) {
    setup.connected = true;
    // What a connect at 9600 baud sets.
    setup.beforeMenu = [] { ReplyTimeout = 5; };
  } else {
    setup.beforeMenu = ConnectByModem;
  }
  tool_ = std::make_unique<Tool>(setup);
  tool_->Console().SetDelayObserver([this] { messages_.push_back(tool_->Row(24)); });
}

int DiagRig::Shown(const std::string& text) const {
  int count = 0;
  for (const std::string& row : messages_)
    if (row.rfind(text, 0) == 0) ++count;
  return count;
}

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
  for (const auto& entry : BuiltInSimulator()->exchange.Log().Entries()) {
    if (entry.source != sim::Source::Pc || entry.text.rfind("line \"", 0) != 0) continue;
    lines.push_back(entry.text.substr(6, entry.text.size() - 7));
  }
  return lines;
}

void DiagRig::ForgetLines() { BuiltInSimulator()->exchange.Log().Clear(); }

}  // namespace velx::testing
