/*
 * Pairs the labels of the eight function keys with the keys that really end editing, one constant
 * row for each kind of screen. A screen definition picks its row by KeySetNumber, whose value is
 * the index into KeySetTable. Labels and exit mask are separate data and neither is derived from
 * the other, so a change to a key has to be made in both.
 */
#pragma once
// The 18 function-key rows. The exit mask says which keys end editing:
// bit 7 F1 .. bit 0 F8, bit 15 Shift/Alt+F1 .. bit 8 Shift/Alt+F8.
#include <cstdint>

namespace velx {

struct KeySet {
  // There is no slack: a literal of eight characters plus its NUL fails to compile, while a
  // shorter one is filled up with NULs, not spaces.
  char labels[8][8];  // seven characters and a NUL, F1 first
  uint16_t exitMask;
};

// More rows than this do not compile; fewer do, and the remaining ones are zeroed.
constexpr int KeySetCount = 18;

// The KeySets by what their screens are, in the order of KeySetTable.
enum KeySetNumber : uint8_t {
  KeySetHelp = 0,
  KeySetMenu = 1,
  KeySetPagedTable = 2,
  KeySetCopySave = 3,
  KeySetPaged = 4,
  KeySetJackTable = 5,
  KeySetDssTable = 6,
  KeySetSaveExit = 7,
  KeySetHelpSave = 8,
  KeySetConnect = 9,
  KeySetMemoryReadWrite = 10,
  KeySetDiskFiles = 11,
  KeySetHelpViewer = 12,
  KeySetMemoryMonitor = 13,
  KeySetOptionDisplay = 14,
  KeySetPagedOptionDisplay = 15,
  KeySetNone = 16,
  KeySetExitOnly = 17,
};

#define VELX_BLANK "       "
// Row 2 labels F2 and F4 to F8, so its mask is 0x40 + 0x10 + 0x0F = 0x5F. Row 9 also sets bit 9,
// which adds Shift/Alt+F7 to plain F7. A label need not have an exit bit: row 14 shows STOP on F1,
// yet 0x0007 covers F6 to F8 only.
inline constexpr KeySet KeySetTable[KeySetCount] = {
    /* 0 */ {{VELX_BLANK, VELX_BLANK, VELX_BLANK, "HELP   ", VELX_BLANK, VELX_BLANK, VELX_BLANK, VELX_BLANK}, 0x0010},
    /* 1 */ {{VELX_BLANK, VELX_BLANK, VELX_BLANK, "HELP   ", VELX_BLANK, VELX_BLANK, VELX_BLANK, "EXIT   "}, 0x0011},
    /* 2 */ {{VELX_BLANK, "COPY   ", VELX_BLANK, "HELP   ", "P-PAGE ", "N-PAGE ", "SAVE   ", "EXIT   "}, 0x005F},
    /* 3 */ {{VELX_BLANK, "COPY   ", VELX_BLANK, "HELP   ", VELX_BLANK, VELX_BLANK, "SAVE   ", "EXIT   "}, 0x0053},
    /* 4 */ {{VELX_BLANK, VELX_BLANK, VELX_BLANK, "HELP   ", "P-PAGE ", "N-PAGE ", "SAVE   ", "EXIT   "}, 0x001F},
    /* 5 */ {{"JACK   ", "COPY   ", VELX_BLANK, "HELP   ", "P-PAGE ", "N-PAGE ", "SAVE   ", "EXIT   "}, 0x00DF},
    /* 6 */ {{"DSS    ", "COPY   ", VELX_BLANK, "HELP   ", "P-PAGE ", "N-PAGE ", "SAVE   ", "EXIT   "}, 0x00DF},
    /* 7 */ {{VELX_BLANK, VELX_BLANK, VELX_BLANK, VELX_BLANK, VELX_BLANK, VELX_BLANK, "SAVE   ", "EXIT   "}, 0x0003},
    /* 8 */ {{VELX_BLANK, VELX_BLANK, VELX_BLANK, "HELP   ", VELX_BLANK, VELX_BLANK, "SAVE   ", "EXIT   "}, 0x0013},
    /* 9 */ {{VELX_BLANK, VELX_BLANK, VELX_BLANK, "HELP   ", VELX_BLANK, VELX_BLANK, "CONNECT", "EXIT   "}, 0x0213},
    /* 10 */ {{"ADDRESS", VELX_BLANK, "READ   ", "WRITE  ", "P-PAGE ", "N-PAGE ", VELX_BLANK, "EXIT   "}, 0x00BD},
    /* 11 */ {{"LOAD   ", "ASCII  ", "DELETE ", "HELP   ", "P-PAGE ", "N-PAGE ", "SAVE   ", "EXIT   "}, 0x00FF},
    /* 12 */ {{VELX_BLANK, VELX_BLANK, VELX_BLANK, VELX_BLANK, "P-PAGE ", "N-PAGE ", VELX_BLANK, "EXIT   "}, 0x000D},
    /* 13 */ {{"ADRS. 1", "ADRS. 2", "ADRS. 3", "ADRS. 4", "Wait 5 ", VELX_BLANK, "STOP   ", "EXIT   "}, 0xF8F9},
    /* 14 */ {{"STOP   ", VELX_BLANK, VELX_BLANK, "Wait 5 ", VELX_BLANK, "CONT   ", "READ   ", "EXIT   "}, 0x0007},
    /* 15 */ {{"STOP   ", VELX_BLANK, VELX_BLANK, "Wait 5 ", "NEXT   ", "CONT   ", "READ   ", "EXIT   "}, 0x000F},
    /* 16 */ {{VELX_BLANK, VELX_BLANK, VELX_BLANK, VELX_BLANK, VELX_BLANK, VELX_BLANK, VELX_BLANK, VELX_BLANK}, 0x0000},
    /* 17 */ {{VELX_BLANK, VELX_BLANK, VELX_BLANK, VELX_BLANK, VELX_BLANK, VELX_BLANK, VELX_BLANK, "EXIT   "}, 0x0001},
};
#undef VELX_BLANK

}  // namespace velx
