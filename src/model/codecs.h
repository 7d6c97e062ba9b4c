#pragma once
// Conversions between the packed values of the system data and the texts of
// edit buffer slots. They never fail: a value that cannot be converted gives
// a fixed fallback, and nothing is read or written outside the given words,
// the given text or the image. Validation is the screens' job.
//
// Format operations write NUL-terminated text; the width each one writes is
// stated with it, so a slot needs that many bytes plus one. Parse operations
// read a NUL-terminated text; a text shorter than the positions they read is
// taken as ending there.
#include <cstdint>
#include <span>

#include "model/system_data.h"

namespace velx {

// The 16-character alphabets of 4-bit DialDigitCodes.
enum class DialAlphabet { Dial, VoiceMail, Ars, PlainDigit };

char DialChar(int code, DialAlphabet alphabet = DialAlphabet::Dial);
// First position of the character (upper-cased) in the alphabet, or -1.
int DialCode(char c, DialAlphabet alphabet = DialAlphabet::Dial);

// (word >> shift) & mask.
unsigned GetBits(unsigned word, unsigned mask, int shift);
// Replaces the bits mask << shift of the word by value << shift. The value is
// masked, so one that does not fit cannot spill into the neighbouring fields.
void SetBits(uint16_t& word, unsigned mask, int shift, unsigned value);

// Nibble k of a sequence of words, bits 15-12 of the first word first.
// A nibble beyond the words reads 15 and is not written.
int GetNibble(std::span<const uint16_t> words, int k);
void SetNibble(std::span<uint16_t> words, int k, int code);

// Plain digit string: digit i is nibble firstNibble + i. Format writes count
// characters (no more than the words hold) and a NUL.
void FormatDigits(char* text, int count, std::span<const uint16_t> words, DialAlphabet alphabet = DialAlphabet::Dial,
                  int firstNibble = 0);
// Encodes the text up to its first NUL or blank; a character not in the
// alphabet leaves its nibble as it was. Returns the characters consumed.
int ParseDigits(const char* text, std::span<uint16_t> words, DialAlphabet alphabet = DialAlphabet::Dial,
                int firstNibble = 0);

// Counted digit string: the count in bits 15-12 of the first word, the digits
// from bits 11-8 on. Format writes the digits blank-padded to width and a NUL,
// and returns the count; a count beyond the words or the width is cut to what fits.
int FormatCountedDigits(char* text, int width, std::span<const uint16_t> words,
                        DialAlphabet alphabet = DialAlphabet::Dial);
// Fills the words with 0xFFFF, then stores the text up to its first NUL or
// blank (as many digits as the words hold). Returns the count stored.
int ParseCountedDigits(const char* text, std::span<uint16_t> words, DialAlphabet alphabet = DialAlphabet::Dial);

// Extension numbers: an ExtensionBlock of block 08 (bits 15-12) and up to two
// further digits. Format writes 4 characters, left-aligned, blank-padded.
constexpr int ExtensionNumberWidth = 4;
void FormatExtensionNumber(char* text, uint16_t word, const SystemDataImage& image = SystemData);
void ParseExtensionNumber(const char* text, uint16_t& word, const SystemDataImage& image = SystemData);
int IsValidExtensionNumber(const char* text, const SystemDataImage& image = SystemData);

// The first port 0-127 whose extension number (block 03) is the first 4
// characters of the text, or NoPort.
int FindPortByNumber(const char* text, const SystemDataImage& image = SystemData);
// Position 0-6 of the floating destination whose FloatingNumber is the text,
// or -1; FloatingPortCodes gives its PortCode.
int FindFloatingByNumber(const char* text, const SystemDataImage& image = SystemData);

// Destinations: "0/    " for none, else "1/" and the 4-character extension
// number of the port or floating destination (6 characters).
constexpr int DestinationWidth = 6;
void FormatDestination(char* text, uint16_t code, const SystemDataImage& image = SystemData);
void ParseDestination(const char* text, uint16_t& code, const SystemDataImage& image = SystemData);
int IsValidDestination(const char* text, const SystemDataImage& image = SystemData);

// Jack references: "0/  " for none, else "1/" and the jack number 01-64 (4 characters).
constexpr int JackWidth = 4;
void FormatJack(char* text, uint16_t code);
// A jack number outside 1-64 gives none (0xFFFF).
void ParseJack(const char* text, uint16_t& code);

// Time of day: "f/HH:MM/p" (9 characters), hours only "f/HH/p" (6), with f
// the set flag and p 0 for AM, 1 for PM. A stored digit above 9 shows as 9.
constexpr int TimeWidth = 9;
constexpr int HourWidth = 6;
void FormatTime(char* text, uint16_t word, int hoursOnly);
// A text beginning with 0 clears the set flag and keeps the stored time.
void ParseTime(const char* text, uint16_t& word, int hoursOnly);

// Key words of programmable keys: "TT/t/..." texts of 21 characters. A key
// of type 2 keeps its number in the DialPool of the key's unit (0 master, 1 slave).
constexpr int KeyTextWidth = 21;
// Types 11-15 write nothing: the text keeps what it held.
void FormatKey(char* text, uint16_t word, int unit, const SystemDataImage& image = SystemData);
// Releases the old number of a type-2 key, on every parse, then stores the
// new key; a type above 10 leaves the word as it then is.
void ParseKey(const char* text, uint16_t& word, int unit, SystemDataImage& image = SystemData);

// Names and messages: two characters a word, the first in the high byte.
// Format writes up to 2 x words characters, ending at the first 0, and a NUL.
void FormatCharString(char* text, std::span<const uint16_t> words);
// Clears the words, then stores the text without its trailing blanks (as many
// characters as the words hold); a blank text stores nothing.
void ParseCharString(const char* text, std::span<uint16_t> words);

}  // namespace velx
