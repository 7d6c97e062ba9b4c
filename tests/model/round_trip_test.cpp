// Format then parse gives back the words, over an image generated from a
// numbering plan in which every port and floating destination has its own number.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "model/codecs.h"
#include "model/dial_pool.h"
#include "model/value_formats.h"
#include "codec_fixture.h"

namespace velx {
namespace {

using testing_model::ExtensionWord;
using testing_model::SetExtensionBlock;

// A port's number is a one-digit block and two further digits: port 127 takes block 7 ("8") and
// 127 / 8 = 15, so 815. Floating numbers begin with 9 and cannot meet a port's. If one block were
// a prefix of another, the longest match could pick the wrong block and the word would not come
// back.
class GeneratedImage : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 70; ++i) ImageWord(image, FlexibleNumberingBlockId, i, 0) = 0x0FFF;
    // No block is a prefix of another: "1".."8", "90", "91".
    for (int b = 0; b < 8; ++b) SetExtensionBlock(image, b, std::string(1, char('1' + b)));
    SetExtensionBlock(image, 8, "90");
    SetExtensionBlock(image, 9, "91");
    for (int p = 0; p < PortCount; ++p) {
      int rest = p / 8;
      ImageWord(image, ExtensionNumberBlockId, p, 0) =
          ExtensionWord(p % 8, std::string{char('0' + rest / 10), char('0' + rest % 10)});
    }
    for (int i = 0; i < FloatingCount; ++i)
      ImageWord(image, FloatingNumberBlockId, 0, i) = ExtensionWord(8 + i % 2, std::string(1, char('0' + i)));
    for (int entry = 0; entry < 2 * PoolEntriesPerUnit; ++entry) ReleasePoolEntry(image, entry);
  }
  // The argument must be at least 1, since 0 - 1 would wrap to the full unsigned range.
  unsigned Random(unsigned below) { return std::uniform_int_distribution<unsigned>(0, below - 1)(random); }
  std::string Digits(int count, const char* letters) {
    std::string text;
    for (int i = 0; i < count; ++i) text += letters[Random(static_cast<unsigned>(strlen(letters)))];
    return text;
  }
  SystemDataImage image;
  // The fixed seed repeats the same draws on every run of a build; an added draw shifts the values
  // after it.
  std::mt19937 random{4870};
};

TEST_F(GeneratedImage, ExtensionNumbersAndDestinations) {
  char text[16];
  for (int p = 0; p < PortCount; ++p) {
    uint16_t word = ImageWord(image, ExtensionNumberBlockId, p, 0);
    FormatExtensionNumber(text, word, image);
    ASSERT_TRUE(IsValidExtensionNumber(text, image)) << text;
    uint16_t back = 0;
    ParseExtensionNumber(text, back, image);
    ASSERT_EQ(back, word) << text;
    // This holds only because no two ports share a number, as the search returns the first match.
    ASSERT_EQ(FindPortByNumber(text, image), p) << text;
  }
  std::vector<uint16_t> codes{NoPortCode};
  for (int p = 0; p < PortCount; ++p) codes.push_back(PortCodeOfPort(p));
  for (uint16_t code : FloatingPortCodes) codes.push_back(code);
  for (uint16_t code : codes) {
    FormatDestination(text, code, image);
    ASSERT_TRUE(IsValidDestination(text, image)) << text;
    uint16_t back = 0;
    ParseDestination(text, back, image);
    ASSERT_EQ(back, code) << text;
  }
}

