/*
 * Plays the far end of a serial line from a fuzz input. The input is cut into timed pieces, and a
 * port over the peer's state moves those that are due into a receive queue when the code under
 * test reads, asks what is pending or purges. Writes are recorded and release a piece that waits
 * for one. Time comes from the installed clock service, so a rig has to exist before a port is
 * opened or used.
 */
#include "fuzz/fuzz_rig.h"

#include <cstdio>
#include <cstdlib>

#include "link/serial_port.h"
#include "link/session.h"
#include "support/scratch_dir.h"
#include "ui/video.h"

namespace velx::fuzz {

std::span<const uint8_t> FuzzInput::Take(size_t n) {
  n = std::min(n, size_ - at_);
  std::span<const uint8_t> taken(data_ + at_, n);
  at_ += n;
  return taken;
}

// After 255 the two extra bytes, low one first, add to it: 255, 1, 2 asks for 255 + 1 + 512 = 768
// bytes, cut to what the input still has.
std::span<const uint8_t> FuzzInput::Chunk() {
  size_t n = Byte();
  if (n == 255) {
    n += Byte();
    n += static_cast<size_t>(Byte()) << 8;
  }
  return Take(n);
}

std::string FuzzInput::Text(size_t max) {
  std::string text;
  while (text.size() < max && !Empty()) {
    char c = static_cast<char>(Byte());
    if (c == 0) break;
    text += c;
  }
  return text;
}

// Each round consumes at least the head byte, so the loop ends. A head of 0x83 waits for a write,
// then three ticks.
std::deque<PeerPiece> PiecesFrom(FuzzInput& in) {
  std::deque<PeerPiece> pieces;
  while (!in.Empty()) {
    uint8_t head = in.Byte();
    std::span<const uint8_t> bytes = in.Chunk();
    pieces.push_back({(head & 0x80) != 0, (head & 0x7Fu) * TickMs, {bytes.begin(), bytes.end()}});
  }
  return pieces;
}

// Empty means nothing is scheduled: either no pieces are left or the first still waits for a
// write.
std::optional<uint64_t> PeerState::NextDueMs() const {
  if (pieces.empty()) return std::nullopt;
  const PeerPiece& next = pieces.front();
  if (next.afterWrite && !wroteSinceDue) return std::nullopt;
  return (next.afterWrite ? lastWriteMs : lastDueMs) + next.delayMs;
}

// Delays chain from the due time, not from the moment of the poll: after a write at 1000, a piece
// with delay 110 falls due at 1110 and a plain one with delay 55 at 1165, even if both are
// collected at 2000.
void PeerState::Advance(uint64_t nowMs) {
  while (auto due = NextDueMs()) {
    if (*due > nowMs) return;
    toPc.insert(toPc.end(), pieces.front().bytes.begin(), pieces.front().bytes.end());
    pieces.pop_front();
    lastDueMs = *due;
    // The write is used up, so a following piece with afterWrite needs another one.
    wroteSinceDue = false;
  }
}

namespace {

uint64_t Now() { return Svc().clock->NowMs(); }

class PeerPort : public Port {
 public:
  explicit PeerPort(PeerState& peer) : peer_(peer) {}
  bool Configure(const LineParameters&) override { return true; }
  size_t Write(const uint8_t* bytes, size_t count) override {
    peer_.heard.insert(peer_.heard.end(), bytes, bytes + count);
    peer_.lastWriteMs = Now();
    peer_.wroteSinceDue = true;
    return count;
  }
  size_t Read(uint8_t* bytes, size_t max) override {
    peer_.Advance(Now());
    size_t n = 0;
    for (; n < max && !peer_.toPc.empty(); ++n) {
      bytes[n] = peer_.toPc.front();
      peer_.toPc.pop_front();
    }
    return n;
  }
  size_t ReceivePending() override {
    peer_.Advance(Now());
    return peer_.toPc.size();
  }
  bool TransmitEmpty() override { return true; }
  void Purge() override {
    // Bytes already due must be queued first, or they would turn up after the purge.
    peer_.Advance(Now());
    peer_.toPc.clear();
  }
  void SetFlowControl(bool) override {}
  void SetDtr(bool) override {}
  void SetRts(bool) override {}
  bool Dsr() override { return peer_.dsr; }
  bool Dcd() override { return peer_.dcd; }
  void SendBreak(uint32_t) override {}
  std::optional<uint64_t> NextArrivalMs() override { return peer_.NextDueMs(); }

 private:
  PeerState& peer_;
};

}  // namespace

Rig::Rig() {
  directory_.SetOpener(DeviceKind::Sim, [this](const std::string&, int*) { return std::make_unique<PeerPort>(peer); });
  InstallServices({&console.Screen(), &console, &console, &console, &directory_});
  LinkType = 0;
  LinkPort = 0;
  LinkNlCode = 0;
  ReplyTimeout = 5;
}

Rig::~Rig() {
  // Open ports refer to this rig's peer, so they are closed before it goes away.
  ClosePort(0);
  ClosePort(1);
  LinkType = 0;
  InstallServices({});
}

void (*PropertyBroken)(const char* what) = nullptr;

void Require(bool condition, const char* what) {
  if (condition) return;
  // The handler is expected to throw; if it returns, the process still aborts.
  if (PropertyBroken) PropertyBroken(what);
  std::fprintf(stderr, "fuzz: property broken: %s\n", what);
  std::abort();
}

const std::string& ScratchDirectory() {
  // Made on first use and removed when the process ends, so each input reuses it.
  static const velx::testing::ScratchDir dir("velx-fuzz");
  static const std::string path = dir.Path().string();
  Require(!path.empty(), "a scratch directory can be made");
  return path;
}

}  // namespace velx::fuzz
