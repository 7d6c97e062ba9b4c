/*
 * Keeps dialled numbers in a fixed pool of packed entries inside a SystemDataImage and ties each
 * one to a 16-bit key word. Storing claims the unit's first free entry and puts its index in the
 * key word; formatting follows the word back to the digits; releasing clears the entry and empties
 * the word. Entry bytes are reached through PoolByte and SetPoolByte, which turn a byte position
 * into half of an image word. Bit 7 of byte 0 alone decides whether an entry is free.
 */
#include "model/dial_pool.h"

#include <algorithm>
#include <cstring>

#include "model/codecs.h"
#include "model/text_fields.h"

namespace velx {

namespace {

constexpr int PoolEntryCount = 2 * PoolEntriesPerUnit;

bool ValidUnit(int unit) { return unit == 0 || unit == 1; }

// The entry a type-2 key word names, or -1 for no entry or an index beyond its unit.
int KeyEntry(uint16_t keyWord, int unit) {
  // Ten bits can name 0-1023 but a unit has 800 entries, so the range check also turns the empty
  // key's 1023 into -1. Index 5 of unit 1 gives entry 805.
  unsigned index = GetBits(keyWord, 0x3FF, 0);
  if (!ValidUnit(unit) || index >= PoolEntriesPerUnit) return -1;
  return static_cast<int>(index) + unit * PoolEntriesPerUnit;
}

bool InUse(const SystemDataImage& image, int entry) { return (PoolByte(image, entry, 0) & 0x80) != 0; }

// Digit i of an entry: bytes 2-9, high half first.
int PoolDigit(const SystemDataImage& image, int entry, int i) {
  int byte = PoolByte(image, entry, 2 + i / 2);
  return i % 2 == 0 ? byte >> 4 : byte & 0xF;
}

void SetPoolDigit(SystemDataImage& image, int entry, int i, int code) {
  int k = 2 + i / 2;
  int byte = PoolByte(image, entry, k);
  // Only one half of the byte changes, so the digit sharing it survives: digit 3 goes to the low
  // half of byte 3. The code must fit in four bits.
  byte = i % 2 == 0 ? (byte & 0x0F) | (code << 4) : (byte & 0xF0) | code;
  SetPoolByte(image, entry, k, byte);
}

}  // namespace

int PoolByte(const SystemDataImage& image, int entry, int k) {
  if (entry < 0 || entry >= PoolEntryCount || k < 0 || k >= PoolEntryBytes) return 0xFF;
  uint16_t word = ImageWord(image, DialPoolBlockId, entry, k / 2);
  return k % 2 == 0 ? word & 0xFF : word >> 8;
}

void SetPoolByte(SystemDataImage& image, int entry, int k, int value) {
  if (entry < 0 || entry >= PoolEntryCount || k < 0 || k >= PoolEntryBytes) return;
  uint16_t& word = ImageWord(image, DialPoolBlockId, entry, k / 2);
  SetBits(word, 0xFF, k % 2 * 8, static_cast<unsigned>(value));
}

void ReleasePoolEntry(SystemDataImage& image, int entry) {
  for (int k = 0; k < PoolEntryBytes; ++k) SetPoolByte(image, entry, k, 0xFF);
  // Byte 0 is read back after the fill, so it ends as 0x60: in-use bit and digit count are both
  // clear.
  SetPoolByte(image, entry, 0, PoolByte(image, entry, 0) & 0x60);
}

int FindFreePoolEntry(const SystemDataImage& image, int unit) {
  if (!ValidUnit(unit)) return -1;
  for (int index = 0; index < PoolEntriesPerUnit; ++index)
    if (!InUse(image, unit * PoolEntriesPerUnit + index)) return index;
  return -1;
}

int CountFreePoolEntries(int unit, const SystemDataImage& image) {
  if (!ValidUnit(unit)) return 0;
  int free = 0;
  for (int index = 0; index < PoolEntriesPerUnit; ++index) free += !InUse(image, unit * PoolEntriesPerUnit + index);
  return free;
}

void FormatDialNumber(char* text, uint16_t keyWord, int unit, const SystemDataImage& image) {
  detail::FillBlankText(text, DialNumberWidth);
  int entry = KeyEntry(keyWord, unit);
  if (entry < 0 || !InUse(image, entry)) return;
  // The five count bits can say up to 31, while the text has room for 16 characters.
  int count = std::min(PoolByte(image, entry, 0) & 0x1F, PoolDigits);
  for (int i = 0; i < count; ++i) text[i] = DialChar(PoolDigit(image, entry, i));
}

void ReleaseDialNumber(uint16_t& keyWord, int unit, SystemDataImage& image) {
  // Words of another type own no pool entry and are left as they are.
  if (GetBits(keyWord, 0xF, 12) != 2) return;
  int entry = KeyEntry(keyWord, unit);
  if (entry >= 0) ReleasePoolEntry(image, entry);
  keyWord = EmptyNumberKey;
}

void StoreDialNumber(const char* text, uint16_t& keyWord, int unit, SystemDataImage& image) {
  // The old entry is not released here; a caller replacing a number must do that first, as
  // ParseDialNumber does.
  keyWord = EmptyNumberKey;
  if (detail::IsBlankText(text, PoolDigits)) return;
  char digits[PoolDigits + 1] = {};
  int count = 0;
  for (int i = 0; i < PoolDigits && text[i] != 0; ++i)
    if (text[i] != ' ') digits[count++] = text[i];
  int index = FindFreePoolEntry(image, unit);
  if (index < 0) return;
  int entry = unit * PoolEntriesPerUnit + index;
  int stored = 0;
  for (; stored < count; ++stored) {
    int code = DialCode(digits[stored]);
    if (code >= 0) SetPoolDigit(image, entry, stored, code);
  }
  // Marks the entry used once its digits are in place. Seven digits in a released entry give 0x60
  // | 0x80 | 7 = 0xE7.
  SetPoolByte(image, entry, 0, (PoolByte(image, entry, 0) & 0x60) | 0x80 | stored);
  keyWord = static_cast<uint16_t>(0x2000 | index);
}

void ParseDialNumber(const char* text, uint16_t& keyWord, int unit, SystemDataImage& image) {
  // Releasing first lets the number reuse its own entry even when the rest of the unit's pool is
  // full.
  ReleaseDialNumber(keyWord, unit, image);
  StoreDialNumber(text, keyWord, unit, image);
}

}  // namespace velx
