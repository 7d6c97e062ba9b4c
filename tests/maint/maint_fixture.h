#pragma once
// The whole tool connected to the built-in exchange over COM1, for the
// maintenance functions: what crossed the link, the exchange's memory, and
// the errors shown on row 24.
#include <cstdint>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/sim_wiring.h"
#include "link/session.h"
#include "support/row24_log.h"
#include "support/scratch_dir.h"
#include "support/tool.h"
#include "ui/tables/screens.h"
#include "ui/video.h"

namespace velx::testing {

// Connected on COM1 before the Main Menu; the EditBuffers of the maintenance
// screens start empty, as in a new run.
inline Tool::Setup ConnectedToExchange(SimSettings settings = {}) {
  Tool::Setup setup;
  setup.connected = true;
  setup.sim = settings;
  setup.beforeMenu = [] {
    for (int screen : {ScreenMemoryReadWrite, ScreenAddressSetting}) {
      const EditBufferBinding& b = BindingOf(screen);
      std::memset(b.buffer, 0, b.size);
    }
  };
  return setup;
}

inline sim::Exchange& Exchange() { return BuiltInSimulator()->exchange; }

// A memory request as the exchange received it.
struct MemoryRequest {
  uint8_t type;
  uint32_t address;
  int count;                    // words read or written
  std::vector<uint16_t> words;  // written, or read in the reply
  uint64_t ms;                  // when it arrived
};

inline std::vector<uint16_t> FrameWords(const std::vector<uint8_t>& frame, size_t first, int count) {
  std::vector<uint16_t> words;
  for (int i = 0; i < count && first + 2 * i + 1 < frame.size(); ++i)
    words.push_back(uint16_t(frame[first + 2 * i] << 8 | frame[first + 2 * i + 1]));
  return words;
}

inline std::vector<MemoryRequest> MemoryRequests() {
  std::vector<MemoryRequest> requests;
  bool awaitingReply = false;
  for (const sim::TranscriptEntry& e : Exchange().Log().Entries()) {
    const std::vector<uint8_t>& f = e.bytes;
    if (awaitingReply && e.source == sim::Source::Exchange && f.size() > 3) {
      if (f[2] == 0) requests.back().words = FrameWords(f, 3, requests.back().count);
      awaitingReply = false;
      continue;
    }
    if (e.source != sim::Source::Pc || f.size() < 7 || f[1] < 4 || f[1] > 7) continue;
    MemoryRequest r{f[1], uint32_t(f[2]) << 24 | uint32_t(f[3]) << 16 | uint32_t(f[4]) << 8 | f[5], 0, {}, e.ms};
    bool write = r.type == 4 || r.type == 6;
    r.count = write ? (f[0] - 6) / 2 : f[6];
    if (write) r.words = FrameWords(f, 6, r.count);
    awaitingReply = !write;
    requests.push_back(r);
  }
  return requests;
}

inline void ForgetRequests() { Exchange().Log().Clear(); }

using Errors = Row24Log;

// The hidden sequence at the Main Menu.
inline void OpenOtherFunction(Tool& t) {
  t.Type(AltKeyOfLetter('M'), AltKeyOfLetter('A'), AltKeyOfLetter('I'), AltKeyOfLetter('N'));
}

inline std::string Hex4(uint16_t w) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", w);
  return text;
}

// The working directory of the tool, where it keeps its print file, for one test.
class InScratchDirectory : public ScratchDir {
 public:
  InScratchDirectory() : ScratchDir("velx-maint", EnterIt) {}
};

inline std::string PrintFile() {
  std::ifstream in("P4870.PRT", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The print file's lines, split at CR LF.
inline std::vector<std::string> PrintFileLines() {
  std::vector<std::string> lines;
  std::string text = PrintFile();
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace velx::testing
