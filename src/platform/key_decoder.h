#pragma once
// Turns what a terminal sends (bytes, escape sequences) into BIOS KeyCodes.
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/services.h"

namespace velx {

class KeyDecoder {
 public:
  // A lone Esc, or an Esc that may begin a sequence, waits this long for more.
  static constexpr uint64_t EscapeWaitMs = 50;

  // Exact sequences from the terminal's own description (terminfo), tried first.
  void AddSequence(std::string sequence, KeyCode key);
  // The Linux console's keypad sends / * - as ESC O Q, R, S, which xterm and
  // tmux use for F2..F4; for a terminal whose F-keys say otherwise.
  void AddLinuxConsoleKeypad();

  // arrival stamps the keys these bytes complete (see Keyboard::NextKeyArrival).
  void Feed(const char* bytes, size_t count, uint64_t nowMs, uint64_t arrival = 0);
  // Decodes what it can; an unfinished sequence waits until its time is up.
  void Decode(uint64_t nowMs);
  bool HasKey() const { return !keys_.empty(); }
  KeyCode TakeKey();
  uint64_t NextKeyArrival() const { return keys_.empty() ? 0 : keys_.front().arrival; }
  // When the pending bytes must be decided on, or NoDeadline.
  uint64_t DeadlineMs() const;

 private:
  // Length consumed and key (0 for a sequence that means nothing here); 0 length when unfinished.
  std::pair<size_t, KeyCode> Match(bool final) const;
  std::pair<size_t, KeyCode> MatchEscape(size_t at, bool final) const;

  std::string pending_;
  uint64_t pendingSinceMs_ = 0;
  uint64_t arrival_ = 0;
  struct StampedKey {
    KeyCode key;
    uint64_t arrival;
  };
  std::deque<StampedKey> keys_;
  std::vector<std::pair<std::string, KeyCode>> sequences_;
};

}  // namespace velx
