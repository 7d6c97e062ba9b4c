/*
 * Pins down the edge cases of the text helpers: number parsing, hex conversion, sums, blank tests
 * and edits of character fields in place. The tests call the helpers with literals and share no
 * state. Fields that may hold NULs inside are compared by length, because a C string comparison
 * would stop at the first one.
 */
#include "ui/text_utils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace velx {
namespace {

TEST(DecimalValue, TakesTheNumberAtTheStart) {
  struct Case {
    const char* text;
    long value;
  } cases[] = {{"  7", 7}, {"07/", 7}, {"", 0}, {"   ", 0}, {"\t-12x", -12}, {"+5", 5}, {"a1", 0}};
  for (const Case& c : cases) EXPECT_EQ(DecimalValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(HexConversions, KeepTheirWidth) {
  char text[8];
  FormatHex4(0x1a2b, text);
  EXPECT_STREQ(text, "1A2B");
  // Only the low 16 bits are formatted.
  FormatHex4(0x12345, text);
  EXPECT_STREQ(text, "2345");
  EXPECT_EQ(ParseHex16("1aG"), 0x1A);
  EXPECT_EQ(ParseHex16("12345"), 0x2345);  // higher digits shift out
  EXPECT_EQ(ParseHex16("zz"), 0);
  EXPECT_EQ(ParseHexByte("1A"), 0x1A);
  EXPECT_EQ(ParseHexByte("123"), 0x23);
  EXPECT_EQ(ParseHexAddress("1A2B"), 0x1A2Bu);
  // Stricter than ParseHex16, which keeps the digits before a bad character: here the blank makes
  // the whole result 0.
  EXPECT_EQ(ParseHexAddress("12 "), 0u);
  EXPECT_EQ(ParseHexAddress("FFFFFFF"), 0xFFFFFFFu);
  EXPECT_EQ(ParseHexAddress("123456789"), 0x1234567u);  // seven digits count
}

TEST(Sum8, WrapsAt256) {
  // 97 + 98 + 99 is 294, less 256 leaves 38.
  EXPECT_EQ(Sum8("abc"), 38);
  EXPECT_EQ(Sum8(""), 0);
}

TEST(BlankTests, SeeAllWhiteSpace) {
  EXPECT_EQ(IsBlank(""), -1);
  EXPECT_EQ(IsBlank(" \t\r\n\v\f"), -1);
  EXPECT_EQ(IsBlank("  x"), 0);
  EXPECT_EQ(IsBlankN("  x", 2), -1);
  EXPECT_EQ(IsBlankN("  x", 3), 0);
  EXPECT_EQ(InRange(" 12", 1, 12), 1);
  EXPECT_EQ(InRange("13", 1, 12), 0);
  EXPECT_EQ(InRange("", 1, 12), 0);
}

TEST(SqueezeBlanks, MovesCharactersForward) {
  char text[] = "1 2 3XY";
  // Only the first 5 characters are squeezed: the three digits move up, two blanks fill the gap,
  // and XY stays.
  EXPECT_EQ(SqueezeBlanks(text, 5), 3);
  EXPECT_EQ(std::string(text, 7), "123  XY");
  char nul[] = " 4 5 Z";
  EXPECT_EQ(SqueezeBlanksToNul(nul, 5), 2);
  EXPECT_EQ(std::string(nul, 6), std::string("45\0\0\0Z", 6));
}

TEST(TrimTrailingBlanks, StopsAtTheFirstOtherCharacter) {
  char text[] = "AB  ";
  TrimTrailingBlanks(text, 4);
  EXPECT_EQ(std::string(text, 4), std::string("AB\0\0", 4));
  char inner[] = "A B ";
  TrimTrailingBlanks(inner, 4);
  EXPECT_EQ(std::string(inner, 4), std::string("A B\0", 4));
}

TEST(ReplaceChar, WritesNoTerminator) {
  char target[] = "xxxxxx";
  ReplaceChar(target, "1P2P", 'P', ',');
  EXPECT_STREQ(target, "1,2,xx");
}

TEST(FillBlanks, EndsWithNul) {
  char text[6];
  // The x in the last byte proves that the NUL comes from FillBlanks.
  std::memset(text, 'x', sizeof text);
  FillBlanks(text, 5);
  EXPECT_STREQ(text, "     ");
}

}  // namespace
}  // namespace velx
