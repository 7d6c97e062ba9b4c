#pragma once
// Blocks of 16-bit words in the memory of the two systems of a linked pair:
// Self, the one the link ends on, and Mate, the other one.
#include <cstdint>

namespace velx {

constexpr int SystemSelf = 0;
constexpr int SystemMate = 1;

// Addresses are 24 bits; the screens show nothing beyond this one.
constexpr uint32_t HighestAddress = 0xFFFFFF;

// 1 when the exchange answered with status 0; the words then stand from reply
// byte 3 on, high byte first (ReplyWord).
int ReadMemoryBlock(uint32_t address, int count, uint8_t* reply, int mate);
// At most 124 words, as one Packet can carry.
int WriteMemoryBlock(uint32_t address, int count, const uint16_t* words, uint8_t* reply, int mate);

// Word i of a read reply.
uint16_t ReplyWord(const uint8_t* reply, int i);

}  // namespace velx
