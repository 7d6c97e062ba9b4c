// Memory Read/Write: one page of 256 bytes of exchange memory, shown as 16 rows
// of 8 words, overwritten digit by digit and written back with F4.
#include <cstdio>
#include <cstring>
#include <vector>

#include "maint/maint_functions.h"
#include "maint/memory_block.h"
#include "maint/memory_view.h"
#include "link/packet.h"
#include "screens/page_diff.h"
#include "screens/page_image.h"
#include "transfer/audit_trail.h"
#include "ui/keyboard.h"
#include "ui/message_line.h"
#include "ui/painter.h"
#include "ui/prompts.h"
#include "ui/tables/messages.h"
#include "ui/tables/screens.h"
#include "ui/video.h"

namespace velx {

namespace {

constexpr int PageRows = 16;
constexpr int RowWords = 8;
// A page of 128 words exceeds the 124 that WriteMemoryBlock accepts, so it travels as two halves
// of 64 words, 128 bytes.
constexpr int HalfWords = 64;  // one Packet each
constexpr uint32_t PageBytes = 256;
constexpr uint32_t HalfBytes = 128;
constexpr int FirstDataRow = 7;
constexpr int AddressColumn = 17;
constexpr int FirstWordColumn = 26;
constexpr int WordStep = 5;

// Typing changes words alone; read follows only after the exchange has answered. The difference
// between the two is what F4 has yet to send.
struct MemoryPage {
  uint32_t base = 0;
  int mate = 0;
  uint16_t words[PageRows * RowWords] = {};  // row r, word c at 8r + c
  uint16_t read[PageRows * RowWords] = {};   // as the exchange last had them, for the audit trail
};

struct PageCursor {
  int row = 0;
  int word = 0;
  int digit = 0;  // 0: the most significant hexadecimal digit

