// ARS Mode/Time/Modify Data in BATCH mode: the hours of the four times and
// their order through the day, and the Remove and Add of the modify data.
#include <vector>

#include "screens/screen_fixture.h"
#include "screens/registry.h"

namespace velx::testing {
namespace {

constexpr unsigned Times = 0x09;
constexpr unsigned Mods = 0x12;
constexpr unsigned Flags = 0x15;

// Time-of-day words of the hours only: set, PM, and the hour's two digits.
constexpr uint16_t On = 0x8000;
constexpr uint16_t Pm = 0x4000;
constexpr uint16_t Hour(int h) { return static_cast<uint16_t>((h / 10) << 12 | (h % 10) << 8); }

void SetTimes(SystemDataImage& image, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
  ImageWord(image, Times, 0, 15) = a;
  ImageWord(image, Times, 0, 16) = b;
  ImageWord(image, Times, 0, 17) = c;
  ImageWord(image, Times, 0, 18) = d;
}

// Times 6 AM, 10 AM, 2 PM and 8 PM, all on.
void FourTimes(SystemDataImage& image) {
  SetTimes(image, On | Hour(6), On | Hour(10), On | Pm | Hour(2), On | Pm | Hour(8));
}

void OpenArsModeTime(Tool& t) { OpenBatch(t, {"5", "1"}); }

// The demonstration exchange's own times are valid ones: F7 saves them as they stand.
TEST(ArsModeTime, TheBuiltInExchangesDataSavesAsItStands) {
  Tool t({.connected = true});
  MessageLog messages(t);
  OpenInteractive(t, {"5", "1"});
  t.Press(F7);
  EXPECT_TRUE(messages.Saw("Save completed")) << messages.Last() << "\n" << t.ScreenDump();
}

TEST(ArsModeTime, ShowsTheModeTheTimesAndTheModifyData) {
  Tool t(OnImage([](SystemDataImage& image) {
    FourTimes(image);
    ImageWord(image, Times, 0, 16) = Hour(10);  // Time-B off
    ImageWord(image, Flags, 0, 0) = 0x8000;
    ImageWord(image, Mods, 0, 0) = 0x2A04;  // Remove 2, 4 digits added
    ImageWord(image, Mods, 0, 1) = 0xABC0;  // "0*#P"
    ImageWord(image, Mods, 7, 0) = 0xF000;  // Remove beyond one digit
  }));
  OpenArsModeTime(t);
  EXPECT_EQ(t.Text(1, 1, 25), "ARS Mode/Time/Modify Data");
  EXPECT_EQ(t.Text(27, 4, 10), "Mode=> On ");
  EXPECT_EQ(t.Text(27, 6, 19), "Time-A=> [06]:00 AM");
  EXPECT_EQ(t.Text(27, 7, 19), "Time-B=> Disable   ");
  EXPECT_EQ(t.Text(27, 9, 19), "Time-D=> [08]:00 PM");
  EXPECT_EQ(t.Text(27, 11, 42), "Mod1=> Remove[2] Add[0*#P                ]");
  EXPECT_EQ(t.Text(27, 18, 19), "Mod8=> Remove[ ] Ad");
}

TEST(ArsModeTime, TimesSwitchedOnFollowEachOtherThroughTheDay) {
  struct Case {
    const char* name;
    uint16_t a, b, c, d;
    int faultRow;  // 0: accepted
  };
  const Case cases[] = {
      {"9 AM after 8 AM", On | Hour(9), On | Hour(8), On | Pm | Hour(2), On | Pm | Hour(8), 6},
      {"9 AM before 8 AM switched off", On | Hour(9), Hour(8), On | Pm | Hour(2), On | Pm | Hour(8), 0},
      {"a switched-off hour 00", On | Hour(6), On | Hour(10), Hour(0), On | Pm | Hour(8), 8},
      {"hour 13", On | Hour(6), On | Hour(10), On | Hour(13), On | Pm | Hour(8), 8},
      {"12 AM is midnight", On | Hour(12), On | Hour(1), On | Pm | Hour(2), On | Pm | Hour(8), 0},
      {"12 PM is noon", On | Hour(6), On | Pm | Hour(12), On | Hour(11), On | Pm | Hour(8), 7},
      {"A equal to D", On | Pm | Hour(8), Hour(10), Hour(3), On | Pm | Hour(8), 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tool t(OnImage([&](SystemDataImage& image) { SetTimes(image, c.a, c.b, c.c, c.d); }));
    MessageLog log(t);
    OpenArsModeTime(t);
    t.Press(F7);
    EXPECT_EQ(log.Saw("Input error"), c.faultRow != 0);
    EXPECT_EQ(log.Saw("Save completed"), c.faultRow == 0);
    // A time switched on is edited at its hours, one switched off as a whole.
    if (c.faultRow) {
      EXPECT_TRUE(CursorAt(t, 37, c.faultRow) || Editing(t, 36, c.faultRow));
    }
  }
}

TEST(ArsModeTime, ABlankRemoveIsRefused) {
  Tool t(OnImage([](SystemDataImage& image) {
    FourTimes(image);
    ImageWord(image, Mods, 5, 0) = 0xF000;
  }));
  MessageLog log(t);
  OpenArsModeTime(t);
  t.Press(F7);
  EXPECT_TRUE(log.Saw("Input error"));
  EXPECT_TRUE(Editing(t, 41, 16));
  t.Type("3", F7);
  EXPECT_TRUE(log.Saw("Save completed"));
  EXPECT_EQ(Word(Mods, 5, 0), 0x3000);
}

TEST(ArsModeTime, SaveStoresTheHoursAndTheAddedDigitsBesideRemove) {
  Tool t(OnImage([](SystemDataImage& image) {
    FourTimes(image);
    ImageWord(image, Times, 0, 16) = Hour(10) | 0x0035;  // Time-B off, with minutes bits no one shows
    ImageWord(image, Mods, 2, 0) = 0x5003;
    ImageWord(image, Mods, 2, 1) = 0x1231;
    ImageWord(image, Mods, 2, 2) = 0x4567;
  }));
  MessageLog log(t);
  OpenArsModeTime(t);
  t.Type(Down, Down, Space, "11", Enter);                    // Time-B on, 11 AM
  t.Type(Down, Down, Down, Down, Down, Tab, "9p", Del, F7);  // Mod3 Add "9P"
  EXPECT_TRUE(log.Saw("Save completed"));
  EXPECT_EQ(Word(Times, 0, 16), On | Hour(11) | 0x0035);
  EXPECT_EQ(Word(Mods, 2, 0), 0x5002);
  // Only the nibbles of the digits typed change.
  EXPECT_EQ(Word(Mods, 2, 1), 0x9031);
  EXPECT_EQ(Word(Mods, 2, 2), 0x4567);
  EXPECT_EQ(t.Text(27, 7, 19), "Time-B=> [11]:00 AM");
  EXPECT_EQ(t.Text(44, 13, 8), "Add[9P  ");
}

}  // namespace
}  // namespace velx::testing
