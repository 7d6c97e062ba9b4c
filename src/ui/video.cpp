/*
 * Draws characters, lines and the standard parts of a screen into the cells of the video service,
 * and saves and restores those cells. Callers count columns and rows from 1. Text and lines go
 * through PutCell, which drops what lies off the screen and joins crossing lines; the clearing and
 * restoring functions write the cells directly and so never join anything. Saved copies belong to
 * the caller until they are handed back.
 */
#include "ui/video.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ui/keyboard.h"

namespace velx {

int LinkType = NotConnected;

// Indexed by the LinkTypes values. All three labels are 24 characters wide, so a new one covers
// the old one completely.
const char* const LinkStatusLabels[3] = {
    "       Off-line         ",
    "    On-line (RS-232C)   ",
    "    On-line (MODEM)     ",
};

namespace {

Video& Screen() { return *Svc().video; }

bool OnScreen(int column, int row) { return column >= 1 && column <= ScreenColumns && row >= 1 && row <= ScreenRows; }

// Corners and tees are left out, so they replace a line already in the cell instead of turning
// into a cross.
bool IsPlainLine(uint8_t c) { return c == BoxVertical || c == BoxHorizontal; }

}  // namespace

int SetVideoMode(int mode) {
  Video& v = Screen();
  int previous = v.mode;
  v.mode = mode;
  return previous;
}

void SetCursor(int column, int row) {
  Video& v = Screen();
  v.cursorColumn = column - 1;
  v.cursorRow = row - 1;
}

void ShowCursor(bool on) {
  Video& v = Screen();
  // A start line below the end line makes the hardware show no cursor; 0 to 15 gives a full block.
  v.cursorStart = on ? 0 : 15;
  v.cursorEnd = on ? 15 : 0;
}

void PutCell(uint8_t character, uint8_t attribute, int column, int row) {
  if (!OnScreen(column, row)) return;
  Cell& cell = Screen().At(column, row);
  // A line drawn across another line gets its crossing for free.
  if (IsPlainLine(character) && IsPlainLine(cell.ch)) character = BoxCross;
  cell.ch = character;
  cell.attr = attribute;
}

void PutText(const char* text, uint8_t attribute, int column, int row) {
  for (; *text; ++text, ++column) PutCell(static_cast<uint8_t>(*text), attribute, column, row);
}

void PutTextN(const char* text, uint8_t attribute, int column, int row, int n) {
  for (int i = 0; i < n && text[i]; ++i) PutCell(static_cast<uint8_t>(text[i]), attribute, column + i, row);
}

void ClearScreen() {
  for (Cell& cell : Screen().cells) cell = Cell{' ', AttrNormal};
}

void ClearRow(int row) { BlankCells(AttrNormal, 1, row, ScreenColumns); }

// Both columns are inclusive and get clamped to the screen. The row is tested first because At is
// used here without PutCell's check.
void BlankCells(uint8_t attribute, int firstColumn, int row, int lastColumn) {
  if (row < 1 || row > ScreenRows) return;
  for (int c = firstColumn < 1 ? 1 : firstColumn; c <= lastColumn && c <= ScreenColumns; ++c)
    Screen().At(c, row) = Cell{' ', attribute};
}

void SetAttributes(uint8_t attribute, int firstColumn, int row, int lastColumn) {
  if (row < 1 || row > ScreenRows) return;
  for (int c = firstColumn < 1 ? 1 : firstColumn; c <= lastColumn && c <= ScreenColumns; ++c)
    Screen().At(c, row).attr = attribute;
}

// Gives null when memory runs out, so callers must test the result before they overwrite the
// screen.
ScreenCopyPtr SaveScreen() {
  ScreenCopyPtr copy(new (std::nothrow) ScreenCopy);
  if (!copy) return nullptr;
  const Video& v = Screen();
  for (int i = 0; i < ScreenRows * ScreenColumns; ++i) {
    copy->bytes[2 * i] = v.cells[i].ch;
    copy->bytes[2 * i + 1] = v.cells[i].attr;
  }
  // The cells take 25 * 80 * 2 = 4000 bytes, so the cursor starts at 4000. RestoreScreen relies on
  // the same order, with the end line before the start line.
  copy->bytes[4000] = static_cast<uint8_t>(v.cursorColumn);
  copy->bytes[4001] = static_cast<uint8_t>(v.cursorRow);
  copy->bytes[4002] = v.cursorEnd;
  copy->bytes[4003] = v.cursorStart;
  copy->bytes[4004] = copy->bytes[4005] = 0;
  return copy;
}

void RestoreScreen(ScreenCopyPtr copy) {
  if (!copy) return;
  Video& v = Screen();
  // PutCell would not do here: saved lines put over lines now on the screen would come back as
  // crosses.
  for (int i = 0; i < ScreenRows * ScreenColumns; ++i) v.cells[i] = Cell{copy->bytes[2 * i], copy->bytes[2 * i + 1]};
  v.cursorColumn = copy->bytes[4000];
  v.cursorRow = copy->bytes[4001];
  v.cursorEnd = copy->bytes[4002];
  v.cursorStart = copy->bytes[4003];
}

RowCopyPtr SaveRow(int row) {
  if (row < 1 || row > ScreenRows) return nullptr;
  RowCopyPtr copy(new (std::nothrow) RowCopy);
  if (!copy) return nullptr;
  for (int c = 1; c <= ScreenColumns; ++c) {
    const Cell& cell = Screen().At(c, row);
    copy->bytes[2 * (c - 1)] = cell.ch;
    copy->bytes[2 * (c - 1) + 1] = cell.attr;
  }
  // The row is cleared only once its copy exists; after a failure it stays as it was.
  ClearRow(row);
  return copy;
}

void RestoreRow(RowCopyPtr copy, int row) {
  if (!copy || row < 1 || row > ScreenRows) return;
  for (int c = 1; c <= ScreenColumns; ++c)
    Screen().At(c, row) = Cell{copy->bytes[2 * (c - 1)], copy->bytes[2 * (c - 1) + 1]};
}

void DrawBox(uint8_t attribute, int leftColumn, int topRow, int rightColumn, int bottomRow) {
  for (int c = leftColumn + 1; c < rightColumn; ++c) {
    PutCell(BoxHorizontal, attribute, c, topRow);
    PutCell(BoxHorizontal, attribute, c, bottomRow);
  }
  for (int r = topRow + 1; r < bottomRow; ++r) {
    PutCell(BoxVertical, attribute, leftColumn, r);
    PutCell(BoxVertical, attribute, rightColumn, r);
  }
  PutCell(BoxTopLeft, attribute, leftColumn, topRow);
  PutCell(BoxTopRight, attribute, rightColumn, topRow);
  PutCell(BoxBottomLeft, attribute, leftColumn, bottomRow);
  PutCell(BoxBottomRight, attribute, rightColumn, bottomRow);
}

// The ends become tees whatever was there, so they belong on horizontal lines such as the edges of
// a box. Horizontal lines passed in between become crosses.
void DrawVerticalLine(uint8_t attribute, int column, int topRow, int bottomRow) {
  PutCell(BoxTopTee, attribute, column, topRow);
  for (int r = topRow + 1; r < bottomRow; ++r) PutCell(BoxVertical, attribute, column, r);
  PutCell(BoxBottomTee, attribute, column, bottomRow);
}

void DrawHorizontalLine(uint8_t attribute, int leftColumn, int row, int rightColumn) {
  PutCell(BoxLeftTee, attribute, leftColumn, row);
  for (int c = leftColumn + 1; c < rightColumn; ++c) PutCell(BoxHorizontal, attribute, c, row);
  PutCell(BoxRightTee, attribute, rightColumn, row);
}

void DrawHeader() {
  for (int c = 1; c <= ScreenColumns; ++c) PutCell(BoxHorizontal, AttrNormal, c, 2);
  PutCell(BoxVertical, AttrNormal, 50, 1);
  PutCell(BoxBottomTee, AttrNormal, 50, 2);
}

// Each key has ten columns: its digit, a gap and seven label characters. Key 3 has its digit at
// column 21 and its label at 23 to 29.
void DrawFunctionKeyLabels(const char (*labels)[8]) {
  for (int k = 1; k <= 8; ++k) {
    PutCell(static_cast<uint8_t>('0' + k), AttrReverse, 10 * k - 9, 25);
    PutTextN(labels[k - 1], AttrNormal, 10 * k - 7, 25, 7);
  }
}

void HighlightFunctionKey(int k, bool on) {
  SetAttributes(on ? AttrBlinkBright : AttrNormal, 10 * k - 7, 25, 10 * k - 1);
}

void SetLinkStatus(int linkType) {
  LinkType = linkType;
  // LinkType has taken the value by now; an unknown type only leaves the old label standing.
  if (linkType < 0 || linkType > 2) return;
  PutText(LinkStatusLabels[linkType], AttrNormal, 55, 1);
}

// Mode 0 draws the scale and the empty ruler, and mode 1 then fills the ruler, so a caller starts
// with mode 0.
void DrawProgressBar(long total, long done, int mode) {
  if (mode == 0) {
    PutText("0 10 20 30 40 50 60 70 80 90 100", AttrNormal, 24, 20);
    char ruler[36];
    int i = 0;
    ruler[i++] = static_cast<char>(BoxLeftTee);
    for (int step = 0; step < 9; ++step) {
      ruler[i++] = static_cast<char>(BoxHorizontal);
      ruler[i++] = static_cast<char>(BoxHorizontal);
      ruler[i++] = static_cast<char>(BoxCross);
    }
    ruler[i++] = static_cast<char>(BoxHorizontal);
    ruler[i++] = static_cast<char>(BoxHorizontal);
    ruler[i++] = static_cast<char>(BoxRightTee);
    ruler[i] = '\0';
    PutText(ruler, AttrNormal, 24, 21);
    // By now i is 1 + 9 * 3 + 3 = 31, so the ruler covers columns 24 to 54 and this text starts at
    // 55.
    PutText(" (%)", AttrNormal, 24 + i, 21);
  } else if (mode == 1) {
    int32_t n = total > 0 ? static_cast<int32_t>((static_cast<int32_t>(done) * 10) / static_cast<int32_t>(total)) : 0;
    if (n < 0) n = 0;
    if (n > 10) n = 10;
    // Each tenth is three columns. With 45 of 200 done, n is 2 and columns 24 to 30 are filled; n
    // = 10 reaches 54, the ruler's end. Even n = 0 fills column 24.
    for (int c = 24; c <= 24 + 3 * n; ++c) PutCell(FullBlock, AttrNormal, c, 21);
  }
}

void DrawNumberColumn(int first, int count, int column, int row, NumberFormat format) {
  char text[16];
  for (int i = 0; i < count; ++i) {
    int number = first + i;
    switch (format) {
      case NumberFormat::Two:
        std::snprintf(text, sizeof text, "%02d", number);
        PutText(text, AttrNormal, column, row + i);
        break;
      case NumberFormat::Three:
        std::snprintf(text, sizeof text, "%3d", number);
        PutText(text, AttrNormal, column, row + i);
        break;
      // Each number takes two rows here: with first 5 and row 4, "05-1" is on row 4, "05-2" on 5
      // and "06-1" on 6.
      case NumberFormat::TwoDash:
        std::snprintf(text, sizeof text, "%02d-1", number);
        PutText(text, AttrNormal, column, row + 2 * i);
        std::snprintf(text, sizeof text, "%02d-2", number);
        PutText(text, AttrNormal, column, row + 2 * i + 1);
        break;
    }
  }
}

void ShowVersion() {
  ScreenCopyPtr copy = SaveScreen();
  if (!copy) return;
  ClearScreen();
  PutText("Quellmark VELX Operating & Maintenance Tool  Ver1.03  [9404281402]", AttrBright, 5, 10);
  PutText("Push any key to exit", AttrBlinkBright, 1, 25);
  ShowCursor(false);
  WaitAnyKey();
  ShowCursor(true);
  // This comes after ShowCursor(true) because it also restores the saved cursor shape; a cursor
  // hidden before the call ends up hidden again.
  RestoreScreen(std::move(copy));
}

}  // namespace velx
