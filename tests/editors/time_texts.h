#pragma once
// The time codec for the editor tests. codecs.h and field_types.h both name a
// DialAlphabet, so the codec is reached from a file of its own.
#include <cstdint>
#include <string>

namespace velx::testing {

std::string TimeText(uint16_t word, int hoursOnly);
uint16_t ParseTimeText(const std::string& text, uint16_t word, int hoursOnly);

}  // namespace velx::testing
