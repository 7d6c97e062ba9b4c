#pragma once
// What the fuzz targets share: the input taken apart piece by piece, and the
// tool's services with COM1 wired to a peer that says what the input says.
// Also used by test_fuzz, which replays the kept corpora.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/port_directory.h"

namespace velx::fuzz {

// The input, read from the front; past its end every read gives zeros.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  bool Empty() const { return at_ >= size_; }
  // n bytes, or fewer at the end.
  std::span<const uint8_t> Take(size_t n);
  // A length byte, then that many bytes; 255 means two more length bytes follow.
  std::span<const uint8_t> Chunk();
  // A text up to its NUL (or the end), at most max characters.
  std::string Text(size_t max);
  std::span<const uint8_t> Rest() { return Take(size_ - at_); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// What the peer sends, piece by piece. A piece is due a number of ticks after
// what it waits for: the PC's next write, or the piece before it.
struct PeerPiece {
  bool afterWrite = false;
  uint64_t delayMs = 0;
  std::vector<uint8_t> bytes;
};

// Pieces from the input until it ends: a head byte (bit 7 waits for a write,
// bits 0-6 the delay in ticks) and a Chunk.
std::deque<PeerPiece> PiecesFrom(FuzzInput& in);

struct PeerState {
  std::deque<PeerPiece> pieces;
  std::deque<uint8_t> toPc;
  std::vector<uint8_t> heard;
  uint64_t lastWriteMs = 0;
  uint64_t lastDueMs = 0;
  bool wroteSinceDue = false;
  bool dsr = true;
  bool dcd = true;
  void Advance(uint64_t nowMs);
  std::optional<uint64_t> NextDueMs() const;
};

// The headless console and COM1 on the peer, installed as the services, with
// the link's globals as a fresh run has them. One rig per input.
class Rig {
 public:
  Rig();
  ~Rig();
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  HeadlessConsole console;
  PeerState peer;

 private:
  PortDirectory directory_{"sim", "sim"};
};

// Stops the target when a property of the code under test does not hold:
// aborts under libFuzzer, or calls the handler (the replay test throws).
void Require(bool condition, const char* what);
extern void (*PropertyBroken)(const char* what);

// A fresh directory of this process for the file targets, made once and
// removed at its end.
const std::string& ScratchDirectory();

}  // namespace velx::fuzz
