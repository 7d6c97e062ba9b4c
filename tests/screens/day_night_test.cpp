// Day/Night: the mode, the start times and their checks, and the notice the
// exchange gets after the times were sent.
#include <vector>

#include "link/packet.h"
#include "screens/screen_fixture.h"
#include "screens/system_screens.h"
#include "screens/registry.h"

namespace velx::testing {
namespace {

// Both blocks are used through item 0. In Times, word 1 is SUN Day and word 2 SUN Night, and so on
// in pairs up to word 14 for SAT Night. In Flags, bit 6 is the mode, set for Auto.
constexpr unsigned Times = 0x09;
constexpr unsigned Flags = 0x15;

// 1/08:30/0 and 1/06:15/1 as time-of-day words.
constexpr uint16_t EightThirtyAm = 0x8830;
// Bit 15 says that the time is on and bit 14 that it is PM; the hour and the minutes follow as
// decimal digits, one per four bits. 0xC615 is thus on, PM, 06 and 15, and 0x8830 has bit 14 clear
// for AM.
constexpr uint16_t QuarterPastSixPm = 0xC615;

void OpenDayNight(Tool& t) { OpenBatch(t, {"3", "1"}); }

TEST(DayNight, ShowsTheModeAndTheTimesOfEachDay) {
  Tool t(OnImage([](SystemDataImage& image) {
    ImageWord(image, Flags, 0, 0) = 1 << 6;
    ImageWord(image, Times, 0, 1) = EightThirtyAm;      // SUN Day
    ImageWord(image, Times, 0, 14) = QuarterPastSixPm;  // SAT Night
  }));
  OpenDayNight(t);
  EXPECT_EQ(t.Text(1, 1, 9), "Day/Night");
  EXPECT_EQ(t.Text(28, 8, 12), "Mode=>Auto  ");
  EXPECT_EQ(t.Text(28, 11, 24), "SUN   08:30 AM Disable  ");
  EXPECT_EQ(t.Text(28, 17, 24), "SAT  Disable    06:15 PM");
  EXPECT_TRUE(Editing(t, 34, 8));
}

TEST(DayNight, ATimeNeedsAnHourOneToTwelveAndMinutesBelowSixty) {
  struct Case {
    const char* name;
    std::vector<Keys> hours;  // typed over "00"; Space would switch the time off
    std::vector<Keys> minutes;
    uint16_t stored;  // 0: refused
  };
  // The limits are tried from both sides: 12:59 is accepted and gives 0x9259, while 13:00 and
  // 12:60 are refused. A single digit followed by a blank counts as that hour, so "1 " is stored
  // as 01 in 0x8105.
  const std::vector<Case> cases = {
      {"13:00", {"13"}, {"00"}, 0},
      {"12:60", {"12"}, {"60"}, 0},
      {"00:30", {"00"}, {"30"}, 0},
      {"blank hour", {CtrlHome}, {"30"}, 0},
      {"blank minutes", {"09"}, {CtrlHome}, 0},
      {"12:59", {"12"}, {"59"}, 0x9259},
      {"1 :05", {CtrlHome, "1"}, {"05"}, 0x8105},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tool t(OnImage());
    MessageLog log(t);
    OpenDayNight(t);
    // MON Night: switched on at the hours, then the minutes.
    t.Type(Down, Down, Tab, Space);
    for (const Keys& k : c.hours) t.Type({k});
    t.Press(Enter);
    for (const Keys& k : c.minutes) t.Type({k});
    t.Press(F7);
    EXPECT_EQ(log.Saw("Input error"), c.stored == 0);
    // Word 4 is MON Night. A refused time must leave it at the 0 it had before the save.
    EXPECT_EQ(Word(Times, 0, 4), c.stored);
    if (c.stored == 0) {
      // Column 44 is the hours field, and the cursor goes there even when only the minutes are
      // wrong, as in 12:60.
      EXPECT_TRUE(CursorAt(t, 44, 12));
    }
  }
}

TEST(DayNight, ATimeSwitchedOffKeepsItsTime) {
  Tool t(OnImage([](SystemDataImage& image) { ImageWord(image, Times, 0, 2) = QuarterPastSixPm; }));
  OpenDayNight(t);
  EXPECT_EQ(t.Text(43, 11, 9), " 06:15 PM");
  t.Type(Down, Tab, Space, F7);  // Space in the hours switches the time off
  // Switching off clears bit 15 alone, so 0xC615 becomes 0x4615. Because the digits and PM remain,
  // the second Space brings back the same time without any typing.
  EXPECT_EQ(Word(Times, 0, 2), QuarterPastSixPm & 0x7FFF);
  EXPECT_EQ(t.Text(43, 11, 9), "Disable  ");
  t.Type(Down, Tab, Space, F7);
  EXPECT_EQ(Word(Times, 0, 2), QuarterPastSixPm);
}

TEST(DayNight, ModeIsItsOwnBitOfTheFlags) {
  // 0xFFBF has every bit set except bit 6, so a save that touched any other flag would not end at
  // 0xFFFF.
  Tool t(OnImage([](SystemDataImage& image) { ImageWord(image, Flags, 0, 0) = 0xFFBF; }));
  OpenDayNight(t);
  t.Type(Space, F7);
  EXPECT_EQ(Word(Flags, 0), 0xFFFF);
}

std::vector<int> PacketTypesSent() {
  std::vector<int> types;
  // The second byte of a packet is its type, so shorter entries are skipped before it is read.
  // What the exchange sent is left out.
  for (const sim::TranscriptEntry& e : Exchange().Log().Entries())
    if (e.source == sim::Source::Pc && e.bytes.size() >= 2) types.push_back(e.bytes[1]);
  return types;
}

TEST(DayNight, ASendIsFollowedByTheDataChangedNotice) {
  Tool t(OnExchange([](SystemDataImage& image) { ImageWord(image, Times, 0, 1) = EightThirtyAm; }));
  MessageLog log(t);
  OpenInteractive(t, {"3", "1"});
  EXPECT_EQ(BlocksSent(BlockRead), std::vector<int>({0x09, 0x15}));
  EXPECT_EQ(t.Text(33, 11, 9), " 08:30 AM");
  // The log still holds the reads made on opening the screen. Clearing it leaves just the packets
  // of the save, so that the last one can be checked.
  Exchange().Log().Clear();
  t.Type(Space, F7);
  EXPECT_EQ(BlocksSent(BlockWrite), std::vector<int>({0x09, 0x15}));
  ASSERT_FALSE(PacketTypesSent().empty());
  EXPECT_EQ(PacketTypesSent().back(), PacketType::DataChanged);
  EXPECT_TRUE(log.Saw("Save completed"));
  EXPECT_EQ(GetBits(ImageWord(Exchange().Data(), Flags, 0, 0), 1, 6), 1u);
}

TEST(DayNight, AFailedSendSendsNoNotice) {
  Tool t(OnExchange());
  MessageLog log(t);
  OpenInteractive(t, {"3", "1"});
  // The exchange goes silent only after the screen has been opened, since opening reads the blocks
  // and would fail too.
  Exchange().Fault().silent = true;
  Exchange().Log().Clear();
  t.Type(Space, F7);
  EXPECT_TRUE(log.Saw("Communication error"));
  EXPECT_FALSE(log.Saw("Save completed"));
  for (int type : PacketTypesSent()) EXPECT_NE(type, PacketType::DataChanged);
  // The edit stays on the screen after the failed send.
  EXPECT_EQ(t.Text(34, 8, 6), "Auto  ");
}

}  // namespace
}  // namespace velx::testing
