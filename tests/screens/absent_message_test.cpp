// Absent Message: sixteen characters each, stored as they stand, and the count
// of the places ("%") a station fills in.
#include "screens/screen_fixture.h"

namespace velx::testing {
namespace {

// Checks the screen against an image prepared before the tool starts: one test only reads the
// screen, the other types, presses F7 and reads the stored words back. Word 0 of an item carries
// the count in its top four bits; words 1 to 8 carry the characters, two to a word with the first
// in the high byte.
constexpr unsigned Messages = 0x07;

void OpenAbsentMessage(Tool& t) { OpenBatch(t, {"3", "4"}); }

TEST(AbsentMessage, ShowsTheStoredCharactersOverBlanks) {
  Tool t(OnImage([](SystemDataImage& image) {
    ImageWord(image, Messages, 1, 1) = 'O' << 8 | 'u';
    // The low byte stays 0, and the screen shows it as a blank.
    ImageWord(image, Messages, 1, 2) = 't' << 8;
  }));
  OpenAbsentMessage(t);
  EXPECT_EQ(t.Text(28, 6, 16), "MSGN     Message");
  EXPECT_EQ(t.Text(30, 9, 20), "2-[Out             ]");
  EXPECT_EQ(t.Text(30, 16, 20), "9-[                ]");
}

TEST(AbsentMessage, SevenPlacesAreStoredWithTheirCountAndEightRefused) {
  for (const char* text : {"Back %%:%%%%%", "%%%%%%%%"}) {
    SCOPED_TRACE(text);
    bool accepted = std::string(text) != "%%%%%%%%";
    // The low twelve bits are set because a save must keep them: seven places turn 0x0ABC into
    // 0x7ABC.
    Tool t(OnImage([](SystemDataImage& image) { ImageWord(image, Messages, 2, 0) = 0x0ABC; }));
    MessageLog log(t);
    OpenAbsentMessage(t);
    t.Type(Down, Down, text, F7);
    EXPECT_EQ(log.Saw("Input error"), !accepted);
    if (accepted) {
      EXPECT_EQ(Word(Messages, 2, 0), 0x7ABC);
      EXPECT_EQ(Word(Messages, 2, 1), 'B' << 8 | 'a');
      EXPECT_EQ(Word(Messages, 2, 3), ' ' << 8 | '%');
      EXPECT_EQ(Word(Messages, 2, 8), ' ' << 8 | ' ');  // the blanks are stored too
      EXPECT_EQ(t.Text(33, 10, 16), "Back %%:%%%%%   ");
    } else {
      EXPECT_EQ(Word(Messages, 2, 0), 0x0ABC);
      EXPECT_EQ(Word(Messages, 2, 1), 0);
      EXPECT_TRUE(Editing(t, 33, 10));
    }
  }
}

}  // namespace
}  // namespace velx::testing
