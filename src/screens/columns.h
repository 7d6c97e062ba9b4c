#pragma once
// A column of a programming screen: where its value lies in the image and the
// formatter/parser pair that turns it into the text of an EditBuffer slot and
// back. The row's entity (the CO line, group, port ... the row shows) picks
// the item or the bit. The conversions shared by several screens live here.
#include <cstdint>
#include <span>

#include "ui/tables/field_types.h"

namespace velx {

// Bits (word >> shift) & mask of a word of an item. item -1 means the item of
// the row's entity; a fixed item is a block shared by every row (a mask over
// all CO lines, the masks of all groups). A digit or character string takes
// words words from word on.
struct ImageField {
  uint8_t block = 0;
  int16_t item = -1;
  uint8_t word = 0;
  uint16_t mask = 0xFFFF;
  uint8_t shift = 0;
  uint8_t words = 1;
};

constexpr int16_t EntityItem = -1;
// In a block with an item per port, the main port and the extra device port
// of the entity's jack.
constexpr int16_t MainPortItem = -2;
constexpr int16_t ExtraPortItem = -3;

// Text a formatter may write, NUL included; the slot takes what fits.
constexpr int ColumnTextBytes = 64;

struct Column;

struct ColumnCodec {
  void (*format)(const Column& column, int entity, char* text);
  void (*parse)(const Column& column, int entity, const char* text);
};

struct Column {
  const char* heading;
  FieldType kind;  // as the screen's field table has it
  ImageField at;
  ColumnCodec codec;
  // 1 when the slot text may be stored; null: any text.
  int (*check)(const char* text) = nullptr;
  // 1 when F2 copies the column from source to target (0-based entities); null: always.
  int (*mayCopy)(int source, int target) = nullptr;
  // What check refuses, in words, for the file commands.
  const char* refusal = nullptr;
};

// The item of the column's block that the entity's value lies in.
int ColumnItem(const Column& column, int entity);
// The word of the column's item for the entity (a stray item reads 0xFFFF and
// drops what is written).
uint16_t& ColumnWord(const Column& column, int entity);
// The unit (0 master, 1 slave) of that item of a split block; -1 for a block of the whole system.
int ColumnUnit(const Column& column, int entity);
// The column's words from its word on, as many as the item holds of them.
std::span<uint16_t> ColumnWords(const Column& column, int entity);

// A bit field shown as the decimal index of a Choice.
extern const ColumnCodec ChoiceBits;
// The entity's bit in the mask that the column's item holds ("0" / "1").
extern const ColumnCodec EntityMaskBit;
// The lowest-numbered item (group 1..n) whose mask holds the entity's bit, or
// a blank; storing puts the bit in exactly the chosen item's mask.
extern const ColumnCodec GroupMembership;
// A PortCode as "0/    " or "1/" and an extension number (FormatDestination).
extern const ColumnCodec Destination;
// A jack PortCode as "0/  " or "1/" and the jack number (FormatJack).
extern const ColumnCodec Jack;
// A bit field of a number from 0 shown counted from 1 (levels, classes 1-8).
extern const ColumnCodec OneBasedBits;
// A time-of-day word as "f/HH:MM/p" (FormatTime with minutes).
extern const ColumnCodec TimeOfDayWord;
// A counted digit string over the column's words, dial alphabet; the text
// ends at its first blank.
extern const ColumnCodec CountedDigits;
// The same of the text's digits with its blanks taken out, for fields whose
// checks count the digits so.
extern const ColumnCodec SqueezedDigits;
// The same in the plain digit alphabet (Caller ID codes).
extern const ColumnCodec CountedPlainDigits;
// An ExtensionNumberWord as its 4-character number (FormatExtensionNumber);
// blanks typed inside the number are dropped, as its check drops them.
extern const ColumnCodec ExtensionNumberText;
// The first 4 characters of the text without their blanks, left-aligned and
// blank-padded to 4, as ports' and floating destinations' numbers are compared.
void ExtensionNumberOf(const char* text, char* number);
// Two characters a word over the column's words, blank-padded.
extern const ColumnCodec CharString;
// A number item: the digit count in the high byte of the first word, the
// digits from the next word on as a plain digit string, blank-padded.
extern const ColumnCodec DialNumberItem;    // dial alphabet
extern const ColumnCodec VoiceMailCommand;  // voice mail alphabet

// A column F2 never copies (numbers and names of their own).
int NeverCopied(int source, int target);

// Checks shared by several screens.
int NotBlank(const char* text);
int ValidDestination(const char* text);
// Two characters of a clock: not both blank, and 1-12 or 0-59.
int IsClockHour(const char* text);
int IsClockMinute(const char* text);

}  // namespace velx
