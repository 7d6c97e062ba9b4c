// Voice Mail: status codes in the dial alphabet, commands in the voice mail
// alphabet with their digit count in the high byte.
#include "screens/screen_fixture.h"

namespace velx::testing {
namespace {

constexpr unsigned Statuses = 0x27;
constexpr unsigned Commands = 0x28;

TEST(VoiceMail, StatusCodesAndCommandsShowAndStore) {
  Tool t(OnImage([](SystemDataImage& image) {
    ImageWord(image, Commands, 1, 0) = 3 << 8 | 0xFF;  // Get Message "#H9"
    ImageWord(image, Commands, 1, 1) = 0xCD9F;
  }));
  MessageLog log(t);
  OpenBatch(t, {"3", "8"});
  EXPECT_EQ(t.Text(15, 4, 16), "Extension Status");
  EXPECT_EQ(t.Text(18, 20, 49), "Get Message                    [#H9             ]");
  EXPECT_EQ(t.Text(49, 22, 18), "[                ]");
  t.Type("1p#", Up, Up, Up, Up, "12h*P", F7);  // Ringback Tone, then Leave Message
  EXPECT_TRUE(log.Saw("Save completed"));
  EXPECT_EQ(Word(Statuses, 0), 0x310C);
  EXPECT_EQ(Word(Commands, 0, 0), 5 << 8 | 0xFF);
  EXPECT_EQ(Word(Commands, 0, 1), 0x12DB);
  EXPECT_EQ(Word(Commands, 0, 2), 0x0FFF);
  EXPECT_EQ(Word(Commands, 0, 4), 0xFFFF);
  EXPECT_EQ(Word(Commands, 3, 0), 0x00FF);  // an empty command is stored with count 0
  EXPECT_EQ(Word(Statuses, 9), 0x0FFF);
  EXPECT_EQ(t.Text(50, 19, 5), "12H*P");
}

}  // namespace
}  // namespace velx::testing
