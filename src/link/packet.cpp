#include "link/packet.h"

#include <algorithm>
#include <cstring>

#include "link/exchange_identity.h"
#include "link/link_trace.h"
#include "link/serial_port.h"
#include "link/session.h"
#include "ui/video.h"

namespace velx {

uint8_t SendBuffer[PacketBufferSize];
uint8_t ReplyBuffer[PacketBufferSize];

namespace {

constexpr int TransactionAttempts = 3;
constexpr size_t ReplyPrefill = 255;
constexpr int MaxReadWords = (255 - 3) / 2;  // what one reply can carry

void Finish(uint8_t* buffer, int length) {
  buffer[0] = static_cast<uint8_t>(length);
  buffer[length] = PacketSum(buffer);
}

void Refuse(uint8_t* buffer) { buffer[0] = 0; }

void PutWord(uint8_t* at, int value) {
  at[0] = static_cast<uint8_t>(value >> 8);
  at[1] = static_cast<uint8_t>(value);
}

void PutAddress(uint8_t* at, uint32_t address) {
  PutWord(at, static_cast<int>(address >> 16));
  PutWord(at + 2, static_cast<int>(address & 0xFFFF));
}

// PC memory (low, high) becomes (high, low) on the line.
void PutSwappedWords(uint8_t* at, int n, const uint8_t* words) {
  for (int i = 0; i < n; ++i) {
    at[2 * i] = words[2 * i + 1];
    at[2 * i + 1] = words[2 * i];
  }
}

void MakeEmpty(uint8_t* buffer, uint8_t type) {
  buffer[1] = type;
  Finish(buffer, 2);
}

bool RequestBuilt(const uint8_t* request) { return request[0] >= 2; }

// Keeping the line in step with the exchange.
//
// Every request has one reply, and nothing in a reply says which request it
// answers. A reply that comes after its time-out, the second reply to a request
// that went out twice, or noise that happens to frame would otherwise be taken
// as the answer to the next request, and its words stored in another item's
// place with a checksum that is right. So, here and nowhere else:
// - before every request, what is waiting in the receive buffer is discarded;
// - after a time-out or a bad reply (wrong sum, or an accepted reply whose
//   length does not fit its request), the line is left to run until it has been
//   quiet for QuietGapMs, and what came meanwhile is discarded, before the
//   request goes out again;
// - a transaction that needed such a retry, or whose reply had more bytes close
//   behind it, ends with the same wait: the earlier attempt's reply may still
//   be owed, and must not meet the next request;
// - an accepted reply must carry exactly the payload its request asks for
//   (L = 3 + payload); shorter or longer is bad, whatever follows it.
// A refusal of absent items is a reply and keeps the line in step. Every wait has an end: a
// reply its time-out plus the time its bytes take on the line, the quiet gap at
// most one time-out. On a modem link the modem's "NO CARRIER" among the bytes
// is the line lost.
constexpr uint64_t QuietGapMs = 1000;

// F8 that cuts a reply wait (or a quiet gap) short leaves that reply on its
// way, so the next request, whatever it is (the log-off's end of programming
// too), first waits for it to come or its time to pass, then for the quiet gap.
void OweReplyUntil(uint64_t deadline) { OweReply(LinkPort, deadline); }

// Finds "NO CARRIER" in the bytes that pass, whatever comes around it.
class CarrierWatch {
 public:
  void Take(uint8_t byte) {
    static constexpr char Text[] = "NO CARRIER";
    if (matched_ == sizeof Text - 1) return;
    if (byte == static_cast<uint8_t>(Text[matched_]))
      ++matched_;
    else
      matched_ = byte == static_cast<uint8_t>(Text[0]) ? 1 : 0;
  }
  // Only a modem sends it; on a cable the same bytes are data.
  bool LineLost() const { return LinkType == ModemLink && matched_ == sizeof "NO CARRIER" - 1; }

