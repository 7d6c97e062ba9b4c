/*
 * Runs the traffic between the PC and the far end on the caller's clock. Bytes written by the PC
 * wait in fromPc_ until they arrive and go to FromPc; answers wait in toPc_ until Read takes them.
 * Public calls that depend on the time go through Advance first, so that state is current before
 * it is read or changed. DirectLine connects this to a Session and adds the hang-up and the DTR
 * and BREAK handling of a plain cable.
 */
#include "lines.h"

#include <algorithm>

namespace velx::sim {

namespace {

// An empty candidate changes nothing, and an empty earliest takes any candidate that has a value.
void EarliestOf(std::optional<uint64_t>& earliest, std::optional<uint64_t> candidate) {
  if (candidate && (!earliest || *candidate < *earliest)) earliest = candidate;
}

}  // namespace

void Line::Open(uint64_t nowMs) {
  Advance(nowMs);
  open_ = true;
  dtr_ = false;
  // Only a DSR drop without an end is lifted by opening again; a timed one runs its course.
  if (dsrOffUntil_ == UINT64_MAX) dsrOffFrom_ = UINT64_MAX;
  toPc_.Clear();
  fromPc_.Clear();
}

void Line::Close(uint64_t nowMs) {
  Advance(nowMs);
  // The far end hears of DTR going off before the wires are cleared, so anything it sends in
  // response is discarded too.
  if (dtr_) DtrChanged(false, nowMs);
  dtr_ = false;
  open_ = false;
  toPc_.Clear();
  fromPc_.Clear();
}

// Takes the earlier of the next byte and the next far event until neither is due, handling each at
// its own time rather than at nowMs. On a tie the byte goes first. FireFar must clear or postpone
// what was due, or this loop would not end. The baud rate is looked up on each call, so a changed
// pace applies from the next one.
void Line::Advance(uint64_t nowMs) {
  uint32_t baud = exchange_.Fault().paceBaud;
  if (baud != toPc_.Baud()) {
    toPc_.SetBaud(baud);
    fromPc_.SetBaud(baud);
  }
  // Bytes and timers in the order of their times.
  for (;;) {
    auto byteAt = fromPc_.NextArrivalMs();
    auto eventAt = FarEventMs();
    bool byteFirst = byteAt && (!eventAt || *byteAt <= *eventAt);
    if (byteFirst && *byteAt <= nowMs) {
      uint64_t at = 0;
      auto byte = fromPc_.PopArrived(nowMs, &at);
      FromPc(*byte, at);
    } else if (eventAt && *eventAt <= nowMs) {
      FireFar(*eventAt);
    } else {
      break;
    }
  }
  exchange_.Touch(nowMs);
}

void Line::Write(const uint8_t* bytes, size_t count, uint64_t nowMs) {
  Advance(nowMs);
  if (open_) fromPc_.Push(bytes, count, nowMs);
  // The second run handles bytes that have already arrived by nowMs, without waiting for another
  // call.
  Advance(nowMs);
}

size_t Line::Read(uint8_t* bytes, size_t max, uint64_t nowMs) {
  Advance(nowMs);
  return toPc_.Take(bytes, max, nowMs);
}

size_t Line::ReceivePending(uint64_t nowMs) {
  Advance(nowMs);
  return toPc_.Arrived(nowMs);
}

bool Line::TransmitEmpty(uint64_t nowMs) {
  Advance(nowMs);
  return fromPc_.Idle(nowMs);
}

void Line::Purge(uint64_t nowMs) {
  Advance(nowMs);
  toPc_.DropArrived(nowMs);
  fromPc_.DropUnsent(nowMs);
}

// Far events and bytes still bound for the exchange count as well, because handling them may
// produce something for the PC to read.
std::optional<uint64_t> Line::NextArrivalMs(uint64_t nowMs) {
  Advance(nowMs);
  std::optional<uint64_t> next = toPc_.NextArrivalMs();
  EarliestOf(next, fromPc_.NextArrivalMs());
  EarliestOf(next, FarEventMs());
  return next;
}

bool Line::Dsr(uint64_t nowMs) {
  Advance(nowMs);
  if (!open_ || (nowMs >= dsrOffFrom_ && nowMs < dsrOffUntil_)) return false;
  return DsrFromFar();
}

bool Line::Dcd(uint64_t nowMs) {
  Advance(nowMs);
  return open_ && DcdFromFar();
}

void Line::SetDtr(bool on, uint64_t nowMs) {
  Advance(nowMs);
  if (on == dtr_ || !open_) return;
  dtr_ = on;
  DtrChanged(on, nowMs);
}

void Line::SendBreak(uint32_t ms, uint64_t nowMs) {
  Advance(nowMs);
  if (!open_) return;
  exchange_.Log().Add(nowMs, Source::Pc, "BREAK of " + std::to_string(ms) + " ms");
  BreakReceived(ms, nowMs);
}

bool Line::FarEndGone(uint64_t nowMs) {
  Advance(nowMs);
  // A timed DSR drop does not count as gone; only one without an end does, or a far end that holds
  // DSR off itself.
  return (nowMs >= dsrOffFrom_ && dsrOffUntil_ == UINT64_MAX) || !DsrFromFar();
}

void Line::DropDsr(uint32_t durationMs, uint64_t nowMs) {
  Advance(nowMs);
  dsrOffFrom_ = nowMs;
  dsrOffUntil_ = durationMs ? nowMs + durationMs : UINT64_MAX;
  exchange_.Log().Add(nowMs, Source::Note, "DSR dropped");
}

DirectLine::DirectLine(Exchange& exchange) : Line(exchange), session_(exchange, *this, false) {}

std::optional<uint64_t> DirectLine::FarEventMs() const {
  std::optional<uint64_t> next = session_.NextEventMs();
  EarliestOf(next, hangUpAt_);
  return next;
}

void DirectLine::FireFar(uint64_t nowMs) {
  if (hangUpAt_ && *hangUpAt_ <= nowMs) {
    // What is already on its way still arrives; then the line goes dead.
    auto last = toPc_.LastArrivalMs();
    if (last && *last > nowMs) {
      // The new time lies after nowMs, so Advance comes back to it, and it moves again if more
      // bytes were queued meanwhile.
      hangUpAt_ = *last;
    } else {
      hangUpAt_.reset();
      hungUp_ = true;
      session_.Reset(nowMs, "the exchange hung up");
      exchange_.Log().Add(nowMs, Source::Note, "line dropped by the exchange");
    }
  }
  session_.Fire(nowMs);
}

void DirectLine::DtrChanged(bool on, uint64_t atMs) {
  if (on) {
    // Raising DTR again brings DSR and DCD back after the exchange hung up.
    hungUp_ = false;
  } else {
    session_.Reset(atMs, "DTR off");
  }
}

void DirectLine::BreakReceived(uint32_t ms, uint64_t atMs) {
  // A long break restarts the maintenance port.
  if (ms >= 100) session_.Reset(atMs, "BREAK");
}

}  // namespace velx::sim
