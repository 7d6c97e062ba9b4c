#pragma once
// The command-line set of services, for the subcommands that talk to the
// exchange: the cell buffer that nobody shows (the transfer code draws into it
// as it always does), no keys, the real monotonic clock and poll() for waits.
// SIGINT and SIGTERM are caught and only noted: the transfer asks for them
// before each request (TransferHooks.stop), so a run never stops inside a
// wait with a reply still on its way, and its log-off finds the line in step.
#include <cstdint>

#include "platform/services.h"

namespace velx {

class CommandLineConsole : public Display, public Keyboard, public Clock {
 public:
  // Catches SIGINT and SIGTERM until Stop; null when it cannot.
  static CommandLineConsole* Start();
  // The signals' old handling back. Safe to call more than once.
  static void Stop();

  // SIGINT or SIGTERM once one has come while the set is up, else 0.
  static int ReceivedSignal();
  int StopSignal() const { return ReceivedSignal(); }

  void Beep() override {}
  void WriteStdout(std::string_view) override {}  // standard output holds the results only
  bool KeyPending() override { return false; }
  KeyCode TakeKey() override;
  uint64_t NowMs() override;
  uint64_t TimeOfDayMs() override;
  CalendarDate Today() override;
  void Wait(uint64_t deadlineMs, bool watchKeys, std::span<Port* const> ports) override;

  Video& Screen() { return video_; }

 private:
  CommandLineConsole() = default;
  Video video_;
};

}  // namespace velx
