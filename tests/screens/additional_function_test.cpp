// Additional Function in BATCH mode: 20 rows of 16 switches over three blocks.
#include "screens/registry.h"
#include "screens/screen_fixture.h"

namespace velx::testing {
namespace {

// Compares a grid of switches with the words behind it, first from image to screen, then from keys
// to image. The rows run through four system words, eight class words and eight group words, and
// the column headed n is bit n - 1 of its row's word. The cursor treats the grid as a ring, which
// the save test uses to reach the last row.
constexpr unsigned SystemSwitches = 0x3D;
constexpr unsigned ClassSwitches = 0x3E;
constexpr unsigned GroupSwitches = 0x3F;

void OpenAdditionalFunction(Tool& t) { OpenBatch(t, {"7"}); }

TEST(AdditionalFunction, ShowsEachWordAsARowOfSwitchesHighestBitFirst) {
  Tool t(OnImage([](SystemDataImage& image) {
    ImageWord(image, SystemSwitches, 0, 0) = 0x8101;
    ImageWord(image, ClassSwitches, 7, 0) = 0x0002;
    ImageWord(image, GroupSwitches, 7, 0) = 0xFFFF;
  }));
  OpenAdditionalFunction(t);
  EXPECT_EQ(t.Text(14, 3, 54), "FNC    16 15 14 13 12 11 10  9  8  7  6  5  4  3  2  1");
  EXPECT_EQ(t.Text(14, 4, 54), "SYS1    1  0  0  0  0  0  0  1  0  0  0  0  0  0  0  1");
  EXPECT_EQ(t.Text(14, 7, 4), "SYS4");
  EXPECT_EQ(t.Text(14, 15, 54), "COS8    0  0  0  0  0  0  0  0  0  0  0  0  0  0  1  0");
  EXPECT_EQ(t.Text(14, 23, 54), "TRG8    1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1");
}

TEST(AdditionalFunction, SaveStoresEverySwitchIntoItsWordsBit) {
  Tool t(OnImage([](SystemDataImage& image) { ImageWord(image, GroupSwitches, 7, 0) = 0xFFFF; }));
  MessageLog log(t);
  OpenAdditionalFunction(t);
  t.Type(Space);            // SYS1, column "16"
  // Left from the very first switch wraps to the very last, and Backspace clears it: 0xFFFF
  // becomes 0xFFFE.
  t.Type(Left, Backspace);  // TRG8, column "1"
  // TRG8 is row 20 of the grid, so thirteen steps up lead to row 7, the third class after the four
  // SYS rows.
  for (int i = 0; i < 13; ++i) t.Press(Up);
  t.Press(Space);  // COS3, column "1"
  t.Press(F7);
  EXPECT_TRUE(log.Saw("Save completed"));
  EXPECT_EQ(Word(SystemSwitches, 0, 0), 0x8000);
  EXPECT_EQ(Word(SystemSwitches, 0, 1), 0);
  EXPECT_EQ(Word(ClassSwitches, 2, 0), 0x0001);
  EXPECT_EQ(Word(GroupSwitches, 7, 0), 0xFFFE);
  EXPECT_EQ(t.Text(22, 4, 1), "1");
}

}  // namespace
}  // namespace velx::testing
