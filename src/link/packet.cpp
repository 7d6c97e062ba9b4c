#include "link/packet.h"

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
constexpr int MaxReadWords = (255 - 3) / 2;   // what one reply can carry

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

// Byte 0 within the reply time-out in ticks, then each further byte within that
// many changes of the seconds value.
int ReadReplyPacket(uint8_t* reply) {
  const int first = TakeByteWithin(LinkPort, ReplyTimeout * 18);
  if (first < 0) return 0;
  reply[0] = static_cast<uint8_t>(first);
  SecondsCount count = StartSecondsCount();
  for (int i = 1; i <= first; ++i) {
    count.changes = 0;
    if (!WaitByteSeconds(LinkPort, count, ReplyTimeout)) return 0;
    reply[i] = static_cast<uint8_t>(TakeByte(LinkPort));
  }
  return 1;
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
    case PacketType::ReadMemoryMate:
      return 2 * request[6];
    case PacketType::ReadClock:
      return 8;
    case PacketType::ReadVersion:
      return 16;
    case PacketType::ReadMaster:
      return 1;
    default:
      return 0;
  }
}

int SendPacket(const uint8_t* request) {
  if (LinkType == 0) return 0;
  RequireLink();
  if (!RequestBuilt(request)) return 0;
  WriteBytes(LinkPort, request[0] + 1, request);
  TracePacket(request, nullptr, 1);
  return 1;
}

int PacketRoundTrip(const uint8_t* request, uint8_t* reply) {
  if (LinkType == 0) return 0;
  RequireLink();
  if (!RequestBuilt(request)) return 0;
  FlushPort(LinkPort);
  WriteBytes(LinkPort, request[0] + 1, request);
  std::memset(reply, ' ', ReplyPrefill);
  reply[ReplyPrefill] = 0;
  return ReadReplyPacket(reply);
}

int PacketTransaction(const uint8_t* request, uint8_t* reply) {
  int result = PacketBadReply;
  for (int attempt = 0; attempt < TransactionAttempts; ++attempt) {
    if (LinkType == 0) return PacketBadReply;
    if (!PacketRoundTrip(request, reply)) {
      result = PacketNoReply;
      TracePacket(request, nullptr, result);
      continue;
    }
    int code = 0;
    const int check = CheckReply(reply, &code);
    if (code == -1)
      result = PacketBadReply;
    else if (check != 1)
      result = PacketRefused;
    else if (reply[0] < 3 + ReplyPayloadSize(request))
      // Too short for what was asked: the rest would be stale buffer bytes.
      result = PacketBadReply;
    else
      result = PacketOk;
    TracePacket(request, reply, result);
    if (result == PacketOk) break;
  }
  if (result == PacketOk) NoteVersionReply(request, reply);
  return result;
}

int EndProgramming() {
  MakeEndProgramming(SendBuffer);
  return PacketTransaction(SendBuffer, ReplyBuffer) == PacketOk ? 1 : 0;
}

}  // namespace velx
