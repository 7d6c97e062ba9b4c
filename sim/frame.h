#pragma once
// Packet frames as the exchange's maintenance port sees them: a length byte L
// that counts itself, L-1 more bytes, and the sum of the L bytes modulo 256.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velx::sim {

uint8_t FrameSum(std::span<const uint8_t> bytes);   // sum modulo 256
bool FrameSumGood(std::span<const uint8_t> frame);  // frame = L + 1 bytes

// Builds a reply: L, the request's type, status, payload, sum.
std::vector<uint8_t> MakeReply(uint8_t type, uint8_t status, std::span<const uint8_t> payload);

// Gathers request frames from the byte stream. A frame that stops arriving for
// longer than the gap is abandoned, so a lost byte never wedges the port.
class FrameReader {
 public:
  explicit FrameReader(uint32_t gapMs = 500) : gapMs_(gapMs) {}
  // Adds a byte; returns true when it completed a frame (then Frame() holds it).
  bool Push(uint8_t byte, uint64_t atMs);
  const std::vector<uint8_t>& Frame() const { return frame_; }
  bool Partial() const { return !partial_.empty(); }
  std::optional<uint64_t> ExpiryMs() const;
  // The abandoned bytes of a frame that stalled by nowMs (empty if none).
  std::vector<uint8_t> Expire(uint64_t nowMs);
  void Clear();

 private:
  uint32_t gapMs_;
  uint64_t lastMs_ = 0;
  std::vector<uint8_t> partial_;
  std::vector<uint8_t> frame_;
};

std::string HexBytes(std::span<const uint8_t> bytes);  // "07 01 04 ..."

}  // namespace velx::sim
