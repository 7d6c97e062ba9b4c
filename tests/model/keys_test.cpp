#include <gtest/gtest.h>

#include <string>

#include "model/codecs.h"
#include "model/dial_pool.h"
#include "model/value_formats.h"
#include "codec_fixture.h"

namespace velx {
namespace {

using testing_model::ExtensionWord;
using testing_model::SetExtensionBlock;

class KeyWords : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int entry = 0; entry < 2 * PoolEntriesPerUnit; ++entry) ReleasePoolEntry(image, entry);
    for (int p = 0; p < PortCount; ++p) ImageWord(image, ExtensionNumberBlockId, p, 0) = 0xFFFF;
    SetExtensionBlock(image, 0, "1");
    ImageWord(image, ExtensionNumberBlockId, 0, 0) = ExtensionWord(0, "0");     // port 0: 10
    ImageWord(image, ExtensionNumberBlockId, 127, 0) = ExtensionWord(0, "99");  // port 127: 199
  }
  std::string Format(uint16_t word, int unit = 0) {
    char text[KeyTextWidth + 1] = "untouched";
    FormatKey(text, word, unit, image);
    return text;
  }
  uint16_t Parse(const std::string& text, uint16_t word, int unit = 0) {
    ParseKey(text.c_str(), word, unit, image);
    return word;
  }
  std::string Number(uint16_t keyWord, int unit) {
    char text[DialNumberWidth + 1];
    FormatDialNumber(text, keyWord, unit, image);
    return text;
  }
  void FillPool(int unit) {
    for (int i = 0; i < PoolEntriesPerUnit; ++i) SetPoolByte(image, unit * PoolEntriesPerUnit + i, 0, 0x81);
  }
  SystemDataImage image;
};

std::string Padded(const std::string& text) { return text + std::string(KeyTextWidth - text.size(), ' '); }

TEST_F(KeyWords, TextOfEachType) {
  struct Case {
    uint16_t word;
    const char* text;
  };
  for (Case c : {Case{0x0000, "00/1/01"}, Case{0x01D7, "00/8/24"}, Case{0x7047, "07/2/8"}, Case{0x80C0, "08/4/"},
                 Case{0x107F, "01/ /199"}, Case{0xA000, "10/ /10"}, Case{0x3ABC, "03/ /"}, Case{0x9000, "09/ /"},
                 Case{0x2FFF, "02/ /"}})
    EXPECT_EQ(Format(c.word), Padded(c.text)) << std::hex << c.word;
  // No key has types 11-15: blanks, never what the text held before.
  for (uint16_t word : {0xB000, 0xFFFF}) EXPECT_EQ(Format(word), Padded("")) << std::hex << word;
}

TEST_F(KeyWords, ParseGivesBackTheWord) {
  // Bits a type does not use are kept.
  for (uint16_t word : {0x0000, 0x01D7, 0x0E3F, 0x7047, 0x7E38, 0x80C0, 0x8E3F, 0x107F, 0xA000, 0x1F80, 0x3ABC, 0x4000,
                        0x5FFF, 0x6123, 0x9ABC})
    EXPECT_EQ(Parse(Format(word), word), word) << std::hex << word << " " << Format(word);

  struct Case {
    const char* text;
    uint16_t before;
    uint16_t after;
  };
  for (Case c : {Case{"01/ /777", 0x0000, 0x107F},  // no such number: port 127
                 Case{"10/ /10  ", 0x1F7F, 0xAF00}, Case{"00/3/12", 0xFFFF, 0x0E8B}, Case{"07/1/1", 0x0000, 0x7000},
                 Case{"11/ /", 0x1234, 0x1234},  // not a key type: word kept
                 Case{"-1/ /", 0x1234, 0x1234}, Case{"05", 0x0ABC, 0x5ABC}}) {
    EXPECT_EQ(Parse(c.text, c.before), c.after) << c.text;
  }
}

