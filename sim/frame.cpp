/*
 * Builds and checks packet frames and gathers them from a timed byte stream. FrameReader collects
 * bytes in partial_ until the length byte is satisfied, then moves them to frame_, without
 * checking the sum; that is left to FrameSumGood. MakeReply goes the other way and appends the sum
 * itself.
 */
#include "frame.h"

#include <cstdio>

namespace velx::sim {

uint8_t FrameSum(std::span<const uint8_t> bytes) {
  unsigned sum = 0;
  for (uint8_t b : bytes) sum += b;
  return static_cast<uint8_t>(sum);
}

bool FrameSumGood(std::span<const uint8_t> frame) {
  // The size must match before frame[frame[0]] is read. For 03 10 20 33 the length 3 needs four
  // bytes, and 03+10+20 gives 33 hex.
  if (frame.empty() || frame.size() != size_t(frame[0]) + 1) return false;
  return FrameSum(frame.first(frame[0])) == frame[frame[0]];
}

std::vector<uint8_t> MakeReply(uint8_t type, uint8_t status, std::span<const uint8_t> payload) {
  std::vector<uint8_t> reply;
  size_t length = 3 + payload.size();
  if (length > 255) length = 255;  // callers keep payloads within a frame
  reply.reserve(length + 1);
  reply.push_back(static_cast<uint8_t>(length));
  reply.push_back(type);
  reply.push_back(status);
  reply.insert(reply.end(), payload.begin(), payload.begin() + (length - 3));
  reply.push_back(FrameSum(reply));
  return reply;
}

bool FrameReader::Push(uint8_t byte, uint64_t atMs) {
  // A byte exactly gapMs_ after the last one still belongs to the frame; with 500 ms and a last
  // byte at 1000, 1500 joins and 1501 starts afresh. ExpiryMs and Expire keep to the same limit.
  if (!partial_.empty() && atMs > lastMs_ + gapMs_) partial_.clear();
  lastMs_ = atMs;
  partial_.push_back(byte);
  if (partial_.size() < size_t(partial_[0]) + 1) return false;
  frame_.swap(partial_);
  partial_.clear();
  return true;
}

std::optional<uint64_t> FrameReader::ExpiryMs() const {
  if (partial_.empty()) return std::nullopt;
  return lastMs_ + gapMs_ + 1;
}

std::vector<uint8_t> FrameReader::Expire(uint64_t nowMs) {
  std::vector<uint8_t> dropped;
  if (!partial_.empty() && nowMs > lastMs_ + gapMs_) dropped.swap(partial_);
  return dropped;
}

void FrameReader::Clear() {
  partial_.clear();
  frame_.clear();
}

std::string HexBytes(std::span<const uint8_t> bytes) {
  std::string text;
  char hex[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(hex, sizeof hex, i ? " %02X" : "%02X", bytes[i]);
    text += hex;
  }
  return text;
}

}  // namespace velx::sim
