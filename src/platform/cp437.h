#pragma once
// The PC's screen character set and its Unicode equivalents.
#include <cstdint>
#include <string>
#include <string_view>

namespace velx {

extern const char32_t Cp437ToUnicode[256];
// The code page 437 byte of a Unicode character, or fallback when it has none.
uint8_t UnicodeToCp437(char32_t u, uint8_t fallback = '?');
std::string Cp437ToUtf8(std::string_view bytes);
// UTF-8 text in code page 437: each character that has no place there, and each
// byte that is not UTF-8, becomes fallback.
std::string Utf8ToCp437(std::string_view text, uint8_t fallback = '?');
void AppendUtf8(std::string& out, char32_t u);

}  // namespace velx
