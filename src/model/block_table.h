#pragma once
// The exchange's 58 system data blocks, in the order they are transferred and
// filed. Each block lies at a fixed word offset inside the image's block area.
#include <array>
#include <cstdint>

namespace velx {

struct BlockDescriptor {
  uint8_t BlockId;
  uint16_t ItemCount;  // 0: a single item that is not indexed
  uint8_t Passes;      // 0 everywhere: one request per position, word offset 0
  uint8_t WordsPerItem;
  uint8_t ItemsPerPacket;
  uint16_t Split;     // 0: whole system; else items 0..Split-1 are the master unit's
  uint16_t Location;  // word offset of the block inside the image's block area
  uint16_t Size;      // bytes = max(1, ItemCount) x WordsPerItem x 2
};

constexpr int BlockCount = 58;
constexpr int BlockAreaBytes = 51470;
constexpr int BlockAreaWords = BlockAreaBytes / 2;

// Blocks the shared value formats live in.
constexpr uint8_t ExtensionNumberBlockId = 0x03;
constexpr uint8_t FloatingNumberBlockId = 0x04;
constexpr uint8_t FlexibleNumberingBlockId = 0x08;
constexpr uint8_t DialPoolBlockId = 0xC3;

namespace detail {
// Locations follow from the sizes, so the table cannot drift from itself.
constexpr std::array<BlockDescriptor, BlockCount> Locate(std::array<BlockDescriptor, BlockCount> rows) {
  uint16_t location = 0;
  for (auto& row : rows) {
    row.Location = location;
    location = static_cast<uint16_t>(location + row.Size / 2);
  }
  return rows;
}
}  // namespace detail

// Id, count, passes, words/item, items/packet, split, location (computed), bytes.
inline constexpr std::array<BlockDescriptor, BlockCount> BlockTable = detail::Locate({{
    {0x01, 100, 0, 7, 10, 0, 0, 1400},      // speed dial numbers
    {0x02, 100, 0, 5, 20, 0, 0, 1000},      // speed dial names
    {0x03, 128, 0, 1, 64, 0, 0, 256},       // extension number of each port
    {0x04, 0, 0, 7, 1, 0, 0, 14},           // floating numbers
    {0x05, 128, 0, 5, 16, 0, 0, 1280},      // extension names
    {0x06, 0, 0, 3, 1, 0, 0, 6},            // operator 1, operator 2, manager jacks
    {0x07, 9, 0, 9, 9, 0, 0, 162},          // absent messages
    {0x08, 70, 0, 1, 70, 0, 0, 140},        // flexible numbering table
    {0x09, 0, 0, 19, 1, 0, 0, 38},          // time-of-day words
    {0x0A, 0, 0, 2, 1, 0, 0, 4},            // local access priority of CO line groups
    {0x0C, 20, 0, 3, 20, 0, 0, 120},        // account codes
    {0x0D, 5, 0, 40, 1, 0, 0, 400},         // toll restriction deny codes
    {0x0E, 5, 0, 10, 5, 0, 0, 100},         // toll restriction exception codes
    {0x0F, 0, 0, 60, 1, 0, 0, 120},         // special carrier codes
    {0x10, 8, 0, 100, 1, 0, 0, 1600},       // ARS leading digits
    {0x11, 8, 0, 8, 8, 0, 0, 128},          // ARS routing plans
    {0x12, 8, 0, 6, 8, 0, 0, 96},           // ARS modify data
    {0x13, 0, 0, 9, 1, 0, 0, 18},           // timers, DISA recording times
    {0x14, 0, 0, 4, 1, 0, 0, 8},            // system password, SMDR settings
    {0x15, 0, 0, 2, 1, 0, 0, 4},            // system flag words
    {0x16, 0, 0, 4, 1, 0, 0, 8},            // extra device port in use, per jack
    {0x18, 8, 0, 2, 8, 0, 0, 32},           // CO line group membership
    {0x19, 8, 0, 2, 8, 0, 0, 32},           // CO line group intercept destinations
    {0x1A, 8, 0, 1, 8, 0, 0, 16},           // CO line group flash, pause, DSC times
    {0x1B, 8, 0, 2, 8, 0, 0, 32},           // CO line group PBX access codes
    {0x1C, 8, 0, 8, 8, 0, 0, 128},          // extension groups
    {0x1D, 0, 0, 2, 1, 0, 0, 4},            // call hunting type of extension groups
    {0x1E, 8, 0, 1, 8, 0, 0, 16},           // class of service
    {0x1F, 4, 0, 2, 4, 0, 0, 16},           // DISA user codes
    {0x20, 0, 0, 2, 1, 0, 0, 4},            // CO line connected flags
    {0x21, 4, 0, 8, 4, 0, 0, 64},           // doorphones, day
    {0x22, 4, 0, 8, 4, 0, 0, 64},           // doorphones, night
    {0x23, 24, 0, 1, 24, 0, 0, 48},         // CO line attributes
    {0x24, 500, 0, 3, 25, 0, 0, 3000},      // Caller ID codes
    {0x25, 500, 0, 8, 10, 0, 0, 8000},      // Caller ID names
    {0x26, 500, 0, 1, 100, 0, 0, 1000},     // Caller ID port codes
    {0x27, 10, 0, 1, 10, 0, 0, 20},         // voice mail extension status codes
    {0x28, 4, 0, 5, 4, 0, 0, 40},           // voice mail commands
    {0x3D, 0, 0, 4, 1, 0, 0, 8},            // additional function bits SYS1-SYS4
    {0x3E, 8, 0, 1, 8, 0, 0, 16},           // additional function bits per class of service
    {0x3F, 8, 0, 1, 8, 0, 0, 16},           // additional function bits per CO line group
    {0x40, 2, 0, 1, 1, 1, 0, 4},            // expansion card type per unit
    {0x41, 2, 0, 2, 1, 1, 0, 8},            // RS-232C settings per unit
    {0x43, 24, 0, 1, 12, 12, 0, 48},        // DIL 1:1 day destinations
    {0x44, 24, 0, 1, 12, 12, 0, 48},        // DIL 1:1 night destinations
    {0x45, 128, 0, 1, 64, 64, 0, 256},      // class of service of each port
    {0x46, 128, 0, 2, 32, 64, 0, 512},      // DIL 1:N ringing, day
    {0x47, 128, 0, 2, 32, 64, 0, 512},      // DIL 1:N ringing, night
    {0x49, 8, 0, 2, 4, 4, 0, 32},           // DSS consoles: jack and paired jack
    {0x4C, 64, 0, 24, 4, 32, 0, 3072},      // CO keys of each jack
    {0x4D, 128, 0, 12, 8, 64, 0, 3072},     // key words per port
    {0x4E, 8, 0, 32, 2, 4, 0, 512},         // DSS keys of each console
    {0x4F, 8, 0, 16, 4, 4, 0, 256},         // programmable keys of each console
    {0x50, 128, 0, 1, 64, 64, 0, 256},      // mailbox ID of each port
    {0x51, 128, 0, 2, 32, 64, 0, 512},      // outgoing CO line mask, day
    {0x52, 128, 0, 2, 32, 64, 0, 512},      // outgoing CO line mask, night
    {0xA7, 64, 0, 50, 2, 32, 0, 6400},      // key names per jack
    {0xC3, 1600, 0, 5, 20, 800, 0, 16000},  // dial pool
}});

// Position of the block in the BlockTable, or -1 when the id is not there.
constexpr int FindBlock(unsigned blockId) {
  for (int i = 0; i < BlockCount; ++i)
    if (BlockTable[i].BlockId == blockId) return i;
  return -1;
}

// Items of a block: a block with item count 0 is one item.
constexpr int ItemsOf(const BlockDescriptor& block) { return block.ItemCount == 0 ? 1 : block.ItemCount; }

// Words a full transfer moves for a unit configuration: split blocks count half
// unless both units are present.
constexpr long TotalTransferWords(int unitConfiguration) {
  long words = 0;
  for (const auto& block : BlockTable) {
    long blockWords = block.Size / 2;
    words += (block.Split > 0 && unitConfiguration != 2) ? blockWords / 2 : blockWords;
  }
  return words;
}

}  // namespace velx
