/*
 * Checks the conversions between words of the system data image and their text forms, using fixed
 * words and strings. Digits, port codes, times and names are tested on loose words, while
 * extension numbers and destinations run on a fixture that first writes a small numbering plan
 * into an image. Several parsers change a word in place, so a case's starting word shows which
 * bits are replaced and which are kept.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/codecs.h"
#include "model/value_formats.h"
#include "codec_fixture.h"

namespace velx {
namespace {

using testing_model::CountedWord;
using testing_model::ExtensionWord;
using testing_model::SetExtensionBlock;

// A character's position in the string is its code, so '0' stands at 10, after '9'. In Ars and
// PlainDigit, codes 12 to 15 show as blanks, and a blank encodes only to 0, so they cannot be read
// back from text.
TEST(DialAlphabets, CodesAndCharacters) {
  struct Case {
    DialAlphabet alphabet;
    const char* letters;
  };
  for (Case c : {Case{DialAlphabet::Dial, "P1234567890*#F-S"}, Case{DialAlphabet::VoiceMail, "P1234567890*#H-S"},
                 Case{DialAlphabet::Ars, " 1234567890*    "}, Case{DialAlphabet::PlainDigit, " 1234567890     "}})
    for (int code = 0; code < 16; ++code) EXPECT_EQ(DialChar(code, c.alphabet), c.letters[code]) << c.letters;

  struct Encode {
    char c;
    DialAlphabet alphabet;
    int code;
  };
  for (Encode e :
       {Encode{'0', DialAlphabet::Dial, 10}, Encode{'p', DialAlphabet::Dial, 0}, Encode{'s', DialAlphabet::Dial, 15},
        Encode{'f', DialAlphabet::Dial, 13}, Encode{'F', DialAlphabet::VoiceMail, -1},
        Encode{'h', DialAlphabet::VoiceMail, 13}, Encode{' ', DialAlphabet::Ars, 0},
        Encode{' ', DialAlphabet::PlainDigit, 0}, Encode{'*', DialAlphabet::PlainDigit, -1},
        Encode{'#', DialAlphabet::Ars, -1}, Encode{' ', DialAlphabet::Dial, -1}, Encode{'A', DialAlphabet::Dial, -1}})
    EXPECT_EQ(DialCode(e.c, e.alphabet), e.code) << e.c;
}

TEST(BitFields, ValueThatDoesNotFitStaysInItsField) {
  uint16_t word = 0x0000;
  SetBits(word, 0x7, 6, 5);
  EXPECT_EQ(word, 5 << 6);
  EXPECT_EQ(GetBits(word, 0x7, 6), 5u);
  SetBits(word, 0x7, 6, 0xFFFF);  // e.g. a parsed 0 minus 1
  EXPECT_EQ(word, 0x01C0);
  word = 0xFFFF;
  SetBits(word, 0xF, 12, 0);
  EXPECT_EQ(word, 0x0FFF);
}

// Four digits go to a word, the first in the top nibble. Nibbles past the end of the text are left
// alone: 0x5FFF keeps the FFF it started with, which reads as 'S'.
TEST(PlainDigits, NibblesInWordOrder) {
  uint16_t words[2] = {0xFFFF, 0xFFFF};
  EXPECT_EQ(ParseDigits("12*#5", words), 5);
  EXPECT_EQ(words[0], 0x12BC);
  EXPECT_EQ(words[1], 0x5FFF);
  char text[16];
  FormatDigits(text, 6, words);
  EXPECT_STREQ(text, "12*#5S");

  // A blank ends the text; a character outside the alphabet keeps its nibble but counts.
  uint16_t one[1] = {0xABCD};
  // Over 0xABCD, '1' replaces A, 'x' has no code and leaves B, '3' replaces C, and the blank stops
  // the parse before D.
  EXPECT_EQ(ParseDigits("1x3 4", one), 3);
  EXPECT_EQ(one[0], 0x1B3D);
  // No more digits than the words hold, read or written.
  EXPECT_EQ(ParseDigits("123456", one), 4);
  FormatDigits(text, 9, one);
  EXPECT_STREQ(text, "1234");
  // Starting inside a word, as the toll restriction codes do.
  uint16_t trs[2] = {0xFFFF, 0xFFFF};
  // The last argument is the first nibble to use, so nibble 0 keeps its F and two words have seven
  // left to format.
  EXPECT_EQ(ParseDigits("0*", trs, DialAlphabet::Ars, 1), 2);
  EXPECT_EQ(trs[0], 0xFABF);
  FormatDigits(text, 7, trs, DialAlphabet::Ars, 1);
  EXPECT_STREQ(text, "0*     ");
}

// The top nibble of the first word is the digit count, so n words hold 4n - 1 digits. Unlike
// ParseDigits, this parse overwrites unused nibbles with 15: 0x5678 becomes 0xFFFF.
TEST(CountedDigits, BlankEndsTheTextAndFillsTheRest) {
  uint16_t words[2] = {0x1234, 0x5678};
  EXPECT_EQ(ParseCountedDigits("12 34", words), 2);
  EXPECT_EQ(words[0], 0x212F);
  EXPECT_EQ(words[1], 0xFFFF);

  char text[12];
  EXPECT_EQ(FormatCountedDigits(text, 7, words), 2);
  EXPECT_STREQ(text, "12     ");
  uint16_t empty[2] = {0x0FFF, 0xFFFF};
  EXPECT_EQ(FormatCountedDigits(text, 7, empty), 0);
  EXPECT_STREQ(text, "       ");

  EXPECT_EQ(ParseCountedDigits("", words), 0);
  EXPECT_EQ(words[0], 0x0FFF);

  // A count beyond the words or the field is cut to what fits.
  uint16_t one = 0xF123;
  // The count nibble claims 15 digits but one word holds three; believing it would read past the
  // span.
  EXPECT_EQ(FormatCountedDigits(text, 7, std::span<const uint16_t>(&one, 1)), 3);
  EXPECT_STREQ(text, "123    ");
  uint16_t three[3] = {0x7123, 0x4567, 0x89AB};
  EXPECT_EQ(FormatCountedDigits(text, 4, three), 4);
  EXPECT_STREQ(text, "1234");
  EXPECT_EQ(ParseCountedDigits("1234567", std::span<uint16_t>(&one, 1)), 3);
  EXPECT_EQ(one, 0x3123);
}

// The plan has overlapping blocks, "1" and "12", and a duplicate, so the choice of block shows. An
// extension word holds only a block index and up to two further digits, so its text depends on the
// blocks in the image.
class NumberingPlan : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 70; ++i) ImageWord(image, FlexibleNumberingBlockId, i, 0) = 0x0FFF;
    for (int p = 0; p < PortCount; ++p) ImageWord(image, ExtensionNumberBlockId, p, 0) = 0xFFFF;
    for (int i = 0; i < FloatingCount; ++i) ImageWord(image, FloatingNumberBlockId, 0, i) = 0xFFFF;
    SetExtensionBlock(image, 0, "1");
    SetExtensionBlock(image, 1, "12");
    SetExtensionBlock(image, 2, "3");
    SetExtensionBlock(image, 3, "12");  // same digits as block 1: the first wins
    SetExtensionBlock(image, 4, "4");
  }
  uint16_t& PortNumber(int port) { return ImageWord(image, ExtensionNumberBlockId, port, 0); }
  uint16_t& FloatingNumber(int position) { return ImageWord(image, FloatingNumberBlockId, 0, position); }
  std::string Extension(uint16_t word) {
    char text[8];
    FormatExtensionNumber(text, word, image);
    return text;
  }
  SystemDataImage image;
};

// "123" is block 1 ("12") plus one further digit, 0x113F, though block 0 ("1") matches too. Text
// that no block begins falls to block 0 with its characters as further digits: "99" becomes 0x0299
// and reads back as "199 ". The parse itself refuses nothing here.
TEST_F(NumberingPlan, ExtensionNumbersTakeTheLongestBlock) {
  struct Case {
    const char* text;
    uint16_t word;
    const char* shown;
  };
  for (Case c : {Case{"123", 0x113F, "123 "}, Case{"123 ", 0x113F, "123 "}, Case{"12", 0x10FF, "12  "},
                 Case{"1234", 0x1234, "1234"}, Case{"15", 0x015F, "15  "}, Case{"30", 0x21AF, "30  "},
                 Case{"99", 0x0299, "199 "}, Case{"", 0x00FF, "1   "}}) {
    uint16_t word = 0;
    ParseExtensionNumber(c.text, word, image);
    EXPECT_EQ(word, c.word) << c.text;
    EXPECT_EQ(Extension(word), c.shown) << c.text;
  }
  EXPECT_EQ(Extension(0xFFFF), "    ");
  // More than the four characters, or a block with a count no word can hold.
  EXPECT_EQ(Extension(0x1F12), "1212");
  // An impossible block count makes the block add no digits, where FormatCountedDigits would cut
  // it to three.
  ImageWord(image, FlexibleNumberingBlockId, 5, 0) = 0xF123;
  EXPECT_EQ(Extension(0x5245), "45  ");
}

// Validation is stricter than the parse: "99" and blank text are refused, although
// ParseExtensionNumber makes words of them. "1555" leaves three digits after block "1", one more
// than a word holds.
TEST_F(NumberingPlan, ValidExtensionNumbers) {
  struct Case {
    const char* text;
    int valid;
  };
  for (Case c : {Case{"1", 0}, Case{"3   ", 0}, Case{"12", 1}, Case{"1234", 1}, Case{"1 2 ", 1}, Case{"1555", 0},
                 Case{"12345", 1}, Case{"99", 0}, Case{"    ", 0}, Case{"", 0}, Case{"4 4", 1}})
    EXPECT_EQ(IsValidExtensionNumber(c.text, image), c.valid) << '"' << c.text << '"';
}

// A jack has two ports, told apart by the lowest bit. The low byte holds the jack's place in its
// group of 32, times 8; the high byte is 0x01 for the first group and 0x09 for the second. Jack 34
// is second in its group, hence 0x0908.
TEST(PortCodes, PortsAndJacks) {
  EXPECT_EQ(PortCodeOfPort(127), 0x09F9);
  EXPECT_EQ(PortOfPortCode(0x09F9), 127);
  EXPECT_EQ(PortCodeOfPort(0), 0x0100);
  for (int p = 0; p < PortCount; ++p) ASSERT_EQ(PortOfPortCode(PortCodeOfPort(p)), p);

  char text[8];
  FormatJack(text, 0x0908);
  EXPECT_STREQ(text, "1/34");
  FormatJack(text, 0xFFFF);
  EXPECT_STREQ(text, "0/  ");
  struct Case {
    const char* text;
    uint16_t code;
  };
  for (Case c :
       {Case{"1/34", 0x0908}, Case{"1/01", 0x0100}, Case{"1/64", 0x09F8}, Case{"1/32", 0x01F8}, Case{"0/34", 0xFFFF},
        Case{"1/00", 0xFFFF}, Case{"1/65", 0xFFFF}, Case{"1/-3", 0xFFFF}, Case{"1", 0xFFFF}, Case{"", 0xFFFF}}) {
    uint16_t code = 0x1234;
    ParseJack(c.text, code);
    EXPECT_EQ(code, c.code) << c.text;
  }
  for (int jack = 1; jack <= JackCount; ++jack) {
    uint16_t code = 0;
    FormatJack(text, JackPortCode(jack));
    ParseJack(text, code);
    ASSERT_EQ(code, JackPortCode(jack)) << text;
  }
}

TEST_F(NumberingPlan, DestinationsNamePortsOrFloatings) {
  PortNumber(0) = ExtensionWord(0, "0");      // 10
  PortNumber(127) = ExtensionWord(1, "34");   // 1234
  PortNumber(5) = ExtensionWord(1, "34");     // the same number: the first port wins
  FloatingNumber(6) = ExtensionWord(2, "9");  // 39, the modem

  EXPECT_EQ(FindPortByNumber("1234", image), 5);
  EXPECT_EQ(FindPortByNumber("10  ", image), 0);
  // The port search ignores what follows the fourth character, while the floating search below
  // treats "39  x" as a different number.
  EXPECT_EQ(FindPortByNumber("10  extra", image), 0);
  EXPECT_EQ(FindPortByNumber("39  ", image), NoPort);
  EXPECT_EQ(FindFloatingByNumber("39  ", image), 6);
  EXPECT_EQ(FindFloatingByNumber("39  x", image), -1);

  char text[8];
  struct Show {
    uint16_t code;
    const char* text;
  };
  for (Show s : {Show{0xFFFF, "0/    "}, Show{0x0100, "1/10  "}, Show{0x09F9, "1/1234"}, Show{0x2240, "1/39  "},
                 Show{0x2080, "1/    "}}) {
    FormatDestination(text, s.code, image);
    EXPECT_STREQ(text, s.text) << std::hex << s.code;
  }

  // A blank number names the first port without one; validation refuses it before a store.
  struct Case {
    const char* text;
    uint16_t code;
    int valid;
  };
  // After "0/" the number does not matter. "1/1234" gives port 5 (0x0111) although port 127 shows
  // the same text, so with duplicate numbers a destination may not come back as itself. "1/"
  // without the four blanks matches no port.
  for (Case c :
       {Case{"1/1234", 0x0111, 1}, Case{"1/39  ", 0x2240, 1}, Case{"0/1234", 0xFFFF, 1}, Case{"0/    ", 0xFFFF, 1},
        Case{"1/77  ", 0xFFFF, 0}, Case{"1/    ", 0x0101, 0}, Case{"1/", 0xFFFF, 0}, Case{"1", 0xFFFF, 0}}) {
    uint16_t code = 0;
    ParseDestination(c.text, code, image);
    EXPECT_EQ(code, c.code) << c.text;
    EXPECT_EQ(IsValidDestination(c.text, image), c.valid) << c.text;
  }
}

// Bit 15 is the leading on/off flag and bit 14 the trailing one; the hour digits are in bits 8-13
// and the minute digits in bits 0-6. A digit nibble above 9 is shown as 9.
TEST(TimeOfDay, FormatAndParse) {
  char text[12];
  FormatTime(text, 0xC830, 0);
  EXPECT_STREQ(text, "1/08:30/1");
  FormatTime(text, 0x9100, 1);
  EXPECT_STREQ(text, "1/11/0");
  FormatTime(text, 0x0F7F, 0);  // digits no time can have
  EXPECT_STREQ(text, "0/09:79/0");

  struct Case {
    const char* text;
    int hoursOnly;
    uint16_t before;
    uint16_t after;
  };
  // Hours-only parsing keeps the minutes: 0x0035 becomes 0xC735. Missing parts count as zero, so
  // "1/08" over 0x4080 clears bit 14 and gives 0x8880, with bit 7 kept.
  for (Case c : {Case{"1/08:30/1", 0, 0x0000, 0xC830}, Case{"1/12:59/0", 0, 0x4000, 0x9259},
                 Case{"1/07/1", 1, 0x0035, 0xC735}, Case{"0/11:45/1", 0, 0xC830, 0x4830},
                 Case{"1/08", 0, 0x4080, 0x8880}, Case{"", 0, 0x8123, 0x0123}, Case{"1/08:30/1", 0, 0x0080, 0xC8B0}}) {
    uint16_t word = c.before;
    ParseTime(c.text, word, c.hoursOnly);
    EXPECT_EQ(word, c.after) << c.text;
  }

  // Switching a time off keeps it, so switching it on again restores it.
  uint16_t word = 0xC830;
  ParseTime("0/08:30/1", word, 0);
  FormatTime(text, word, 0);
  EXPECT_STREQ(text, "0/08:30/1");
  text[0] = '1';
  ParseTime(text, word, 0);
  EXPECT_EQ(word, 0xC830);
}

// The first character of a pair is the high byte. Ten characters fill five words with no
// terminator, so formatting stops at a zero byte or at the end of the words.
TEST(CharStrings, PackedTwoToAWord) {
  uint16_t words[5];
  ParseCharString("JOHN SMITH", words);
  EXPECT_EQ(words[0], ('J' << 8) | 'O');
  EXPECT_EQ(words[4], ('T' << 8) | 'H');
  char text[12];
  FormatCharString(text, words);
  EXPECT_STREQ(text, "JOHN SMITH");

  ParseCharString(" AB  ", words);
  EXPECT_EQ(words[0], (' ' << 8) | 'A');
  EXPECT_EQ(words[1], 'B' << 8);
  EXPECT_EQ(words[2], 0);
  FormatCharString(text, words);
  EXPECT_STREQ(text, " AB");

  ParseCharString("          ", words);
  for (uint16_t w : words) EXPECT_EQ(w, 0);
  ParseCharString("ABCDEFGHIJKL", words);  // longer than the words: cut
  FormatCharString(text, words);
  EXPECT_STREQ(text, "ABCDEFGHIJ");

  uint16_t stored[2] = {('X' << 8) | 0, ('Y' << 8) | 'Z'};
  FormatCharString(text, stored);
  EXPECT_STREQ(text, "X");
}

}  // namespace
}  // namespace velx
