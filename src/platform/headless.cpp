/*
 * Simulates keyboard, clock and waits on virtual time that moves only inside Wait. Keys go from
 * the script to the buffer when they fall due or when Wait reaches them, and TakeKey removes them
 * from there. Wait jumps straight to the nearest key, port arrival or deadline, and turns to the
 * idle handler when a key is wanted and nothing is left to jump to.
 */
#include "platform/headless.h"

#include <algorithm>
#include <stdexcept>

#include "platform/cp437.h"

namespace velx {

HeadlessConsole::HeadlessConsole() = default;

void HeadlessConsole::QueueKey(KeyCode key, std::optional<uint64_t> atMs) { script_.push_back({key, atMs}); }

void HeadlessConsole::QueueTogether(const std::vector<KeyCode>& keys, std::optional<uint64_t> atMs) {
  bool first = true;
  for (KeyCode key : keys) {
    script_.push_back({key, atMs, !first});
    first = false;
  }
}

void HeadlessConsole::DeliverFront() {
  // Keys delivered together share one arrival number. Numbers start at 1, which leaves 0 for "no
  // key" in NextKeyArrival.
  uint64_t arrival = ++arrivals_;
  do {
    buffer_.push_back({script_.front().key, arrival});
    script_.pop_front();
  } while (!script_.empty() && script_.front().withPrevious);
}

// Stops at the first key that has no time or is not yet due, so script order holds: an untimed key
// keeps later timed ones back until Wait delivers it.
void HeadlessConsole::DeliverDueKeys() {
  while (!script_.empty() && script_.front().atMs && *script_.front().atMs <= nowMs_) DeliverFront();
}

uint64_t HeadlessConsole::NextKeyArrival() {
  DeliverDueKeys();
  return buffer_.empty() ? 0 : buffer_.front().arrival;
}

bool HeadlessConsole::KeyPending() {
  DeliverDueKeys();
  return !buffer_.empty();
}

KeyCode HeadlessConsole::TakeKey() {
  DeliverDueKeys();
  if (buffer_.empty()) return 0;
  KeyCode k = buffer_.front().key;
  buffer_.pop_front();
  return k;
}

void HeadlessConsole::Wait(uint64_t deadlineMs, bool watchKeys, std::span<Port* const> ports) {
  if (!watchKeys && delayObserver_) delayObserver_();
  for (;;) {
    if (watchKeys && KeyPending()) return;
    uint64_t next = deadlineMs;
    for (Port* port : ports) {
      if (!port) continue;
      if (port->ReceivePending() > 0) return;
      // An arrival already past is raised to the present, so virtual time never runs backwards.
      if (auto at = port->NextArrivalMs()) next = std::min(next, std::max(*at, nowMs_));
    }
    if (nowMs_ >= deadlineMs) return;
    if (next <= nowMs_) return;  // a byte is due now
    if (watchKeys) {
      if (!script_.empty()) {
        const ScriptKey& k = script_.front();
        uint64_t at = k.atMs ? std::max(*k.atMs, nowMs_) : nowMs_;
        // A key wins a tie with a port or the deadline. At time 1000, with a key at 1500 and the
        // deadline at 2000, the clock moves to 1500 and the key is delivered.
        if (at <= next) {
          nowMs_ = at;
          DeliverFront();
          return;
        }
        nowMs_ = next;
        continue;
      }
      // Nothing scripted: time runs only as far as the test allows.
      if (next <= allowUntilMs_) {
        nowMs_ = next;
        continue;
      }
      // The allowed time is used up before the idle handler runs, so the handler sees the clock at
      // that limit.
      if (allowUntilMs_ > nowMs_) nowMs_ = allowUntilMs_;
      if (!idle_) throw HeadlessStop{};
      idle_();
      continue;
    }
    if (next == NoDeadline) throw std::logic_error("wait with nothing to wait for");
    nowMs_ = next;
  }
}

std::string HeadlessConsole::Row(int r) const {
  std::string row;
  if (r < 1 || r > ScreenRows) return row;
  for (int c = 1; c <= ScreenColumns; ++c) row += static_cast<char>(video_.At(c, r).ch);
  return row;
}

std::string HeadlessConsole::RowUtf8(int r) const { return Cp437ToUtf8(Row(r)); }

void HeadlessCommandLine::Wait(uint64_t deadlineMs, bool watchKeys, std::span<Port* const> ports) {
  // A wait for keys alone would never end: nobody types here.
  if (deadlineMs == NoDeadline && ports.empty()) throw std::logic_error("the command line waits for a key");
  // Passing false for watchKeys keeps the console from touching its script or calling the idle
  // handler.
  console_.Wait(deadlineMs, false, ports);
}

}  // namespace velx
