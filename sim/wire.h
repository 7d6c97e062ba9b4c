#pragma once
// One direction of a serial line: bytes with the time at which they reach the
// far end. At a baud rate every byte takes 10 bit times (start, 8 data, stop).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

namespace velx::sim {

class Wire {
 public:
  void SetBaud(uint32_t baud);  // 0: bytes arrive at once
  uint32_t Baud() const { return baud_; }

  // Queues bytes that leave no earlier than atMs, each behind the one before.
  void Push(const uint8_t* bytes, size_t count, uint64_t atMs);
  void Push(uint8_t byte, uint64_t atMs) { Push(&byte, 1, atMs); }

  size_t Take(uint8_t* out, size_t max, uint64_t nowMs);  // bytes arrived by nowMs
  size_t Arrived(uint64_t nowMs) const;
  bool Idle(uint64_t nowMs) const;  // nothing left to arrive after nowMs
  std::optional<uint64_t> NextArrivalMs() const;
  std::optional<uint64_t> LastArrivalMs() const;
  // Pops the first byte when it has arrived by nowMs; its arrival time in *atMs.
  std::optional<uint8_t> PopArrived(uint64_t nowMs, uint64_t* atMs);

  void DropArrived(uint64_t nowMs);  // what a receiver's buffer flush removes
  void DropUnsent(uint64_t nowMs);   // what a transmitter's buffer flush removes
  void Clear();

  // XOFF from the far end: nothing arrives until released.
  void Hold(bool on, uint64_t nowMs);
  bool Held() const { return held_; }

 private:
  struct Byte {
    uint64_t dueUs;
    uint8_t value;
  };
  uint64_t ByteUs() const { return baud_ ? 10'000'000ull / baud_ : 0; }
  static uint64_t Ms(uint64_t us) { return (us + 999) / 1000; }

  std::deque<Byte> bytes_;
  uint64_t lastDueUs_ = 0;
  uint32_t baud_ = 0;
  bool held_ = false;
};

}  // namespace velx::sim
