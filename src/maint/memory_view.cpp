/*
 * Turns addresses and words into fixed-width hexadecimal at a screen place, and checks a typed
 * start address before a caller may use it.
 */
#include "maint/memory_view.h"

#include <cstdio>

#include "ui/text_utils.h"
#include "ui/video.h"

namespace velx {

const char* SystemName(int mate) { return mate == 0 ? "Self" : "Mate"; }

void PutAddressText(uint32_t address, int column, int row) {
  char text[12];
  std::snprintf(text, sizeof text, "%06lX", static_cast<unsigned long>(address));
  PutText(text, AttrNormal, column, row);
}

void PutWordText(uint16_t word, int column, int row) {
  char text[5];
  FormatHex4(word, text);
  PutText(text, AttrNormal, column, row);
}

int TakeEntryAddress(char* text, int width, uint32_t& address) {
  SqueezeBlanksToNul(text, width);
  if (IsBlank(text) != 0) return AddressEmpty;
  uint32_t value = ParseHexAddress(text);
  // The caller's address changes only on acceptance; 1235 is refused because its last digit is
  // odd.
  if (value % 2 != 0) return AddressOdd;
  address = value;
  return AddressAccepted;
}

}  // namespace velx
