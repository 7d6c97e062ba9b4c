#pragma once
// The whole tool connected to the built-in exchange: the link is brought up
// before the first menu, and what crossed the line is read from the exchange's
// transcript.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/sim_wiring.h"
#include "link/session.h"
#include "model/system_data.h"
#include "support/row24_log.h"
#include "support/tool.h"
#include "transfer/scratch_dir.h"
#include "ui/video.h"

namespace velx::testing {

// Replies the exchange accepted for one request type, and the frames the PC sent of it.
struct RequestCount {
  int accepted = 0;
  int frames = 0;
};

inline RequestCount CountRequests(sim::Exchange& exchange, uint8_t type) {
  RequestCount count;
  bool ofType = false;
  for (const auto& entry : exchange.Log().Entries()) {
    if (entry.source == sim::Source::Pc && entry.bytes.size() > 2) {
      ofType = entry.bytes[1] == type;
      if (ofType) ++count.frames;
    } else if (entry.source == sim::Source::Exchange && ofType && entry.text.rfind("reply ", 0) == 0) {
      if (entry.text.find("refused") == std::string::npos) ++count.accepted;
      ofType = false;
    }
  }
  return count;
}

inline std::vector<std::vector<uint8_t>> FramesOfType(sim::Exchange& exchange, uint8_t type) {
  std::vector<std::vector<uint8_t>> frames;
  for (const auto& entry : exchange.Log().Entries())
    if (entry.source == sim::Source::Pc && entry.bytes.size() > 2 && entry.bytes[1] == type)
      frames.push_back(entry.bytes);
  return frames;
}

inline bool SameWords(std::span<const uint16_t> a, std::span<const uint16_t> b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size_bytes()) == 0;
}

// A row of the screen as the tool sees it, for code running inside the tool.
inline std::string ScreenRow(int row) {
  std::string text;
  for (int c = 1; c <= ScreenColumns; ++c) text += static_cast<char>(Svc().video->At(c, row).ch);
  return text;
}

struct Connected {
  sim::Units units = sim::Units::Both;
  // Runs in the tool once the link is up, before the first menu.
  std::function<void(sim::Exchange&)> then;
};

class TransferTest : public ::testing::Test {
 protected:
  // The tool on COM1 = the built-in exchange, logged in as the connect screen
  // would leave it; PC memory and the exchange hold different patterns.
  Tool::Setup Setup(Connected c = {}) {
    Tool::Setup setup;
    setup.args = {"--com1=sim"};
    setup.sim.exchange.units = c.units;
    setup.beforeMenu = [this, c] {
      sim::Exchange& exchange = BuiltInSimulator()->exchange;
      FillPattern(SystemData, 22);
      SystemData.UnitConfiguration = BothUnits;
      SystemDataLoaded = 0;
      ProgrammingMode = ProgrammingBatch;
      ASSERT_EQ(ConnectDirect(0, 9600, 0, 1, 8, 0, "1234"), 0);
      LinkType = 1;
      LinkPort = 0;
      LinkNlCode = 0;
      SetLinkStatus(LinkType);
      // After the login: the pattern replaces the system password too.
      FillPattern(exchange.Data(), 11);
      exchange.Log().Clear();
      if (c.then) c.then(exchange);
      before = SystemData;
    };
    return setup;
  }

  // Watches the tool at every wait that is not for a key: what row 24 shows
  // during timed messages, and a hook to strike while a transfer runs.
  void Watch(Tool& t) {
    log = std::make_unique<Row24Log>(t);
    log->atEachWait = [this] {
      if (strike) strike();
    };
  }
  bool Shown(const std::string& text) const { return log && log->Saw(text); }
  sim::Exchange& Exchange(Tool& t) { return t.Exchange()->exchange; }
  // The fault strikes once the PC has sent that many frames of the type.
  void StrikeAfter(Tool& t, uint8_t type, int frames, std::function<void(sim::Faults&)> fault) {
    strike = [this, &t, type, frames, fault] {
      if (struck || CountRequests(Exchange(t), type).frames < frames) return;
      struck = true;
      fault(Exchange(t).Fault());
    };
  }

  SystemDataImage before;
  std::unique_ptr<Row24Log> log;
  std::function<void()> strike;
  bool struck = false;
};

}  // namespace velx::testing
