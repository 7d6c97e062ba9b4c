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

  void Feed(const char* bytes, size_t count, uint64_t nowMs);
  // Decodes what it can; an unfinished sequence waits until its time is up.
  void Decode(uint64_t nowMs);
  bool HasKey() const { return !keys_.empty(); }
  KeyCode TakeKey();
  // When the pending bytes must be decided on, or NoDeadline.
  uint64_t DeadlineMs() const;

 private:
  // Length consumed and key (0 for a sequence that means nothing here); 0 length when unfinished.
  std::pair<size_t, KeyCode> Match(bool final) const;
  std::pair<size_t, KeyCode> MatchEscape(size_t at, bool final) const;

  std::string pending_;
  uint64_t pendingSinceMs_ = 0;
  std::deque<KeyCode> keys_;
  std::vector<std::pair<std::string, KeyCode>> sequences_;
};

}  // namespace velx
