// Caller ID in BATCH mode: the counted code, the name with its 16th byte, the
// 50 pages and the copy over all 500 entries.
#include <cstring>

#include "screens/registry.h"
#include "screens/screen_fixture.h"

namespace velx::testing {
namespace {

// Follows caller entries between three blocks and a screen of ten rows a page, where entry e,
// counted from 0, stands on row 8 + e % 10. A code takes three words, the count and up to eleven
// digits; a name takes eight words, fifteen characters and a closing byte that a save sets to
// 0xFF. The third block belongs to the same entries but is not edited here, and the copy must
// leave it as it is.
constexpr unsigned Codes = 0x24;
constexpr unsigned Names = 0x25;
constexpr unsigned Ports = 0x26;

void OpenCallerId(Tool& t) { OpenBatch(t, {"8"}); }

void SetName(SystemDataImage& image, int entry, const char* name) {
  ParseCharString(name, ItemWords(image, Names, entry));
}

void SetCode(SystemDataImage& image, int entry, const char* code) {
  ParseCountedDigits(code, ItemWords(image, Codes, entry), DialAlphabet::PlainDigit);
}

TEST(CallerId, ShowsTenEntriesAPage) {
  Tool t(OnImage([](SystemDataImage& image) {
    SetCode(image, 0, "0312345678");
    SetName(image, 0, "VELBROOK");
    ImageWord(image, Names, 1, 1) = 0x4100;  // a 0 byte inside the name shows as a blank
    // Word 0 is still empty, so A and B come third and fifth and the row reads "  A B".
    ImageWord(image, Names, 1, 2) = 0x4200;
  }));
  OpenCallerId(t);
  EXPECT_EQ(t.Text(1, 1, 9), "Caller ID");
  EXPECT_EQ(t.Text(10, 7, 47), "Entry        Caller ID Code      Caller ID Name");
  EXPECT_EQ(t.Text(10, 8, 49), "  1         [0312345678 ]       [VELBROOK       ]");
  EXPECT_EQ(t.Text(22, 9, 37), "[           ]       [  A B          ]");
  EXPECT_EQ(t.Text(10, 17, 3), " 10");
}

TEST(CallerId, SaveStoresTheCountedCodeAndTheNameWithItsSixteenthByte) {
  Tool t(OnImage([](SystemDataImage& image) {
    SetCode(image, 1, "12345678901");
    SetName(image, 1, "OLD NAME");
  }));
  MessageLog log(t);
  OpenCallerId(t);
  t.Type("90", Tab, "ABCDEFGHIJKLMNO", Tab, CtrlHome, Tab, CtrlHome, F7);
  EXPECT_TRUE(log.Saw("Save completed"));
  EXPECT_EQ(Word(Codes, 0, 0), 0x29AF);
  EXPECT_EQ(Word(Codes, 0, 1), 0xFFFF);
  // O is the fifteenth character, 0x4F, and shares the last word with the closing 0xFF.
  const uint16_t fifteen[8] = {0x4142, 0x4344, 0x4546, 0x4748, 0x494A, 0x4B4C, 0x4D4E, 0x4FFF};
  for (int w = 0; w < 8; ++w) EXPECT_EQ(Word(Names, 0, w), fifteen[w]) << w;
  EXPECT_EQ(Word(Codes, 1, 0), 0x0FFF);  // an emptied code: count 0
  for (int w = 0; w < 7; ++w) EXPECT_EQ(Word(Names, 1, w), 0) << w;
  // An emptied name is all zero bytes, yet the closing byte is still written.
  EXPECT_EQ(Word(Names, 1, 7), 0x00FF);
  EXPECT_EQ(t.Text(42, 8, 17), "[ABCDEFGHIJKLMNO]");
  EXPECT_EQ(t.Text(22, 9, 13), "[           ]");
}

TEST(CallerId, PagesWrapBetweenEntries491And1) {
  Tool t(OnImage([](SystemDataImage& image) { SetName(image, 499, "LAST"); }));
  OpenCallerId(t);
  // F5 on the first page wraps back to the last, entries 491 to 500.
  t.Press(F5);
  EXPECT_EQ(t.Text(10, 8, 3), "491");
  EXPECT_EQ(t.Text(10, 17, 3), "500");
  EXPECT_EQ(t.Text(43, 17, 4), "LAST");
  t.Press(PgDn);
  EXPECT_EQ(t.Text(10, 8, 3), "  1");
  EXPECT_EQ(t.Text(10, 17, 3), " 10");
}

TEST(CallerId, CopyGivesTheRangeTheCursorEntrysCodeAndName) {
  Tool t(OnImage([](SystemDataImage& image) {
    SetCode(image, 492, "5551234");
    SetName(image, 492, "SOURCE");
    // Every entry of the range gets a different word, so a copy that also took this block from the
    // source would show.
    for (int e = 495; e < 500; ++e) ImageWord(image, Ports, e, 0) = static_cast<uint16_t>(0x0100 + e);
  }));
  MessageLog log(t);
  OpenCallerId(t);
  // Two Downs from 491 give entry 493, index 492 in the image, where the source was set.
  t.Type(F5, Down, Down, F2);  // entry 493
  EXPECT_EQ(t.Text(1, 24, 35), "Enter start range entry no. = [   ]");
  t.Type("497", Enter, "500", Enter);
  EXPECT_TRUE(log.Saw("Save completed"));
  for (int e = 496; e < 500; ++e) {
    SCOPED_TRACE(e + 1);
    for (int w = 0; w < 3; ++w) EXPECT_EQ(Word(Codes, e, w), Word(Codes, 492, w));
    for (int w = 0; w < 8; ++w) EXPECT_EQ(Word(Names, e, w), Word(Names, 492, w));
    EXPECT_EQ(Word(Ports, e, 0), 0x0100 + e);
  }
  EXPECT_EQ(Word(Names, 492, 7) & 0xFF, 0xFF);
  // Entry 496 lies just before the range and must stay empty.
  EXPECT_EQ(Word(Names, 495, 0), 0);
  EXPECT_EQ(t.Text(43, 16, 6), "SOURCE");
}

}  // namespace
}  // namespace velx::testing