  // Word 3, digit 2 stands at column 26 + 15 + 2 = 43; the fifth column of each step is the gap
  // between words.
  int Column() const { return FirstWordColumn + WordStep * word + digit; }
  int Row() const { return FirstDataRow + row; }
  void Forward() {
    if (++digit < 4) return;
    digit = 0;
    if (++word < RowWords) return;
    word = 0;
    // Past the last digit of the last row the cursor comes round to the top left, so row, word and
    // digit stay valid indexes.
    row = (row + 1) % PageRows;
  }
  void Back() {
    if (--digit >= 0) return;
    digit = 3;
    if (--word >= 0) return;
    word = RowWords - 1;
    row = (row + PageRows - 1) % PageRows;
  }
};

enum class Step { Entry, Read, Edit, Leave };

// The entry of the last accepted address, kept for the whole run in the
// screen's EditBuffer: slot 0 the system number, slot 1 the start address.
struct RememberedEntry {
  char* system;
  char* address;
};

// The pointers lead into the EditBuffer itself, so what RunMemoryReadWrite copies through them is
// there at the next call. An empty system slot means nothing has been accepted yet and gets the
// defaults.
RememberedEntry Remembered() {
  const EditBufferBinding& binding = BindingOf(ScreenMemoryReadWrite);
  RememberedEntry entry{SlotOf(binding, 0), SlotOf(binding, 1)};
  if (entry.system[0] == '\0') {
    std::strcpy(entry.system, "1");
    std::strcpy(entry.address, "      ");
  }
  return entry;
}

// A half that starts past the top of memory is neither shown nor sent: the
// addresses would not fit the exchange's 24 bits.
bool HalfInMemory(const MemoryPage& page, int half) { return page.base + HalfBytes * half <= HighestAddress; }

int ReadPage(MemoryPage& page) {
  // Filled as a copy: if the second half fails, the caller's page still holds its old words and
  // not a mixture. A half outside memory keeps what it had, and ShowPage leaves it blank.
  MemoryPage read = page;
  for (int half = 0; half < 2 && HalfInMemory(page, half); ++half) {
    if (ReadMemoryBlock(page.base + HalfBytes * half, HalfWords, ReplyBuffer, page.mate) != 1) return 0;
    for (int i = 0; i < HalfWords; ++i) read.words[HalfWords * half + i] = ReplyWord(ReplyBuffer, i);
  }
  std::memcpy(read.read, read.words, sizeof read.words);
  page = read;
  return 1;
}

void ShowPage(const MemoryPage& page) {
  PutText(SystemName(page.mate), AttrNormal, 12, 3);
  for (int r = 0; r < PageRows; ++r) {
    ClearRow(FirstDataRow + r);
    uint32_t rowAddress = page.base + 16 * r;
    if (rowAddress > HighestAddress) continue;
    PutAddressText(rowAddress, AddressColumn, FirstDataRow + r);
    for (int c = 0; c < RowWords; ++c)
      if (rowAddress + 2 * c <= HighestAddress)
        PutWordText(page.words[RowWords * r + c], FirstWordColumn + WordStep * c, FirstDataRow + r);
  }
}

// The page's rows as the screen shows them, for the audit trail's rows.
PageImage PageAsShown(const MemoryPage& page, const uint16_t* words) {
  // The words are a parameter because WritePage draws the same page twice, once from the values
  // before the write and once from those after it. Rows beyond memory stay blank, as in ShowPage.
  PageImage image;
  image.cells.fill(' ');
  auto put = [&image](const char* text, int column, int row) {
    for (int i = 0; text[i] && column + i <= ScreenColumns; ++i)
      image.cells[(row - 1) * ScreenColumns + column - 1 + i] = static_cast<uint8_t>(text[i]);
  };
  put("System = ", 3, 3);
  put(SystemName(page.mate), 12, 3);
  char text[16];
  for (int r = 0; r < PageRows; ++r) {
    uint32_t rowAddress = page.base + 16 * r;
    if (rowAddress > HighestAddress) continue;
    std::snprintf(text, sizeof text, "%06lX", static_cast<unsigned long>(rowAddress));
    put(text, AddressColumn, FirstDataRow + r);
    for (int c = 0; c < RowWords; ++c) {
      if (rowAddress + 2 * c > HighestAddress) continue;
      std::snprintf(text, sizeof text, "%04X", words[RowWords * r + c]);
      put(text, FirstWordColumn + WordStep * c, FirstDataRow + r);
    }
  }
  return image;
}

void WritePage(MemoryPage& page) {
  HighlightFunctionKey(4, true);
  PendingAuditRecord record("Memory Read/Write: F4");
  // Taken before the loop, which brings page.read up to date half by half; the audit record needs
  // the earlier values.
  const MemoryPage before = page;
  int error = 0;
  for (int half = 0; half < 2 && HalfInMemory(page, half); ++half) {
    const uint16_t* words = page.words + HalfWords * half;
    // Entered before the half is sent, so the record names it even if the answer is lost.
    record.Wrote({page.mate, page.base + HalfBytes * half, std::vector<uint16_t>(words, words + HalfWords),
                  std::vector<uint16_t>(before.read + HalfWords * half, before.read + HalfWords * (half + 1))});
    if (WriteMemoryBlock(page.base + HalfBytes * half, HalfWords, words, ReplyBuffer, page.mate) != 1) {
      error = ErrorCommunication;
      break;
    }
    // Only an answered half counts as written. If the second fails, page.read has the new first
    // half and the old second one, and the audit rows show just that.
    std::memcpy(page.read + HalfWords * half, words, HalfWords * sizeof *words);
  }
  char name[40];
  std::snprintf(name, sizeof name, "Memory Read/Write, %s %06lX", SystemName(page.mate),
                static_cast<unsigned long>(page.base));
  record.Entry().rows = ChangedPageRows(name, PageAsShown(before, before.read), PageAsShown(page, page.read));
  record.Finish(error);
  if (error) ShowError(error);
  HighlightFunctionKey(4, false);
}

// Gives -1 for anything else, function keys included, since their low byte is 0. Lower case is
// taken too; EditPage then shows it as upper case.
int HexDigitValue(KeyCode key) {
  char c = static_cast<char>(key & 0xFF);
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Returns the step RunMemoryReadWrite is to take next, having already moved page.base for the
// paging keys. Digits typed but not written with F4 are lost when the page is read again.
Step EditPage(MemoryPage& page) {
  PageCursor cursor;
  for (;;) {
    SetAttributes(AttrReverse, cursor.Column(), cursor.Row(), cursor.Column());
    KeyCode k = ReadKey();
    SetAttributes(AttrNormal, cursor.Column(), cursor.Row(), cursor.Column());
    switch (k) {
      case Key::F1: return Step::Entry;
      case Key::F3: return Step::Read;
      case Key::F4: WritePage(page); continue;
      case Key::PgUp:
      case Key::F5:
        // At the bottom of memory the same page is read again.
        if (page.base >= PageBytes) page.base -= PageBytes;
        return Step::Read;
      case Key::PgDn:
      case Key::F6:
        // From base 0xFFFF00 the next page would start at 0x1000000, so the base stays and the
        // same page is read again.
        if (page.base + PageBytes <= HighestAddress) page.base += PageBytes;
        return Step::Read;
      case Key::F8: return Step::Leave;
      case Key::Right:
      case Key::Tab:
      case Key::Enter: cursor.Forward(); continue;
      case Key::Left:
      case Key::ShiftTab: cursor.Back(); continue;
      case Key::Up: cursor.row = (cursor.row + PageRows - 1) % PageRows; continue;
      case Key::Down: cursor.row = (cursor.row + 1) % PageRows; continue;
      default: break;
    }
    int value = HexDigitValue(k);
    if (value < 0) continue;
    PutCell(static_cast<uint8_t>("0123456789ABCDEF"[value]), AttrNormal, cursor.Column(), cursor.Row());
    uint16_t& word = page.words[RowWords * cursor.row + cursor.word];
    int shift = 4 * (3 - cursor.digit);
    // Clears one digit's four bits and puts the new ones in: digit 1 has shift 8, so F typed there
    // turns 0x1234 into 0x1F34.
    word = static_cast<uint16_t>((word & ~(0xF << shift)) | (value << shift));
    cursor.Forward();
  }
}

}  // namespace

int RunMemoryReadWrite() {
  PaintScreen(ScreenMemoryReadWrite, BindingOf(ScreenMemoryReadWrite), 0);
  RememberedEntry remembered = Remembered();
  // Working copies, so that an entry that is refused or dropped with Esc does not replace the
  // remembered one.
  char system[2];
  char address[7];
  std::strcpy(system, remembered.system);
  std::strcpy(address, remembered.address);
  MemoryPage page;
  bool pageShown = false;
  Step step = Step::Entry;
  for (;;) {
    switch (step) {
      case Step::Entry: {
        int answer = PromptSystemAndAddress(system, address);
        if (answer < 0) return 1;
        if (answer == 1) {
          // Esc goes back to a page on screen, or asks again.
          if (pageShown) step = Step::Edit;
          break;
        }
        uint32_t base = 0;
        bool systemValid = system[0] == '1' || system[0] == '2';
        if (TakeEntryAddress(address, 6, base) != AddressAccepted || !systemValid) {
          ShowError(ErrorIllegalAddress);
          break;
        }
        page.base = base;
        page.mate = system[0] - '1';
        std::strcpy(remembered.system, system);
        std::memcpy(remembered.address, address, sizeof address);
        step = Step::Read;
        break;
      }
      case Step::Read: {
        ClearRow(24);
        HighlightFunctionKey(3, true);
        int read = ReadPage(page);
        HighlightFunctionKey(3, false);
        if (read != 1) {
          ShowError(ErrorCommunication);
          // page.base already names the new address while the words are from the old one, so Esc
          // must not lead back to editing.
          pageShown = false;
          step = Step::Entry;
          break;
        }
        ShowPage(page);
        pageShown = true;
        step = Step::Edit;
        break;
      }
      case Step::Edit: step = EditPage(page); break;
      case Step::Leave: return 1;
    }
  }
}

}  // namespace velx
