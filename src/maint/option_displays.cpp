// The option displays: for each, the labels its painter draws (in reverse
// video), the table its reader lays the exchange's words out by, and what
// CLEAR writes over.
#include "maint/option_displays.h"

#include <array>
#include <cstdio>
#include <span>

#include "link/packet.h"
#include "maint/maint_functions.h"
#include "maint/memory_block.h"
#include "maint/memory_view.h"
#include "ui/message_line.h"
#include "ui/painter.h"
#include "ui/tables/key_sets.h"
#include "ui/tables/messages.h"
#include "ui/tables/screens.h"
#include "ui/video.h"

namespace velx {

namespace {

// A label, written across or downwards.
struct Label {
  uint8_t column;
  uint8_t row;
  const char* text;
  bool down = false;
};

// Numbers first .. first + count - 1, one a row.
struct NumberLabels {
  uint8_t column;
  uint8_t row;
  uint8_t first;
  uint8_t count;
  const char* format;
};

#define VELX_BLANK "       "
// Seven characters and a terminator fill each entry, so every label covers the same width. These
// two sets hold CLEAR, for the displays that have a clear function.
constexpr char ClearKeys[8][8] = {"STOP   ",  VELX_BLANK, "CLEAR  ", "Wait 5 ",
                                  VELX_BLANK, "CONT   ",  "READ   ", "EXIT   "};
constexpr char PagedClearKeys[8][8] = {"STOP   ", VELX_BLANK, "CLEAR  ", "Wait 5 ",
                                       "NEXT   ", "CONT   ",  "READ   ", "EXIT   "};
#undef VELX_BLANK
const char (*const PlainKeys)[8] = KeySetTable[KeySetOptionDisplay].labels;
const char (*const PagedKeys)[8] = KeySetTable[KeySetPagedOptionDisplay].labels;

void PutLabel(const char* text, int column, int row, bool down = false) {
  for (int i = 0; text[i]; ++i)
    PutCell(static_cast<uint8_t>(text[i]), AttrReverse, down ? column : column + i, down ? row + i : row);
}

void PutNumberLabel(const char* format, int number, int column, int row, bool down = false) {
  char text[16];
  std::snprintf(text, sizeof text, format, number);
  PutLabel(text, column, row, down);
}

// A NumberLabels entry stands for a whole run: {1, 3, 0, 16, "%02d"} draws 00 to 15 at column 1,
// rows 3 to 18.
void PutLabels(std::span<const Label> labels, std::span<const NumberLabels> numbers = {}) {
  for (const Label& l : labels) PutLabel(l.text, l.column, l.row, l.down);
  for (const NumberLabels& n : numbers)
    for (int i = 0; i < n.count; ++i) PutNumberLabel(n.format, n.first + i, n.column, n.row + i);
}

// Displays with a ScreenNumber start from it (without the header); the others from a clear screen.
void StartPainting(int screen = -1) {
  if (screen >= 0)
    PaintScreen(screen, BindingOf(screen), 1);
  else
    ClearScreen();
  ShowCursor(false);
}

uint32_t Address(int k) { return OptionAddressTable[k]; }

// Skipped words count as well, so the static_asserts below can compare a table with the size of
// the block it lays out, while compiling.
template <size_t N>
constexpr int WordsOf(const std::array<DisplayEntry, N>& table) {
  int words = 0;
  for (const DisplayEntry& e : table) words += e.count;
  return words;
}

void PutWordColumn(const uint16_t* words, int count, int column, int row) {
  for (int i = 0; i < count; ++i) PutWordText(words[i], column, row + i);
}

// TSW,RESOURCE.

constexpr Label TswLabels[] = {
    {27, 1, "HW"},
    {1, 2, "TS 0 1 2 3 4 5 6 7"},
    {21, 2, "TS 0 1 2 3 4 5 6 7"},
    {42, 1, "CONF"},
    {42, 8, "DTMF"},
    {49, 1, "PAG"},
    {47, 2, "AL"},
    {47, 3, "AI"},
    {47, 4, "I1"},
    {47, 5, "I2"},
    {47, 6, "I3"},
    {47, 7, "I4"},
    {47, 8, "I5"},
    {47, 9, "I6"},
    {47, 10, "I7"},
    {47, 11, "I8"},
    {47, 12, "AE"},
    {47, 13, "E1"},
    {47, 14, "E2"},
    {47, 15, "E3"},
    {47, 16, "E4"},
    {55, 1, "DISA"},
    {54, 4, "I"},
    {54, 8, "MODEM"},
    {55, 11, "OHCA"},
    {55, 13, "CIS"},
    {55, 15, "CIS"},
    {62, 1, "ISCP"},
    {69, 1, "ISCP"},
    {74, 1, "DICNT"},
    {75, 3, "DIWT"},
    {74, 16, "PAGSTS"},
    {42, 17, "CPK"},
    {49, 17, "CPK"},
    {55, 17, "CPK"},
    {62, 17, "CPK"},
    {69, 17, "CPK"},
    {68, 18, "9"},
    {68, 19, "0"},
    // The first letters spell MAX, USED and PEAK downwards.
    {1, 19, "M MAIL"},
    {1, 20, "A P  8"},
    {1, 21, "X P 16"},
    {3, 22, "P 32"},
    {3, 23, "P 64"},
    {3, 24, "P128"},
    {13, 19, "U MAIL"},
    {13, 20, "S P  8"},
    {13, 21, "E P 16"},
    {13, 22, "D P 32"},
    {15, 23, "P 64"},
    {15, 24, "P128"},
    {25, 19, "P MAIL"},
    {25, 20, "E P  8"},
    {25, 21, "A P 16"},
    {25, 22, "K P 32"},
    {27, 23, "P 64"},
    {27, 24, "P128"},
    {41, 21, "TASK STACK PEAK (DICIMAL/WORD)"},
    {41, 22, "0"},
    {41, 23, "1"},
    {47, 22, "2"},
    {47, 23, "3"},
    {53, 22, "4"},
    {53, 23, "5"},
    {59, 22, "6"},
    {59, 23, "7"},
    {65, 22, "8"},
    {65, 23, "9"},
    {71, 22, "A"},
};
constexpr NumberLabels TswNumbers[] = {
    {1, 3, 0, 16, "%02d"},  {21, 3, 16, 16, "%02d"}, {41, 2, 1, 6, "%d"},  {41, 9, 1, 8, "%d"},  {54, 2, 1, 2, "%d"},
    {60, 2, 2, 15, "%02d"}, {67, 2, 18, 15, "%02d"}, {74, 4, 1, 9, "%d"},  {74, 13, 0, 3, "%d"}, {74, 17, 1, 4, "%d"},
    {41, 18, 1, 2, "%d"},   {48, 18, 3, 2, "%d"},    {54, 18, 5, 2, "%d"}, {61, 18, 7, 2, "%d"},
};

// Time slot t: highways 0..15 at column 3 + 2t, 16..31 at 23 + 2t, a byte a row.
constexpr auto TimeSwitchTable = [] {
  // Words come from the exchange slot by slot, and within a slot the lower 16 highways first.
  // Eight words are 16 bytes, one for each row from 3 to 18. Slot 1 uses columns 5 and 25.
  std::array<DisplayEntry, 16> t{};
  for (int s = 0; s < 8; ++s) {
    t[2 * s] = {8, static_cast<uint8_t>(3 + 2 * s), 3, KindBytes};
    t[2 * s + 1] = {8, static_cast<uint8_t>(23 + 2 * s), 3, KindBytes};
  }
  return t;
}();

// The entries follow the order of the words in memory, not of the screen, so moving one shifts the
// data of those after it. KindSkip takes two words without showing them, which keeps the later
// ones in place.
constexpr std::array<DisplayEntry, 19> ResourceTable = {{
    {6, 42, 2, KindColumn},  {8, 42, 9, KindColumn},  {15, 49, 2, KindColumn}, {4, 75, 17, KindColumn},
    {3, 55, 2, KindColumn},  {2, 0, 0, KindSkip},     {1, 75, 2, KindColumn},  {12, 75, 4, KindColumn},
    {2, 55, 9, KindColumn},  {1, 55, 12, KindColumn}, {15, 62, 2, KindColumn}, {15, 69, 2, KindColumn},
    {1, 55, 14, KindColumn}, {1, 55, 16, KindColumn}, {2, 42, 18, KindColumn}, {2, 49, 18, KindColumn},
    {2, 55, 18, KindColumn}, {2, 62, 18, KindColumn}, {2, 69, 18, KindColumn},
}};
// 128 words for 8 slots of 16, and 96 resource words; a wrong count in an entry stops the build
// instead of shifting what is shown.
static_assert(WordsOf(TimeSwitchTable) == 128 && WordsOf(ResourceTable) == 96);

constexpr int PoolCount = 5;
// Six lowest free counts, the mail area's and the five pools', then one stack peak for each of the
// 11 tasks: 6 + 11 = 17.
constexpr int PeakWords = 17;
constexpr int TaskCount = 11;
constexpr int MaxColumn = 7;
constexpr int UsedColumn = 19;
constexpr int PeakColumn = 31;

// The maxima of the mail area and the five pools as last read, which the
// peak reading writes back as the new lowest free counts.
uint16_t PoolMaximum[1 + PoolCount] = {};

void PaintTswResource(int, int) {
  StartPainting(ScreenTswResource);
  PutLabels(TswLabels, TswNumbers);
  DrawFunctionKeyLabels(PlainKeys);
}

// The exchange gives a maximum and a free count; the used figure is their difference. With 40 and
// 12 the screen shows 0028 and 001C.
int ReadPools(int system) {
  uint16_t mail[2];
  if (!ReadOptionWords(Address(AddressMailMemory), 2, mail, system)) return 0;
  PutWordText(mail[0], MaxColumn, 19);
  PutWordText(static_cast<uint16_t>(mail[0] - mail[1]), UsedColumn, 19);
  PoolMaximum[0] = mail[0];
  uint32_t header = Address(AddressPoolMemory);
  for (int k = 0; k < PoolCount; ++k) {
    uint16_t pool[2];  // maximum and free, at +10 of the header
    if (!ReadOptionWords(header + 10, 2, pool, system)) return 0;
    PutWordText(pool[0], MaxColumn, 20 + k);
    PutWordText(static_cast<uint16_t>(pool[0] - pool[1]), UsedColumn, 20 + k);
    PoolMaximum[1 + k] = pool[0];
    // The next header lies 18 bytes plus one word for each unit of this pool's maximum further on:
    // a maximum of 40 gives 98 bytes. Each address thus depends on the maximum just read.
    header += 18 + 2u * pool[0];
  }
  return 1;
}

// Shows the peaks and then resets them in the exchange, so a reading cannot be repeated: the next
// one covers just the time since this one.
int ReadPeaks(int system) {
  uint16_t peak[PeakWords];
  uint32_t address = Address(AddressPeakMemory);
  if (!ReadOptionWords(address, PeakWords, peak, system)) return 0;
  // The most used since the last restart is the maximum less the lowest free count: 40 and 10 give
  // 30, shown as 001E.
  for (int k = 0; k <= PoolCount; ++k) PutWordText(static_cast<uint16_t>(PoolMaximum[k] - peak[k]), PeakColumn, 19 + k);
  for (int k = 0; k < TaskCount; ++k) {
    // Stack peaks start at word 6 and are halved for the display in words: 300 shows as 150, in
    // decimal unlike the counts above.
    char text[8];
    // Task 5 keeps no stack peak.
    if (k == 5)
      std::snprintf(text, sizeof text, "----");
    else
      std::snprintf(text, sizeof text, "%4d", peak[6 + k] / 2);
    PutText(text, AttrNormal, 6 * (k / 2 + 7), 22 + k % 2);
  }
  // Each reading restarts the peaks: lowest free counts back to the maxima, stack peaks to 0.
  uint16_t restart[PeakWords] = {};
  for (int k = 0; k <= PoolCount; ++k) restart[k] = PoolMaximum[k];
  if (WriteMemoryBlock(address, PeakWords, restart, ReplyBuffer, system) != 1) {
    ShowError(ErrorCommunication);
    return 0;
  }
  return 1;
}

// The && chain stops at the first failed read, which matters for ReadPeaks: it writes to the
// exchange and must not do so with maxima that ReadPools did not get. The resource words begin 512
// bytes up, beyond the 256 bytes of time slots.
int ReadTswResource(int, int system) {
  uint32_t rscTsw = Address(AddressRscTsw);
  return ReadByDisplayTable(rscTsw, TimeSwitchTable, system) &&
         ReadByDisplayTable(rscTsw + 512, ResourceTable, system) && ReadPools(system) && ReadPeaks(system);
}

// CM EXT LINK and CM EXT CCT: 32 extension records, main port (page 0) or sub port (page 1).

constexpr int ExtensionRecords = 32;
// 68 bytes. A record holds the main port and then the sub port, 136 bytes together, which gives
// the steps used in ReadCmExt.
constexpr int PortWords = 34;

// Main port labels end in 1 and sub port labels in 2: on the link display, record 3 of system 0 is
// 041 or 042. The other system's numbers start 320 higher.
int ExtensionLabel(int r, int page, int system, bool cct) {
  if (!cct) return 10 * r + 320 * system + page + 11;
  return 10 * r + page + (system == OptionMasterSystem ? 11 : 331);
}

// Records go in pairs, even in the upper half and odd in the lower: record 5 is at column 11, row
// 13, and ReadCmExt puts its words one column to the right.
void PaintCmExt(int page, int system, bool cct) {
  StartPainting();
  PutLabel("EXTENSION", 1, 4, true);
  PutLabel(cct ? "CCT" : "LINK", 1, 16, true);
  for (int r = 0; r < ExtensionRecords; ++r)
    PutNumberLabel("%03d", ExtensionLabel(r, page, system, cct), 5 * (r / 2) + 1, 12 * (r % 2) + 1, true);
  DrawFunctionKeyLabels(PagedKeys);
}

int ReadCmExt(int page, int system, bool cct) {
  // All 32 records are read before one is drawn, so a failed read leaves the earlier values on
  // screen untouched.
  uint16_t records[ExtensionRecords][PortWords];
  for (int r = 0; r < ExtensionRecords; ++r)
    if (!ReadOptionWords(Address(AddressCmTop) + 68 * page + 136 * r, PortWords, records[r], system)) return 0;
  for (int r = 0; r < ExtensionRecords; ++r) {
    int column = 5 * (r / 2) + 2;
    int base = 12 * (r % 2);
    // With cct, word 0 and words 25 to 33 are shown, 10 rows; otherwise words 9 to 20, which fill
    // the 12 rows of a half exactly.
    if (cct) {
      PutWordText(records[r][0], column, base + 1);
      PutWordColumn(&records[r][25], 9, column, base + 2);
    } else {
      PutWordColumn(&records[r][9], 12, column, base + 1);
    }
  }
  return 1;
}

void PaintCmExtLink(int page, int system) { PaintCmExt(page, system, false); }
int ReadCmExtLink(int page, int system) { return ReadCmExt(page, system, false); }
void PaintCmExtCct(int page, int system) { PaintCmExt(page, system, true); }
int ReadCmExtCct(int page, int system) { return ReadCmExt(page, system, true); }

// CM CO/DOOR LINK CCT: records of 34 words, of which words 0, 9..11 and 25..33 are shown.

template <int Records>
constexpr std::array<DisplayEntry, 5 * Records> CircuitTable(int firstColumn) {
  // Five entries spell out one 34-word record: 1 + 8 + 3 + 13 + 9. The skipped 8 and 13 words must
  // stay, or the words after them would land in the wrong cells. The shown ones fill rows 1 to 13.
  std::array<DisplayEntry, 5 * Records> t{};
  for (int i = 0; i < Records; ++i) {
    uint8_t column = static_cast<uint8_t>(firstColumn + 5 * i);
    t[5 * i] = {1, column, 1, KindColumn};
    t[5 * i + 1] = {8, 0, 0, KindSkip};
    t[5 * i + 2] = {3, column, 2, KindColumn};
    t[5 * i + 3] = {13, 0, 0, KindSkip};
    t[5 * i + 4] = {9, column, 5, KindColumn};
  }
  return t;
}
constexpr auto CoCircuitTable = CircuitTable<12>(2);
constexpr auto DoorCircuitTable = CircuitTable<2>(62);
static_assert(WordsOf(CoCircuitTable) == 12 * 34 && WordsOf(DoorCircuitTable) == 2 * 34);

void PaintCmCoDoor(int, int system) {
  StartPainting();
  bool master = system == OptionMasterSystem;
  PutLabel("CO", 1, 4, true);
  for (int i = 0; i < 12; ++i) PutNumberLabel("%02d", (master ? 1 : 13) + i, 5 * i + 1, 1, true);
  PutLabel("DOOR", 61, 4, true);
  for (int i = 0; i < 2; ++i) PutNumberLabel("%02d", (master ? 1 : 3) + i, 5 * i + 61, 1, true);
  DrawFunctionKeyLabels(PlainKeys);
}

int ReadCmCoDoor(int, int system) {
  uint32_t cmTop = Address(AddressCmTop);
  // Both tables lie behind the extension records: 32 * 136 = 4352, and 12 CO records of 68 bytes
  // later the doors start at 5168.
  return ReadByDisplayTable(cmTop + 4352, CoCircuitTable, system) &&
         ReadByDisplayTable(cmTop + 5168, DoorCircuitTable, system);
}

// GCM: 3 words for each of 64 extensions (master table on page 0, slave table
// on page 1), then 4 words for each of 24 CO lines.

template <int Columns>
constexpr std::array<DisplayEntry, Columns> ColumnsTable(int firstColumn) {
  // A screen column takes 24 words, which is 8 extensions of 3 words or 6 CO lines of 4, so both
  // kinds break evenly at the foot of a column.
  std::array<DisplayEntry, Columns> t{};
  for (int j = 0; j < Columns; ++j) t[j] = {24, static_cast<uint8_t>(firstColumn + 5 * j), 1, KindColumn};
  return t;
}
constexpr auto GcmExtensionTable = ColumnsTable<8>(4);
constexpr auto GcmCoTable = ColumnsTable<4>(49);
static_assert(WordsOf(GcmExtensionTable) == 192 && WordsOf(GcmCoTable) == 96);

void PaintGcm(int page, int) {
  StartPainting();
  PutLabel(page == 0 ? "MASTER TABLE" : "SLAVE  TABLE", 1, 1, true);
  // Each label stands beside its first word: extension 10 (i = 9) is at column 8, row 4, and its
  // words run down from column 9, row 4.
  for (int i = 0; i < 64; ++i) PutNumberLabel("%02d", i + 1, 5 * (i / 8) + 3, 3 * (i % 8) + 1, true);
  for (int i = 0; i < 24; ++i) PutNumberLabel("%02d", i + 1, 5 * (i / 6) + 48, 4 * (i % 6) + 1, true);
  DrawFunctionKeyLabels(PagedKeys);
}

int ReadGcm(int page, int system) {
  // A page's extension table is 192 words, so page 1 starts 384 bytes up. The CO table is one for
  // both pages.
  return ReadByDisplayTable(Address(AddressGcmExtTop) + 384 * page, GcmExtensionTable, system) &&
         ReadByDisplayTable(Address(AddressGcmCoTop), GcmCoTable, system);
}

// C LEVEL TSW: per time slot 16 words for highways 0..15, then 16 for 16..31.

constexpr Label CLevelLabels[] = {
    {54, 1, "HW"}, {1, 2, "TS   0   1   2   3   4   5   6   7"}, {37, 2, "TS   0   1   2   3   4   5   6   7"}};
constexpr NumberLabels CLevelNumbers[] = {{1, 3, 0, 16, "%02d"}, {37, 3, 16, 16, "%02d"}};

constexpr auto CLevelTable = [] {
  // Built like TimeSwitchTable, but with a word for each highway, so 16 words fill a column and
  // the columns are 4 apart: slot 1 uses 7 and 43.
  std::array<DisplayEntry, 16> t{};
  for (int s = 0; s < 8; ++s) {
    t[2 * s] = {16, static_cast<uint8_t>(3 + 4 * s), 3, KindColumn};
    t[2 * s + 1] = {16, static_cast<uint8_t>(39 + 4 * s), 3, KindColumn};
  }
  return t;
}();
static_assert(WordsOf(CLevelTable) == 256);

void PaintCLevelTsw(int, int) {
  StartPainting(ScreenCLevelTsw);
  PutLabels(CLevelLabels, CLevelNumbers);
  DrawFunctionKeyLabels(PlainKeys);
}

int ReadCLevelTsw(int, int system) { return ReadByDisplayTable(Address(AddressCLevelTsw), CLevelTable, system); }

// MAJOR ALARM: four records of 184 words, then the error pointer and status.

constexpr int MajorPages = 4;
constexpr uint32_t MajorRecordBytes = 368;
constexpr int MajorWords = 738;  // the four records, pointer and status

constexpr Label MajorLabels[] = {
    {40, 1, "Status"},   {72, 1, "PAGE"},     {1, 3, "Mail Pointer"}, {1, 9, "Stack"},     {7, 9, "  +0  +1"},
    {16, 9, "  +2  +3"}, {25, 9, "  +4  +5"}, {34, 9, "  +6  +7"},    {43, 9, "  +8  +9"}, {52, 9, "  +A  +B"},
    {61, 9, "  +C  +D"}, {70, 9, "  +E  +F"}, {4, 10, "00"},          {4, 11, "10"},       {4, 12, "20"},
    {4, 13, "30"},       {4, 14, "40"},       {1, 16, "Registers"},   {4, 17, "D0"},       {4, 18, "D1"},
    {4, 19, "D2"},       {4, 20, "D3"},       {16, 17, "D4"},         {16, 18, "D5"},      {16, 19, "D6"},
    {16, 20, "D7"},      {28, 17, "A0"},      {28, 18, "A1"},         {28, 19, "A2"},      {28, 20, "A3"},
    {40, 17, "A4"},      {40, 18, "A5"},      {40, 19, "A7"},         {52, 17, "Cause"},   {53, 18, "Task"},
    {55, 19, "SR"},      {55, 20, "PC"},      {67, 17, "Time0"},      {71, 18, "1"},       {71, 19, "2"},
    {71, 20, "3"},
};
constexpr NumberLabels MajorNumbers[] = {{5, 4, 0, 4, "%d"}, {42, 4, 4, 4, "%d"}};

constexpr auto MajorRecordTable = [] {
  // The 77 entries add up to 184 words: 1 pointer, 64 in eight lines, 80 of stack, 30 of
  // registers, 3 single words, 2 for PC and 4 for Time0 to Time3.
  std::array<DisplayEntry, 77> t{};
  int n = 0;
  t[n++] = {1, 14, 3, KindPointer8};  // the mail pointer
  for (int m = 0; m < 8; ++m) {
    uint8_t row = static_cast<uint8_t>(4 + m % 4);
    t[n++] = {1, static_cast<uint8_t>(m < 4 ? 7 : 44), row, KindColumn};
    t[n++] = {7, static_cast<uint8_t>(m < 4 ? 12 : 49), row, KindRun};
  }
  for (int r = 0; r < 5; ++r)
    for (int j = 0; j < 8; ++j) t[n++] = {2, static_cast<uint8_t>(7 + 9 * j), static_cast<uint8_t>(10 + r), KindRun};
  for (int column : {7, 19, 31, 43})
    for (int r = 0; r < (column == 43 ? 3 : 4); ++r)
      t[n++] = {2, static_cast<uint8_t>(column), static_cast<uint8_t>(17 + r), KindRun};   // D0..D7, A0..A5, A7
  for (int r = 0; r < 3; ++r) t[n++] = {1, 58, static_cast<uint8_t>(17 + r), KindColumn};  // Cause, Task, SR
  t[n++] = {2, 58, 20, KindRun};                                                           // PC
  t[n++] = {4, 73, 17, KindColumn};                                                        // Time0..3
  return t;
}();
static_assert(WordsOf(MajorRecordTable) == 184);

// Each text is 12 characters, blanks included, so a shorter one covers all of a longer one drawn
// before. An unknown status gives blanks, and its number still stands in front.
const char* MajorStatusText(uint16_t status) {
  switch (status) {
    case 0xFFFF: return "(HARD)      ";
    case 0x0000: return "(SOFT)      ";
    case 0x0001: return "(DIAG START)";
    case 0x0002: return "(DIAG END)  ";
    default: return "            ";
  }
}

void PaintMajorAlarm(int page, int) {
  StartPainting(ScreenMajorAlarm);
  PutLabels(MajorLabels, MajorNumbers);
  PutCell(static_cast<uint8_t>('0' + page % MajorPages), AttrReverse, 77, 1);
  DrawFunctionKeyLabels(PagedClearKeys);
}

int ReadMajorAlarm(int page, int system) {
  uint32_t base = Address(AddressMajorAlarm);
  // Only the record of the shown page is read by the table, while pointer and status stand once,
  // after the four records at 4 * 368 = 1472.
  uint32_t record = base + MajorRecordBytes * page;
  if (!ReadByDisplayTable(record, MajorRecordTable, system)) return 0;
  uint16_t pointerStatus[2];
  if (!ReadOptionWords(base + MajorPages * MajorRecordBytes, 2, pointerStatus, system)) return 0;
  PutPointer(pointerStatus[0], 3, 21, 1);
  char text[24];
  std::snprintf(text, sizeof text, "%04X %s", pointerStatus[1], MajorStatusText(pointerStatus[1]));
  PutText(text, AttrNormal, 47, 1);
  uint16_t stamp[5];
  // Byte 360 is word 180 of the record, where Time0 begins. A stamp with a zero among its first
  // four words is not drawn, so a cleared record shows none.
  if (!ReadOptionWords(record + 360, 5, stamp, system)) return 0;
  if (stamp[0] != 0 && stamp[1] != 0 && stamp[2] != 0 && stamp[3] != 0) PutTimeStamp(stamp, 50, 22);
  return 1;
}

// Clears the four records, pointer and status together, whichever page is on screen.
void ClearMajorAlarm(int system) { ClearWords(Address(AddressMajorAlarm), MajorWords, 0, system); }

// MINOR ALARM: the error pointer, then 32 records of an error word and a time stamp.

constexpr NumberLabels MinorNumbers[] = {{1, 3, 0, 16, "%02X"}, {41, 3, 16, 16, "%02X"}};

constexpr auto MinorTable = [] {
  // One pointer word and 32 records of 5 words make the 161 that are checked below and cleared by
  // ClearMinorAlarm. Record 17 goes to row 4 of the right half, error word at column 44, stamp at
  // 49.
  std::array<DisplayEntry, 65> t{};
  t[0] = {1, 21, 1, KindPointer32};
  for (int i = 0; i < 32; ++i) {
    uint8_t row = static_cast<uint8_t>(3 + i % 16);
    t[1 + 2 * i] = {1, static_cast<uint8_t>(i < 16 ? 4 : 44), row, KindColumn};
    t[2 + 2 * i] = {4, static_cast<uint8_t>(i < 16 ? 9 : 49), row, KindTimeStamp};
  }
  return t;
}();
static_assert(WordsOf(MinorTable) == 161);

void PaintMinorAlarm(int, int) {
  StartPainting(ScreenMinorAlarm);
  PutLabels({}, MinorNumbers);
  DrawFunctionKeyLabels(ClearKeys);
}

int ReadMinorAlarm(int, int system) { return ReadByDisplayTable(Address(AddressMinorAlarm), MinorTable, system); }

void ClearMinorAlarm(int system) { ClearWords(Address(AddressMinorAlarm), 161, 0, system); }

// DB ERROR & NPR COUNTER.

constexpr Label DbLabels[] = {
    {1, 3, "DB ERROR MAP  F------8-------0(bit)"},
    {1, 11, "NPR COUNTER"},
    {1, 13, "CHECK SUM ERROR"},
    {9, 15, "BAD FCS"},
    {8, 17, "GOOD FCS"},
    {6, 19, "FIFO EMPTY"},
    {11, 21, "TOTAL"},
};
constexpr NumberLabels DbNumbers[] = {{12, 4, 0, 5, "+%d"}};

constexpr DisplayEntry DbErrorMapTable[] = {
    {1, 15, 4, KindBinary}, {1, 15, 5, KindBinary}, {1, 15, 6, KindBinary},
    {1, 15, 7, KindBinary}, {1, 15, 8, KindBinary},
};
// Five counters of 32 bits.
constexpr DisplayEntry NprCounterTable[] = {
    {2, 17, 13, KindRun}, {2, 17, 15, KindRun}, {2, 17, 17, KindRun}, {2, 17, 19, KindRun}, {2, 17, 21, KindRun},
};

void PaintDbErrorCounter(int, int) {
  StartPainting(ScreenDbErrorCounter);
  PutLabels(DbLabels, DbNumbers);
  DrawFunctionKeyLabels(ClearKeys);
}

int ReadDbErrorCounter(int, int system) {
  uint16_t count;
  if (!ReadOptionWords(Address(AddressDbErrorCnt), 1, &count, system)) return 0;
  PutWordText(count, 20, 1);
  return ReadByDisplayTable(Address(AddressDbErrorMap), DbErrorMapTable, system) &&
         ReadByDisplayTable(Address(AddressNprCounter), NprCounterTable, system);
}

void ClearDbErrorCounter(int system) {
  // The same three areas as ReadDbErrorCounter reads: 1 count, 5 map words and 5 counters of 2
  // words.
  ClearWords(Address(AddressDbErrorCnt), 1, 0, system);
  ClearWords(Address(AddressDbErrorMap), 5, 0, system);
  ClearWords(Address(AddressNprCounter), 10, 0, system);
}

// The first number is the page count, with one title for each page. A nullptr clear function marks
// a display that has nothing to clear.
constexpr OptionDisplay TswResourceDisplay{1, PaintTswResource, ReadTswResource, nullptr, {"TSW,RESOURCE"}};
constexpr OptionDisplay CmExtLinkDisplay{
    2, PaintCmExtLink, ReadCmExtLink, nullptr, {"CM EXT LINK -MAIN PORT-", "CM EXT LINK -SUB PORT-"}};
constexpr OptionDisplay CmExtCctDisplay{
    2, PaintCmExtCct, ReadCmExtCct, nullptr, {"CM EXT CCT -MAIN PORT-", "CM EXT CCT -SUB PORT-"}};
constexpr OptionDisplay CmCoDoorDisplay{1, PaintCmCoDoor, ReadCmCoDoor, nullptr, {"CM CO/DOOR LINK CCT"}};
constexpr OptionDisplay GcmDisplay{2, PaintGcm, ReadGcm, nullptr, {"GCM", "GCM"}};
constexpr OptionDisplay CLevelTswDisplay{1, PaintCLevelTsw, ReadCLevelTsw, nullptr, {"C LEVEL TSW"}};
constexpr OptionDisplay MajorAlarmDisplay{MajorPages,
                                          PaintMajorAlarm,
                                          ReadMajorAlarm,
                                          ClearMajorAlarm,
                                          {"MAJOR ALARM", "MAJOR ALARM", "MAJOR ALARM", "MAJOR ALARM"}};
constexpr OptionDisplay MinorAlarmDisplay{1, PaintMinorAlarm, ReadMinorAlarm, ClearMinorAlarm, {"MINOR ALARM"}};
constexpr OptionDisplay DbErrorCounterDisplay{
    1, PaintDbErrorCounter, ReadDbErrorCounter, ClearDbErrorCounter, {"DB ERROR & NPR COUNTER"}};

}  // namespace

const OptionDisplay* const OptionDisplays[OptionDisplayCount] = {
    &TswResourceDisplay, &CmExtLinkDisplay,  &CmExtCctDisplay,   &CmCoDoorDisplay,       &GcmDisplay,
    &CLevelTswDisplay,   &MajorAlarmDisplay, &MinorAlarmDisplay, &DbErrorCounterDisplay,
};

}  // namespace velx
