// The Station Menu's screens in INTERACTIVE mode on the built-in exchange:
// the fetch list on entry, and the send list on each save (Station Setting 1
// and 3) or once on leaving (the others).
#include <cstring>
#include <vector>

#include "screens/station_fixture.h"
#include "screens/station_screens.h"

namespace velx::testing {
namespace {

using Blocks = std::vector<int>;

// Blocks 0x04 and 0x08 are fetched for the screen but are not in the list sent back. Here F7
// itself sends, so the exchange is checked without leaving the screen.
TEST(StationInteractive, StationSetting1SendsItsListOnEachSave) {
  Tool t(OnExchange([](SystemDataImage& image) {
    StationImage(image);
    ParseCharString("DESK", ItemWords(image, 0x05, 2));
  }));
  MessageLog log(t);
  OpenInteractive(t, {"2", "1"});
  EXPECT_EQ(BlocksSent(BlockRead), Blocks({0x03, 0x04, 0x05, 0x08, 0x16, 0x1C, 0x21, 0x22}));
  EXPECT_EQ(t.Text(29, 9, 12), "[DESK      ]");
  t.Type(Down, Down, Tab, Tab, Space, F7);  // jack 2's extra device port in use
  EXPECT_EQ(BlocksSent(BlockWrite), Blocks({0x03, 0x05, 0x16, 0x1C, 0x21, 0x22}));
  EXPECT_TRUE(log.Saw("Save completed"));
  // One bit for each jack, counted from 0: jack 2 is bit 1.
  EXPECT_EQ(MaskBit(ItemWords(Exchange().Data(), 0x16, 0), 1), 1);
}

TEST(StationInteractive, StationSetting2SendsOnceOnLeavingAfterAStore) {
  const Blocks list = {0x45, 0x46, 0x47, 0x50, 0xC3};
  // Without a save the edit is dropped on leaving and the exchange keeps class 0; two saves still
  // send the list only once.
  for (int saves : {0, 2}) {
    SCOPED_TRACE(saves);
    Tool t(OnExchange(StationImage));
    MessageLog log(t);
    OpenInteractive(t, {"2", "2"});
    EXPECT_EQ(BlocksSent(BlockRead), list);
    t.Type("4");  // port 0: class 4
    for (int i = 0; i < saves; ++i) t.Press(F7);
    EXPECT_EQ(log.Saw("Save completed"), saves > 0);
    EXPECT_TRUE(BlocksSent(BlockWrite).empty());
    // With no save, F8 asks whether to leave without storing, and the "y" answers it.
    t.Type(F8, "y");
    EXPECT_EQ(BlocksSent(BlockWrite), saves ? list : Blocks());
    // Classes are stored from 0, so class 4 is the value 3.
    EXPECT_EQ(ImageWord(Exchange().Data(), 0x45, 0, 0), saves ? 3 : 0);
    EXPECT_EQ(t.Text(1, 1, 12), "Station Menu");
  }
}

TEST(StationInteractive, StationSetting2MailboxReachesTheExchange) {
  Tool t(OnExchange(StationImage));
  OpenInteractive(t, {"2", "2"});
  t.Type(Left);
  // Left wraps from the first field to the last, the Mailbox ID of row 15; fifteen times Up then
  // reaches port 0.
  for (int i = 0; i < 15; ++i) t.Type(Up);
  t.Type("4711", F7, F8);
  uint16_t word = ImageWord(Exchange().Data(), 0x50, 0, 0);
  // Type 2 in the top digit and the DialPool entry in the rest: entry 0 gives 0x2000.
  EXPECT_EQ(word, 0x2000);
  // 0x80 marks the entry in use and the low bits hold the digit count, 4; the digits are packed
  // two a byte from byte 2.
  EXPECT_EQ(PoolByte(Exchange().Data(), 0, 0), 0x84);
  EXPECT_EQ(PoolByte(Exchange().Data(), 0, 2), 0x47);
}

// The first page is that of jack 33, whose main port is 2 * (33 - 1) = 64, the item checked at the
// end.
TEST(StationInteractive, StationSetting3OnASlaveOnlyExchange) {
  Tool t(OnExchange(StationImage, sim::Units::SlaveOnly));
  OpenInteractive(t, {"2", "3"});
  EXPECT_EQ(BlocksSent(BlockRead), Blocks({0x51, 0x52}));
  EXPECT_EQ(t.Text(12, 7, 4), "33-1");
  t.Type(Space, F7);
  EXPECT_EQ(BlocksSent(BlockWrite), Blocks({0x51, 0x52}));
  EXPECT_EQ(MaskBit(ItemWords(Exchange().Data(), 0x51, 64), 0), 1);
}

TEST(StationInteractive, FlexibleKeys1SendsItsKeysOnLeaving) {
  Tool t(OnExchange(StationImage));
  OpenInteractive(t, {"2", "4"});
  EXPECT_EQ(BlocksSent(BlockRead), Blocks({0x03, 0x04, 0x06, 0x08, 0x4C, 0xC3}));
  t.Type("2", Enter, "321", F7);  // CO01 of jack 2: a one-touch number
  // F7 has stored the key in PC memory only; the exchange gets it when F8 leaves the screen.
  EXPECT_TRUE(BlocksSent(BlockWrite).empty());
  t.Press(F8);
  // The key word goes in 0x4C and the digits it refers to in 0xC3. Both must be sent, or the key
  // would name a pool entry that the exchange does not have.
  EXPECT_EQ(BlocksSent(BlockWrite), Blocks({0x4C, 0xC3}));
  uint16_t word = ImageWord(Exchange().Data(), 0x4C, 1, 0);
  EXPECT_EQ(word, 0x2000);
  EXPECT_EQ(PoolByte(Exchange().Data(), 0, 0), 0x83);
  EXPECT_EQ(t.Text(1, 1, 12), "Station Menu");
}

TEST(StationInteractive, FlexibleKeys2SendsOnceAfterTwoStoresAndNothingWithout) {
  const Blocks list = {0x4D, 0xA7, 0xC3};
  for (int saves : {0, 2}) {
    SCOPED_TRACE(saves);
    Tool t(OnExchange(StationImage));
    OpenInteractive(t, {"2", "5"});
    EXPECT_EQ(BlocksSent(BlockRead), list);
    t.Type("1", Enter);
    // F7 counts as a store even when no key was changed, so the list is sent after it. With
    // nothing edited, F8 leaves without a question.
    for (int i = 0; i < saves; ++i) t.Press(F7);
    t.Press(F8);
    EXPECT_EQ(BlocksSent(BlockWrite), saves ? list : Blocks());
  }
}

TEST(StationInteractive, DssSendsOnLeavingFromTheConsolePrompt) {
  Tool t(OnExchange(StationImage));
  OpenInteractive(t, {"2", "6"});
  EXPECT_EQ(BlocksSent(BlockRead), Blocks({0x03, 0x04, 0x06, 0x08, 0x49, 0x4E, 0x4F, 0xC3}));
  // F1 goes from console 3 back to the console prompt, which is still inside the screen, so
  // nothing is sent until F8.
  t.Type("3", Enter, Space, "07", Down, Space, "08", F7, F1);
  EXPECT_TRUE(BlocksSent(BlockWrite).empty());
  t.Press(F8);
  EXPECT_EQ(BlocksSent(BlockWrite), Blocks({0x49, 0x4E, 0x4F, 0xC3}));
  // Console 3 is item 2, and its first two words take the jacks typed in.
  EXPECT_EQ(ImageWord(Exchange().Data(), 0x49, 2, 0), JackPortCode(7));
  EXPECT_EQ(ImageWord(Exchange().Data(), 0x49, 2, 1), JackPortCode(8));
}

// The exchange's data saved into PC memory, then programmed in BATCH mode.
TEST(StationInteractive, AfterASystemDataSaveEachScreenShowsTheExchangesData) {
  // Each screen gets one value of its own on the exchange, so a block missing from the save would
  // show up as a wrong text on that screen.
  Tool t(OnExchange([](SystemDataImage& image) {
    StationImage(image);
    ParseCharString("ALICE", ItemWords(image, 0x05, 0));
    ImageWord(image, 0x50, 0, 0) = PoolNumber(image, 0, "8001");
    SetMaskBit(ItemWords(image, 0x51, 0), 23, 1);
    ImageWord(image, 0x4C, 0, 0) = SingleCoKey(7, 2);
    ParseCharString("LOBBY", ItemWords(image, 0xA7, 0).subspan(0, 5));
    ImageWord(image, 0x49, 0, 0) = JackPortCode(2);
    ImageWord(image, 0x49, 0, 1) = JackPortCode(3);
  }));
  t.Type("4", Enter, "1", Enter, Enter);
  // The rest reads what this save brought into PC memory, so the test stops here if it failed.
  ASSERT_EQ(t.Text(29, 8, 26), "System data save completed");
  t.Type(F8, F8, "1", Enter, "2", Enter);
  struct Shown {
    const char* item;
    const char* jack;  // the jack or console asked for, if any
    int column, row;
    const char* text;
  };
  const Shown screens[] = {
      {"1", nullptr, 29, 7, "[ALICE     ]"}, {"2", nullptr, 60, 7, "[8001            ]"}, {"3", nullptr, 42, 7, "Y"},
      {"4", "1", 25, 8, "S-CO[07]:TONE[2]"}, {"5", "1", 42, 4, "[LOBBY     ]"},           {"6", "1", 20, 5, "Jack[02]"},
  };
  for (const Shown& s : screens) {
    SCOPED_TRACE(s.item);
    t.Type(s.item, Enter);
    if (s.jack) t.Type(s.jack, Enter);
    EXPECT_EQ(t.Text(s.column, s.row, static_cast<int>(std::strlen(s.text))), s.text);
    t.Press(F8);
    EXPECT_EQ(t.Text(1, 1, 12), "Station Menu");
  }
  // Viewing the screens in BATCH mode must leave the exchange alone.
  EXPECT_TRUE(BlocksSent(BlockWrite).empty());
}

}  // namespace
}  // namespace velx::testing
