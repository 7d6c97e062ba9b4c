#pragma once
// Direct output into the 80 x 25 video memory, lines and boxes, the standard
// header, function-key row, link status label, progress bar and number columns.
#include <cstdint>
#include <memory>

#include "platform/services.h"

namespace velx {

enum Attribute : uint8_t {
  AttrNormal = 7,
  AttrBright = 15,
  AttrReverse = 112,
  AttrBlink = 135,
  AttrBlinkBright = 143,
};

// Code page 437 line characters; all lines are single lines.
enum LineChar : uint8_t {
  BoxTopLeft = 0xDA,
  BoxTopRight = 0xBF,
  BoxBottomLeft = 0xC0,
  BoxBottomRight = 0xD9,
  BoxVertical = 0xB3,
  BoxHorizontal = 0xC4,
  BoxLeftTee = 0xC3,
  BoxTopTee = 0xC2,
  BoxRightTee = 0xB4,
  BoxBottomTee = 0xC1,
  BoxCross = 0xC5,
  FullBlock = 0xDB,
};

// What LinkType holds.
enum LinkTypes : int { NotConnected = 0, Rs232cLink = 1, ModemLink = 2 };
extern int LinkType;

extern const char* const LinkStatusLabels[3];

int SetVideoMode(int mode);
void SetCursor(int column, int row);
void ShowCursor(bool on);
void PutCell(uint8_t character, uint8_t attribute, int column, int row);
void PutText(const char* text, uint8_t attribute, int column, int row);
void PutTextN(const char* text, uint8_t attribute, int column, int row, int n);
void ClearScreen();
void ClearRow(int row);
void BlankCells(uint8_t attribute, int firstColumn, int row, int lastColumn);
void SetAttributes(uint8_t attribute, int firstColumn, int row, int lastColumn);

// 4000 bytes of cells, then cursor column and row (from 0), then the cursor
// shape's end line and start line.
struct ScreenCopy {
  uint8_t bytes[4006];
};
using ScreenCopyPtr = std::unique_ptr<ScreenCopy>;
ScreenCopyPtr SaveScreen();
void RestoreScreen(ScreenCopyPtr copy);

struct RowCopy {
  uint8_t bytes[160];
};
using RowCopyPtr = std::unique_ptr<RowCopy>;
RowCopyPtr SaveRow(int row);  // the row is cleared afterwards
void RestoreRow(RowCopyPtr copy, int row);

void DrawBox(uint8_t attribute, int leftColumn, int topRow, int rightColumn, int bottomRow);
void DrawVerticalLine(uint8_t attribute, int column, int topRow, int bottomRow);
void DrawHorizontalLine(uint8_t attribute, int leftColumn, int row, int rightColumn);
void DrawHeader();

// Eight labels of seven characters and a NUL.
using FunctionKeyLabels = char[8][8];
void DrawFunctionKeyLabels(const char (*labels)[8]);
void HighlightFunctionKey(int k, bool on);
void SetLinkStatus(int linkType);
void DrawProgressBar(long total, long done, int mode);

enum class NumberFormat { Two, Three, TwoDash };  // "%02d", "%3d", "%02d-%1d"
void DrawNumberColumn(int first, int count, int column, int row, NumberFormat format);

void ShowVersion();

}  // namespace velx
