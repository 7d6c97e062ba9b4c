// Timer: one byte each, some counted in rings of five units, and the range of
// each timer tested on SAVE.
#include <vector>

#include "screens/screen_fixture.h"

namespace velx::testing {
namespace {

constexpr unsigned Timers = 0x13;

// Every timer at the lowest value of its range; word 8 is not the screen's.
void LowestTimers(SystemDataImage& image) {
  const uint16_t words[] = {0x000F, 0x0100, 0x0505, 0x0F05, 0x0101, 0x0000, 0x00AA, 0x0301, 0x1234};
  for (int w = 0; w < 9; ++w) ImageWord(image, Timers, 0, w) = words[w];
}

void OpenTimer(Tool& t) { OpenBatch(t, {"3", "7"}); }

// The fields end at column 67, but for the two followed by fixed zeros.
int FieldColumn(int field, int width) { return field == 10 || field == 11 ? 64 : 68 - width; }

TEST(Timer, ShowsEachByteInItsUnits) {
  Tool t(OnImage([](SystemDataImage& image) {
    LowestTimers(image);
    ImageWord(image, Timers, 0, 0) = 45 << 8 | 17;  // Hold Recall 45 s, Transfer Recall byte 17
    ImageWord(image, Timers, 0, 7) = 12 << 8 | 30;  // Redial Interval 12 tens, Repeat 30
    ImageWord(image, Timers, 0, 6) = 5 << 8;        // CO Dial Starting 5 hundreds of ms
    ImageWord(image, Timers, 0, 5) = 30;            // DISA Delayed Answer byte 30
    ImageWord(image, Timers, 0, 1) = 200 << 8;      // Pickup Dial Waiting: too large for its field
  }));
  OpenTimer(t);
  EXPECT_EQ(t.Text(25, 5, 12), "Name (Range)");
  EXPECT_EQ(t.Text(10, 7, 59), "Hold Recall Time               ( 0 -  240 sec     )=> [045]");
  EXPECT_EQ(t.Text(63, 8, 6), "  [03]");
  EXPECT_EQ(t.Text(63, 11, 6), "   [9]");
  EXPECT_EQ(t.Text(63, 16, 6), "  [30]");
  EXPECT_EQ(t.Text(63, 17, 6), "[012]0");
  EXPECT_EQ(t.Text(63, 18, 6), "[05]00");
  EXPECT_EQ(t.Text(63, 20, 6), "   [6]");
}

TEST(Timer, SaveTestsEachRangeAndStoresTheByteAlone) {
  struct Case {
    int field;
    std::vector<Keys> keys;  // typed over the field
    int word;
    uint16_t stored;  // the whole word after F7; 0xFFFF: refused
  };
  const std::vector<Case> cases = {
      {0, {"250"}, 0, 0xFFFF},     {0, {"240"}, 0, 240 << 8 | 15},
      {1, {"00"}, 0, 0xFFFF},      {1, {"48"}, 0, 240},
      {2, {"13"}, 3, 0xFFFF},      {2, {"12"}, 3, 0x0F00 | 60},
      {4, {"6"}, 1, 0xFFFF},       {7, {"121"}, 2, 0xFFFF},
      {10, {"002"}, 7, 0xFFFF},    {10, {"120"}, 7, 120 << 8 | 1},
      {11, {"41"}, 6, 0xFFFF},     {11, {"40"}, 6, 40 << 8 | 0xAA},
      {12, {CtrlHome}, 1, 0x0100}, {13, {"7"}, 5, 0xFFFF},
      {13, {"6"}, 5, 30},          {14, {"7"}, 5, 7 << 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    Tool t(OnImage(LowestTimers));
    MessageLog log(t);
    OpenTimer(t);
    uint16_t before = ImageWord(SystemData, Timers, 0, c.word);
    for (int i = 0; i < c.field; ++i) t.Press(Down);
    for (const Keys& k : c.keys) t.Type({k});
    t.Press(F7);
    bool refused = c.stored == 0xFFFF;
    EXPECT_EQ(log.Saw("Input error"), refused);
    EXPECT_EQ(Word(Timers, 0, c.word), refused ? before : c.stored);
    EXPECT_EQ(Word(Timers, 0, 8), 0x1234);
    if (refused) {
      EXPECT_TRUE(Editing(t, FieldColumn(c.field, static_cast<int>(c.keys[0].text.size())), 7 + c.field));
    }
  }
}

}  // namespace
}  // namespace velx::testing
