/*
 * Appends screen rows or plain text to the print file. Each call opens the file, writes and closes
 * it again, so pieces stand in the file in the order of the calls. The cursor is hidden meanwhile
 * and put back on every return, and the result is 1 only when writing and closing both succeeded.
 */
#include "maint/print_file.h"

#include <cstring>
#include <string>

#include "platform/file_handle.h"
#include "ui/keyboard.h"
#include "ui/message_line.h"
#include "ui/tables/messages.h"
#include "ui/video.h"

namespace velx {

namespace {

struct CursorState {
  int column;
  int row;
  uint8_t start;
  uint8_t end;
};

// Takes the state before hiding the cursor, so that RestoreCursor brings back its shape as well as
// its position.
CursorState HideCursor() {
  const Video& v = *Svc().video;
  CursorState state{v.cursorColumn, v.cursorRow, v.cursorStart, v.cursorEnd};
  ShowCursor(false);
  return state;
}

void RestoreCursor(const CursorState& state) {
  Video& v = *Svc().video;
  v.cursorColumn = state.column;
  v.cursorRow = state.row;
  v.cursorStart = state.start;
  v.cursorEnd = state.end;
}

// Appending, or created when it is not there yet; text mode writes CR LF.
int OpenPrintFile() {
  int handle = OpenFile(PrintFileName, "AT");
  if (handle < 0) handle = OpenFile(PrintFileName, "CT");
  if (handle < 0) ShowError(ErrorSave);
  return handle;
}

// One screen row of the copy: up to a character 0, trailing blanks removed.
std::string RowLine(const ScreenCopy& copy, int row) {
  std::string line;
  for (int c = 0; c < ScreenColumns; ++c) {
    // Each cell takes two bytes in the copy, and the character is the first of them.
    uint8_t ch = copy.bytes[2 * (row * ScreenColumns + c)];
    if (ch == 0) break;
    line += static_cast<char>(ch);
  }
  // On a blank row nothing is found, and npos + 1 wraps to 0, so the whole text goes and only the
  // line end is written.
  line.erase(line.find_last_not_of(' ') + 1);
  return line + "\n";
}

}  // namespace

void PrintWholeScreen() { PrintScreen(0, ScreenRows - 1); }

int PrintScreen(int firstRow, int lastRow) {
  CursorState cursor = HideCursor();
  ScreenCopyPtr copy = SaveScreen();
  if (!copy) {
    RestoreCursor(cursor);
    return 0;
  }
  int handle = OpenPrintFile();
  if (handle < 0) {
    RestoreScreen(std::move(copy));
    RestoreCursor(cursor);
    return 0;
  }
  ShowStatus(StatusSavingScreen);
  int result = 1;
  // Rows outside the screen are left out. They come from the copy, so the status message just
  // shown is not printed.
  for (int row = firstRow < 0 ? 0 : firstRow; row <= lastRow && row < ScreenRows; ++row) {
    if (WriteToFile(handle, RowLine(*copy, row)) < 0) {
      result = 0;
      break;
    }
  }
  if (CloseFile(handle) != 0) result = 0;
  RestoreScreen(std::move(copy));
  // A full disk cuts the copy short: say so, or it would pass for printed.
  if (!result) ShowError(ErrorSave);
  RestoreCursor(cursor);
  return result;
}

int AppendPrintText(const char* text) {
  CursorState cursor = HideCursor();
  int handle = OpenPrintFile();
  int result = 0;
  if (handle >= 0) {
    result = WriteToFile(handle, std::string_view(text)) < 0 ? 0 : 1;
    if (CloseFile(handle) != 0) result = 0;
    if (!result) ShowError(ErrorSave);
  }
  RestoreCursor(cursor);
  return result;
}

}  // namespace velx
