#pragma once
// What the option displays share: the table of named exchange addresses, the
// option state, the key handling with its refresh interval, the display loop,
// the read by display table, the time stamp and the clear writes.
#include <cstdint>
#include <span>

namespace velx {

constexpr int OptionAddressCount = 13;

// The entries of OptionAddressTable, in the order of the table at 0x000410.
enum OptionAddress : int {
  AddressRscTsw,
  AddressCmTop,
  AddressGcmExtTop,
  AddressGcmCoTop,
  AddressMailMemory,
  AddressPoolMemory,
  AddressPeakMemory,
  AddressCLevelTsw,
  AddressMajorAlarm,
  AddressMinorAlarm,
  AddressDbErrorCnt,
  AddressDbErrorMap,
  AddressNprCounter,
};

constexpr uint32_t OptionAddressTableAddress = 0x000410;

// For the whole run; zero until the exchange's table is read or Address
// Setting changes them.
extern uint32_t OptionAddressTable[OptionAddressCount];
// The address as the 6 hexadecimal characters Address Setting edits.
char* OptionAddressText(int k);

// The system flag (0 Self, 1 Mate) of the master system; -1 when refused.
extern int OptionMasterSystem;
extern bool OptionBothSystems;
extern int OptionSystem;
extern int OptionPage;
extern int OptionWait;
extern int OptionAction;

enum OptionActionCode : int {
  ActionLeave = -1,
  ActionNone = 0,
  ActionCont = 1,
  ActionRead = 2,
  ActionSystem = 3,
  ActionNext = 4,
  ActionClear = 5,
};

// The system query, the version queries and the address table read, as the
// Option menu and the Option All Dump start. Returns OptionMasterSystem.
int ReadOptionSetUp();

// "Master" for the master system's flag, else "Slave ".
const char* SystemLabel(int system);
// That label in place of the F2 label.
void ShowSystemLabel(int system);

// Waits up to seconds (0: until the seconds next change) and handles that key
// and every key typed ahead. 1 go on, 0 stop.
int OptionKeyHandling(int seconds);

// One entry of a display table: n words shown at (column, row) as kind.
struct DisplayEntry {
  uint8_t count;
  uint8_t column;
  uint8_t row;
  uint8_t kind;
};

enum DisplayKind : uint8_t {
  KindSkip = 0,
  KindBytes = 1,   // high byte, low byte on the next row
  KindColumn = 2,  // one word a row
  KindRun = 3,     // the words side by side as one string of digits
  KindTimeStamp = 4,
  KindPointer8 = 5,  // "%04X (%04X)" with (w - 1) AND 7
  KindBinary = 6,
  KindPointer32 = 7,  // "%04X (%04X)" with (w - 1) AND 31
};

// Reads the table's words from start in blocks of 124, the key handling after
// each, and shows them. 1, or 0 after an error (shown) or a stop (quiet).
int ReadByDisplayTable(uint32_t start, std::span<const DisplayEntry> table, int system);
// Small reads of the displays, with the key handling after them. 1, or 0 as above.
int ReadOptionWords(uint32_t start, int count, uint16_t* words, int system);

// The words written over with value, in blocks of 124; failures are not reported.
void ClearWords(uint32_t start, int count, uint16_t value, int system);

// "['94.Apr.28 THU 02:15:30 PM]" from four BCD words; nothing when all are 0.
void PutTimeStamp(const uint16_t* words, int column, int row);
// "%04X (%04X)" of w and (w - 1) AND mask.
void PutPointer(uint16_t w, uint16_t mask, int column, int row);

// A display of the Option menu: its painter and reader, its pages, and the
// words CLEAR writes over where it offers CLEAR.
struct OptionDisplay {
  int pages;  // 1, 2 or 4
  void (*paint)(int page, int system);
  int (*read)(int page, int system);
  void (*clear)(int system);  // null: no CLEAR
  const char* heading[4];     // the Option All Dump's, per page
};

// The display loop: nothing is read before F6 or F7; F8 returns.
void RunOptionDisplay(const OptionDisplay& display);

}  // namespace velx
