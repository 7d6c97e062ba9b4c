#pragma once
// The terminal set of services: the cell buffer shown through ncursesw, keys
// decoded from the terminal's sequences, a monotonic clock, poll() for waits.
#include <cstdint>
#include <string>

#include "platform/key_decoder.h"
#include "platform/services.h"

namespace velx {

// Thrown out of a wait after SIGTERM or SIGHUP: the tool ends cleanly.
struct TerminationRequest {
  int signal;
};

class TerminalConsole : public Display, public Keyboard, public Clock {
 public:
  // Takes over the terminal (full screen, raw mode, signals); null if it cannot.
  static TerminalConsole* Start();
  // Gives the terminal back exactly as it was. Safe to call more than once.
  static void Stop();

  void Beep() override;
  void WriteStdout(std::string_view text) override;
  bool KeyPending() override;
  KeyCode TakeKey() override;
  uint64_t NextKeyArrival() override;
  uint64_t NowMs() override;
  uint64_t TimeOfDayMs() override;
  CalendarDate Today() override;
  void Wait(uint64_t deadlineMs, bool watchKeys, std::span<Port* const> ports) override;

  Video& Screen() { return video_; }
  // Shows what changed in the cell buffer since the last time.
  void Present();

 private:
  TerminalConsole() = default;
  void ReadInput();
  void HandleSignals();
  void LoadTerminfoKeys();
  bool TooSmall() const;

  Video video_;
  Video shown_;
  bool redrawAll_ = true;
  bool noticeShown_ = false;
  int cursorVisible_ = -1;
  KeyDecoder decoder_;
  uint64_t lastArrival_ = 0;
};

}  // namespace velx
