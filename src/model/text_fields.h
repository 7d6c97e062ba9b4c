#pragma once
// Small text helpers the codecs share. The model keeps its own so that it
// depends on nothing above it.
#include <cstring>

namespace velx::detail {

// The text from position i on; an empty text when the text ends before i.
inline const char* TextFrom(const char* text, int i) {
  size_t length = strnlen(text, static_cast<size_t>(i));
  return text + length;
}

inline bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The first n characters (up to the NUL) are all white space.
inline bool IsBlankText(const char* text, int n) {
  for (int i = 0; i < n && text[i] != 0; ++i)
    if (!IsWhite(text[i])) return false;
  return true;
}

// The decimal number at the start of the text: leading blanks and tabs, an
// optional sign, then digits; no digits give 0. Kept within +-999,999,999.
inline long LeadingNumber(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  int sign = 1;
  if (*text == '+' || *text == '-') sign = *text++ == '-' ? -1 : 1;
  long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text)
    if (value < 100000000) value = value * 10 + (*text - '0');
  return sign * value;
}

inline void FillBlankText(char* text, int n) {
  memset(text, ' ', static_cast<size_t>(n));
  text[n] = 0;
}

}  // namespace velx::detail
