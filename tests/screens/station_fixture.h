#pragma once
// Fixture images of the Station Menu's screens: the base image with every port
// in extension group 1, every key and number word an empty one-touch key, no
// DSS consoles and no operator or Manager jacks.
#include "model/dial_pool.h"
#include "screens/screen_fixture.h"

namespace velx::testing {

inline void SetPortGroup(SystemDataImage& image, int port, int group) {
  for (int g = 0; g < 8; ++g) SetMaskBit(ItemWords(image, 0x1C, g), port, g + 1 == group);
}

inline void StationImage(SystemDataImage& image) {
  BaseImage(image);
  for (int port = 0; port < PortCount; ++port) SetPortGroup(image, port, 1);
  for (unsigned block : {0x4C, 0x4D, 0x4E, 0x4F, 0x50})
    for (uint16_t& word : BlockWords(image, FindBlock(block))) word = EmptyNumberKey;
  for (unsigned block : {0x06, 0x49})
    for (uint16_t& word : BlockWords(image, FindBlock(block))) word = NoPortCode;
}

// Key words of the key types with parameters (tone and line or group 1-based).
constexpr uint16_t SingleCoKey(int line, int tone) { return static_cast<uint16_t>((tone - 1) << 6 | (line - 1)); }
constexpr uint16_t DssKey(int port) { return static_cast<uint16_t>(0x1000 | port); }
constexpr uint16_t GroupCoKey(int group, int tone) {
  return static_cast<uint16_t>(0x7000 | (tone - 1) << 6 | (group - 1));
}
constexpr uint16_t VtrKey(int port) { return static_cast<uint16_t>(0xA000 | port); }

// Stores the number in the unit's first free DialPool entry and returns its key word.
inline uint16_t PoolNumber(SystemDataImage& image, int unit, const char* number) {
  uint16_t word = EmptyNumberKey;
  StoreDialNumber(number, word, unit, image);
  return word;
}

// Marks every free DialPool entry of the unit in use but the last `left`.
inline void FillPool(SystemDataImage& image, int unit, int left = 0) {
  int free = CountFreePoolEntries(unit, image);
  for (int entry = unit * PoolEntriesPerUnit; free > left; ++entry) {
    if (PoolByte(image, entry, 0) & 0x80) continue;
    SetPoolByte(image, entry, 0, 0x81);
    --free;
  }
}

// The number a type-2 key word of the unit names in SystemData, trailing blanks removed.
inline std::string NumberOf(uint16_t word, int unit) {
  char text[DialNumberWidth + 1];
  FormatDialNumber(text, word, unit);
  std::string s(text);
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

}  // namespace velx::testing
