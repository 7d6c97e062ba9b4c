#pragma once
// The binary Packets of programming mode: length byte L (counting itself), type,
// payload, and the sum of bytes 0..L-1. Requests are built in place in the
// SendBuffer; every request but the data-changed notice has one reply.
#include <cstddef>
#include <cstdint>

namespace velx {

constexpr size_t PacketBufferSize = 1024;
extern uint8_t SendBuffer[PacketBufferSize];
extern uint8_t ReplyBuffer[PacketBufferSize];

namespace PacketType {
constexpr uint8_t WriteBlock = 0;
constexpr uint8_t ReadBlock = 1;
constexpr uint8_t SetClock = 2;
constexpr uint8_t ReadClock = 3;
constexpr uint8_t WriteMemorySelf = 4;
constexpr uint8_t ReadMemorySelf = 5;
constexpr uint8_t WriteMemoryMate = 6;
constexpr uint8_t ReadMemoryMate = 7;
constexpr uint8_t ReadVersion = 8;
constexpr uint8_t ReadMaster = 9;
constexpr uint8_t DataChanged = 10;
constexpr uint8_t EndProgramming = 11;
}  // namespace PacketType

// L must fit in one byte, so a write carries at most this many words.
constexpr int MaxWriteWords = 124;
// The refusal code of items that this exchange's configuration does not have.
constexpr int RefusedNoSuchItems = 3;

// Words are given as they lie in PC memory (low byte first) and travel high byte
// first. A count that does not fit the frame builds nothing (L = 0), which the
// transport refuses to send.
void MakeWriteBlock(uint8_t* buffer, int blockId, int firstItem, int wordOffset, int n, const uint8_t* words);
void MakeReadBlock(uint8_t* buffer, int blockId, int firstItem, int wordOffset, int n);
void MakeSetClock(uint8_t* buffer, int year, int month, int day, int dayOfWeek, int hour, int minute, int seconds,
                  int amPm);
void MakeReadClock(uint8_t* buffer);
void MakeWriteMemory(uint8_t* buffer, int mate, uint32_t address, int n, const uint8_t* words);
void MakeReadMemory(uint8_t* buffer, int mate, uint32_t address, int n);
void MakeReadVersion(uint8_t* buffer, int unit);
void MakeReadMaster(uint8_t* buffer);
void MakeDataChanged(uint8_t* buffer);
void MakeEndProgramming(uint8_t* buffer);

uint8_t PacketSum(const uint8_t* packet);
// 1 accepted, 0 refused (code = byte 3), -1 shorter than 3; code -1 flags a wrong sum.
int CheckReply(const uint8_t* reply, int* code);
// The size of the payload an accepted reply to this request carries from offset 3.
int ReplyPayloadSize(const uint8_t* request);

int SendPacket(const uint8_t* request);
int PacketRoundTrip(const uint8_t* request, uint8_t* reply);
// Up to three attempts, keeping the line in step with the exchange (see
// packet.cpp). A line found lost on the way (DSR, carrier, a closed connection,
// the modem's "NO CARRIER") drops the link and resumes the main menu.
[[nodiscard]] int PacketTransaction(const uint8_t* request, uint8_t* reply);
int EndProgramming();

// Results of PacketTransaction.
constexpr int PacketOk = 1;
constexpr int PacketNoReply = -1;
constexpr int PacketRefused = -2;
constexpr int PacketBadReply = -3;
// F8 inside the transaction's waits, within a LinkAbortScope (a Save).
constexpr int PacketAborted = -4;

}  // namespace velx
