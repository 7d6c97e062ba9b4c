#include <gtest/gtest.h>

#include "frame.h"

namespace velx::sim {
namespace {

TEST(FrameSum, SumsModulo256) {
  struct Case {
    std::vector<uint8_t> bytes;
    uint8_t sum;
  };
  for (const Case& c : std::vector<Case>{{{0x02, 0x0B}, 0x0D},
                                         {{0x03, 0x08, 0x01}, 0x0C},
                                         {{0x07, 0x01, 0x25, 0x00, 0x0A, 0x00, 0x50}, 0x87},
                                         {{0xFF, 0x01, 0x01}, 0x01}})
    EXPECT_EQ(FrameSum(c.bytes), c.sum) << HexBytes(c.bytes);
}

TEST(FrameSum, GoodOnlyWhenTheLengthAndTheSumFit) {
  EXPECT_TRUE(FrameSumGood(std::vector<uint8_t>{0x02, 0x0B, 0x0D}));
  EXPECT_FALSE(FrameSumGood(std::vector<uint8_t>{0x02, 0x0B, 0x0E}));
  EXPECT_FALSE(FrameSumGood(std::vector<uint8_t>{0x03, 0x0B, 0x0D}));  // one byte short
  EXPECT_FALSE(FrameSumGood(std::vector<uint8_t>{}));
}

TEST(MakeReply, LengthCountsEverythingButTheSum) {
  uint8_t payload[2] = {0x12, 0x34};
  EXPECT_EQ(MakeReply(1, 0, payload), (std::vector<uint8_t>{0x05, 0x01, 0x00, 0x12, 0x34, 0x4C}));
  EXPECT_EQ(MakeReply(0x0B, 0, {}), (std::vector<uint8_t>{0x03, 0x0B, 0x00, 0x0E}));
}

TEST(FrameReader, CompletesAFrameAtItsLastByte) {
  FrameReader reader;
  const std::vector<uint8_t> frame = {0x07, 0x01, 0x04, 0x00, 0x00, 0x00, 0x07, 0x13};
  for (size_t i = 0; i + 1 < frame.size(); ++i) EXPECT_FALSE(reader.Push(frame[i], 10));
  EXPECT_TRUE(reader.Push(frame.back(), 10));
  EXPECT_EQ(reader.Frame(), frame);
  EXPECT_FALSE(reader.Partial());
  // The next frame starts clean, even a one-byte one (L = 0).
  EXPECT_TRUE(reader.Push(0x00, 11));
  EXPECT_EQ(reader.Frame(), std::vector<uint8_t>{0x00});
}

TEST(FrameReader, AbandonsAFrameThatStopsArriving) {
  FrameReader reader(500);
  reader.Push(0x07, 100);
  reader.Push(0x01, 100);
  ASSERT_TRUE(reader.ExpiryMs());
  EXPECT_TRUE(reader.Expire(600).empty());  // not yet: the gap is not over
  EXPECT_EQ(reader.Expire(*reader.ExpiryMs()), (std::vector<uint8_t>{0x07, 0x01}));
  // A byte after the gap starts a new frame instead of completing the old one.
  reader.Push(0x02, 2000);
  reader.Push(0x0B, 2000);
  EXPECT_FALSE(reader.Push(0x0D, 3000));  // a second later: not the end of 02 0B
  EXPECT_TRUE(reader.Partial());
}

}  // namespace
}  // namespace velx::sim
