/*
 * Runs an option display from the keyboard and supplies the block reads, clear writes and word
 * formats that displays share. ReadOptionSetUp prepares the state: the master system, whether both
 * systems answer, and the table addresses. RunOptionDisplay then waits for keys, OptionKeyHandling
 * turns them into an OptionAction code, and the loop paints, reads or clears accordingly. The read
 * helpers handle keys too, so a key typed in mid-read changes the same OptionAction the loop looks
 * at next. Replies share ReplyBuffer, so their words are copied out before the next exchange.
 */
#include "maint/option_engine.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "link/packet.h"
#include "maint/memory_block.h"
#include "maint/memory_view.h"
#include "transfer/audit_trail.h"
#include "ui/keyboard.h"
#include "ui/message_line.h"
#include "ui/tables/messages.h"
#include "ui/tables/screens.h"
#include "ui/text_utils.h"
#include "ui/video.h"

namespace velx {

uint32_t OptionAddressTable[OptionAddressCount] = {};
int OptionMasterSystem = -1;
bool OptionBothSystems = false;
int OptionSystem = 0;
int OptionPage = 0;
int OptionWait = 5;
int OptionAction = ActionNone;

namespace {

constexpr int BlockWords = 124;      // the most one write Packet carries
constexpr int WaitDigitColumn = 38;  // the digit of the F4 label "Wait 5"

constexpr const char* MonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* WeekdayNames[7] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

// Writes seven characters, six digits and the terminator, so text must have room for them.
void FormatAddressText(uint32_t address, char* text) {
  std::snprintf(text, 7, "%06lX", static_cast<unsigned long>(address & HighestAddress));
}

// The texts live in Address Setting's EditBuffer; an empty one means a new run.
void EnsureAddressTexts() {
  const EditBufferBinding& binding = BindingOf(ScreenAddressSetting);
  // The first slot speaks for all of them, since the loop below fills them together.
  if (SlotOf(binding, 0)[0] != '\0') return;
  for (int k = 0; k < OptionAddressCount; ++k) {
    OptionAddressTable[k] = 0;
    FormatAddressText(0, SlotOf(binding, k));
  }
}

// The caller must supply e.count words at w. KindSkip falls to the default and shows nothing, but
// its words still count in the table.
void ShowWords(const DisplayEntry& e, const uint16_t* w) {
  char hex[5];
  for (int j = 0; j < e.count; ++j) {
    FormatHex4(w[j], hex);
    switch (e.kind) {
      case KindBytes:
        PutTextN(hex, AttrNormal, e.column, e.row + 2 * j, 2);
        PutTextN(hex + 2, AttrNormal, e.column, e.row + 2 * j + 1, 2);
        break;
      case KindColumn: PutText(hex, AttrNormal, e.column, e.row + j); break;
      case KindRun: PutText(hex, AttrNormal, e.column + 4 * j, e.row); break;
      case KindTimeStamp:
        // Four words make one stamp on one row. With a count of 10, stamps start at words 0 and 4,
        // and words 8 and 9 are not shown.
        if (j % 4 == 0 && j + 4 <= e.count) PutTimeStamp(w + j, e.column, e.row + j / 4);
        break;
      case KindPointer8: PutPointer(w[j], 7, e.column, e.row + j); break;
      case KindPointer32: PutPointer(w[j], 31, e.column, e.row + j); break;
      case KindBinary:
        for (int bit = 0; bit < 16; ++bit)
          PutCell((w[j] >> (15 - bit)) & 1 ? '1' : '0', AttrNormal, e.column + bit, e.row + j);
        break;
      default: break;
    }
  }
}

// The digits are not checked: a units digit of 15 after a tens digit of 1 gives 25, so callers
// must test a result before using it as an index.
int Bcd(int tens, int units) { return 10 * tens + units; }

}  // namespace

// Fills the texts first if need be, so a caller may also use it just to have them ready, as
// Address Setting does.
char* OptionAddressText(int k) {
  EnsureAddressTexts();
  return SlotOf(BindingOf(ScreenAddressSetting), k);
}

// A refused master query ends the set-up at once, and OptionBothSystems and the addresses keep
// their earlier values. A failed address read also keeps the earlier addresses, but the master
// system is still returned.
int ReadOptionSetUp() {
  EnsureAddressTexts();
  MakeReadMaster(SendBuffer);
  if (PacketTransaction(SendBuffer, ReplyBuffer) != PacketOk) {
    OptionMasterSystem = -1;
    return OptionMasterSystem;
  }
  OptionMasterSystem = ReplyBuffer[3];
  // A unit is there when it answers for its version; the second is asked only after the first.
  MakeReadVersion(SendBuffer, 0);
  bool master = PacketTransaction(SendBuffer, ReplyBuffer) == PacketOk;
  bool slave = false;
  if (master) {
    MakeReadVersion(SendBuffer, 1);
    slave = PacketTransaction(SendBuffer, ReplyBuffer) == PacketOk;
  }
  OptionBothSystems = master && slave;
  if (ReadMemoryBlock(OptionAddressTableAddress, 2 * OptionAddressCount, ReplyBuffer, SystemSelf) == 1) {
    for (int k = 0; k < OptionAddressCount; ++k) {
      // Each address comes as two words, high word first: 0x0012 and 0x3456 give 0x123456.
      uint32_t address = uint32_t(ReplyWord(ReplyBuffer, 2 * k)) << 16 | ReplyWord(ReplyBuffer, 2 * k + 1);
      // Memory has 24 bits; the text has room for no more.
      OptionAddressTable[k] = address & HighestAddress;
      FormatAddressText(address, OptionAddressText(k));
    }
  }
  return OptionMasterSystem;
}

// Both texts are six characters long, so either one fully covers the other on the screen. While
// OptionMasterSystem is -1, systems 0 and 1 both read "Slave ".
const char* SystemLabel(int system) { return system == OptionMasterSystem ? "Master" : "Slave "; }

void ShowSystemLabel(int system) { PutText(SystemLabel(system), AttrNormal, 13, 25); }

// Keys typed ahead are handled in order and the last action wins, but F1 and F8 return at once and
// leave later keys waiting. Once ActionLeave is set, further calls return 0 without reading a key,
// so F8 carries through nested reads up to the display loop.
int OptionKeyHandling(int seconds) {
  if (OptionAction == ActionLeave) return 0;
  for (KeyCode k = ReadKeyTimed(seconds); k != 0; k = PollKey()) {
    char c = static_cast<char>(k & 0xFF);
    // A digit only changes the interval; the action under way, such as continuous reading, goes
    // on.
    if (c >= '1' && c <= '9') {
      OptionWait = c - '0';
      PutCell(static_cast<uint8_t>(c), AttrNormal, WaitDigitColumn, 25);
      continue;
    }
    switch (k) {
      case Key::F1: OptionAction = ActionNone; return 0;
      case Key::F2:
        if (!OptionBothSystems) {
          Beep();
          break;
        }
        OptionSystem = 1 - OptionSystem;
        OptionAction = ActionSystem;
        break;
      case Key::F3: OptionAction = ActionClear; break;
      case Key::F5:
        OptionPage = 1 - OptionPage;
        OptionAction = ActionNext;
        break;
      case Key::F6: OptionAction = ActionCont; break;
      case Key::F7: OptionAction = ActionRead; break;
      case Key::F8: OptionAction = ActionLeave; return 0;
      default: break;
    }
  }
  return 1;
}

// Nothing is shown until every block has arrived, so an error or a stop leaves the values on the
// screen as they were.
int ReadByDisplayTable(uint32_t start, std::span<const DisplayEntry> table, int system) {
  int total = 0;
  for (const DisplayEntry& e : table) total += e.count;
  // Rounded up to whole blocks, as each read asks for a full one: 130 words become 248, read as
  // two blocks. The words past the table's end are read but not shown.
  total = (total + BlockWords - 1) / BlockWords * BlockWords;
  std::unique_ptr<uint16_t[]> words(new (std::nothrow) uint16_t[total + 5]);
  if (!words) {
    ShowError(ErrorInternalMemory);
    return 0;
  }
  for (int offset = 0; offset < total; offset += BlockWords) {
    // Addresses count bytes, so word offset 124 lies 248 above start.
    if (ReadMemoryBlock(start + 2 * offset, BlockWords, ReplyBuffer, system) != 1) {
      ShowError(ErrorCommunication);
      return 0;
    }
    for (int i = 0; i < BlockWords; ++i) words[offset + i] = ReplyWord(ReplyBuffer, i);
    if (OptionKeyHandling(0) == 0) return 0;
  }
  int next = 0;
  for (const DisplayEntry& e : table) {
    ShowWords(e, &words[next]);
    next += e.count;
  }
  return 1;
}

// Makes a single read without splitting count into blocks. On a stop the words are already filled
// in, though the result is 0.
int ReadOptionWords(uint32_t start, int count, uint16_t* words, int system) {
  if (ReadMemoryBlock(start, count, ReplyBuffer, system) != 1) {
    ShowError(ErrorCommunication);
    return 0;
  }
  for (int i = 0; i < count; ++i) words[i] = ReplyWord(ReplyBuffer, i);
  return OptionKeyHandling(0);
}

namespace {
// The record of the CLEAR under way, which may write several tables.
PendingAuditRecord* ClearRecord = nullptr;
// Ties ClearRecord to a scope, so that it never outlives the record it points to and later
// ClearWords calls do not write into it.
struct ClearingInto {
  explicit ClearingInto(PendingAuditRecord& record) { ClearRecord = &record; }
  ~ClearingInto() { ClearRecord = nullptr; }
};
}  // namespace

// A count of 300 goes out as 124, 124 and 52 words. A failed block does not stop the rest; it is
// still listed in the record, which keeps the first error number.
void ClearWords(uint32_t start, int count, uint16_t value, int system) {
  uint16_t words[BlockWords];
  for (uint16_t& w : words) w = value;
  for (int done = 0; done < count; done += BlockWords) {
    int n = count - done < BlockWords ? count - done : BlockWords;
    int written = WriteMemoryBlock(start + 2 * done, n, words, ReplyBuffer, system);
    if (!ClearRecord) continue;
    ClearRecord->Wrote({system, start + 2 * done, std::vector<uint16_t>(words, words + n), {}});
    // The operator sees no message; the record still tells.
    if (written != 1 && ClearRecord->Entry().errorNumber == 0) ClearRecord->Entry().errorNumber = ErrorCommunication;
  }
}

// The words run from seconds up to year: w[0] = 0x3000, w[1] = 0x4215, w[2] = 0x0428 and w[3] =
// 0x4094 give '94.Apr.28 THU 02:15:30 PM. The masks drop the bits that are not part of a digit,
// such as the PM bit 0x4000 above the hour.
void PutTimeStamp(const uint16_t* w, int column, int row) {
  if (w[0] == 0 && w[1] == 0 && w[2] == 0 && w[3] == 0) return;
  int year = Bcd(w[3] >> 4 & 0xF, w[3] & 0xF);
  int month = Bcd(w[2] >> 12 & 1, w[2] >> 8 & 0xF);
  int day = Bcd(w[2] >> 4 & 3, w[2] & 0xF);
  int weekday = w[3] >> 12 & 0xF;
  int hour = Bcd(w[1] >> 12 & 3, w[1] >> 8 & 0xF);
  int minute = Bcd(w[1] >> 4 & 7, w[1] & 0xF);
  int second = Bcd(w[0] >> 12 & 7, w[0] >> 8 & 0xF);
  // A garbled word names no month or weekday rather than one past the tables.
  const char* monthName = month >= 1 && month <= 12 ? MonthNames[month - 1] : "???";
  const char* weekdayName = weekday < 7 ? WeekdayNames[weekday] : "???";
  char text[48];
  std::snprintf(text, sizeof text, "['%02d.%s.%02d %s %02d:%02d:%02d %s]", year, monthName, day, weekdayName, hour,
                minute, second, w[1] & 0x4000 ? "PM" : "AM");
  PutText(text, AttrNormal, column, row);
}

// The subtraction wraps within the mask: w = 0 with mask 7 shows 0000 (0007).
void PutPointer(uint16_t w, uint16_t mask, int column, int row) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X (%04X)", w, (w - 1) & mask);
  PutText(text, AttrNormal, column, row);
}

