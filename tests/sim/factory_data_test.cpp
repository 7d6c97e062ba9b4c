// The factory data is a system the tool's screens can show and edit: numbers
// that are valid and distinct, keys that point at real ports and pool entries.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "exchange.h"
#include "model/codecs.h"
#include "model/dial_pool.h"
#include "model/value_formats.h"

namespace velx::sim {
namespace {

// Builds an exchange with its default settings and reads its data through the model's own
// functions, so stored words are judged as the tool would judge them. The first test collects
// extension numbers as text, which Number produces from a stored word. The second follows key
// words to ports and to dial pool entries and balances the pool's count, and the third compares a
// stored card code with the exchange's settings.
std::string Number(uint16_t word, const SystemDataImage& image) {
  char text[ExtensionNumberWidth + 1];
  FormatExtensionNumber(text, word, image);
  return text;
}

TEST(FactoryData, EveryPortHasItsOwnValidNumber) {
  Exchange exchange;
  const SystemDataImage& image = exchange.Data();
  std::set<std::string> numbers;
  for (int port = 0; port < PortCount; ++port) {
    std::string number = Number(ImageWord(image, 0x03, port, 0), image);
    EXPECT_TRUE(IsValidExtensionNumber(number.c_str(), image)) << port << " " << number;
    // Looking the number up must lead back to the same port; if two ports shared a number, one of
    // them would fail here.
    EXPECT_EQ(FindPortByNumber(number.c_str(), image), port) << number;
    numbers.insert(number);
  }
  for (int f = 0; f < FloatingCount; ++f) numbers.insert(Number(ImageWord(image, 0x04, 0, f), image));
  // A set drops duplicates, so the size is right only if no number is shared among ports and
  // floating numbers together.
  EXPECT_EQ(numbers.size(), size_t(PortCount + FloatingCount));
  EXPECT_EQ(exchange.LoginPassword(), "1234");
}

TEST(FactoryData, KeysPointAtPortsAndPoolEntriesWithoutLeaks) {
  Exchange exchange;
  SystemDataImage& image = exchange.Data();
  int referenced[2] = {0, 0};
  // The top four bits of a word are its type and the rest its data: 0x2005 is type 2 with entry 5,
  // which in unit 1 is pool entry PoolEntriesPerUnit + 5. Types 1 and 10 hold a port in the low
  // seven bits. NoPoolEntry refers to nothing and isn't counted.
  auto check = [&](uint16_t word, int unit, const std::string& where) {
    int type = word >> 12;
    EXPECT_LE(type, 10) << where;
    if (type == 1 || type == 10) {
      EXPECT_LT(word & 0x7F, PortCount) << where;
    }
    if (type == 2 && (word & 0x3FF) != NoPoolEntry) {
      int entry = unit * PoolEntriesPerUnit + (word & 0x3FF);
      EXPECT_TRUE(PoolByte(image, entry, 0) & 0x80) << where;
      ++referenced[unit];
    }
  };
  for (int jack = 0; jack < JackCount; ++jack) {
    // Jacks 0 to 31 belong to unit 0 and the next 32 to unit 1; pool entry numbers are relative to
    // that unit.
    for (int k = 0; k < 24; ++k) check(ImageWord(image, 0x4C, jack, k), jack / 32, "CO key " + std::to_string(k));
    for (int item : {2 * jack, 2 * jack + 1})
      for (int k = 0; k < 12; ++k)
        check(ImageWord(image, 0x4D, item, k), jack / 32, "key word of port " + std::to_string(item));
    for (int item : {2 * jack, 2 * jack + 1}) check(ImageWord(image, 0x50, item, 0), jack / 32, "mailbox");
  }
  // Four consoles belong to each unit, so console 4 is the first of unit 1.
  for (int console = 0; console < 8; ++console) {
    for (int k = 0; k < 32; ++k) check(ImageWord(image, 0x4E, console, k), console / 4, "DSS key");
    for (int k = 0; k < 16; ++k) check(ImageWord(image, 0x4F, console, k), console / 4, "DSS PF key");
  }
  for (int unit = 0; unit < 2; ++unit) {
    // Without any references the balance below would prove nothing about keys.
    EXPECT_GT(referenced[unit], 0);
    // Free and referenced entries must add up to the pool. An entry in use that no key names, or
    // one named by two keys, upsets the sum.
    EXPECT_EQ(CountFreePoolEntries(unit, image), PoolEntriesPerUnit - referenced[unit]) << "unit " << unit;
  }
}

TEST(FactoryData, TheExpansionCardsMatchTestMode) {
  // Block 40 names the card in each expansion slot: 1 COT1, 2 EXT1, 3 EXT2.
  Exchange exchange;
  for (int unit = 0; unit < 2; ++unit) {
    // Each slot has four bits, the first slot the lowest: 0x021 means COT1 in the first and EXT1
    // in the second.
    uint16_t code = ImageWord(exchange.Data(), 0x40, unit, 0);
    const CardSetup& cards = exchange.Settings().cards[unit];
    for (int slot = 0; slot < 3; ++slot) {
      // The expansion slots are elements 3 to 5 of the settings' slots. An empty one is skipped,
      // whatever its code says.
      uint8_t card = cards.slots[3 + slot];
      if (card == NoCard) continue;
      bool co = ((code >> (4 * slot)) & 0xF) == 1;
      // Only CO card or not is compared; codes 2 and 3 are not told apart.
      EXPECT_EQ(co, card == CardCo2) << "unit " << unit << " EXP" << slot + 1;
    }
  }
}

}  // namespace
}  // namespace velx::sim
