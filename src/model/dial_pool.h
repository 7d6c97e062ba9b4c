#pragma once
// The DialPool (block C3): 1,600 entries of 10 bytes holding the numbers of
// one-touch keys, mailbox IDs and station speed dials. Entries 0-799 are the
// master unit's, 800-1599 the slave unit's; a key word of type 2 names an
// entry by its index within the key's unit.
//
// Byte k of an entry is byte k of the entry as it lies in PC memory (low byte
// of each word first). Byte 0: bit 7 in use, bits 5-6 kept, bits 0-4 the digit
// count; byte 1 kept; bytes 2-9 up to 16 digits, the first in the high half of byte 2.
#include <cstdint>

#include "model/system_data.h"

namespace velx {

constexpr int PoolEntriesPerUnit = 800;
constexpr int PoolEntryBytes = 10;
constexpr int PoolDigits = 16;
constexpr unsigned NoPoolEntry = 1023;
constexpr uint16_t EmptyNumberKey = 0x2FFF;  // type 2, no entry
constexpr int DialNumberWidth = 16;

// Byte k (0-9) of entry 0-1599; outside the pool a byte reads 0xFF and is not written.
int PoolByte(const SystemDataImage& image, int entry, int k);
void SetPoolByte(SystemDataImage& image, int entry, int k, int value);

// Writes 0xFF to all ten bytes, then keeps only bits 5 and 6 of byte 0.
void ReleasePoolEntry(SystemDataImage& image, int entry);
// The first entry of the unit (as an index within the unit) whose bit 7 is clear, or -1.
int FindFreePoolEntry(const SystemDataImage& image, int unit);
// Entries of the unit whose bit 7 is clear; 0 for a unit other than 0 and 1.
int CountFreePoolEntries(int unit, const SystemDataImage& image = SystemData);

// The number a type-2 key word refers to, left-aligned in 16 characters; 16
// blanks for no entry (1023), an index beyond the unit or an entry not in use.
void FormatDialNumber(char* text, uint16_t keyWord, int unit, const SystemDataImage& image = SystemData);
// Frees the entry of a type-2 key word (when it names one) and makes the word 0x2FFF.
void ReleaseDialNumber(uint16_t& keyWord, int unit, SystemDataImage& image = SystemData);
// The key word becomes 0x2FFF; a text that is not blank is stored, blanks
// squeezed out of its first 16 characters, in the unit's first free entry.
// With no free entry the word stays 0x2FFF.
void StoreDialNumber(const char* text, uint16_t& keyWord, int unit, SystemDataImage& image = SystemData);
// Release, then store: how a field holding a one-touch number is saved.
void ParseDialNumber(const char* text, uint16_t& keyWord, int unit, SystemDataImage& image = SystemData);

}  // namespace velx
