/*
 * Models serial line timing with a queue of bytes stamped in microseconds, while callers count in
 * milliseconds. Push gives each byte its due time, and the reading calls compare that time,
 * rounded up to a millisecond, with the caller's nowMs. Due times never fall along the queue, so
 * readers stop at the first byte still to come.
 */
#include "wire.h"

#include <algorithm>

namespace velx::sim {

void Wire::SetBaud(uint32_t baud) { baud_ = baud; }

void Wire::Push(const uint8_t* bytes, size_t count, uint64_t atMs) {
  uint64_t atUs = atMs * 1000;
  for (size_t i = 0; i < count; ++i) {
    // A byte starts when the one queued before it has finished, or at atMs if the line is free. At
    // 9600 baud a byte takes 1041 us, so two pushed at 5 ms are due at 6041 and 7082 us and count
    // as arrived at 7 and 8 ms.
    uint64_t start = std::max(atUs, bytes_.empty() ? atUs : lastDueUs_);
    uint64_t due = start + ByteUs();
    bytes_.push_back({due, bytes[i]});
    lastDueUs_ = due;
  }
}

size_t Wire::Take(uint8_t* out, size_t max, uint64_t nowMs) {
  size_t n = 0;
  uint64_t at = 0;
  while (n < max) {
    auto byte = PopArrived(nowMs, &at);
    if (!byte) break;
    out[n++] = *byte;
  }
  return n;
}

size_t Wire::Arrived(uint64_t nowMs) const {
  if (held_) return 0;
  size_t n = 0;
  for (const auto& b : bytes_) {
    if (Ms(b.dueUs) > nowMs) break;
    ++n;
  }
  return n;
}

bool Wire::Idle(uint64_t nowMs) const { return bytes_.empty() || Ms(bytes_.back().dueUs) <= nowMs; }

std::optional<uint64_t> Wire::NextArrivalMs() const {
  if (held_ || bytes_.empty()) return std::nullopt;
  return Ms(bytes_.front().dueUs);
}

std::optional<uint64_t> Wire::LastArrivalMs() const {
  if (bytes_.empty()) return std::nullopt;
  return Ms(bytes_.back().dueUs);
}

std::optional<uint8_t> Wire::PopArrived(uint64_t nowMs, uint64_t* atMs) {
  if (held_ || bytes_.empty() || Ms(bytes_.front().dueUs) > nowMs) return std::nullopt;
  uint8_t value = bytes_.front().value;
  if (atMs) *atMs = Ms(bytes_.front().dueUs);
  bytes_.pop_front();
  return value;
}

void Wire::DropArrived(uint64_t nowMs) {
  if (held_) return;
  while (!bytes_.empty() && Ms(bytes_.front().dueUs) <= nowMs) bytes_.pop_front();
}

void Wire::DropUnsent(uint64_t nowMs) {
  // The byte on the line already has left the transmit buffer.
  uint64_t nowUs = nowMs * 1000;
  auto firstUnsent =
      std::find_if(bytes_.begin(), bytes_.end(), [&](const Byte& b) { return b.dueUs > nowUs + ByteUs(); });
  bytes_.erase(firstUnsent, bytes_.end());
  // The next Push queues behind lastDueUs_, so it must follow the new last byte.
  if (!bytes_.empty()) lastDueUs_ = bytes_.back().dueUs;
}

void Wire::Clear() {
  bytes_.clear();
  held_ = false;
}

void Wire::Hold(bool on, uint64_t nowMs) {
  if (on == held_) return;
  held_ = on;
  if (on) return;
  // Released: what waited leaves from now on, one byte time apart.
  uint64_t previous = nowMs * 1000;
  for (auto& b : bytes_) {
    // A byte due well after the release keeps its time unless the one before it now pushes it
    // back.
    b.dueUs = std::max(b.dueUs, previous + ByteUs());
    previous = b.dueUs;
  }
  if (!bytes_.empty()) lastDueUs_ = bytes_.back().dueUs;
}

}  // namespace velx::sim