TEST_F(KeyWords, OneTouchNumberInTheUnitsPool) {
  uint16_t word = Parse("02/ /12 34*#", 0xFFFF, 1);
  EXPECT_EQ(word, 0x2000);
  EXPECT_EQ(Format(word, 1), Padded("02/ /1234*#"));
  const int entry = PoolEntriesPerUnit;  // the slave unit's first
  EXPECT_EQ(PoolByte(image, entry, 0), 0xE6) << "in use, 6 digits, bits 5-6 kept";
  EXPECT_EQ(PoolByte(image, entry, 1), 0xFF);
  EXPECT_EQ(PoolByte(image, entry, 2), 0x12);
  EXPECT_EQ(PoolByte(image, entry, 3), 0x34);
  EXPECT_EQ(PoolByte(image, entry, 4), 0xBC);
  EXPECT_EQ(PoolByte(image, entry, 5), 0xFF);
  // Byte 0 is the low byte of the entry's first word, byte 2 of its second.
  auto words = ItemWords(image, DialPoolBlockId, entry);
  EXPECT_EQ(words[0], 0xFFE6);
  EXPECT_EQ(words[1], 0x3412);
  EXPECT_EQ(CountFreePoolEntries(1, image), PoolEntriesPerUnit - 1);
  EXPECT_EQ(CountFreePoolEntries(0, image), PoolEntriesPerUnit);
  EXPECT_EQ(Number(word, 0), std::string(16, ' ')) << "the master's entry 0 is free";

  // Every parse releases first, even of the same text, and takes the first free entry.
  uint16_t second = Parse("02/ /5", 0xFFFF, 1);
  EXPECT_EQ(second, 0x2001);
  EXPECT_EQ(Parse(Format(word, 1), word, 1), 0x2000);
  EXPECT_EQ(CountFreePoolEntries(1, image), PoolEntriesPerUnit - 2);

  // Another type frees the number; the entry reads 0x60 and nine 0xFF.
  EXPECT_EQ(Parse("03/ /", word, 1), 0x3FFF);
  EXPECT_EQ(PoolByte(image, entry, 0), 0x60);
  for (int k = 1; k < PoolEntryBytes; ++k) EXPECT_EQ(PoolByte(image, entry, k), 0xFF) << k;
  EXPECT_EQ(CountFreePoolEntries(1, image), PoolEntriesPerUnit - 1);

  EXPECT_EQ(Parse(Padded("02/ /"), 0xFFFF, 1), EmptyNumberKey) << "blank: no entry";
  EXPECT_EQ(CountFreePoolEntries(1, image), PoolEntriesPerUnit - 1);
}

TEST_F(KeyWords, FullPoolGivesNoEntry) {
  FillPool(0);
  EXPECT_EQ(CountFreePoolEntries(0, image), 0);
  uint16_t word = Parse("02/ /123", 0x0000, 0);
  EXPECT_EQ(word, EmptyNumberKey);
  EXPECT_EQ(Format(word, 0), Padded("02/ /"));
  EXPECT_EQ(CountFreePoolEntries(1, image), PoolEntriesPerUnit) << "the other unit's pool is not used";

  // A key that had a number gets it back: its own entry is released first.
  ReleasePoolEntry(image, 7);
  uint16_t key = Parse("02/ /77", 0xFFFF, 0);
  EXPECT_EQ(key, 0x2007);
  EXPECT_EQ(Parse("02/ /78", key, 0), 0x2007);
  EXPECT_EQ(Number(0x2007, 0), "78              ");
}

TEST_F(KeyWords, EntriesOutsideTheUnitAreNeverTouched) {
  uint16_t stored = Parse("02/ /42", 0xFFFF, 1);
  ASSERT_EQ(stored, 0x2000);
  // Index 800 of the master unit would be the slave's entry 0.
  for (uint16_t word : {uint16_t(0x2320), uint16_t(0x23FE), uint16_t(0x2FFF)}) {
    EXPECT_EQ(Number(word, 0), std::string(16, ' ')) << std::hex << word;
    uint16_t key = word;
    ReleaseDialNumber(key, 0, image);
    EXPECT_EQ(key, EmptyNumberKey);
  }
  EXPECT_EQ(Number(stored, 1), "42              ");
  EXPECT_EQ(CountFreePoolEntries(1, image), PoolEntriesPerUnit - 1);

  // No unit 2: nothing is read or stored.
  EXPECT_EQ(Number(stored, 2), std::string(16, ' '));
  uint16_t key = 0;
  StoreDialNumber("123", key, 2, image);
  EXPECT_EQ(key, EmptyNumberKey);
  EXPECT_EQ(CountFreePoolEntries(2, image), 0);
  EXPECT_EQ(FindFreePoolEntry(image, -1), -1);
  EXPECT_EQ(PoolByte(image, 1600, 0), 0xFF);
  SetPoolByte(image, -1, 0, 0);  // dropped

  // A count beyond the 16 digits an entry holds shows 16 digits.
  SetPoolByte(image, 800, 0, 0x9F);
  EXPECT_EQ(Number(stored, 1), "42SSSSSSSSSSSSSS");
}

TEST_F(KeyWords, MailboxNumberReleasesOnlyTypeTwo) {
  // A mailbox word that is not a type-2 key: nothing to release, then stored.
  uint16_t mailbox = 0xFFFF;
  ParseDialNumber("1234", mailbox, 0, image);
  EXPECT_EQ(mailbox, 0x2000);
  ParseDialNumber("    ", mailbox, 0, image);
  EXPECT_EQ(mailbox, EmptyNumberKey);
  EXPECT_EQ(CountFreePoolEntries(0, image), PoolEntriesPerUnit);

  uint16_t other = 0x1005;
  ReleaseDialNumber(other, 0, image);
  EXPECT_EQ(other, 0x1005);
}

}  // namespace
}  // namespace velx
