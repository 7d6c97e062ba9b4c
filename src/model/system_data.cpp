/*
 * Finds blocks, items and single words inside a SystemDataImage and copies whole blocks to and
 * from bytes. Lookups narrow step by step: a block id becomes a table position, then a span over
 * the block, then a span over one item, then a word. Each step answers a bad index with an empty
 * span, which the next one carries on as "not there".
 */
#include "model/system_data.h"

#include <algorithm>
#include <type_traits>

namespace velx {

SystemDataImage SystemData;
int SystemDataLoaded = 0;
int ChangedFlag = 0;
int CurrentPage = 0;
int ProgrammingMode = ProgrammingBatch;

namespace {

// One body serves both const and mutable images: Word takes its constness from the image passed
// in. Location counts words, while Size counts bytes and is halved.
template <typename Image>
auto BlockSpan(Image& image, int index) {
  using Word = std::remove_pointer_t<decltype(image.Words + 0)>;
  if (index < 0 || index >= BlockCount) return std::span<Word>();
  const BlockDescriptor& block = BlockTable[index];
  return std::span<Word>(image.Words + block.Location, block.Size / 2);
}

template <typename Image>
auto ItemSpan(Image& image, unsigned blockId, int item) {
  int index = FindBlock(blockId);
  auto words = BlockSpan(image, index);
  // The index is tested first, so BlockTable is not read at a negative position when the id is
  // unknown.
  if (index < 0 || item < 0 || item >= ItemsOf(BlockTable[index])) return words.subspan(0, 0);
  int perItem = BlockTable[index].WordsPerItem;
  return words.subspan(static_cast<size_t>(item) * perItem, perItem);
}

}  // namespace

std::span<uint16_t> BlockWords(SystemDataImage& image, int index) { return BlockSpan(image, index); }
std::span<const uint16_t> BlockWords(const SystemDataImage& image, int index) { return BlockSpan(image, index); }

std::span<uint16_t> ItemWords(SystemDataImage& image, unsigned blockId, int item) {
  return ItemSpan(image, blockId, item);
}
std::span<const uint16_t> ItemWords(const SystemDataImage& image, unsigned blockId, int item) {
  return ItemSpan(image, blockId, item);
}

uint16_t& ImageWord(SystemDataImage& image, unsigned blockId, int item, int word) {
  static uint16_t spare;
  auto words = ItemWords(image, blockId, item);
  if (word >= 0 && static_cast<size_t>(word) < words.size()) return words[word];
  // Set again on each miss, so a value written to the spare by an earlier caller is not read back
  // by the next. The spare is shared, so a reference to it should not be kept.
  spare = 0xFFFF;
  return spare;
}

uint16_t ImageWord(const SystemDataImage& image, unsigned blockId, int item, int word) {
  auto words = ItemWords(image, blockId, item);
  if (word >= 0 && static_cast<size_t>(word) < words.size()) return words[word];
  return 0xFFFF;
}

int UnitOfItem(const BlockDescriptor& block, int item) {
  if (block.Split == 0 || item < 0 || item >= ItemsOf(block)) return -1;
  return item < block.Split ? 0 : 1;
}

int UnitPresent(int unitConfiguration, int unit) {
  if (unitConfiguration == BothUnits) return unit == 0 || unit == 1;
  return (unitConfiguration == MasterUnitOnly && unit == 0) || (unitConfiguration == SlaveUnitOnly && unit == 1);
}

int BlockToBytes(const SystemDataImage& image, int index, std::span<uint8_t> bytes) {
  auto words = BlockWords(image, index);
  // The shorter side sets the length, so neither the block nor the buffer is overrun.
  size_t count = std::min(bytes.size(), words.size() * 2);
  // Shifting makes the order independent of the host: 0x1234 gives 0x34, then 0x12.
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(words[i / 2] >> (i % 2 * 8));
  return static_cast<int>(count);
}

int BlockFromBytes(SystemDataImage& image, int index, std::span<const uint8_t> bytes) {
  auto words = BlockWords(image, index);
  size_t count = std::min(bytes.size(), words.size() * 2);
  for (size_t i = 0; i < count; ++i) {
    int shift = i % 2 * 8;
    uint16_t& word = words[i / 2];
    // Replaces one half of the word, so an odd byte count leaves the high half of the last word as
    // it was.
    word = static_cast<uint16_t>((word & ~(0xFF << shift)) | (bytes[i] << shift));
  }
  return static_cast<int>(count);
}

}  // namespace velx
