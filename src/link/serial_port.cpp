/*
 * Keeps the opened COM ports in one table indexed by port number and gives the modem and packet
 * code byte reads, writes and bounded waits on them. The waits that watch a port sleep in
 * WaitOnPort, which wakes on input or a deadline and, inside a LinkAbortScope, looks for F8 each
 * tick. An F8 seen there sets a flag shared by all ports, and waits then end early until the
 * outermost scope closes. Time-outs are counted in ticks or in changes of the seconds value,
 * mostly with a deadline in clock milliseconds on top.
 */
#include "link/serial_port.h"

#include <algorithm>
#include <memory>
#include <string>

#include "link/link_trace.h"
#include "ui/keyboard.h"

namespace velx {

namespace {

std::unique_ptr<Port> OpenPorts[PortCount];
uint32_t PortBauds[PortCount];
// Clock time until which a reply abandoned on F8 may still arrive; 0 means none is owed. Opening
// and closing reset it, so a debt never passes to the next connection.
uint64_t ReplyOwedUntil[PortCount];
int AbortScopes = 0;
bool AbortSeen = false;

constexpr int OpenAttempts = 3;
constexpr int OpenSettleTicks = 9;
constexpr int DsrRecheckTicks = 4;
constexpr int CarrierRecheckTicks = 54;

// Null for a number out of range as well as for a closed port, so callers need one test for both.
Port* At(int port) { return port >= 0 && port < PortCount ? OpenPorts[port].get() : nullptr; }

// Strictly later than now: exactly on a boundary it gives the following one, so a wait until it is
// never empty.
uint64_t NextTickMs() { return (Svc().clock->NowMs() / TickMs + 1) * TickMs; }

// Blocks until the deadline or input on the port; the port is not read. In an
// abort scope it wakes each tick too, for a look at the keyboard.
void WaitOnPort(Port* p, uint64_t deadlineMs) {
  if (AbortScopes > 0) {
    // Returns without sleeping, so a loop around this call must test AbortSeen itself or it would
    // spin.
    if (AbortSeen) return;
    deadlineMs = std::min(deadlineMs, NextTickMs());
  }
  Port* const watched[1] = {p};
  // A null port gives an empty span, and then only the deadline ends the wait.
  Svc().clock->Wait(deadlineMs, false, std::span<Port* const>(watched, p ? 1 : 0));
  if (AbortScopes > 0 && Svc().keyboard && PollKey() == Key::F8) AbortSeen = true;
}

// Nothing more can come: the line is gone, or the operator pressed F8.
bool WaitIsOver(Port* p) { return AbortSeen || p->HungUp(); }

int TryOpen(int port, const LineParameters& line) {
  if (port < 0 || port >= PortCount || !Svc().ports) return PortErrorNoDevice;
  if (OpenPorts[port]) return PortErrorAlreadyOpen;
  int error = 0;
  std::unique_ptr<Port> opened = Svc().ports->Open(port, &error);
  // A failure that left no negative code must not come back as 0, which means opened.
  if (!opened) return error < 0 ? error : PortErrorNoDevice;
  if (!opened->Configure(line)) return PortErrorLineParameters;
  opened->SetDtr(false);
  opened->SetRts(false);
  // Stored only once configured; on the earlier returns the unique_ptr drops the port and the
  // table stays as it was.
  OpenPorts[port] = std::move(opened);
  PortBauds[port] = line.baud;
  ReplyOwedUntil[port] = 0;
  return 0;
}

}  // namespace

// Only "already open" leads to another attempt; any other error ends the loop at once. DTR and
// RTS, lowered by TryOpen, go up after a pause, and the flush comes last to discard what arrived
// while the line settled.
int OpenPort(int port, uint32_t baud, int parity, int stopBits, int dataBits) {
  const LineParameters line{baud, parity, dataBits, stopBits};
  int result = PortErrorNoDevice;
  for (int attempt = 0; attempt < OpenAttempts; ++attempt) {
    result = TryOpen(port, line);
    if (result == PortErrorAlreadyOpen) {
      // Left open by an earlier failed disconnect: close it and try again.
      ClosePort(port);
      DelayTicks(OpenSettleTicks);
      continue;
    }
    if (result < 0) break;
    Port* p = At(port);
    DelayTicks(OpenSettleTicks);
    p->SetFlowControl(true);
    p->SetRts(true);
    p->SetDtr(true);
    DelayTicks(OpenSettleTicks);
    FlushPort(port);
    break;
  }
  const std::string why = result < 0 && Svc().ports ? Svc().ports->OpenFailure() : std::string();
  TraceEvent("open COM%d (%s) %u baud, parity %d, %d data bits, %d stop bits: %d%s%s", port + 1,
             Svc().ports ? Svc().ports->DeviceName(port).c_str() : "", baud, parity, dataBits, stopBits, result,
             why.empty() ? "" : ", ", why.c_str());
  return result;
}

void ClosePort(int port) {
  Port* p = At(port);
  if (!p) return;
  p->SetRts(false);
  p->SetDtr(false);
  OpenPorts[port].reset();
  ReplyOwedUntil[port] = 0;
  TraceEvent("close COM%d", port + 1);
}

void FlushPort(int port) {
  if (Port* p = At(port)) p->Purge();
}

int PortIsOpen(int port) { return At(port) != nullptr; }

void SetPortFlowControl(int port, bool xonXoff) {
  if (Port* p = At(port)) p->SetFlowControl(xonXoff);
}

Port* OpenedPort(int port) { return At(port); }

// The status lines are read afresh each time; a short dip is given a second look.
int DsrPresent(int port) {
  Port* p = At(port);
  if (!p) return 0;
  if (p->Dsr()) return 1;
  DelayTicks(DsrRecheckTicks);
  // Looked up again because the pointer from before the delay would dangle if the port had been
  // closed meanwhile.
  return (p = At(port)) && p->Dsr() ? 1 : 0;
}

int CarrierPresent(int port) {
  Port* p = At(port);
  if (!p) return 0;
  if (p->Dcd()) return 1;
  DelayTicks(CarrierRecheckTicks);
  return (p = At(port)) && p->Dcd() ? 1 : 0;
}

int SendByte(int port, uint8_t byte) {
  Port* p = At(port);
  return p && p->Write(&byte, 1) == 1 ? 1 : 0;
}

void WriteBytes(int port, int count, const uint8_t* bytes) {
  if (Port* p = At(port); p && count > 0) p->Write(bytes, static_cast<size_t>(count));
}

int TakeByte(int port) {
  Port* p = At(port);
  uint8_t byte = 0;
  if (!p || p->ReceivePending() == 0 || p->Read(&byte, 1) != 1) return -1;
  return byte;
}

// Ticks count from the start of the current one, so 1 ends at the next boundary, possibly sooner
// than a full tick. The byte is tried before the time is checked, so even 0 ticks takes one
// already waiting.
int TakeByteWithin(int port, int ticks, uint64_t deadlineMs) {
  Port* p = At(port);
  if (!p) return -1;
  const uint64_t deadline =
      std::min(deadlineMs, (Svc().clock->NowMs() / TickMs + static_cast<uint64_t>(ticks > 0 ? ticks : 0)) * TickMs);
  for (;;) {
    int byte = TakeByte(port);
    if (byte >= 0) return byte;
    if (Svc().clock->NowMs() >= deadline || WaitIsOver(p)) return -1;
    WaitOnPort(p, deadline);
  }
}

int ReadTextLine(int port, size_t size, LineEnd terminator, int ticks, char* buffer) {
  Port* p = At(port);
  if (size == 0) return 0;
  buffer[0] = 0;
  if (!p) return 0;
  const uint64_t startMs = Svc().clock->NowMs();
  // Each byte resets the idle count, so this limit is what ends the read when bytes keep trickling
  // in.
  const uint64_t endMs = startMs + static_cast<uint64_t>(ticks > 0 ? ticks : 0) * TickMs + LineTimeMs(port, size);
  size_t stored = 0;
  int idleTicks = 0;
  while (stored + 1 < size) {
    if (Svc().clock->NowMs() >= endMs) break;
    int byte = TakeByte(port);
    if (byte < 0) {
      if (idleTicks >= ticks || WaitIsOver(p)) break;
      const uint64_t tickEnd = std::min(NextTickMs(), endMs);
      WaitOnPort(p, tickEnd);
      if (Svc().clock->NowMs() >= tickEnd && p->ReceivePending() == 0) ++idleTicks;
      continue;
    }
    idleTicks = 0;
    if (terminator == LineEnd::Cr && byte == '\r') break;
    // The CR was stored as data and is taken back when LF follows: "AB", CR, LF returns 2. An LF
    // without a CR before it stays in the text.
    if (terminator == LineEnd::CrLf && byte == '\n' && stored > 0 && buffer[stored - 1] == '\r') {
      --stored;
      break;
    }
    buffer[stored++] = static_cast<char>(byte);
  }
  buffer[stored] = 0;
  NoteLinkWait(startMs, endMs);
  return static_cast<int>(stored);
}

int ReceiveEmpty(int port) {
  Port* p = At(port);
  return !p || p->ReceivePending() == 0 ? 1 : 0;
}

int TransmitEmpty(int port) {
  Port* p = At(port);
  return !p || p->TransmitEmpty() ? 1 : 0;
}

void SendBreakTicks(int port, int ticks) {
  if (Port* p = At(port)) p->SendBreak(static_cast<uint32_t>(ticks) * TickMs);
}

int DosSeconds() { return Svc().clock->TimeOfDaySeconds(); }

SecondsCount StartSecondsCount() { return SecondsCount{DosSeconds()}; }

namespace {

uint64_t NextSecondMs() {
  Clock& clock = *Svc().clock;
  // At 300 ms into a second this is 700 ms ahead.
  return clock.NowMs() + (1000 - clock.TimeOfDayMs() % 1000);
}

// A look at the seconds value, then a wait until it next changes (or, when
// `eachTick`, at most one tick); true once `seconds` changes have been counted.
bool SecondsRunOut(Port* p, SecondsCount& count, int seconds, bool eachTick, uint64_t endMs = NoDeadline) {
  int now = DosSeconds();
  // A jump of several seconds still counts as one change. The first change may come early: with a
  // limit of 2, a count begun 900 ms into a second runs out after about 1.1 s.
  if (now != count.lastSeen) {
    count.lastSeen = now;
    ++count.changes;
  }
  if (count.changes >= seconds) return true;
  uint64_t deadline = std::min(NextSecondMs(), endMs);
  // An emptied transmitter does not wake the wait, so WaitTransmitEmpty has to look again each
  // tick.
  if (eachTick) deadline = std::min(deadline, NextTickMs());
  WaitOnPort(p, deadline);
  return false;
}

}  // namespace

// Leaves the byte unread and does not reset the count; a caller wanting a fresh time-out per byte
// zeroes count.changes first.
int WaitByteSeconds(int port, SecondsCount& count, int seconds, uint64_t deadlineMs) {
  Port* p = At(port);
  if (!p) return 0;
  while (p->ReceivePending() == 0) {
    if (Svc().clock->NowMs() >= deadlineMs || WaitIsOver(p)) return 0;
    if (SecondsRunOut(p, count, seconds, false, deadlineMs)) return 0;
  }
  return 1;
}

int WaitTransmitEmpty(int port, int seconds) {
  Port* p = At(port);
  if (!p) return 0;
  SecondsCount count = StartSecondsCount();
  while (!p->TransmitEmpty())
    if (AbortSeen || SecondsRunOut(nullptr, count, seconds, true)) return 0;
  return 1;
}

int PortHungUp(int port) {
  Port* p = At(port);
  return !p || p->HungUp() ? 1 : 0;
}

uint64_t LineTimeMs(int port, size_t bytes) {
  const uint32_t baud = port >= 0 && port < PortCount ? PortBauds[port] : 0;
  // Twelve bit times per byte, rounded up: 40 bytes at 1200 baud give 400 ms. With no baud known
  // it adds no allowance.
  return baud ? (bytes * 12 * 1000 + baud - 1) / baud : 0;
}

void OweReply(int port, uint64_t untilMs) {
  // The later time wins, so a new debt cannot shorten an older one.
  if (At(port)) ReplyOwedUntil[port] = std::max(ReplyOwedUntil[port], untilMs);
}

uint64_t TakeOwedReply(int port) {
  if (!At(port)) return 0;
  const uint64_t until = ReplyOwedUntil[port];
  // Taking the debt clears it; a caller interrupted while settling must record it again.
  ReplyOwedUntil[port] = 0;
  return until;
}

LinkAbortScope::LinkAbortScope() {
  // A nested scope keeps an F8 already seen by the outer one.
  if (AbortScopes++ == 0) AbortSeen = false;
}

LinkAbortScope::~LinkAbortScope() {
  if (--AbortScopes == 0) AbortSeen = false;
}

bool LinkAbortRequested() { return AbortSeen; }

LinkWaitRecord LinkWaits;

void NoteLinkWait(uint64_t startMs, uint64_t deadlineMs) {
  const uint64_t now = Svc().clock->NowMs();
  const uint64_t waited = now > startMs ? now - startMs : 0;
  const uint64_t allowed = deadlineMs > startMs ? deadlineMs - startMs : 0;
  if (deadlineMs != NoDeadline && now > deadlineMs + TickMs) ++LinkWaits.overruns;
  // The overrun count is carried over when a longer wait replaces the record.
  if (waited >= LinkWaits.longestMs) LinkWaits = {waited, allowed, LinkWaits.overruns};
}

}  // namespace velx