TEST_F(GeneratedImage, TimesKeysAndStrings) {
  char text[64];
  for (int round = 0; round < 2000; ++round) {
    // Time of day: bit 7 unused, digits as a clock has them.
    uint16_t time = static_cast<uint16_t>(Random(2) << 15 | Random(2) << 14 | Random(3) << 12 | Random(10) << 8 |
                                          Random(2) << 7 | Random(6) << 4 | Random(10));
    int hoursOnly = static_cast<int>(Random(2));
    // Hours-only text carries no minutes, so they are cleared here; bit 7 stays.
    if (hoursOnly) time &= 0xFF80;
    FormatTime(text, time, hoursOnly);
    // A time that is set is written whole; one that is not keeps what was stored.
    uint16_t back = (time & 0x8000) ? (time & 0x0080) : time;
    ParseTime(text, back, hoursOnly);
    ASSERT_EQ(back, time) << text;

    // Key words of the types with parameters, unused bits random.
    uint16_t key = static_cast<uint16_t>(Random(0x1000));
    // Type 2 is left out because its word points to a pool entry that parsing releases and stores
    // anew; the last test covers it. The other cases set the fields the text shows and leave the
    // rest random: type 0 draws 0-7 for bits 6-8 and 0-23 below them.
    switch (Random(6)) {
      case 0: key = static_cast<uint16_t>(key & 0xE00) | Random(8) << 6 | Random(24); break;
      case 1: key = static_cast<uint16_t>(0x7000 | (key & 0xE38) | Random(8) << 6 | Random(8)); break;
      case 2: key = static_cast<uint16_t>(0x8000 | key); break;
      case 3: key = static_cast<uint16_t>(0x1000 | (key & 0xF80) | Random(128)); break;
      case 4: key = static_cast<uint16_t>(0xA000 | (key & 0xF80) | Random(128)); break;
      default: key = static_cast<uint16_t>(std::array<int, 5>{3, 4, 5, 6, 9}[Random(5)] << 12 | key); break;
    }
    FormatKey(text, key, 0, image);
    uint16_t keyBack = key;
    ParseKey(text, keyBack, 0, image);
    ASSERT_EQ(keyBack, key) << text;

    // Counted and plain digit strings, names.
    uint16_t counted[3];
    // At most 11 digits, because three words hold twelve nibbles and the first is the count. The
    // letters include no blank, which would end the text.
    std::string digits = Digits(static_cast<int>(Random(12)), "0123456789*#PFS-");
    ParseCountedDigits(digits.c_str(), counted);
    uint16_t countedBack[3];
    FormatCountedDigits(text, 11, counted);
    ASSERT_EQ(ParseCountedDigits(text, countedBack), static_cast<int>(digits.size()));
    ASSERT_EQ(memcmp(counted, countedBack, sizeof counted), 0) << text;

    uint16_t plain[2] = {static_cast<uint16_t>(Random(0x10000)), static_cast<uint16_t>(Random(0x10000))};
    // VoiceMail gives each of the sixteen codes its own character, none of them blank, so any word
    // survives the trip.
    FormatDigits(text, 8, plain, DialAlphabet::VoiceMail);
    uint16_t plainBack[2] = {0, 0};
    ParseDigits(text, plainBack, DialAlphabet::VoiceMail);
    ASSERT_EQ(memcmp(plain, plainBack, sizeof plain), 0) << text;

    // Five words hold ten characters. Trailing blanks are stripped below because the parse drops
    // them.
    std::string name = Digits(static_cast<int>(Random(11)), "ABCXYZabc019 !?*#.,':;/+-=<>$&@()%");
    while (!name.empty() && name.back() == ' ') name.pop_back();
    uint16_t words[5];
    ParseCharString(name.c_str(), words);
    FormatCharString(text, words);
    ASSERT_EQ(std::string(text), name);
  }
}

TEST_F(GeneratedImage, OneTouchNumbersKeepTheirDigits) {
  char text[KeyTextWidth + 1];
  uint16_t keys[40];
  std::string numbers[40];
  for (int i = 0; i < 40; ++i) {
    // At least one digit, since a blank number takes no entry and would upset the final counts.
    numbers[i] = Digits(1 + static_cast<int>(Random(16)), "0123456789*#PFS-");
    std::string keyText = "02/ /" + numbers[i];
    // The parse looks at the old word first; 0xFFFF is not type 2, so no entry is released.
    keys[i] = 0xFFFF;
    ParseKey(keyText.c_str(), keys[i], i % 2, image);
  }
  // Each parse releases the key's own entry, then takes the first free one. With 20 keys per unit
  // in entries 0 to 19, that gap is the first free, so keys[4] gets entry 2 of unit 0 again.
  for (int pass = 0; pass < 3; ++pass)
    for (int i = 0; i < 40; ++i) {
      FormatKey(text, keys[i], i % 2, image);
      ASSERT_EQ(std::string(text + 5, numbers[i].size()), numbers[i]);
      ParseKey(text, keys[i], i % 2, image);
    }
  // An entry leaked by a re-parse would lower these counts.
  EXPECT_EQ(CountFreePoolEntries(0, image), PoolEntriesPerUnit - 20);
  EXPECT_EQ(CountFreePoolEntries(1, image), PoolEntriesPerUnit - 20);
}

}  // namespace
}  // namespace velx
