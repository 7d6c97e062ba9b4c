/*
 * Reads numbers out of short texts and tests, packs, trims and blanks fixed-width slots in place.
 * The parsers stop at the first character that does not fit and report no error, so a text without
 * digits gives 0 just as "0" does. Functions with a count n work on that many characters, while
 * the others rely on a closing NUL.
 */
#include "ui/text_utils.h"

#include <cstdio>

namespace velx {

namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Packing in place works because kept never passes i: "1 2 " becomes "12" and two fillers.
int Squeeze(char* text, int n, char filler) {
  int kept = 0;
  for (int i = 0; i < n; ++i)
    if (text[i] != ' ') text[kept++] = text[i];
  for (int i = kept; i < n; ++i) text[i] = filler;
  return kept;
}

}  // namespace

long DecimalValue(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long value = 0;
  // Slots are a few digits wide; stop short of overflow on a runaway text.
  while (*p >= '0' && *p <= '9') {
    // Later digits are read but dropped: "12345678901" gives 123456789.
    if (value < 100000000L) value = value * 10 + (*p - '0');
    ++p;
  }
  return negative ? -value : value;
}

void FormatHex4(unsigned value, char* text) { std::snprintf(text, 5, "%04X", value & 0xFFFFu); }

uint16_t ParseHex16(const char* text) {
  uint16_t value = 0;
  // The cast keeps the last four digits, so "12345" gives 0x2345.
  for (const char* p = text; HexDigit(*p) >= 0; ++p) value = static_cast<uint16_t>((value << 4) | HexDigit(*p));
  return value;
}

uint8_t ParseHexByte(const char* text) { return static_cast<uint8_t>(ParseHex16(text) & 0xFF); }

uint32_t ParseHexAddress(const char* text) {
  uint32_t value = 0;
  int digits = 0;
  for (const char* p = text; *p; ++p) {
    int d = HexDigit(*p);
    if (d < 0) {
      // A blank after digits voids the whole value; any other stray character just ends it.
      if (digits > 0 && *p == ' ') return 0;
      break;
    }
    if (digits++ < 7) value = (value << 4) | static_cast<uint32_t>(d);
  }
  return value;
}

uint8_t Sum8(const char* text) {
  unsigned sum = 0;
  for (const char* p = text; *p; ++p) sum += static_cast<uint8_t>(*p);
  return static_cast<uint8_t>(sum & 0xFF);
}

int IsBlank(const char* text) {
  for (const char* p = text; *p; ++p)
    if (!IsWhite(*p)) return 0;
  // True is -1 here but 1 in InRange, so compare with 0.
  return -1;
}

int IsBlankN(const char* text, int n) {
  for (int i = 0; i < n; ++i)
    if (!IsWhite(text[i])) return 0;
  return -1;
}

int InRange(const char* text, long low, long high) {
  long value = DecimalValue(text);
  return value >= low && value <= high ? 1 : 0;
}

int SqueezeBlanks(char* text, int n) { return Squeeze(text, n, ' '); }

int SqueezeBlanksToNul(char* text, int n) { return Squeeze(text, n, '\0'); }

void TrimTrailingBlanks(char* text, int n) {
  for (int i = n - 1; i >= 0 && (text[i] == ' ' || text[i] == '\0'); --i) text[i] = '\0';
}

void ReplaceChar(char* target, const char* source, char from, char to) {
  for (; *source; ++source, ++target) *target = *source == from ? to : *source;
}

void FillBlanks(char* text, int n) {
  for (int i = 0; i < n; ++i) text[i] = ' ';
  // The NUL goes to text[n], so the buffer needs n + 1 characters.
  text[n < 0 ? 0 : n] = '\0';
}

}  // namespace velx