void RunOptionDisplay(const OptionDisplay& display) {
  OptionSystem = 0;
  OptionPage = 0;
  OptionWait = 5;
  OptionAction = ActionNone;
  int page = 0;
  auto paint = [&] {
    display.paint(page, OptionSystem);
    ShowSystemLabel(OptionSystem);
    // The painter's labels say "Wait 5"; the interval in force is what counts.
    PutCell(static_cast<uint8_t>('0' + OptionWait), AttrNormal, WaitDigitColumn, 25);
  };
  // The reader's result is not used; the loop goes by OptionAction alone. After a failed read
  // ActionCont can therefore stand, and the next interval tries again.
  auto read = [&](int functionKey) {
    HighlightFunctionKey(functionKey, true);
    display.read(page, OptionSystem);
    HighlightFunctionKey(functionKey, false);
  };
  paint();
  for (;;) {
    OptionKeyHandling(OptionWait);
    switch (OptionAction) {
      // The action is left set, so the read repeats after each wait until another key replaces it.
      case ActionCont: read(6); break;
      case ActionRead:
        read(7);
        // A key pressed during the read stands.
        if (OptionAction == ActionRead) OptionAction = ActionNone;
        break;
      case ActionSystem:
        page = 0;
        OptionPage = 0;
        paint();
        OptionAction = ActionNone;
        break;
      case ActionNext:
        if (display.pages > 1) {
          // Two pages follow OptionPage, so F5 typed twice ahead stays on the same page. Four
          // pages step on by one and wrap from 3 to 0, however often F5 was typed ahead.
          page = display.pages == 2 ? OptionPage : (page + 1) % display.pages;
          paint();
        }
        OptionAction = ActionNone;
        break;
      case ActionClear:
        if (display.clear) {
          SetAttributes(AttrBlink, 23, 25, 29);
          PendingAuditRecord record(std::string(display.heading[0]) + ": CLEAR");
          {
            // The inner block ends the link to the record before Finish closes it with the first
            // error met.
            ClearingInto clearing(record);
            display.clear(OptionSystem);
          }
          record.Finish(record.Entry().errorNumber);
          page = 0;
          OptionPage = 0;
          paint();
        }
        OptionAction = ActionNone;
        break;
      case ActionLeave: return;
      default: break;
    }
  }
}

}  // namespace velx
