// Memory Online Monitor: four windows of 32 words of exchange memory, each
// read again once a cycle, the cycle paced by the key wait.
#include <cstring>

#include "link/packet.h"
#include "maint/maint_functions.h"
#include "maint/memory_block.h"
#include "maint/memory_view.h"
#include "ui/keyboard.h"
#include "ui/message_line.h"
#include "ui/painter.h"
#include "ui/prompts.h"
#include "ui/tables/messages.h"
#include "ui/tables/screens.h"
#include "ui/video.h"

namespace velx {

namespace {

constexpr int WindowCount = 4;
constexpr int WindowWords = 32;
constexpr int WindowRows = 8;
constexpr int RowWords = 4;
constexpr int IntervalColumn = 48;  // the digit of the F5 label "Wait 5"

// An error is a state of its own so that its text stays up for one cycle; the window then goes
// back to running by itself, without a key.
enum WindowState { WindowStopped = 0, WindowRunning = 1, WindowError = 2 };

struct WindowOrigin {
  int x;
  int y;
};
// Where each window's addresses begin. The system name stands 7 columns further left and one row
// down, the words from 8 columns to the right.
constexpr WindowOrigin WindowOrigins[WindowCount] = {{10, 4}, {50, 4}, {10, 14}, {50, 14}};

struct MonitorWindow {
  int state = WindowStopped;
  uint32_t start = 0;
  int mate = 0;
  uint16_t words[WindowWords] = {};
};

struct Monitor {
  MonitorWindow windows[WindowCount];
  int interval = 5;
  int chosen = -1;  // the window whose address is to be entered
};

enum class KeyResult { GoOn, Leave };

KeyResult HandleKey(Monitor& m, KeyCode k) {
  char c = static_cast<char>(k & 0xFF);
  if (c >= '1' && c <= '9') {
    m.interval = c - '0';
    PutCell(static_cast<uint8_t>(c), AttrNormal, IntervalColumn, 25);
    return KeyResult::GoOn;
  }
  // A key with a character has it in the low byte; a zero there marks a function key, so letters
  // cannot be taken for one.
  bool functionKey = (k & 0xFF) == 0;
  if (functionKey && k >= Key::F1 && k <= Key::F4) {
    // Function key codes step by 0x100, so F3 gives (F3 - F1) >> 8 = 2, the third window. The
    // address is asked for later, in the main loop.
    m.chosen = (k - Key::F1) >> 8;
  } else if (functionKey && k >= Key::ShiftF1 && k < Key::ShiftF1 + (WindowCount << 8)) {
    m.windows[(k - Key::ShiftF1) >> 8].state = WindowStopped;
  } else if (k == Key::F7) {
    for (MonitorWindow& w : m.windows) w.state = WindowStopped;
  } else if (k == Key::F8) {
    return KeyResult::Leave;
  }
  return KeyResult::GoOn;
}

// The pending key, then every key typed ahead.
KeyResult HandleKeys(Monitor& m, KeyCode pending) {
  if (pending != 0 && HandleKey(m, pending) == KeyResult::Leave) return KeyResult::Leave;
  for (KeyCode k; (k = PollKey()) != 0;)
    if (HandleKey(m, k) == KeyResult::Leave) return KeyResult::Leave;
  return KeyResult::GoOn;
}

void SetLabelAttribute(int functionKey, uint8_t attribute) {
  // Each label is 7 cells wide, 10 columns apart: F1 covers columns 3 to 9, F5 43 to 49, which
  // puts the digit of "Wait 5" at 48.
  SetAttributes(attribute, 10 * functionKey - 7, 25, 10 * functionKey - 1);
}

KeyResult EnterAddress(Monitor& m) {
  int e = m.chosen;
  char system[2] = "1";
  char address[7] = "      ";
  KeyResult result = KeyResult::GoOn;
  for (;;) {
    SetLabelAttribute(e + 1, AttrReverse);
    // A negative answer leaves the whole monitor, 1 drops this entry and keeps the window as it
    // was. Both texts live outside the loop, so a refused entry comes back for correction.
    int answer = PromptSystemAndAddress(system, address);
    if (answer < 0) {
      result = KeyResult::Leave;
      break;
    }
    if (answer == 1) break;
    uint32_t start = 0;
    bool systemValid = system[0] == '1' || system[0] == '2';
    int taken = TakeEntryAddress(address, 6, start);
    // A wrong system or no address asks again without a word.
    if (!systemValid || taken == AddressEmpty) continue;
    if (taken == AddressOdd) {
      ShowError(ErrorIllegalAddress);
      break;
    }
    MonitorWindow& w = m.windows[e];
    w.start = start;
    w.mate = system[0] - '1';
    // A window in error keeps that state here; RefreshWindow then blanks its message before it
    // reads the new address.
    if (w.state == WindowStopped) w.state = WindowRunning;
    break;
  }
  SetLabelAttribute(e + 1, AttrNormal);
  ShowCursor(false);
  m.chosen = -1;
  return result;
}

void BlankWindow(const WindowOrigin& o) {
  BlankCells(AttrNormal, o.x - 7, o.y + 1, o.x);
  for (int r = 0; r < WindowRows; ++r) BlankCells(AttrNormal, o.x, o.y + r, o.x + 26);
}

void ShowWindow(const MonitorWindow& w, const WindowOrigin& o) {
  // Blanked first: rows past the top of memory keep nothing of an earlier address.
  BlankWindow(o);
  PutText(SystemName(w.mate), AttrNormal, o.x - 7, o.y + 1);
  for (int r = 0; r < WindowRows; ++r) {
    // A row is 4 words or 8 bytes. From 0xFFFFF8 only the first row is in memory; the second would
    // start at 0x1000000.
    uint32_t rowAddress = w.start + 8 * r;
    if (rowAddress > HighestAddress) continue;
    PutAddressText(rowAddress, o.x, o.y + r);
    for (int c = 0; c < RowWords; ++c)
      if (rowAddress + 2 * c <= HighestAddress) PutWordText(w.words[RowWords * r + c], o.x + 8 + 5 * c, o.y + r);
  }
}

void RefreshWindow(MonitorWindow& w, int index) {
  const WindowOrigin& o = WindowOrigins[index];
  if (w.state == WindowError) {
    // The error stood for one cycle; this turn reads again.
    BlankWindow(o);
    w.state = WindowRunning;
  }
  if (w.state == WindowStopped) {
    BlankWindow(o);
    return;
  }
  SetAttributes(AttrReverse, o.x - 7, o.y, o.x - 5);
  HighlightFunctionKey(index + 1, true);
  if (ReadMemoryBlock(w.start, WindowWords, ReplyBuffer, w.mate) == 1) {
    for (int i = 0; i < WindowWords; ++i) w.words[i] = ReplyWord(ReplyBuffer, i);
    ShowWindow(w, o);
  } else {
    BlankWindow(o);
    PutText("Communication error", AttrNormal, o.x, o.y + 3);
    w.state = WindowError;
  }
  SetAttributes(AttrNormal, o.x - 7, o.y, o.x - 5);
  HighlightFunctionKey(index + 1, false);
}

}  // namespace

int RunMemoryMonitor() {
  PaintScreen(ScreenMemoryMonitor, BindingOf(ScreenMemoryMonitor), 0);
  ShowCursor(false);
  Monitor m;
  for (;;) {
    KeyCode pending = ReadKeyTimed(m.interval);
    // Keys are taken before each window, not once a cycle, so a stop or a new address need not
    // wait until four windows have been read. The pending key is spent on the first pass, or it
    // would act four times.
    for (int w = 0; w < WindowCount; ++w) {
      if (HandleKeys(m, pending) == KeyResult::Leave) return 1;
      pending = 0;
      if (m.chosen >= 0 && EnterAddress(m) == KeyResult::Leave) return 1;
      RefreshWindow(m.windows[w], w);
    }
  }
}

}  // namespace velx
