#pragma once
// A small numbering plan for codec tests: ExtensionBlocks, port extension
// numbers and floating numbers written straight into an image.
#include <cstdint>
#include <string>

#include "model/codecs.h"
#include "model/system_data.h"

namespace velx::testing_model {

// A one-word counted digit string of the dial alphabet, unused nibbles 15.
inline uint16_t CountedWord(const std::string& digits) {
  uint16_t word = 0xFFFF;
  ParseCountedDigits(digits.c_str(), std::span<uint16_t>(&word, 1));
  return word;
}

// ExtensionNumberWord of block index 0-15 and up to two further digits.
inline uint16_t ExtensionWord(int block, const std::string& further) {
  uint16_t word = static_cast<uint16_t>(block << 12 | further.size() << 8 | 0xFF);
  for (size_t i = 0; i < further.size(); ++i) SetBits(word, 0xF, 4 - 4 * int(i), DialCode(further[i]));
  return word;
}

inline void SetExtensionBlock(SystemDataImage& image, int index, const std::string& digits) {
  ImageWord(image, FlexibleNumberingBlockId, index, 0) = CountedWord(digits);
}

inline std::string Text(const char* text) { return std::string(text); }

}  // namespace velx::testing_model
