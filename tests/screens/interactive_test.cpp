// The line screens in INTERACTIVE mode on the built-in exchange: the fetch
// list on entry, the send list on every F7, and what a failed transfer leaves.
#include <vector>

#include "screens/registry.h"
#include "screens/screen_fixture.h"

namespace velx::testing {
namespace {

using Blocks = std::vector<int>;

const Blocks CoLineFetch = {0x03, 0x04, 0x08, 0x18, 0x20, 0x23, 0x43, 0x44};
const Blocks CoLineSend = {0x18, 0x20, 0x23, 0x43, 0x44};

void LineFiveDialsByCallBlock(SystemDataImage& image) { ImageWord(image, 0x23, 4, 0) = 2 << 6; }

TEST(Interactive, CoLineSettingShowsTheExchangesLinesAndSendsItsListOnEachSave) {
  Tool t(OnExchange(LineFiveDialsByCallBlock));
  MessageLog log(t);
  OpenInteractive(t, {"1", "1"});
  EXPECT_EQ(BlocksSent(BlockRead), CoLineFetch);
  EXPECT_TRUE(BlocksSent(BlockWrite).empty());
  EXPECT_EQ(t.Text(23, 13, 1), "C");

  t.Type(Down, Down, Down, Down, Tab, Tab, Backspace);  // line 5: C -> P
  t.Press(F7);
  EXPECT_EQ(BlocksSent(BlockWrite), CoLineSend);
  EXPECT_EQ(GetBits(ImageWord(Exchange().Data(), 0x23, 4, 0), 3, 6), 1u);
  EXPECT_TRUE(log.Saw("Save completed"));
  t.Press(F7);
  Blocks twice = CoLineSend;
  twice.insert(twice.end(), CoLineSend.begin(), CoLineSend.end());
  EXPECT_EQ(BlocksSent(BlockWrite), twice);

  Exchange().Log().Clear();
  t.Type(F8, "1", Enter);
  EXPECT_EQ(BlocksSent(BlockRead), CoLineFetch);
  EXPECT_EQ(t.Text(23, 13, 1), "P");
}

TEST(Interactive, CoLineGroupsFetchesAndSendsItsOwnLists) {
  Tool t(OnExchange([](SystemDataImage& image) { ImageWord(image, 0x1A, 0, 0) = 13; }));
  OpenInteractive(t, {"1", "2"});
  EXPECT_EQ(BlocksSent(BlockRead), Blocks({0x03, 0x04, 0x08, 0x19, 0x1A, 0x1B}));
  EXPECT_EQ(t.Text(31, 8, 4), " 200");
  t.Press(F7);
  EXPECT_EQ(BlocksSent(BlockWrite), Blocks({0x19, 0x1A, 0x1B}));
}

TEST(Interactive, AMasterOnlyExchangeLeavesTheSlaveLinesDestinationsOutOfUse) {
  Tool t(OnExchange({}, sim::Units::MasterOnly));
  OpenInteractive(t, {"1", "1"});
  EXPECT_EQ(SystemData.UnitConfiguration, MasterUnitOnly);
  t.Press(F6);
  EXPECT_EQ(t.Text(50, 9, 19), "--------- ---------");
}

TEST(Interactive, KeysTypedDuringTheFetchAreDiscarded) {
  Tool t(OnExchange());
  OpenInteractive(t, {"1"});
  t.Console().QueueKey(KeyOfChar('1'));
  t.Console().QueueTogether({Enter});
  t.Console().QueueTogether({F8, F8}, t.NowMs() + 50);  // while the blocks come in
  t.Advance(0);
  EXPECT_EQ(BlocksSent(BlockRead), CoLineFetch);
  EXPECT_EQ(t.Text(1, 1, 15), "CO Line Setting");
}

TEST(Interactive, AFailedFetchReturnsToTheMenu) {
  Tool t(OnExchange());
  MessageLog log(t);
  Exchange().Fault().silent = true;
  OpenInteractive(t, {"1", "1"});
  EXPECT_TRUE(log.Saw("Communication error"));
  EXPECT_EQ(t.Text(1, 1, 9), "Line Menu");
  // The abort message stands over the menu's prompt until the next key.
  EXPECT_EQ(t.Text(1, 24, 25), "Abort system data saving ");
  t.Type("2");
  EXPECT_EQ(t.Text(1, 24, 35), "Enter the number, and hit ENTER key");
}

TEST(Interactive, AFailedSendKeepsTheEditsOnScreen) {
  Tool t(OnExchange());
  MessageLog log(t);
  OpenInteractive(t, {"1", "1"});
  t.Type(Space);
  Exchange().Fault().silent = true;
  t.Press(F7);
  EXPECT_TRUE(log.Saw("Communication error"));
  EXPECT_FALSE(log.Saw("Save completed"));
  EXPECT_EQ(t.Text(19, 9, 1), "Y");
  // Editing goes on, but the field's prompt waits until a key was pressed.
  EXPECT_TRUE(Editing(t, 19, 9));
  EXPECT_EQ(t.Text(1, 24, 26), "Abort system data loading ");
  t.Press(Right);
  EXPECT_NE(t.Row(24).substr(0, 25), "Abort system data loading");
  EXPECT_NE(t.Row(24).find_first_not_of(' '), std::string::npos);
  Exchange().Fault().silent = false;
  Exchange().Log().Clear();
  t.Press(F7);
  EXPECT_EQ(BlocksSent(BlockWrite), CoLineSend);
  EXPECT_EQ(MaskBit(ItemWords(Exchange().Data(), 0x20, 0), 0), 1);
}

// A screen that sends on leaving: stores go to PC memory, and the list goes
// out once on F8 if anything was stored.
TEST(Interactive, SendOnLeaveSendsOnceAfterStoresAndNothingWithout) {
  for (int saves : {0, 2}) {
    SCOPED_TRACE(saves);
    Tool::Setup setup = OnExchange();
    auto connect = setup.beforeMenu;
    setup.beforeMenu = [connect] {
      connect();
      ProgrammingMode = LinkType;
      ProgrammingScreen onLeave = CoLineGroups;
      onLeave.sendRule = SendRule::OnLeave;
      RunProgrammingScreen(onLeave);
    };
    Tool t(setup);
    for (int i = 0; i < saves; ++i) t.Press(F7);
    EXPECT_TRUE(BlocksSent(BlockWrite).empty());
    t.Press(F8);
    EXPECT_EQ(BlocksSent(BlockWrite), saves ? Blocks({0x19, 0x1A, 0x1B}) : Blocks());
  }
}

}  // namespace
}  // namespace velx::testing