 private:
  size_t matched_ = 0;
};

enum class Wait { Done, NoReply, Aborted, Lost };

uint64_t NowMs() { return Svc().clock->NowMs(); }

// Why a wait of the link ended before it had what it waited for.
Wait EndedBy(const CarrierWatch& watch) {
  if (watch.LineLost() || PortHungUp(LinkPort)) return Wait::Lost;
  return LinkAbortRequested() ? Wait::Aborted : Wait::NoReply;
}

// Byte 0 within the reply time-out in ticks, then each further byte within that
// many changes of the seconds value; all of it before the reply's deadline.
Wait ReadReplyPacket(uint8_t* reply, int expectedLength, CarrierWatch& watch) {
  const uint64_t startMs = NowMs();
  const uint64_t deadline = startMs + static_cast<uint64_t>(ReplyTimeout) * 1000 +
                            LineTimeMs(LinkPort, static_cast<size_t>(expectedLength) + 1);
  Wait result = Wait::Done;
  const int first = TakeByteWithin(LinkPort, TicksOf(ReplyTimeout), deadline);
  if (first < 0) {
    result = EndedBy(watch);
  } else {
    reply[0] = static_cast<uint8_t>(first);
    watch.Take(reply[0]);
    SecondsCount count = StartSecondsCount();
    for (int i = 1; i <= first; ++i) {
      count.changes = 0;
      if (!WaitByteSeconds(LinkPort, count, ReplyTimeout, deadline)) {
        result = EndedBy(watch);
        break;
      }
      reply[i] = static_cast<uint8_t>(TakeByte(LinkPort));
      watch.Take(reply[i]);
      if (watch.LineLost()) {
        result = Wait::Lost;
        break;
      }
    }
  }
  NoteLinkWait(startMs, deadline);
  if (result == Wait::Aborted) OweReplyUntil(deadline);
  return result;
}

// Lets the line run until it has been quiet for the gap (at most one reply
// time-out in all), and throws away what came.
Wait AwaitQuietLine(CarrierWatch& watch) {
  const uint64_t startMs = NowMs();
  const uint64_t limit = startMs + std::max<uint64_t>(static_cast<uint64_t>(ReplyTimeout) * 1000, QuietGapMs);
  uint64_t quietFrom = startMs;
  Wait result = Wait::Done;
  for (;;) {
    const uint64_t until = std::min(quietFrom + QuietGapMs, limit);
    const int byte = TakeByteWithin(LinkPort, 1 << 20, until);
    if (byte < 0) {
      if (LinkAbortRequested() || PortHungUp(LinkPort)) result = EndedBy(watch);
      break;
    }
    watch.Take(static_cast<uint8_t>(byte));
    if (watch.LineLost()) {
      result = Wait::Lost;
      break;
    }
    quietFrom = NowMs();
  }
  FlushPort(LinkPort);
  NoteLinkWait(startMs, limit);
  if (result == Wait::Aborted) OweReplyUntil(limit);
  return result;
}

// Before any request: a reply owed since an F8 is let come and thrown away.
Wait SettleOwedReply(CarrierWatch& watch) {
  const uint64_t due = TakeOwedReply(LinkPort);
  if (due == 0) return Wait::Done;
  if (NowMs() < due) {
    const uint64_t startMs = NowMs();
    const int byte = TakeByteWithin(LinkPort, 1 << 20, due);
    NoteLinkWait(startMs, due);
    if (byte >= 0) {
      watch.Take(static_cast<uint8_t>(byte));
      if (watch.LineLost()) return Wait::Lost;
    } else if (LinkAbortRequested() || PortHungUp(LinkPort)) {
      const Wait ended = EndedBy(watch);
      if (ended == Wait::Aborted) OweReplyUntil(due);
      return ended;
    }
  }
  return AwaitQuietLine(watch);
}

// Every request goes out here: the line settled after an F8, what waits
// discarded (before a request with a reply), the request in one write.
Wait SendRequest(const uint8_t* request, CarrierWatch& watch, bool discardWaiting) {
  RequireLink();
  const Wait settled = SettleOwedReply(watch);
  if (settled != Wait::Done) return settled;
  if (discardWaiting) FlushPort(LinkPort);
  WriteBytes(LinkPort, request[0] + 1, request);
  return Wait::Done;
}

// One attempt: the line checked, what waits discarded, the request written in
// one piece, the reply read into a buffer of spaces.
Wait RoundTrip(const uint8_t* request, uint8_t* reply, CarrierWatch& watch) {
  if (const Wait sent = SendRequest(request, watch, true); sent != Wait::Done) return sent;
  std::memset(reply, ' ', ReplyPrefill);
  reply[ReplyPrefill] = 0;
  return ReadReplyPacket(reply, 3 + ReplyPayloadSize(request), watch);
}

bool BytesFollow() {
  SecondsCount count = StartSecondsCount();
  return WaitByteSeconds(LinkPort, count, 1 << 20, NowMs() + LineTimeMs(LinkPort, 2)) == 1;
}

struct Verdict {
  int result;
  bool inStep;  // the reply was a proper frame of this request
};

Verdict Judge(const uint8_t* request, const uint8_t* reply) {
  int code = 0;
  const int check = CheckReply(reply, &code);
  const bool sumRight = reply[reply[0]] == PacketSum(reply);
  if (code == -1) return {PacketBadReply, false};
  // A refusal with a wrong sum is still reported as a refusal; it says nothing
  // about where the line stands. Nor does a refusal for anything but absent
  // items: the request may have reached the exchange damaged, and the rest of
  // it be taken there for the start of the next.
  if (check != 1) return {PacketRefused, sumRight && code == RefusedNoSuchItems};
  if (reply[0] != 3 + ReplyPayloadSize(request)) return {PacketBadReply, false};
  return {PacketOk, true};
}

}  // namespace

void MakeWriteBlock(uint8_t* buffer, int blockId, int firstItem, int wordOffset, int n, const uint8_t* words) {
  if (n < 0 || n > MaxWriteWords) return Refuse(buffer);
  buffer[1] = PacketType::WriteBlock;
  buffer[2] = static_cast<uint8_t>(blockId);
  PutWord(buffer + 3, firstItem);
  buffer[5] = static_cast<uint8_t>(wordOffset);
  PutSwappedWords(buffer + 6, n, words);
  Finish(buffer, 6 + 2 * n);
}

void MakeReadBlock(uint8_t* buffer, int blockId, int firstItem, int wordOffset, int n) {
  if (n < 0 || n > MaxReadWords) return Refuse(buffer);
  buffer[1] = PacketType::ReadBlock;
  buffer[2] = static_cast<uint8_t>(blockId);
  PutWord(buffer + 3, firstItem);
  buffer[5] = static_cast<uint8_t>(wordOffset);
  buffer[6] = static_cast<uint8_t>(n);
  Finish(buffer, 7);
}

void MakeSetClock(uint8_t* buffer, int year, int month, int day, int dayOfWeek, int hour, int minute, int seconds,
                  int amPm) {
  const int fields[] = {year, month, day, dayOfWeek, hour, minute, seconds, amPm};
  buffer[1] = PacketType::SetClock;
  for (int i = 0; i < 8; ++i) buffer[2 + i] = static_cast<uint8_t>(fields[i]);
  Finish(buffer, 10);
}

void MakeReadClock(uint8_t* buffer) { MakeEmpty(buffer, PacketType::ReadClock); }

void MakeWriteMemory(uint8_t* buffer, int mate, uint32_t address, int n, const uint8_t* words) {
  if (n < 0 || n > MaxWriteWords) return Refuse(buffer);
  buffer[1] = mate ? PacketType::WriteMemoryMate : PacketType::WriteMemorySelf;
  PutAddress(buffer + 2, address);
  PutSwappedWords(buffer + 6, n, words);
  Finish(buffer, 6 + 2 * n);
}

void MakeReadMemory(uint8_t* buffer, int mate, uint32_t address, int n) {
  if (n < 0 || n > MaxReadWords) return Refuse(buffer);
  buffer[1] = mate ? PacketType::ReadMemoryMate : PacketType::ReadMemorySelf;
  PutAddress(buffer + 2, address);
  buffer[6] = static_cast<uint8_t>(n);
  Finish(buffer, 7);
}

void MakeReadVersion(uint8_t* buffer, int unit) {
  buffer[1] = PacketType::ReadVersion;
  buffer[2] = static_cast<uint8_t>(unit);
  Finish(buffer, 3);
}

void MakeReadMaster(uint8_t* buffer) { MakeEmpty(buffer, PacketType::ReadMaster); }
void MakeDataChanged(uint8_t* buffer) { MakeEmpty(buffer, PacketType::DataChanged); }
void MakeEndProgramming(uint8_t* buffer) { MakeEmpty(buffer, PacketType::EndProgramming); }

uint8_t PacketSum(const uint8_t* packet) {
  unsigned sum = 0;
  for (int i = 0; i < packet[0]; ++i) sum += packet[i];
  return static_cast<uint8_t>(sum);
}

int CheckReply(const uint8_t* reply, int* code) {
  *code = 0;
  if (reply[reply[0]] != PacketSum(reply)) *code = -1;
  if (reply[0] < 3) return -1;
  if (reply[2] == 0) return 1;
  *code = reply[3];
  return 0;
}

int ReplyPayloadSize(const uint8_t* request) {
  switch (request[1]) {
    case PacketType::ReadBlock:
    case PacketType::ReadMemorySelf:
    case PacketType::ReadMemoryMate: return 2 * request[6];
    case PacketType::ReadClock: return 8;
    case PacketType::ReadVersion: return 16;
    case PacketType::ReadMaster: return 1;
    default: return 0;
  }
}

int SendPacket(const uint8_t* request) {
  if (LinkType == NotConnected) return 0;
  RequireLink();
  if (!RequestBuilt(request)) return 0;
  CarrierWatch watch;
  const Wait sent = SendRequest(request, watch, false);
  if (sent == Wait::Lost) LinkLost();
  if (sent != Wait::Done) return 0;
  TracePacket(request, nullptr, 1);
  return 1;
}

int PacketRoundTrip(const uint8_t* request, uint8_t* reply) {
  if (LinkType == NotConnected) return 0;
  if (!RequestBuilt(request)) {
    RequireLink();
    return 0;
  }
  CarrierWatch watch;
  const Wait wait = RoundTrip(request, reply, watch);
  if (wait == Wait::Lost) LinkLost();
  return wait == Wait::Done ? 1 : 0;
}

int PacketTransaction(const uint8_t* request, uint8_t* reply) {
  int result = PacketBadReply;
  bool outOfStep = false;  // the next thing on the line may not be ours
  bool retried = false;
  CarrierWatch watch;
  auto wait = [&](Wait w) {
    if (w == Wait::Lost) LinkLost();
    return w;
  };
  for (int attempt = 0; attempt < TransactionAttempts; ++attempt) {
    if (LinkType == NotConnected) return PacketBadReply;
    if (outOfStep) {
      if (wait(AwaitQuietLine(watch)) == Wait::Aborted) return PacketAborted;
      outOfStep = false;
      retried = true;
    }
    if (!RequestBuilt(request)) {
      RequireLink();
      result = PacketNoReply;
      TracePacket(request, nullptr, result);
      continue;
    }
    const Wait read = wait(RoundTrip(request, reply, watch));
    if (read == Wait::Aborted) return PacketAborted;
    if (read != Wait::Done) {
      result = PacketNoReply;
      outOfStep = true;
      TracePacket(request, nullptr, result);
      continue;
    }
    const Verdict verdict = Judge(request, reply);
    result = verdict.result;
    // Bytes close behind a reply, within two byte times, are some other answer, or noise.
    outOfStep = !verdict.inStep || BytesFollow();
    TracePacket(request, reply, result);
    if (result == PacketOk) break;
  }
  if (result == PacketOk) NoteVersionReply(request, reply);
  if ((outOfStep || retried) && LinkType != NotConnected && wait(AwaitQuietLine(watch)) == Wait::Aborted)
    return PacketAborted;
  return result;
}

int EndProgramming() {
  MakeEndProgramming(SendBuffer);
  return PacketTransaction(SendBuffer, ReplyBuffer) == PacketOk ? 1 : 0;
}

}  // namespace velx
