#pragma once
// What the maintenance screens share: addresses and words as hexadecimal
// texts, the system names and the start address typed into an entry.
#include <cstdint>

namespace velx {

// "Self" for system flag 0, "Mate" for 1.
const char* SystemName(int mate);

// "%06lX" and "%04X" at a place of the screen, attribute 7.
void PutAddressText(uint32_t address, int column, int row);
void PutWordText(uint16_t word, int column, int row);

// Results of TakeEntryAddress.
constexpr int AddressAccepted = 1;
constexpr int AddressEmpty = 0;
constexpr int AddressOdd = -1;

// The address text of an entry with its blanks removed (the text keeps them
// removed), read as hexadecimal. Memory is read in words, so odd is refused.
int TakeEntryAddress(char* text, int width, uint32_t& address);

}  // namespace velx
