// System Data Save and Load under the VELX Management menu, and the block
// fetches and stores of INTERACTIVE programming, against the built-in exchange.
#include "transfer/block_transfer.h"

#include <gtest/gtest.h>

#include "model/block_table.h"
#include "transfer/transfer_fixture.h"
#include "ui/tables/messages.h"

namespace velx::testing {
namespace {

// Frame types as they stand in byte 1 of a PC frame, where CountRequests and FramesOfType look for
// them.
constexpr uint8_t ReadType = 1;
constexpr uint8_t WriteType = 0;
constexpr uint8_t DataChangedType = 10;

// Split blocks: the item range of one unit.
std::span<const uint16_t> Half(const SystemDataImage& image, int index, int unit) {
  // Unit 0 is the first half of the block and unit 1 the second: 24 words would give words 0 to 11
  // and 12 to 23. This has a meaning only for blocks whose Split is not 0, so the loops below deal
  // with the others first.
  auto words = BlockWords(image, index);
  size_t half = words.size() / 2;
  return words.subspan(unit * half, half);
}

class SaveTest : public TransferTest {};

// Setup gives PC memory and the exchange different patterns, so equal words must come from the
// transfer. As many frames as accepted replies, 325 each, means that no request was repeated.
TEST_F(SaveTest, BothUnitsCopiesTheWholeExchange) {
  Tool t(Setup());
  t.Type("4", Enter, "1", Enter);
  EXPECT_EQ(t.Text(1, 1, 34), "System Data Save (VELX->PC Memory)");
  EXPECT_EQ(t.Text(1, 24, 13), "Hit ENTER Key");
  t.Press(Enter);
  EXPECT_EQ(t.Text(29, 8, 26), "System data save completed");
  EXPECT_EQ(t.Text(24, 20, 32), "0 10 20 30 40 50 60 70 80 90 100");
  EXPECT_EQ(t.Screen().At(54, 21).ch, FullBlock);
  EXPECT_EQ(SystemDataLoaded, 1);
  EXPECT_EQ(SystemData.UnitConfiguration, BothUnits);
  EXPECT_TRUE(SameWords(SystemData.Words, Exchange(t).Data().Words));
  EXPECT_EQ(CountRequests(Exchange(t), ReadType).accepted, 325);
  EXPECT_EQ(CountRequests(Exchange(t), ReadType).frames, 325);
  t.Press(F8);
  EXPECT_EQ(t.Text(1, 1, 25), "VELX Management Main Menu");
}

struct OneUnit {
  const char* name;
  sim::Units units;
  int16_t configuration;
  int present;  // the unit whose halves are fetched
};

class SaveOneUnit : public SaveTest, public ::testing::WithParamInterface<OneUnit> {};

// With one unit 235 requests are accepted instead of 325, so 90 belong to the absent unit's
// halves. Those halves must keep what PC memory held before the save.
TEST_P(SaveOneUnit, FetchesThatUnitsHalvesAndLeavesTheOthers) {
  Tool t(Setup({.units = GetParam().units}));
  t.Type("4", Enter, "1", Enter, Enter);
  EXPECT_EQ(t.Text(29, 8, 26), "System data save completed");
  EXPECT_EQ(SystemData.UnitConfiguration, GetParam().configuration);
  EXPECT_EQ(CountRequests(Exchange(t), ReadType).accepted, 235);
  int present = GetParam().present;
  for (int index = 0; index < BlockCount; ++index) {
    SCOPED_TRACE(index);
    if (BlockTable[index].Split == 0) {
      EXPECT_TRUE(SameWords(BlockWords(SystemData, index), BlockWords(Exchange(t).Data(), index)));
      continue;
    }
    EXPECT_TRUE(SameWords(Half(SystemData, index, present), Half(Exchange(t).Data(), index, present)));
    EXPECT_TRUE(SameWords(Half(SystemData, index, 1 - present), Half(before, index, 1 - present)));
  }
}

INSTANTIATE_TEST_SUITE_P(Units, SaveOneUnit,
                         ::testing::Values(OneUnit{"MasterOnly", sim::Units::MasterOnly, MasterUnitOnly, 0},
                                           OneUnit{"SlaveOnly", sim::Units::SlaveOnly, SlaveUnitOnly, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A flag of 1 brings up the question about old data, and N must leave the image, the flag and the
// line alone. With the flag at 0, Load stops before its first write.
TEST_F(SaveTest, OldDataQuestionAndNoDataForLoad) {
  Tool t(Setup({.then = [](sim::Exchange&) { SystemDataLoaded = 1; }}));
  Watch(t);
  t.Type("4", Enter, "1", Enter);
  EXPECT_EQ(t.Text(1, 24, 44), "Old System Data will be cleared. OK?(Y/N) =>");
  t.Press(UpperN);
  EXPECT_EQ(t.Text(1, 1, 25), "VELX Management Main Menu");
  EXPECT_EQ(CountRequests(Exchange(t), ReadType).frames, 0);
  EXPECT_TRUE(SameWords(SystemData.Words, before.Words));
  EXPECT_EQ(SystemDataLoaded, 1);

  SystemDataLoaded = 0;
  t.Type("2", Enter);
  EXPECT_TRUE(Shown("No Data Base error"));
  EXPECT_EQ(CountRequests(Exchange(t), WriteType).frames, 0);
}

TEST_F(SaveTest, F8AfterABlockAbortsTheSave) {
  Tool t(Setup());
  Watch(t);
  t.Type("4", Enter, "1", Enter);
  t.Console().QueueKey(Enter);
  // Due 300 ms after the Enter, so that F8 arrives in the middle of the save; the two bounds on
  // the fetched count check this.
  t.Console().QueueKey(F8, t.NowMs() + 300);
  t.Advance(0);
  EXPECT_EQ(t.Text(1, 24, 24), "Abort system data saving");
  EXPECT_EQ(t.Text(29, 8, 26), std::string(26, ' '));
  EXPECT_EQ(SystemDataLoaded, 0);
  int fetched = CountRequests(Exchange(t), ReadType).accepted;
  EXPECT_GT(fetched, 0);
  EXPECT_LT(fetched, 325);
  t.Press(F8);
  // The image is now partly overwritten, so the flag has stayed 0 and Load must refuse it.
  t.Type("2", Enter);
  EXPECT_TRUE(Shown("No Data Base error"));
}

// Faults that strike once the Save has made some requests.
struct BadLine {
  const char* name;
  std::function<void(sim::Faults&)> fault;
  const char* error;
};

class SaveOnABadLine : public SaveTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(SaveOnABadLine, FailsTheSaveWithItsError) {
  Tool t(Setup());
  Watch(t);
  // Strikes at the first wait by which 100 read frames have gone out. It needs Watch, whose log
  // calls the hook, and struck is checked so that a fault that never came cannot pass for a
  // handled one.
  StrikeAfter(t, ReadType, 100, GetParam().fault);
  t.Type("4", Enter, "1", Enter, Enter);
  EXPECT_TRUE(struck);
  EXPECT_TRUE(Shown(GetParam().error));
  EXPECT_EQ(t.Text(1, 24, 24), "Abort system data saving");
  EXPECT_EQ(SystemDataLoaded, 0);
  EXPECT_LT(CountRequests(Exchange(t), ReadType).accepted, 325);
}

// A request gets three tries, so a fault count of 3 uses them up. The refusal with RefuseValue
// ends the save, unlike the requests for an absent unit's half.
INSTANTIATE_TEST_SUITE_P(Faults, SaveOnABadLine,
                         ::testing::Values(BadLine{"WrongChecksumThreeTimes",
                                                   [](sim::Faults& f) { f.corruptReplies = 3; }, "Communication error"},
                                           BadLine{"NoReply", [](sim::Faults& f) { f.dropReplies = 3; },
                                                   "Communication error"},
                                           BadLine{"RefusedWithAnotherCode",
                                                   [](sim::Faults& f) {
                                                     f.refuseRequests = 3;
                                                     f.refuseCode = sim::RefuseValue;
                                                   },
                                                   "Parameter error"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveTest, AChecksumWrongOnceIsRetriedAndTheSaveCompletes) {
  Tool t(Setup());
  // Two spoiled replies leave the third try to succeed. The hook may be set before Watch, because
  // the log looks at strike only when a wait comes.
  StrikeAfter(t, ReadType, 100, [](sim::Faults& f) { f.corruptReplies = 2; });
  Watch(t);
  t.Type("4", Enter, "1", Enter, Enter);
  EXPECT_TRUE(struck);
  EXPECT_EQ(t.Text(29, 8, 26), "System data save completed");
  EXPECT_TRUE(SameWords(SystemData.Words, Exchange(t).Data().Words));
}

// A lost line goes further than a failed request: the tool falls back to the Main Menu, not the
// Management menu, and LinkType drops from the 1 that Setup stored to 0.
TEST_F(SaveTest, LinkLostInTheMiddleReturnsToTheMainMenu) {
  Tool t(Setup({.then = [](sim::Exchange& x) { x.Fault().dropDsrAfterPackets = 60; }}));
  Watch(t);
  t.Type("4", Enter, "1", Enter, Enter);
  EXPECT_TRUE(Shown("Communication line disconnected"));
  EXPECT_EQ(t.Text(1, 1, 9), "Main Menu");
  EXPECT_EQ(LinkType, 0);
  EXPECT_EQ(SystemDataLoaded, 0);
}

class LoadTest : public TransferTest {};

TEST_F(LoadTest, SendsTheImageAndTheDataChangedNotice) {
  // Setup clears the flag, so it is set again here; otherwise Load would stop with the No Data
  // Base error.
  Tool t(Setup({.then = [](sim::Exchange&) { SystemDataLoaded = 1; }}));
  t.Type("4", Enter, "2", Enter);
  EXPECT_EQ(t.Text(1, 1, 34), "System Data Load (PC Memory->VELX)");
  t.Press(Enter);
  EXPECT_EQ(t.Text(29, 8, 29), "System data loading completed");
  EXPECT_EQ(t.Text(73, 25, 4), "EXIT");
  EXPECT_TRUE(SameWords(Exchange(t).Data().Words, SystemData.Words));
  EXPECT_EQ(CountRequests(Exchange(t), WriteType).accepted, 325);
  EXPECT_EQ(FramesOfType(Exchange(t), DataChangedType).size(), 1u);
  t.Press(F8);
  EXPECT_EQ(t.Text(1, 1, 25), "VELX Management Main Menu");
}

// NoUnit does not mean that nothing is sent: the unsplit blocks go out whole and the split ones
// with their second half, 235 writes in all.
TEST_F(LoadTest, NoUnitInTheLastProbeSendsTheSlaveHalves) {
  Tool t(Setup({.then = [](sim::Exchange&) {
    SystemDataLoaded = 1;
    SystemData.UnitConfiguration = NoUnit;
  }}));
  // A copy from before the load, since the fixture's own snapshot is of PC memory and not of the
  // exchange.
  SystemDataImage exchangeBefore = Exchange(t).Data();
  t.Type("4", Enter, "2", Enter, Enter);
  EXPECT_EQ(t.Text(29, 8, 29), "System data loading completed");
  EXPECT_EQ(CountRequests(Exchange(t), WriteType).accepted, 235);
  for (int index = 0; index < BlockCount; ++index) {
    SCOPED_TRACE(index);
    if (BlockTable[index].Split == 0) {
      EXPECT_TRUE(SameWords(BlockWords(Exchange(t).Data(), index), BlockWords(SystemData, index)));
      continue;
    }
    EXPECT_TRUE(SameWords(Half(Exchange(t).Data(), index, 1), Half(SystemData, index, 1)));
    EXPECT_TRUE(SameWords(Half(Exchange(t).Data(), index, 0), Half(exchangeBefore, index, 0)));
  }
}

// The notice belongs to a completed load, so a failure after 50 or more writes must send none. The
// blinking progress text stays on the screen beside the abort message.
TEST_F(LoadTest, ABadReplyFailsTheLoadWithoutTheNotice) {
  Tool t(Setup({.then = [](sim::Exchange&) { SystemDataLoaded = 1; }}));
  Watch(t);
  StrikeAfter(t, WriteType, 50, [](sim::Faults& f) { f.corruptReplies = 3; });
  t.Type("4", Enter, "2", Enter, Enter);
  EXPECT_TRUE(struck);
  EXPECT_TRUE(Shown("Communication error"));
  EXPECT_EQ(t.Text(1, 24, 25), "Abort system data loading");
  EXPECT_EQ(t.Text(28, 8, 23), "Now loading system data");
  EXPECT_EQ(t.Attr(28, 8), AttrBlink);
  EXPECT_TRUE(FramesOfType(Exchange(t), DataChangedType).empty());
}

// The fetches of a programming screen in INTERACTIVE mode, run in the tool
// before the first menu.
class InteractiveFetch : public TransferTest {
 protected:
  // The hook runs before the first menu, so what it finds is kept in members, and row 24 is read
  // at once, before a menu can draw over it. The list is captured by value because the parameter
  // is gone by then.
  Tool::Setup Fetch(sim::Units units, std::vector<uint16_t> list) {
    return Setup({.units = units, .then = [this, list](sim::Exchange&) {
                    ProgrammingMode = 1;
                    result = FetchBlocks(list);
                    status = ScreenRow(24);
                  }});
  }
  // Neither success (1) nor failure (0), so a hook that never ran cannot look like either.
  int result = -9;
  std::string status;
};

TEST_F(InteractiveFetch, MasterOnlyEndsASplitBlockAtTheSlaveHalf) {
  Tool t(Fetch(sim::Units::MasterOnly, {0x43, 0}));
  int index = FindBlock(0x43);
  // Giving up on item 12, where the second half starts, still counts as success: an absent unit is
  // no error.
  EXPECT_EQ(result, 1);
  EXPECT_EQ(SystemData.UnitConfiguration, MasterUnitOnly);
  EXPECT_TRUE(SameWords(Half(SystemData, index, 0), Half(Exchange(t).Data(), index, 0)));
  EXPECT_TRUE(SameWords(Half(SystemData, index, 1), Half(before, index, 1)));
  auto frames = FramesOfType(Exchange(t), ReadType);
  ASSERT_EQ(frames.size(), 4u);  // items 0, then item 12 three times
  EXPECT_EQ(frames[1][4], 12);
  // A few fetched blocks do not make a complete image, so the flag that allows a Load stays 0.
  EXPECT_EQ(SystemDataLoaded, 0);
}

// Here it is the first half that cannot be had, so the fetch must skip to the split instead of
// ending the block.
TEST_F(InteractiveFetch, SlaveOnlyGoesOnAtTheSplit) {
  Tool t(Fetch(sim::Units::SlaveOnly, {0x43, 0}));
  int index = FindBlock(0x43);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(SystemData.UnitConfiguration, SlaveUnitOnly);
  EXPECT_TRUE(SameWords(Half(SystemData, index, 1), Half(Exchange(t).Data(), index, 1)));
  EXPECT_TRUE(SameWords(Half(SystemData, index, 0), Half(before, index, 0)));
}

TEST_F(InteractiveFetch, RequestsAsTheyGoOnTheLine) {
  Tool t(Fetch(sim::Units::Both, {0x04, 0x77, 0x01, 0, 0x02}));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(status.substr(0, 26), "System data save completed");
  // Block 0x04 takes one request and block 0x01 ten, for items 0, 10 and so on to 90, which makes
  // 11. Byte 2 is the block and byte 4 the item, so frames[2] asks for block 0x01 from item 10.
  auto frames = FramesOfType(Exchange(t), ReadType);
  ASSERT_EQ(frames.size(), 11u);  // 0x77 is no block; 0x02 comes after the end
  EXPECT_EQ(frames[0], (std::vector<uint8_t>{0x07, 0x01, 0x04, 0x00, 0x00, 0x00, 0x07, 0x13}));
  EXPECT_EQ(frames[2], (std::vector<uint8_t>{0x07, 0x01, 0x01, 0x00, 0x0A, 0x00, 0x46, 0x59}));
  EXPECT_EQ(frames[10][4], 90);
  EXPECT_TRUE(SameWords(BlockWords(SystemData, FindBlock(0x01)), BlockWords(Exchange(t).Data(), FindBlock(0x01))));
  EXPECT_TRUE(SameWords(BlockWords(SystemData, FindBlock(0x02)), BlockWords(before, FindBlock(0x02))));
}

TEST_F(InteractiveFetch, AbortsOnTheFirstFailure) {
  Tool t(Setup({.then = [this](sim::Exchange& x) {
    x.Fault().silent = true;
    result = FetchBlocks(std::vector<uint16_t>{0x04, 0x01, 0});
    status = ScreenRow(24);
  }}));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(status.substr(0, 24), "Abort system data saving");
  // These are the three tries for block 0x04; after a failed block, 0x01 is not asked for.
  EXPECT_EQ(FramesOfType(Exchange(t), ReadType).size(), 3u);
}

TEST_F(InteractiveFetch, SendScreenBlocksStoresOnlyInInteractiveMode) {
  int batch = -9;
  Tool t(Setup({.then = [&](sim::Exchange&) {
    ProgrammingMode = 1;
    result = SendScreenBlocks(std::vector<uint16_t>{0x23, 0});
    status = ScreenRow(24);
    ProgrammingMode = ProgrammingBatch;
    batch = SendScreenBlocks(std::vector<uint16_t>{0x01, 0});
  }}));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(status.substr(0, 15), "Save completed ");
  // In batch mode the call reports success without sending, so the one write frame below is that
  // of block 0x23.
  EXPECT_EQ(batch, 1);
  auto frames = FramesOfType(Exchange(t), WriteType);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0][2], 0x23);
  EXPECT_TRUE(SameWords(BlockWords(Exchange(t).Data(), FindBlock(0x23)), BlockWords(SystemData, FindBlock(0x23))));
}

}  // namespace
}  // namespace velx::testing
