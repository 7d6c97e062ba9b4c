// Account Code/Special Carrier: counted digit strings, the carrier codes
// packed three words each into one block.
#include "screens/screen_fixture.h"

namespace velx::testing {
namespace {

// Puts digit strings into the image, edits some on the screen and compares the words F7 stores.
// The top nibble of a string is its count; the digits follow, a nibble each, with 0 kept as A, *
// as B and # as C, and F fills the rest.
constexpr unsigned Accounts = 0x0C;
constexpr unsigned Carriers = 0x0F;

TEST(AccountCode, CodesShowAndStoreAsCountedDigitStrings) {
  Tool t(OnImage([](SystemDataImage& image) {
    ImageWord(image, Accounts, 0, 0) = 0x3123;   // 123
    // Row 20 has index 19, so its three words begin at 3 * 19 = 57.
    ImageWord(image, Carriers, 0, 57) = 0x2BCF;  // row 20: "*#"
    ImageWord(image, Carriers, 0, 58) = ImageWord(image, Carriers, 0, 59) = 0xFFFF;
  }));
  MessageLog log(t);
  OpenBatch(t, {"3", "6"});
  EXPECT_EQ(t.Text(18, 3, 47), "LOC  Account Code          LOC  Special Carrier");
  EXPECT_EQ(t.Text(19, 4, 40), "01  [123       ]           01  [       ]");
  EXPECT_EQ(t.Text(46, 23, 13), "20  [*#     ]");
  // Up from account 1 wraps to account 20. Its ten digits give the count A, and the last digit, 0,
  // ends the string as A before the filler: 0x21AF.
  t.Type(Up, "9876543210", Down, CtrlHome, Tab, "1234567", F7);  // account 20 entered, 1 cleared
  EXPECT_TRUE(log.Saw("Save completed"));
  EXPECT_EQ(Word(Accounts, 0, 0), 0x0FFF);
  EXPECT_EQ(Word(Accounts, 19, 0), 0xA987);
  EXPECT_EQ(Word(Accounts, 19, 1), 0x6543);
  EXPECT_EQ(Word(Accounts, 19, 2), 0x21AF);
  EXPECT_EQ(Word(Carriers, 0, 0), 0x7123);
  EXPECT_EQ(Word(Carriers, 0, 1), 0x4567);
  EXPECT_EQ(Word(Carriers, 0, 2), 0xFFFF);
  EXPECT_EQ(Word(Carriers, 0, 57), 0x2BCF);
}

}  // namespace
}  // namespace velx::testing
