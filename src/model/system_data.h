#pragma once
// The exchange's system data held in PC memory, and the flags kept beside it.
#include <cstdint>
#include <span>

#include "model/block_table.h"

namespace velx {

// Which units answered the last probe or fetch.
constexpr int16_t MasterUnitOnly = 0;
constexpr int16_t SlaveUnitOnly = 1;
constexpr int16_t BothUnits = 2;
constexpr int16_t NoUnit = -1;

// UnitConfiguration followed by the 58 blocks in table order; words in host
// order, so files and the link convert explicitly.
struct SystemDataImage {
  int16_t UnitConfiguration = NoUnit;
  uint16_t Words[BlockAreaWords] = {};
};
static_assert(sizeof(SystemDataImage) == 51472);

// The tool's own copy of the exchange's programming.
extern SystemDataImage SystemData;

// 1 when SystemData holds a complete set (after a full save or a file read).
extern int SystemDataLoaded;
// 1 when a field of the screen on display was edited since its page was filled.
extern int ChangedFlag;
// Page (0 or 1) of CO Line Setting.
extern int CurrentPage;
// 0 BATCH; otherwise INTERACTIVE, holding the LinkType of the connection.
extern int ProgrammingMode;
constexpr int ProgrammingBatch = 0;

// The words of the block at a BlockTable position; empty for a position outside the table.
std::span<uint16_t> BlockWords(SystemDataImage& image, int index);
std::span<const uint16_t> BlockWords(const SystemDataImage& image, int index);

// The words of one item of a block named by id; empty when the id or the item is not there.
std::span<uint16_t> ItemWords(SystemDataImage& image, unsigned blockId, int item);
std::span<const uint16_t> ItemWords(const SystemDataImage& image, unsigned blockId, int item);

// One word of an item. A word that is not there reads 0xFFFF, and what is
// written to it is dropped, so a stray index never lands in another block.
uint16_t& ImageWord(SystemDataImage& image, unsigned blockId, int item, int word);
uint16_t ImageWord(const SystemDataImage& image, unsigned blockId, int item, int word);

// The unit an item of a split block belongs to: 0 master, 1 slave; -1 for a
// block of the whole system or an item outside the block.
int UnitOfItem(const BlockDescriptor& block, int item);
// 1 when the unit (0 master, 1 slave) is part of the configuration.
int UnitPresent(int unitConfiguration, int unit);

// The block's bytes as they lie in PC memory and files, low byte of each word
// first. At most the block's size is copied; returns the bytes copied.
int BlockToBytes(const SystemDataImage& image, int index, std::span<uint8_t> bytes);
int BlockFromBytes(SystemDataImage& image, int index, std::span<const uint8_t> bytes);

}  // namespace velx
