#pragma once
// Conversions between numbers and the fixed-width texts of edit buffers and dialogs.
#include <cstdint>

namespace velx {

long DecimalValue(const char* text);
void FormatHex4(unsigned value, char* text);
uint16_t ParseHex16(const char* text);
uint8_t ParseHexByte(const char* text);
uint32_t ParseHexAddress(const char* text);
uint8_t Sum8(const char* text);
int IsBlank(const char* text);
int IsBlankN(const char* text, int n);
int InRange(const char* text, long low, long high);
int SqueezeBlanks(char* text, int n);
int SqueezeBlanksToNul(char* text, int n);
void TrimTrailingBlanks(char* text, int n);
void ReplaceChar(char* target, const char* source, char from, char to);
void FillBlanks(char* text, int n);

}  // namespace velx
