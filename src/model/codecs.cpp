/*
 * Converts packed words of the system data to fixed-width screen texts and back. The layers build
 * on each other: bit fields, nibbles, digit strings, extension numbers, then destinations and
 * keys. Extension numbers take their leading digits from the flexible numbering table in the
 * image, so the same word reads differently once that table changes. Texts are turned back into
 * ports by formatting each port's number and comparing. No state is kept here, but ParseKey also
 * changes the dial pool of the image it is given.
 */
#include "model/codecs.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "model/dial_pool.h"
#include "model/text_fields.h"
#include "model/value_formats.h"

namespace velx {

using detail::TextFrom;

namespace {

// A character's position is its code, so '1' to '9' stand for themselves while '0' is code 10.
// Each string must be 16 characters long, because DialChar indexes it with any value from 0 to 15.
constexpr const char* AlphabetText(DialAlphabet alphabet) {
  switch (alphabet) {
    case DialAlphabet::VoiceMail: return "P1234567890*#H-S";
    case DialAlphabet::Ars: return " 1234567890*    ";
    case DialAlphabet::PlainDigit: return " 1234567890     ";
    case DialAlphabet::Dial: break;
  }
  return "P1234567890*#F-S";
}

bool EndsDigits(char c) { return c == 0 || c == ' '; }

// The cap keeps a nibble of 10 to 15 from printing as ':' or a later character.
char Digit(unsigned value) { return static_cast<char>('0' + std::min(value, 9u)); }

// One ExtensionBlock of the flexible numbering table. One word holds at most
// three digits; a larger count cannot be a number and counts as not assigned.
struct ExtensionBlock {
  int count;
  char digits[4];
};

ExtensionBlock ExtensionBlockAt(const SystemDataImage& image, int index) {
  ExtensionBlock block{};
  uint16_t word = ImageWord(image, FlexibleNumberingBlockId, index, 0);
  // Tested before formatting, which would cut a larger count to 3 and make digits of it. An unset
  // word 0xFFFF has count 15 and ends here; 0x212F gives count 2 and "12".
  if (GetBits(word, 0xF, 12) > 3) return block;
  block.count = FormatCountedDigits(block.digits, 3, std::span<const uint16_t>(&word, 1));
  return block;
}

// The ExtensionBlock (0-15) whose digits begin the text and are longest,
// the first on a tie; -1 when none does.
int LongestExtensionBlock(const char* text, const SystemDataImage& image, int& length) {
  int best = -1;
  length = 0;
  for (int index = 0; index < 16; ++index) {
    ExtensionBlock block = ExtensionBlockAt(image, index);
    // Skipping blocks no longer than the best so far lets the first win a tie. With blocks "1" and
    // "12", the text "1234" picks "12" and sets length to 2.
    if (block.count == 0 || block.count <= length) continue;
    int i = 0;
    while (i < block.count && text[i] != 0 && toupper(static_cast<unsigned char>(text[i])) == block.digits[i]) ++i;
    if (i == block.count) {
      best = index;
      length = block.count;
    }
  }
  return best;
}

void PortExtensionNumber(char* text, int port, const SystemDataImage& image) {
  FormatExtensionNumber(text, ImageWord(image, ExtensionNumberBlockId, port, 0), image);
}

// Writes exactly two characters and no NUL, so it can fill in the middle of a text.
void WriteNumber2(char* text, unsigned value) {
  value = std::min(value, 99u);
  text[0] = static_cast<char>('0' + value / 10);
  text[1] = static_cast<char>('0' + value % 10);
}

}  // namespace

char DialChar(int code, DialAlphabet alphabet) { return AlphabetText(alphabet)[code & 0xF]; }

int DialCode(char c, DialAlphabet alphabet) {
  const char* letters = AlphabetText(alphabet);
  char upper = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  // The first match wins, so a blank in the Ars alphabet is code 0 although blanks also pad its
  // end.
  for (int code = 0; code < 16; ++code)
    if (letters[code] == upper) return code;
  return -1;
}

unsigned GetBits(unsigned word, unsigned mask, int shift) { return (word >> shift) & mask; }

void SetBits(uint16_t& word, unsigned mask, int shift, unsigned value) {
  // With mask 0xF and shift 8, storing 5 in 0x1234 gives 0x1534.
  word = static_cast<uint16_t>((word & ~(mask << shift)) | ((value & mask) << shift));
}

int GetNibble(std::span<const uint16_t> words, int k) {
  // The answer 15 equals a nibble of an unset 0xFFFF word, so reading too far looks like unused
  // space.
  if (k < 0 || static_cast<size_t>(k / 4) >= words.size()) return 15;
  // Nibble 5 is in word 1 at shift 8, since each word starts with its highest nibble.
  return static_cast<int>(GetBits(words[k / 4], 0xF, 12 - 4 * (k % 4)));
}

void SetNibble(std::span<uint16_t> words, int k, int code) {
  if (k < 0 || static_cast<size_t>(k / 4) >= words.size()) return;
  SetBits(words[k / 4], 0xF, 12 - 4 * (k % 4), static_cast<unsigned>(code));
}

void FormatDigits(char* text, int count, std::span<const uint16_t> words, DialAlphabet alphabet, int firstNibble) {
  // Two words read from nibble 3 leave room for 5 digits. A start beyond the words makes this
  // negative, which the next line turns into 0.
  int room = static_cast<int>(words.size()) * 4 - firstNibble;
  count = std::clamp(count, 0, std::max(room, 0));
  for (int i = 0; i < count; ++i) text[i] = DialChar(GetNibble(words, firstNibble + i), alphabet);
  text[count] = 0;
}

int ParseDigits(const char* text, std::span<uint16_t> words, DialAlphabet alphabet, int firstNibble) {
  int room = static_cast<int>(words.size()) * 4 - firstNibble;
  int i = 0;
  for (; i < room && !EndsDigits(text[i]); ++i) {
    int code = DialCode(text[i], alphabet);
    // An unknown character still uses up its position, so later digits stay aligned with the text
    // and the returned count includes it.
    if (code >= 0) SetNibble(words, firstNibble + i, code);
  }
  return i;
}

int FormatCountedDigits(char* text, int width, std::span<const uint16_t> words, DialAlphabet alphabet) {
  detail::FillBlankText(text, width);
  if (words.empty()) return 0;
  // One nibble less, because the first holds the count.
  int room = static_cast<int>(words.size()) * 4 - 1;
  // An unset 0xFFFF word is not recognised here: its count of 15 is cut to 3 and its digits come
  // out as 'S'. Callers for which it means "none" check beforehand.
  int count = std::min({GetNibble(words, 0), room, width});
  for (int i = 0; i < count; ++i) text[i] = DialChar(GetNibble(words, 1 + i), alphabet);
  return count;
}

int ParseCountedDigits(const char* text, std::span<uint16_t> words, DialAlphabet alphabet) {
  std::fill(words.begin(), words.end(), 0xFFFF);
  if (words.empty()) return 0;
  // The count must fit one nibble, so even five words, with room for 19 digits, take only 15.
  int room = std::min(static_cast<int>(words.size()) * 4 - 1, 15);
  int count = 0;
  while (count < room && !EndsDigits(text[count])) ++count;
  // "12" in a single word becomes 0x212F: count 2, digits 1 and 2, and the last nibble still at
  // its fill value.
  SetNibble(words, 0, count);
  for (int i = 0; i < count; ++i) {
    int code = DialCode(text[i], alphabet);
    if (code >= 0) SetNibble(words, 1 + i, code);
  }
  return count;
}

void FormatExtensionNumber(char* text, uint16_t word, const SystemDataImage& image) {
  detail::FillBlankText(text, ExtensionNumberWidth);
  if (word == 0xFFFF) return;
  // Bits 15-12 choose the block, bits 11-8 count the further digits, and those follow in bits 7-4
  // and 3-0. If block 3 is "1", the word 0x3234 reads "134".
  ExtensionBlock block = ExtensionBlockAt(image, static_cast<int>(GetBits(word, 0xF, 12)));
  int length = block.count;
  memcpy(text, block.digits, static_cast<size_t>(length));
  int further = std::min(static_cast<int>(GetBits(word, 0xF, 8)), 2);
  // A three-digit block with two further digits would make five characters; the width check drops
  // the last.
  for (int i = 0; i < further && length < ExtensionNumberWidth; ++i)
    text[length++] = DialChar(static_cast<int>(GetBits(word, 0xF, 4 - 4 * i)));
}

void ParseExtensionNumber(const char* text, uint16_t& word, const SystemDataImage& image) {
  int length = 0;
  // Without a matching block, index 0 is used with length 0, so the whole text is taken as further
  // digits.
  int index = std::max(LongestExtensionBlock(text, image, length), 0);
  uint16_t rest = 0xFFFF;
  ParseCountedDigits(text + length, std::span<uint16_t>(&rest, 1));
  // The shift moves the count to bits 11-8 and keeps two digits, freeing the top nibble for the
  // block. For "134" with block 3 as "1", the rest "34" is 0x234F, becomes 0x0234 and ends as
  // 0x3234.
  word = static_cast<uint16_t>(rest >> 4);
  SetBits(word, 0xF, 12, static_cast<unsigned>(index));
}

int IsValidExtensionNumber(const char* text, const SystemDataImage& image) {
  char digits[ExtensionNumberWidth + 1] = {};
  int count = 0;
  for (int i = 0; i < ExtensionNumberWidth && text[i] != 0; ++i)
    if (text[i] != ' ') digits[count++] = text[i];
  // Counted after blanks are removed, so a single digit is refused even when a block begins with
  // it.
  if (count < 2) return 0;
  int length = 0;
  if (LongestExtensionBlock(digits, image, length) < 0) return 0;
  // The word has room for only two digits after the block.
  return count - length <= 2;
}

int FindPortByNumber(const char* text, const SystemDataImage& image) {
  char number[ExtensionNumberWidth + 1];
  for (int port = 0; port < PortCount; ++port) {
    PortExtensionNumber(number, port, image);
    // Compares all four characters including the padding: "12  " finds extension 12, while "12"
    // ending at its NUL does not.
    if (strncmp(number, text, ExtensionNumberWidth) == 0) return port;
  }
  return NoPort;
}

int FindFloatingByNumber(const char* text, const SystemDataImage& image) {
  char number[ExtensionNumberWidth + 1];
  for (int i = 0; i < FloatingCount; ++i) {
    FormatExtensionNumber(number, ImageWord(image, FloatingNumberBlockId, 0, i), image);
    // Unlike the port search this compares the whole text, so anything after the fourth character
    // prevents a match.
    if (strcmp(number, text) == 0) return i;
  }
  return -1;
}

void FormatDestination(char* text, uint16_t code, const SystemDataImage& image) {
  if (code == NoPortCode) {
    memcpy(text, "0/    ", DestinationWidth + 1);
    return;
  }
  text[0] = '1';
  text[1] = '/';
  // Floating codes are sorted out first; only the remaining codes are converted to a port.
  int floating = FloatingPosition(code);
  if (floating >= 0)
    FormatExtensionNumber(text + 2, ImageWord(image, FloatingNumberBlockId, 0, floating), image);
  else
    PortExtensionNumber(text + 2, PortOfPortCode(code), image);
}

void ParseDestination(const char* text, uint16_t& code, const SystemDataImage& image) {
  // Set first, so a number found in neither search leaves the destination at none.
  code = NoPortCode;
  if (text[0] == '0') return;
  const char* number = TextFrom(text, 2);
  int port = FindPortByNumber(number, image);
  // Ports are searched before floating destinations, so a number held by both means the port.
  if (port != NoPort) {
    code = PortCodeOfPort(port);
    return;
  }
  int floating = FindFloatingByNumber(number, image);
  if (floating >= 0) code = FloatingPortCodes[floating];
}

int IsValidDestination(const char* text, const SystemDataImage& image) {
  if (text[0] != '1') return 1;
  const char* number = TextFrom(text, 2);
  // Must precede the search: a port without a number formats as four blanks, which a blank entry
  // would match.
  if (detail::IsBlankText(number, 1 << 16)) return 0;
  return FindPortByNumber(number, image) != NoPort || FindFloatingByNumber(number, image) >= 0;
}

void FormatJack(char* text, uint16_t code) {
  if (code == NoPortCode) {
    memcpy(text, "0/  ", JackWidth + 1);
    return;
  }
  text[0] = '1';
  text[1] = '/';
  WriteNumber2(text + 2, static_cast<unsigned>(JackOfPortCode(code)));
  text[4] = 0;
}

void ParseJack(const char* text, uint16_t& code) {
  code = NoPortCode;
  if (text[0] == '0') return;
  long jack = detail::LeadingNumber(TextFrom(text, 2));
  // The range is checked while the value is still a long, so a huge number cannot be narrowed into
  // a valid jack.
  if (jack >= 1 && jack <= JackCount) code = JackPortCode(static_cast<int>(jack));
}

void FormatTime(char* text, uint16_t word, int hoursOnly) {
  // Bit 15 is the set flag, bit 14 PM, bits 13-8 the hour and bits 6-0 the minute, each as tens
  // and units. 0xC935 gives "1/09:35/1".
  char* p = text;
  *p++ = Digit(GetBits(word, 1, 15));
  *p++ = '/';
  *p++ = Digit(GetBits(word, 3, 12));
  *p++ = Digit(GetBits(word, 0xF, 8));
  if (!hoursOnly) {
    *p++ = ':';
    *p++ = Digit(GetBits(word, 7, 4));
    *p++ = Digit(GetBits(word, 0xF, 0));
  }
  *p++ = '/';
  *p++ = Digit(GetBits(word, 1, 14));
  *p = 0;
}

void ParseTime(const char* text, uint16_t& word, int hoursOnly) {
  // The lowest bit of the character is enough: '0' is even and '1' is odd in ASCII.
  SetBits(word, 1, 15, static_cast<unsigned char>(text[0]) & 1);
  if (GetBits(word, 1, 15) == 0) return;
  unsigned hour = static_cast<unsigned>(std::clamp(detail::LeadingNumber(TextFrom(text, 2)), 0L, 99L));
  SetBits(word, 3, 12, hour / 10);
  SetBits(word, 0xF, 8, hour % 10);
  // The AM/PM character is at 5 in "1/HH/p" and at 8 in "1/HH:MM/p". Hours-only parsing leaves the
  // minute bits as they were.
  int amPmAt = 5;
  if (!hoursOnly) {
    unsigned minute = static_cast<unsigned>(std::clamp(detail::LeadingNumber(TextFrom(text, 5)), 0L, 99L));
    SetBits(word, 7, 4, minute / 10);
    SetBits(word, 0xF, 0, minute % 10);
    amPmAt = 8;
  }
  SetBits(word, 1, 14, static_cast<unsigned char>(*TextFrom(text, amPmAt)) & 1);
}

void FormatKey(char* text, uint16_t word, int unit, const SystemDataImage& image) {
  unsigned type = GetBits(word, 0xF, 12);
  detail::FillBlankText(text, KeyTextWidth);
  // Types 11-15 have no text: blanks, never what the slot held before (a page
  // would print the previous jack's key).
  if (type > 10) return;
  WriteNumber2(text, type);
  text[2] = '/';
  text[4] = '/';
  switch (type) {
    case 0:
      // Stored numbers count from 0 and shown ones from 1: the word 0x0045 holds 1 and 5 and gives
      // "00/2/06".
      text[3] = Digit(GetBits(word, 7, 6) + 1);
      WriteNumber2(text + 5, GetBits(word, 0x3F, 0) + 1);
      break;
    case 7:
      text[3] = Digit(GetBits(word, 7, 6) + 1);
      text[5] = Digit(GetBits(word, 7, 0) + 1);
      break;
    case 8: text[3] = Digit(GetBits(word, 7, 6) + 1); break;
    case 1:
    case 10: {
      char number[ExtensionNumberWidth + 1];
      PortExtensionNumber(number, static_cast<int>(GetBits(word, 0x7F, 0)), image);
      // Copies the four characters without their NUL, so the blanks up to KeyTextWidth remain.
      memcpy(text + 5, number, ExtensionNumberWidth);
      break;
    }
    case 2: FormatDialNumber(text + 5, word, unit, image); break;
    default: break;
  }
}

void ParseKey(const char* text, uint16_t& word, int unit, SystemDataImage& image) {
  // Must run while the word still holds the old type and its reference into the pool; the lines
  // below overwrite them.
  if (GetBits(word, 0xF, 12) == 2) ReleaseDialNumber(word, unit, image);
  long type = detail::LeadingNumber(text);
  if (type < 0 || type > 10) return;
  SetBits(word, 0xF, 12, static_cast<unsigned>(type));
  // Turns the shown number, counted from 1, back into the stored one: "00/2/06" stores 1 and 5.
  auto numberAt = [&](int i) { return static_cast<unsigned>(detail::LeadingNumber(TextFrom(text, i)) - 1); };
  switch (type) {
    case 0:
      SetBits(word, 7, 6, numberAt(3));
      SetBits(word, 0x3F, 0, numberAt(5));
      break;
    case 7:
      SetBits(word, 7, 6, numberAt(3));
      SetBits(word, 7, 0, numberAt(5));
      break;
    case 8: SetBits(word, 7, 6, numberAt(3)); break;
    case 1:
    case 10: {
      int port = FindPortByNumber(TextFrom(text, 5), image);
      // An unknown number sets all seven bits, as there is no room beside the port for a separate
      // mark.
      SetBits(word, 0x7F, 0, port == NoPort ? 127u : static_cast<unsigned>(port));
      break;
    }
    case 2: StoreDialNumber(TextFrom(text, 5), word, unit, image); break;
    // The remaining types carry no number: only the type nibble changes and bits 11-0 keep their
    // contents.
    default: break;
  }
}

void FormatCharString(char* text, std::span<const uint16_t> words) {
  size_t n = 0;
  for (uint16_t word : words) {
    char high = static_cast<char>(word >> 8), low = static_cast<char>(word & 0xFF);
    // Either byte may end the text, so an odd number of characters stops at the zero low byte of
    // the last word.
    if (high == 0) break;
    text[n++] = high;
    if (low == 0) break;
    text[n++] = low;
  }
  text[n] = 0;
}

void ParseCharString(const char* text, std::span<uint16_t> words) {
  // The zeros mark the end for FormatCharString and let the loop below combine bytes with a plain
  // OR.
  std::fill(words.begin(), words.end(), 0);
  if (detail::IsBlankText(text, static_cast<int>(words.size() * 2))) return;
  size_t length = strnlen(text, words.size() * 2);
  while (length > 0 && text[length - 1] == ' ') --length;
  for (size_t i = 0; i < length; ++i) {
    unsigned c = static_cast<unsigned char>(text[i]);
    // Even positions go to the high byte: "ABC" becomes 0x4142 and 0x4300.
    words[i / 2] = static_cast<uint16_t>(words[i / 2] | (i % 2 == 0 ? c << 8 : c));
  }
}

}  // namespace velx
