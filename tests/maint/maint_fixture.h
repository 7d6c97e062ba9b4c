#pragma once
// The whole tool connected to the built-in exchange over COM1, for the
// maintenance functions: what crossed the link, the exchange's memory, and
// the errors shown on row 24.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/sim_wiring.h"
#include "link/session.h"
#include "support/tool.h"
#include "ui/tables/screens.h"
#include "ui/video.h"

namespace velx::testing {

// Connected on COM1 before the Main Menu; the EditBuffers of the maintenance
// screens start empty, as in a new run.
inline Tool::Setup ConnectedToExchange(SimSettings settings = {}) {
  Tool::Setup setup;
  setup.args = {"--com1=sim"};
  setup.wirePorts = [settings](PortDirectory& ports, const ToolOptions&) { WireSimulator(ports, settings); };
  setup.beforeMenu = [] {
    for (int screen : {ScreenMemoryReadWrite, ScreenAddressSetting}) {
      const EditBufferBinding& b = BindingOf(screen);
      std::memset(b.buffer, 0, b.size);
    }
    if (ConnectDirect(0, 9600, 0, 1, 8, 0, "1234") != LinkConnected) return;
    LinkPort = 0;
    LinkType = 1;
  };
  return setup;
}

inline sim::Exchange& Exchange() { return BuiltInSimulator()->exchange; }

// A memory request as the exchange received it.
struct MemoryRequest {
  uint8_t type;
  uint32_t address;
  int count;   // words read or written
  std::vector<uint16_t> words;
  uint64_t ms;   // when it arrived
};

inline std::vector<MemoryRequest> MemoryRequests() {
  std::vector<MemoryRequest> requests;
  for (const sim::TranscriptEntry& e : Exchange().Log().Entries()) {
    const std::vector<uint8_t>& f = e.bytes;
    if (e.source != sim::Source::Pc || f.size() < 7 || f[1] < 4 || f[1] > 7) continue;
    MemoryRequest r{f[1], uint32_t(f[2]) << 24 | uint32_t(f[3]) << 16 | uint32_t(f[4]) << 8 | f[5], 0, {}, e.ms};
    bool write = r.type == 4 || r.type == 6;
    r.count = write ? (f[0] - 6) / 2 : f[6];
    for (int i = 0; write && i < r.count; ++i) r.words.push_back(uint16_t(f[6 + 2 * i] << 8 | f[7 + 2 * i]));
    requests.push_back(r);
  }
  return requests;
}

inline void ForgetRequests() { Exchange().Log().Clear(); }

// What row 24 showed during each three-second message.
struct Errors {
  explicit Errors(Tool& t) : tool(t) {
    t.Console().SetDelayObserver([this] { rows.push_back(tool.Row(24)); });
  }
  // Whether a message beginning with the text stood on row 24 during a wait.
  bool Saw(const std::string& text) const {
    for (const std::string& row : rows)
      if (row.rfind(text, 0) == 0) return true;
    return false;
  }
  Tool& tool;
  std::vector<std::string> rows;
};

// The hidden sequence at the Main Menu.
inline void OpenOtherFunction(Tool& t) {
  t.Type(AltKeyOfLetter('M'), AltKeyOfLetter('A'), AltKeyOfLetter('I'), AltKeyOfLetter('N'));
}

inline std::string Hex4(uint16_t w) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", w);
  return text;
}

}  // namespace velx::testing
