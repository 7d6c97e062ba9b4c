/*
 * Converts a 16-bit time word to text and back, parsing into a local copy that is then returned.
 */
#include "time_texts.h"

#include "model/codecs.h"

namespace velx::testing {

std::string TimeText(uint16_t word, int hoursOnly) {
  char text[TimeWidth + 1];
  FormatTime(text, word, hoursOnly);
  return text;
}

uint16_t ParseTimeText(const std::string& text, uint16_t word, int hoursOnly) {
  ParseTime(text.c_str(), word, hoursOnly);
  return word;
}

}  // namespace velx::testing
