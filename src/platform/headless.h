#pragma once
// The headless set of services for tests: keys from a script, the screen read
// back as text, virtual time that jumps over waits.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace velx {

// Thrown out of a wait when the script has ended and nobody will type again.
struct HeadlessStop {};

class HeadlessConsole : public Display, public Keyboard, public Clock {
 public:
  HeadlessConsole();

  // Services.
  void Beep() override { ++beeps_; }
  void WriteStdout(std::string_view text) override { stdout_.append(text); }
  bool KeyPending() override;
  KeyCode TakeKey() override;
  uint64_t NextKeyArrival() override;
  uint64_t NowMs() override { return nowMs_; }
  uint64_t TimeOfDayMs() override { return (startOfDayMs_ + nowMs_) % (24ull * 3600 * 1000); }
  void Wait(uint64_t deadlineMs, bool watchKeys, std::span<Port* const> ports) override;
  CalendarDate Today() override { return today_; }
  void SetDate(CalendarDate date) { today_ = date; }

  Video& Screen() { return video_; }
  const Video& Screen() const { return video_; }

  // A key the tool sees the next time it waits for one (or at the given time).
  void QueueKey(KeyCode key, std::optional<uint64_t> atMs = std::nullopt);
  // Keys that arrive in one read (a paste, one write of a fast typist).
  void QueueTogether(const std::vector<KeyCode>& keys, std::optional<uint64_t> atMs = std::nullopt);
  // A key typed while the tool was busy: it is pending at once.
  void TypeAhead(KeyCode key) { buffer_.push_back({key, ++arrivals_}); }
  bool ScriptEmpty() const { return script_.empty(); }
  // With the script empty, time may run on to here before the tool goes idle.
  void AllowTimeUntil(uint64_t ms) { allowUntilMs_ = std::max(allowUntilMs_, ms); }
  void SetTimeOfDay(uint64_t msSinceMidnight) { startOfDayMs_ = msSinceMidnight - nowMs_ % (24ull * 3600 * 1000); }
  // Called when the tool waits for a key and nothing is scripted: it returns once
  // there is more to do, or throws HeadlessStop. Without one, HeadlessStop is thrown.
  void SetIdleHandler(std::function<void()> handler) { idle_ = std::move(handler); }
  // Called at the start of every wait that does not watch the keys (a delay), so a
  // test can see what stands on the screen during a three-second message.
  void SetDelayObserver(std::function<void()> observer) { delayObserver_ = std::move(observer); }

  int Beeps() const { return beeps_; }
  const std::string& Stdout() const { return stdout_; }

  // Row r (1..25) as its 80 code page 437 bytes.
  std::string Row(int r) const;
  std::string RowUtf8(int r) const;
  uint8_t Attribute(int column, int row) const { return video_.At(column, row).attr; }

 private:
  struct ScriptKey {
    KeyCode key;
    std::optional<uint64_t> atMs;
    bool withPrevious = false;  // arrives in the same read as the key before
  };
  struct PendingKey {
    KeyCode key;
    uint64_t arrival;
  };
  void DeliverDueKeys();
  // Moves the script's first key, and those that come with it, into the buffer.
  void DeliverFront();

  Video video_;
  uint64_t nowMs_ = 0;
  uint64_t startOfDayMs_ = 10ull * 3600 * 1000;  // 10:00:00.000
  uint64_t allowUntilMs_ = 0;
  CalendarDate today_{1994, 4, 28};
  std::deque<PendingKey> buffer_;
  uint64_t arrivals_ = 0;
  std::deque<ScriptKey> script_;
  std::function<void()> idle_;
  std::function<void()> delayObserver_;
  int beeps_ = 0;
  std::string stdout_;
};

// The command-line set on the headless console's virtual clock, for scenario
// tests and benchmarks of the subcommands: no keys, and no wait ever hands
// over to a script.
class HeadlessCommandLine : public Keyboard, public Clock {
 public:
  explicit HeadlessCommandLine(HeadlessConsole& console) : console_(console) {}
  bool KeyPending() override { return false; }
  KeyCode TakeKey() override { return 0; }
  uint64_t NowMs() override { return console_.NowMs(); }
  uint64_t TimeOfDayMs() override { return console_.TimeOfDayMs(); }
  CalendarDate Today() override { return console_.Today(); }
  void Wait(uint64_t deadlineMs, bool watchKeys, std::span<Port* const> ports) override;

 private:
  HeadlessConsole& console_;
};

}  // namespace velx
