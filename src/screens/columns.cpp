/*
 * Turns the text of a screen field into bits and words of SystemData and back, so that a screen
 * table can name a codec instead of carrying its own conversion code. A codec pairs a format
 * function, which reads the stored value into text, with a parse function, which writes edited
 * text back. Both find their place through the column's address and the entity, usually by way of
 * ColumnItem and then ColumnWord or ColumnWords. Parsing changes the image in place. The checks at
 * the end judge text alone and store nothing.
 */
#include "screens/columns.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "model/codecs.h"
#include "model/system_data.h"
#include "model/value_formats.h"
#include "ui/text_utils.h"

namespace velx {

namespace {

void FormatChoiceBits(const Column& column, int entity, char* text) {
  std::snprintf(text, ColumnTextBytes, "%u", GetBits(ColumnWord(column, entity), column.at.mask, column.at.shift));
}

// A negative result from DecimalValue is stored as choice 0, so it never reaches the unsigned
// cast.
void ParseChoiceBits(const Column& column, int entity, const char* text) {
  long v = DecimalValue(text);
  if (v < 0) v = 0;
  SetBits(ColumnWord(column, entity), column.at.mask, column.at.shift, static_cast<unsigned>(v));
}

// Here the entity is a bit number within one fixed item, not an item number as in the word codecs.
void FormatEntityMaskBit(const Column& column, int entity, char* text) {
  std::snprintf(text, ColumnTextBytes, "%d", MaskBit(ItemWords(SystemData, column.at.block, column.at.item), entity));
}

void ParseEntityMaskBit(const Column& column, int entity, const char* text) {
  SetMaskBit(ItemWords(SystemData, column.at.block, column.at.item), entity, DecimalValue(text) == 1);
}

// An unknown block counts as 0 groups, so the membership loops do nothing.
int GroupCount(const Column& column) {
  int index = FindBlock(column.at.block);
  return index < 0 ? 0 : ItemsOf(BlockTable[index]);
}

// The lowest group whose mask holds the entity wins: a bit set in items 2 and 5 shows as "3". An
// entity in no group shows a blank.
void FormatGroupMembership(const Column& column, int entity, char* text) {
  for (int g = 0; g < GroupCount(column); ++g) {
    if (MaskBit(ItemWords(SystemData, column.at.block, g), entity)) {
      std::snprintf(text, ColumnTextBytes, "%d", g + 1);
      return;
    }
  }
  std::snprintf(text, ColumnTextBytes, " ");
}

// Rewrites the entity's bit in the mask of every group, not just the chosen one, so that it leaves
// its old group and ends in one at most. A number that matches no group, such as 0, takes it out
// of all of them.
void ParseGroupMembership(const Column& column, int entity, const char* text) {
  long chosen = DecimalValue(text);
  for (int g = 0; g < GroupCount(column); ++g)
    SetMaskBit(ItemWords(SystemData, column.at.block, g), entity, g + 1 == chosen);
}

void FormatDestinationColumn(const Column& column, int entity, char* text) {
  FormatDestination(text, ColumnWord(column, entity));
}

void ParseDestinationColumn(const Column& column, int entity, const char* text) {
  ParseDestination(text, ColumnWord(column, entity));
}

void FormatJackColumn(const Column& column, int entity, char* text) { FormatJack(text, ColumnWord(column, entity)); }

void ParseJackColumn(const Column& column, int entity, const char* text) {
  ParseJack(text, ColumnWord(column, entity));
}

void FormatOneBased(const Column& column, int entity, char* text) {
  std::snprintf(text, ColumnTextBytes, "%u", GetBits(ColumnWord(column, entity), column.at.mask, column.at.shift) + 1);
}

// A text without a number (the screens refuse it first) leaves the value as it was.
void ParseOneBased(const Column& column, int entity, const char* text) {
  long v = DecimalValue(text);
  // The lower bound keeps a typed 0 from becoming -1 and being stored as a huge unsigned value. A
  // typed 3 is stored as 2.
  if (v >= 1) SetBits(ColumnWord(column, entity), column.at.mask, column.at.shift, static_cast<unsigned>(v - 1));
}

void FormatTimeColumn(const Column& column, int entity, char* text) { FormatTime(text, ColumnWord(column, entity), 0); }

void ParseTimeColumn(const Column& column, int entity, const char* text) {
  ParseTime(text, ColumnWord(column, entity), 0);
}

// The words hold the count nibble and 4 x words - 1 digits.
int DigitRoom(std::span<const uint16_t> words) {
  // Three words give 3 * 4 - 1 = 11 digits. No words give -1, which the clamp raises to 0; its
  // upper bound leaves a byte for the terminator.
  int room = static_cast<int>(words.size()) * 4 - 1;
  return std::clamp(room, 0, ColumnTextBytes - 1);
}

template <DialAlphabet Alphabet>
void FormatCountedColumn(const Column& column, int entity, char* text) {
  std::span<uint16_t> words = ColumnWords(column, entity);
  FormatCountedDigits(text, DigitRoom(words), words, Alphabet);
}

template <DialAlphabet Alphabet>
void ParseCountedColumn(const Column& column, int entity, const char* text) {
  ParseCountedDigits(text, ColumnWords(column, entity), Alphabet);
}

void FormatExtensionColumn(const Column& column, int entity, char* text) {
  FormatExtensionNumber(text, ColumnWord(column, entity));
}

void ParseExtensionColumn(const Column& column, int entity, const char* text) {
  char number[ExtensionNumberWidth + 1];
  ExtensionNumberOf(text, number);
  ParseExtensionNumber(number, ColumnWord(column, entity));
}

// Blanks between digits are dropped before counting, so "12 34" is stored as the four digits 1234.
void ParseSqueezedColumn(const Column& column, int entity, const char* text) {
  char digits[ColumnTextBytes];
  size_t n = 0;
  for (const char* c = text; *c && n + 1 < sizeof digits; ++c)
    if (*c != ' ') digits[n++] = *c;
  digits[n] = '\0';
  ParseCountedDigits(digits, ColumnWords(column, entity));
}

void FormatCharColumn(const Column& column, int entity, char* text) {
  std::span<uint16_t> words = ColumnWords(column, entity);
  int width = std::min(static_cast<int>(words.size()) * 2, ColumnTextBytes - 1);
  FillBlanks(text, width);
  char stored[ColumnTextBytes];
  FormatCharString(stored, words.first(static_cast<size_t>(width / 2)));
  // Copied without its terminator, so that the blanks filled in above still pad the field to its
  // full width.
  std::memcpy(text, stored, std::strlen(stored));
}

void ParseCharColumn(const Column& column, int entity, const char* text) {
  ParseCharString(text, ColumnWords(column, entity));
}

// A count beyond the digit words is cut to what they hold.
template <DialAlphabet Alphabet>
void FormatNumberItem(const Column& column, int entity, char* text) {
  std::span<uint16_t> words = ColumnWords(column, entity);
  // Must come before subspan(1), which needs at least one word.
  if (words.empty()) {
    text[0] = '\0';
    return;
  }
  std::span<uint16_t> digits = words.subspan(1);
  int room = std::min(static_cast<int>(digits.size()) * 4, ColumnTextBytes - 1);
  FillBlanks(text, room);
  // The count is the high byte of the first word. With two digit words the room is 8, so a stored
  // count of 12 is cut to 8.
  int count = std::min(static_cast<int>(words[0] >> 8), room);
  char stored[ColumnTextBytes];
  FormatDigits(stored, count, digits, Alphabet);
  std::memcpy(text, stored, static_cast<size_t>(count));
}

// The digits end at the first blank; the low byte of the first word is 0xFF.
template <DialAlphabet Alphabet>
void ParseNumberItem(const Column& column, int entity, const char* text) {
  std::span<uint16_t> words = ColumnWords(column, entity);
  // Filling comes first, as the digits are then written over it; the places after them keep 0xF
  // instead of remnants of a longer old number.
  std::fill(words.begin(), words.end(), 0xFFFF);
  if (words.empty()) return;
  int count = ParseDigits(text, words.subspan(1), Alphabet);
  // Three digits make this word 0x03FF.
  words[0] = static_cast<uint16_t>(count << 8 | 0xFF);
}

// The hours or minutes of a clock: two characters, not both blank.
long ClockValue(const char* text) {
  // The second character is read only if the first is not the terminator, so an empty text is not
  // read past its end.
  char two[3] = {text[0], text[0] ? text[1] : '\0', '\0'};
  // Blank gives -1 because 0 is a valid minute and must stay distinct from nothing typed.
  if (IsBlank(two)) return -1;
  return DecimalValue(two);
}

}  // namespace

// The caller's buffer needs ExtensionNumberWidth + 1 bytes. Text is cut or padded to four
// characters before blanks are squeezed.
void ExtensionNumberOf(const char* text, char* number) {
  std::snprintf(number, ExtensionNumberWidth + 1, "%-4.4s", text);
  SqueezeBlanks(number, ExtensionNumberWidth);
}

// Main and extra ports interleave in their block: entity 5 has items 10 and 11. Any other value is
// a fixed item number, the same for every entity.
int ColumnItem(const Column& column, int entity) {
  switch (column.at.item) {
    case EntityItem: return entity;
    case MainPortItem: return 2 * entity;
    case ExtraPortItem: return 2 * entity + 1;
    default: return column.at.item;
  }
}

int ColumnUnit(const Column& column, int entity) {
  int index = FindBlock(column.at.block);
  return index < 0 ? -1 : UnitOfItem(BlockTable[index], ColumnItem(column, entity));
}

uint16_t& ColumnWord(const Column& column, int entity) {
  return ImageWord(SystemData, column.at.block, ColumnItem(column, entity), column.at.word);
}

// The span is cut at the item's end: three words from word 1 of a three-word item give two. A
// start beyond the item gives an empty span, which callers must allow for.
std::span<uint16_t> ColumnWords(const Column& column, int entity) {
  std::span<uint16_t> item = ItemWords(SystemData, column.at.block, ColumnItem(column, entity));
  if (column.at.word >= item.size()) return {};
  return item.subspan(column.at.word, std::min<size_t>(column.at.words, item.size() - column.at.word));
}

// These are built from function addresses alone, so they are ready before column tables in other
// files are initialized at startup.
const ColumnCodec ChoiceBits{FormatChoiceBits, ParseChoiceBits};
const ColumnCodec EntityMaskBit{FormatEntityMaskBit, ParseEntityMaskBit};
const ColumnCodec GroupMembership{FormatGroupMembership, ParseGroupMembership};
const ColumnCodec Destination{FormatDestinationColumn, ParseDestinationColumn};
const ColumnCodec Jack{FormatJackColumn, ParseJackColumn};
const ColumnCodec OneBasedBits{FormatOneBased, ParseOneBased};
const ColumnCodec TimeOfDayWord{FormatTimeColumn, ParseTimeColumn};
const ColumnCodec CountedDigits{FormatCountedColumn<DialAlphabet::Dial>, ParseCountedColumn<DialAlphabet::Dial>};
const ColumnCodec CountedPlainDigits{FormatCountedColumn<DialAlphabet::PlainDigit>,
                                     ParseCountedColumn<DialAlphabet::PlainDigit>};
const ColumnCodec ExtensionNumberText{FormatExtensionColumn, ParseExtensionColumn};
// Shows like CountedDigits and differs only in parsing.
const ColumnCodec SqueezedDigits{FormatCountedColumn<DialAlphabet::Dial>, ParseSqueezedColumn};
const ColumnCodec CharString{FormatCharColumn, ParseCharColumn};
const ColumnCodec DialNumberItem{FormatNumberItem<DialAlphabet::Dial>, ParseNumberItem<DialAlphabet::Dial>};
const ColumnCodec VoiceMailCommand{FormatNumberItem<DialAlphabet::VoiceMail>, ParseNumberItem<DialAlphabet::VoiceMail>};

// Serves as a column's copy test of source and target; 0 refuses each pair.
int NeverCopied(int, int) { return 0; }

int NotBlank(const char* text) { return IsBlank(text) ? 0 : 1; }

int ValidDestination(const char* text) { return IsValidDestination(text); }

// Looks at two characters only, so it can be pointed at the hour inside a longer time text.
int IsClockHour(const char* text) {
  long v = ClockValue(text);
  return v >= 1 && v <= 12;
}

int IsClockMinute(const char* text) {
  long v = ClockValue(text);
  return v >= 0 && v <= 59;
}

}  // namespace velx
