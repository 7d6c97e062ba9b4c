/*
 * Moves blocks of exchange words in one Packet each: a request is built in the shared SendBuffer,
 * its answer lands in the caller's reply, and any result but PacketOk becomes 0.
 */
#include "maint/memory_block.h"

#include "link/packet.h"

namespace velx {

int ReadMemoryBlock(uint32_t address, int count, uint8_t* reply, int mate) {
  MakeReadMemory(SendBuffer, mate, address, count);
  return PacketTransaction(SendBuffer, reply) == PacketOk ? 1 : 0;
}

int WriteMemoryBlock(uint32_t address, int count, const uint16_t* words, uint8_t* reply, int mate) {
  if (count < 0 || count > MaxWriteWords) return 0;
  // The Packet builder takes the words as they lie in PC memory, low byte first.
  uint8_t bytes[2 * MaxWriteWords];
  for (int i = 0; i < count; ++i) {
    bytes[2 * i] = static_cast<uint8_t>(words[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
  }
  MakeWriteMemory(SendBuffer, mate, address, count, bytes);
  return PacketTransaction(SendBuffer, reply) == PacketOk ? 1 : 0;
}

// Reply bytes 0x12 and 0x34 at 3 and 4 give word 0 as 0x1234.
uint16_t ReplyWord(const uint8_t* reply, int i) {
  return static_cast<uint16_t>(reply[3 + 2 * i] << 8 | reply[4 + 2 * i]);
}

}  // namespace velx
