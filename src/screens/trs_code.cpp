/*
 * Converts a code between its pair of words in SystemData and the text of a screen field. Both
 * directions treat an empty span from CodeWords as no such location.
 */
#include "screens/trs_code.h"

#include "model/codecs.h"
#include "model/system_data.h"
#include "ui/text_utils.h"

namespace velx {

namespace {

constexpr uint16_t EmptyCode = 0x0FFF;

std::span<uint16_t> CodeWords(const Column& column, int location) {
  std::span<uint16_t> item = ItemWords(SystemData, column.at.block, column.at.item);
  // With 40 words in the item, location 19 passes (40 <= 40) and location 20 does not.
  if (location < 0 || static_cast<size_t>(location) * 2 + 2 > item.size()) return {};
  return item.subspan(static_cast<size_t>(location) * 2, 2);
}

}  // namespace

void FormatTrsCode(const Column& column, int location, char* text) {
  std::span<uint16_t> words = CodeWords(column, location);
  if (words.empty() || (words[0] & EmptyCode) == EmptyCode) {
    FillBlanks(text, TrsCodeWidth);
    return;
  }
  FormatDigits(text, TrsCodeWidth, words, DialAlphabet::Ars, 1);
}

void ParseTrsCode(const Column& column, int location, const char* text) {
  std::span<uint16_t> words = CodeWords(column, location);
  if (words.empty()) return;
  // Blank text leaves these words as the empty entry.
  words[0] = words[1] = 0xFFFF;
  if (IsBlank(text)) return;
  char code[TrsCodeWidth + 1];
  bool ended = false;
  for (int i = 0; i < TrsCodeWidth; ++i) {
    // Stays set from the terminator on, so nothing behind it is read: "12 4" becomes "12*4***".
    ended = ended || text[i] == '\0';
    code[i] = ended || text[i] == ' ' ? '*' : text[i];
  }
  code[TrsCodeWidth] = '\0';
  ParseDigits(code, words, DialAlphabet::Ars, 1);
}

}  // namespace velx
