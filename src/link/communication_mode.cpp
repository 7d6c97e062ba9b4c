/*
 * Runs a plain terminal on a serial port or modem. CommunicationMode takes down any link, saves
 * the screen and hands over to OpenAndRun, which opens the port from the screen's fields and
 * passes control to the loop in RunTerminal. That loop feeds received bytes to TeletypeByte and
 * sends typed keys out. The only state between received bytes is the video cursor, so it must be
 * placed before the loop starts. A failure comes back as a link code and is shown before the saved
 * screen returns.
 */
#include "link/communication_mode.h"

#include "link/comm_settings.h"
#include "link/connect_screens.h"
#include "link/link_trace.h"
#include "link/modem.h"
#include "link/serial_port.h"
#include "link/session.h"
#include "ui/keyboard.h"
#include "ui/message_line.h"
#include "ui/painter.h"
#include "ui/tables/key_sets.h"
#include "ui/tables/messages.h"
#include "ui/tables/screens.h"
#include "ui/video.h"

namespace velx {

namespace {

constexpr int FirstRow = 3;
constexpr int LastRow = 24;
constexpr int BreakTicks = 5;
constexpr uint8_t Bel = 7, Bs = 8, Tab = 9, Lf = 10, Cr = 13;

// Copies from the top down, so each row is read before it is overwritten; the text of row 3 is
// lost and rows 1 and 2 stay.
void ScrollTerminalRows() {
  Video& v = *Svc().video;
  for (int row = FirstRow; row < LastRow; ++row)
    for (int column = 1; column <= ScreenColumns; ++column) v.At(column, row) = v.At(column, row + 1);
  ClearRow(LastRow);
}

// Until F8 or Ctrl+Break; what arrives goes into the video memory only.
void RunTerminal(int port, int nlCode) {
  Port* const p = OpenedPort(port);
  Port* const watched[1] = {p};
  for (;;) {
    const int byte = TakeByte(port);
    if (byte >= 0) {
      TeletypeByte(static_cast<uint8_t>(byte));
      // With nlCode 1 a line ends in CR alone, so the line feed is added here for the display;
      // with 0 it is expected from the other end.
      if (byte == Cr && nlCode == 1) TeletypeByte(Lf);
    }
    const KeyCode key = PollKey();
    if (key != 0) {
      const uint16_t kit = KitKeyForm(key);
      // A form of 0 stands for Ctrl+Break: the break goes out on the line before leaving, whereas
      // F8 leaves without one.
      if (kit == 0) {
        SendBreakTicks(port, BreakTicks);
        return;
      }
      if (key == Key::F8) return;
      if (key == Key::AltP) {
        if (KeyHooks.screenPrint) KeyHooks.screenPrint();
        continue;
      }
      const uint8_t character = static_cast<uint8_t>(kit & 0xFF);
      SendByte(port, character);
      if (character == Cr && nlCode == 0) SendByte(port, Lf);
    }
    // Waits only after a pass that found neither byte nor key, so a burst is drained without
    // pauses. Without an opened port the span is empty instead of holding a null pointer.
    if (byte < 0 && key == 0) Svc().clock->Wait(NoDeadline, true, std::span<Port* const>(watched, p ? 1 : 0));
  }
}

// 0, or -1 when the port does not open, -5 when the modem will not dial.
int OpenAndRun(int screen) {
  if (screen == ScreenRs232cConnect) {
    const DirectSettings s = DirectSettingsFromFields();
    if (OpenPort(s.port, s.baud, s.parity, s.stopBits, s.dataBits) < 0) return LinkPortFailed;
    ShowCursor(true);
    SetCursor(1, FirstRow);
    RunTerminal(s.port, s.nlCode);
    ClosePort(s.port);
    return 0;
  }
  const ModemSettings s = ModemSettingsFromFields();
  if (OpenPort(s.port, s.baud, 0, 1, 8) < 0) return LinkPortFailed;
  ShowCursor(true);
  SetCursor(1, FirstRow);
  if (s.orgConType == 0) {
    RunTerminal(s.port, s.nlCode);
    ClosePort(s.port);
    return 0;
  }
  // The modem's own answers show in the terminal: no wait for "CONNECT".
  const bool dialed = ModemSetupAndDial(s);
  if (dialed) {
    RunTerminal(s.port, s.nlCode);
    ModemEscape(s.port);
  }
  // Also runs after a failed dial, because the port is already open by then.
  ModemRelease(s.port);
  return dialed ? 0 : LinkModemFailed;
}

}  // namespace

void TeletypeByte(uint8_t byte) {
  Video& v = *Svc().video;
  // The video cursor counts from 0, the rows and columns here from 1.
  int column = v.cursorColumn + 1;
  int row = v.cursorRow + 1;
  switch (byte) {
    case Bel: Beep(); return;
    case Bs:
      if (column > 1) --column;
      break;
    // Goes to the next of columns 1, 9, 17 and so on: column 1 or 8 gives 9, column 9 gives 17.
    // Column 73 gives 81, which wraps below on an 80-column screen.
    case Tab: column = ((column - 1) / 8 + 1) * 8 + 1; break;
    case Lf: ++row; break;
    case Cr: column = 1; break;
    default:
      // Any other byte is shown as its code page 437 character, in the cell's attribute.
      if (row >= 1 && row <= ScreenRows && column >= 1 && column <= ScreenColumns) v.At(column, row).ch = byte;
      ++column;
      break;
  }
  if (column > ScreenColumns) {
    column = 1;
    ++row;
  }
  if (row > LastRow) {
    ScrollTerminalRows();
    row = LastRow;
    column = 1;
  }
  SetCursor(column, row);
}

void CommunicationMode(int screen) {
  const bool rs232c = screen == ScreenRs232cConnect;
  // Checked before Disconnect, so a refused line format leaves the present link up.
  if (rs232c && !LineFormatAccepted()) {
    ShowError(ErrorParameter);
    return;
  }
  Disconnect();
  ScreenCopyPtr saved = SaveScreen();
  if (!saved) return;
  ClearScreen();
  DrawHeader();
  PutText("Communication Mode", AttrNormal, 1, 1);
  const int keySet = ActiveKeySet;
  DrawFunctionKeyLabels(KeySetTable[KeySetExitOnly].labels);
  SetLinkStatus(rs232c ? 1 : 2);
  // The block cursor stands from the first moment, not only once the port has
  // settled: the screen that came before may have hidden it.
  ShowCursor(true);
  SetCursor(1, FirstRow);
  TraceEvent("communication mode");
  const int result = OpenAndRun(screen);
  TraceEvent("communication mode end: %d", result);
  if (result != 0) ShowError(ConnectErrorNumber(result));
  RestoreScreen(std::move(saved));
  SetLinkStatus(NotConnected);
  ActiveKeySet = keySet;
}

}  // namespace velx
