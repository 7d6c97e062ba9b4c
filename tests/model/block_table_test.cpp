/*
 * Checks the block table that lays out the system data image, and the functions that reach into
 * the image through it. The table tests recompute locations, sizes and request counts from the
 * entries, so a changed entry shows up as a wrong sum or a shifted neighbour. The image tests fill
 * an image with known words and read or write them by block, item and word, also with indexes out
 * of range. Sizes count bytes while locations count 16-bit words, hence the factors of two.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "model/block_table.h"
#include "model/system_data.h"

namespace velx {
namespace {

TEST(BlockTable, SizesAddUpToTheImage) {
  long bytes = 0;
  uint16_t nextLocation = 0;
  for (const auto& block : BlockTable) {
    SCOPED_TRACE(testing::Message() << "block " << std::hex << int(block.BlockId));
    EXPECT_EQ(block.Size, ItemsOf(block) * block.WordsPerItem * 2);
    // Blocks follow each other without gaps, so each one starts where the sizes before it end.
    // Resizing a block moves all later locations.
    EXPECT_EQ(block.Location, nextLocation);
    EXPECT_EQ(block.Passes, 0);
    if (block.Split > 0) {
      EXPECT_EQ(block.Split * 2, block.ItemCount);
    }
    nextLocation = static_cast<uint16_t>(nextLocation + block.Size / 2);
    bytes += block.Size;
  }
  // 51470 bytes are 25735 words, which still fits the 16-bit location. The image is two bytes
  // larger than its blocks.
  EXPECT_EQ(bytes, 51470);
  EXPECT_EQ(nextLocation, BlockAreaWords);
  EXPECT_EQ(sizeof(SystemDataImage), 51472u);
}

TEST(BlockTable, IdsAreUniqueAndFoundByPosition) {
  std::set<int> ids;
  for (int i = 0; i < BlockCount; ++i) {
    ids.insert(BlockTable[i].BlockId);
    EXPECT_EQ(FindBlock(BlockTable[i].BlockId), i);
  }
  EXPECT_EQ(ids.size(), size_t(BlockCount));
  struct Case {
    unsigned id;
    int index;
  };
  // 0x1C3 must not be found although its low byte C3 is a valid id, so the lookup may not cut the
  // id to a byte.
  for (Case c : {Case{0x01, 0}, Case{0x04, 3}, Case{0x0C, 10}, Case{0x40, 41}, Case{0x4D, 50}, Case{0xA7, 56},
                 Case{0xC3, 57}, Case{0x0B, -1}, Case{0x17, -1}, Case{0x00, -1}, Case{0xFF, -1}, Case{0x1C3, -1}})
    EXPECT_EQ(FindBlock(c.id), c.index) << std::hex << c.id;
}

// Requests one block takes: the item loop always makes its first request.
int Requests(const BlockDescriptor& block, int unitConfiguration) {
  int items = ItemsOf(block);
  // Without both units only one half of a split block is transferred: 800 of the 1600 pool
  // entries.
  if (block.Split > 0 && unitConfiguration != BothUnits) items /= 2;
  // Rounds up so that a partly filled last packet counts: 41 items at 20 per packet give (41 + 19)
  // / 20 = 3.
  return (items + block.ItemsPerPacket - 1) / block.ItemsPerPacket;
}

TEST(BlockTable, FullTransferSizes) {
  EXPECT_EQ(TotalTransferWords(BothUnits), 25735);
  // Every configuration other than BothUnits counts one half of the split blocks, even NoUnit. The
  // difference of 8003 words is that half, 4000 of them from the dial pool.
  for (int config : {MasterUnitOnly, SlaveUnitOnly, NoUnit}) EXPECT_EQ(TotalTransferWords(config), 17732);
  int both = 0, one = 0;
  for (const auto& block : BlockTable) {
    EXPECT_LE(block.ItemsPerPacket * block.WordsPerItem, 100) << std::hex << int(block.BlockId);
    both += Requests(block, BothUnits);
    one += Requests(block, MasterUnitOnly);
  }
  EXPECT_EQ(both, 325);
  EXPECT_EQ(one, 235);
}

TEST(BlockTable, PacketShapesOfKnownBlocks) {
  const BlockDescriptor& floating = BlockTable[FindBlock(0x04)];
  EXPECT_EQ(Requests(floating, BothUnits), 1);
  EXPECT_EQ(floating.ItemsPerPacket * floating.WordsPerItem, 7);
  const BlockDescriptor& speedDial = BlockTable[FindBlock(0x01)];
  EXPECT_EQ(Requests(speedDial, BothUnits), 10);
  EXPECT_EQ(speedDial.ItemsPerPacket * speedDial.WordsPerItem, 70);
  const BlockDescriptor& pool = BlockTable[FindBlock(DialPoolBlockId)];
  EXPECT_EQ(pool.ItemCount, 1600);
  EXPECT_EQ(pool.Split, 800);
  EXPECT_EQ(pool.WordsPerItem, 5);
}

TEST(SystemDataImage, ItemsStayInsideTheirBlock) {
  static SystemDataImage image;
  // Each word holds its own index, so a value read back tells where it came from. The largest is
  // 25734, so 0xFFFF can only mean a stray index.
  for (int i = 0; i < BlockAreaWords; ++i) image.Words[i] = static_cast<uint16_t>(i);

  // Block 04 has no items: it is one item of seven words.
  auto floating = ItemWords(image, 0x04, 0);
  ASSERT_EQ(floating.size(), 7u);
  EXPECT_EQ(floating.data(), image.Words + BlockTable[3].Location);
  EXPECT_TRUE(ItemWords(image, 0x04, 1).empty());

  auto lastPoolEntry = ItemWords(image, DialPoolBlockId, 1599);
  ASSERT_EQ(lastPoolEntry.size(), 5u);
  EXPECT_EQ(lastPoolEntry.data() + 5, image.Words + BlockAreaWords);
  EXPECT_TRUE(ItemWords(image, DialPoolBlockId, 1600).empty());
  EXPECT_TRUE(ItemWords(image, DialPoolBlockId, -1).empty());
  EXPECT_TRUE(ItemWords(image, 0x0B, 0).empty());
  EXPECT_TRUE(BlockWords(image, BlockCount).empty());
  EXPECT_TRUE(BlockWords(image, -1).empty());

  EXPECT_EQ(ImageWord(image, 0x23, 23, 0), BlockTable[FindBlock(0x23)].Location + 23);
  const SystemDataImage& constImage = image;
  EXPECT_EQ(ImageWord(constImage, 0x23, 24, 0), 0xFFFF);
  EXPECT_EQ(ImageWord(constImage, 0x4D, 0, 12), 0xFFFF);

  // Writes through a stray index are dropped and leave every block as it was.
  ImageWord(image, 0x23, 24, 0) = 0x1234;
  ImageWord(image, 0x0B, 0, 0) = 0x1234;
  // The writable form hands out a word even for a stray index. It must read 0xFFFF again here,
  // although 0x1234 was just written through it.
  EXPECT_EQ(ImageWord(image, 0x4D, 0, -1), 0xFFFF);
  for (int i = 0; i < BlockAreaWords; ++i) ASSERT_EQ(image.Words[i], static_cast<uint16_t>(i)) << i;
}

TEST(SystemDataImage, BlockBytesAreLowByteFirst) {
  // A static image starts out zeroed, which the check of block 09 below relies on.
  static SystemDataImage image;
  int index = FindBlock(0x06);
  auto words = BlockWords(image, index);
  words[0] = 0x0108;
  words[1] = 0x0910;
  words[2] = 0xFFFF;
  std::array<uint8_t, 8> bytes{};
  // The block has six bytes, so the filler shows that the last two are not written.
  bytes.fill(0xEE);
  EXPECT_EQ(BlockToBytes(image, index, bytes), 6);
  EXPECT_EQ(bytes, (std::array<uint8_t, 8>{0x08, 0x01, 0x10, 0x09, 0xFF, 0xFF, 0xEE, 0xEE}));

  std::array<uint8_t, 8> in{0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A, 0x11, 0x11};
  EXPECT_EQ(BlockFromBytes(image, index, in), 6);
  EXPECT_EQ(words[0], 0x1234);
  EXPECT_EQ(words[2], 0x9ABC);
  EXPECT_EQ(ImageWord(image, 0x09, 0, 0), 0) << "the next block is untouched";

  // A short read changes only the bytes it has.
  std::array<uint8_t, 3> part{0xAA, 0xBB, 0xCC};
  EXPECT_EQ(BlockFromBytes(image, index, part), 3);
  EXPECT_EQ(words[0], 0xBBAA);
  // The third byte replaces only the low half of 0x5678.
  EXPECT_EQ(words[1], 0x56CC);
}

TEST(SystemDataImage, SplitItemsBelongToTheirUnit) {
  const BlockDescriptor& keys = BlockTable[FindBlock(0x4D)];
  struct Case {
    int item;
    int unit;
  };
  for (Case c : {Case{0, 0}, Case{63, 0}, Case{64, 1}, Case{127, 1}, Case{128, -1}, Case{-1, -1}})
    EXPECT_EQ(UnitOfItem(keys, c.item), c.unit) << c.item;
  // In a block that is not split, items belong to no unit, so even a valid item gives -1.
  EXPECT_EQ(UnitOfItem(BlockTable[FindBlock(0x23)], 0), -1);

  struct Present {
    int config;
    int master;
    int slave;
  };
  for (Present p :
       {Present{BothUnits, 1, 1}, Present{MasterUnitOnly, 1, 0}, Present{SlaveUnitOnly, 0, 1}, Present{NoUnit, 0, 0}}) {
    EXPECT_EQ(UnitPresent(p.config, 0), p.master) << p.config;
    EXPECT_EQ(UnitPresent(p.config, 1), p.slave) << p.config;
  }
}

}  // namespace
}  // namespace velx
