/*
 * Draws on the screen of a HeadlessConsole and reads the cells, attributes and cursor back. The
 * fixture installs that console as the services, so the drawing functions, which take no screen
 * argument, write to it. Drawing calls and Ch count columns and rows from 1, but the text of a row
 * and the stored cursor count from 0, so column 3 is found at substr(2).
 */
#include "ui/video.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "ui/keyboard.h"

namespace velx {
namespace {

class VideoTest : public ::testing::Test {
 protected:
  // Runs before each test on a console of its own. The services must be installed first, because
  // ClearScreen already draws on the installed screen.
  void SetUp() override {
    InstallServices({&console.Screen(), &console, &console, &console, nullptr});
    ClearScreen();
  }
  uint8_t Ch(int c, int r) const { return console.Screen().At(c, r).ch; }
  HeadlessConsole console;
};

TEST_F(VideoTest, LinesCrossWhereTheyMeet) {
  // Each line ends in tees, and the second one turns the shared cell at 10, 5 into a cross.
  DrawVerticalLine(AttrNormal, 10, 3, 8);
  DrawHorizontalLine(AttrNormal, 5, 5, 15);
  EXPECT_EQ(Ch(10, 5), BoxCross);
  EXPECT_EQ(Ch(10, 3), BoxTopTee);
  EXPECT_EQ(Ch(5, 5), BoxLeftTee);
  // A tee over a line is the tee, and a line over a tee stays the line.
  PutCell(BoxTopTee, AttrNormal, 12, 5);
  EXPECT_EQ(Ch(12, 5), BoxTopTee);
  PutCell(BoxHorizontal, AttrNormal, 12, 5);
  EXPECT_EQ(Ch(12, 5), BoxHorizontal);
}

TEST_F(VideoTest, HeaderJoinsItsBar) {
  DrawHeader();
  EXPECT_EQ(Ch(1, 2), BoxHorizontal);
  EXPECT_EQ(Ch(50, 1), BoxVertical);
  EXPECT_EQ(Ch(50, 2), BoxBottomTee);
  SetLinkStatus(1);
  EXPECT_EQ(console.Row(1).substr(54, 24), "    On-line (RS-232C)   ");
  EXPECT_EQ(LinkType, 1);
  // LinkType is global and outlives the fixture, so it is put back for the tests that follow.
  SetLinkStatus(0);
}

TEST_F(VideoTest, NothingIsWrittenOffScreen) {
  // Columns 77 to 80 take the first four letters; the rest are cut off.
  PutText("ABCDEFGH", AttrNormal, 77, 25);
  EXPECT_EQ(console.Row(25).substr(76), "ABCD");
  PutCell('X', AttrNormal, 0, 1);
  PutCell('X', AttrNormal, 1, 26);
  BlankCells(AttrReverse, -5, 0, 100);
  SetAttributes(AttrReverse, 79, 26, 200);
  EXPECT_EQ(console.Row(1), std::string(80, ' '));
}

TEST_F(VideoTest, ProgressBarGrowsInTenths) {
  DrawProgressBar(0, 0, 0);
  EXPECT_EQ(console.Row(20).substr(23, 32), "0 10 20 30 40 50 60 70 80 90 100");
  std::string ruler = console.Row(21).substr(23, 35);
  EXPECT_EQ(static_cast<uint8_t>(ruler[0]), BoxLeftTee);
  EXPECT_EQ(static_cast<uint8_t>(ruler[3]), BoxCross);
  EXPECT_EQ(static_cast<uint8_t>(ruler[30]), BoxRightTee);
  EXPECT_EQ(ruler.substr(31), " (%)");

  struct Case {
    long total, done;
    // Each full tenth adds three blocks to the one that is always there: 55 of 100 is five tenths,
    // so 3 * 5 + 1 = 16, and the full bar has 31. A total of 0 must give the single block too.
    int blocks;
  } cases[] = {{100, 0, 1}, {100, 9, 1}, {100, 10, 4}, {100, 55, 16}, {100, 100, 31}, {25735, 25735, 31}, {0, 0, 1}};
  for (const Case& c : cases) {
    // Mode 0 draws the empty scale again, so that blocks of the case before are not counted.
    DrawProgressBar(0, 0, 0);
    DrawProgressBar(c.total, c.done, 1);
    int blocks = 0;
    for (int col = 1; col <= 80; ++col) blocks += Ch(col, 21) == FullBlock;
    EXPECT_EQ(blocks, c.blocks) << c.done << "/" << c.total;
    EXPECT_EQ(Ch(24, 21), FullBlock);
  }
  DrawProgressBar(100, 100, 2);  // any other mode draws nothing
}

TEST_F(VideoTest, NumberColumnsInTheirFormats) {
  // Twelve numbers from 13 fill rows 4 to 15, ending with 24; row 16 must stay blank.
  DrawNumberColumn(13, 12, 2, 4, NumberFormat::Two);
  EXPECT_EQ(console.Row(4).substr(1, 2), "13");
  EXPECT_EQ(console.Row(15).substr(1, 2), "24");
  EXPECT_EQ(console.Row(16).substr(1, 2), "  ");
  DrawNumberColumn(7, 2, 10, 4, NumberFormat::Three);
  EXPECT_EQ(console.Row(5).substr(9, 3), "  8");
  // In this format each number takes two rows, so a count of 2 fills rows 4 to 7.
  DrawNumberColumn(1, 2, 20, 4, NumberFormat::TwoDash);
  EXPECT_EQ(console.Row(4).substr(19, 4), "01-1");
  EXPECT_EQ(console.Row(5).substr(19, 4), "01-2");
  EXPECT_EQ(console.Row(7).substr(19, 4), "02-2");
}

TEST_F(VideoTest, ScreenCopyKeepsCellsAndCursor) {
  PutText("hello", AttrReverse, 3, 7);
  SetCursor(12, 9);
  ShowCursor(true);
  ScreenCopyPtr copy = SaveScreen();
  ASSERT_TRUE(copy);
  // A cell takes two bytes, the character first. The 80 * 25 cells fill 4000 bytes, and the cursor
  // follows them.
  EXPECT_EQ(copy->bytes[(6 * 80 + 2) * 2], 'h');
  EXPECT_EQ(copy->bytes[4000], 11);  // column from 0
  EXPECT_EQ(copy->bytes[4001], 8);
  ClearScreen();
  SetCursor(1, 1);
  ShowCursor(false);
  // The copy is moved in, so it can be restored only once. Position and visibility of the cursor
  // come back along with the cells.
  RestoreScreen(std::move(copy));
  EXPECT_EQ(console.Row(7).substr(2, 5), "hello");
  EXPECT_EQ(console.Attribute(3, 7), AttrReverse);
  EXPECT_EQ(console.Screen().cursorColumn, 11);
  EXPECT_EQ(console.Screen().cursorRow, 8);
  EXPECT_TRUE(console.Screen().CursorVisible());
}

TEST_F(VideoTest, RowCopyClearsTheRow) {
  PutText("message", AttrBright, 1, 24);
  RowCopyPtr copy = SaveRow(24);
  EXPECT_EQ(console.Row(24), std::string(80, ' '));
  PutText("other", AttrNormal, 1, 24);
  RestoreRow(std::move(copy), 24);
  EXPECT_EQ(console.Row(24).substr(0, 7), "message");
  EXPECT_EQ(console.Attribute(1, 24), AttrBright);
}

TEST_F(VideoTest, FunctionKeyRow) {
  // Entry 0 belongs to key 1. Each key has ten columns: its number in the first and its
  // seven-character label from the third, so key 7 starts at column 61 and its label covers 63 to
  // 69.
  static const char labels[8][8] = {"", "COPY   ", "", "HELP   ", "PREV   ", "NEXT   ", "SAVE   ", "EXIT   "};
  DrawFunctionKeyLabels(labels);
  EXPECT_EQ(console.Row(25).substr(0, 20), "1         2 COPY    ");
  EXPECT_EQ(console.Attribute(11, 25), AttrReverse);
  EXPECT_EQ(console.Attribute(13, 25), AttrNormal);
  HighlightFunctionKey(7, true);
  EXPECT_EQ(console.Attribute(63, 25), AttrBlinkBright);
  EXPECT_EQ(console.Attribute(69, 25), AttrBlinkBright);
  EXPECT_EQ(console.Attribute(70, 25), AttrNormal);
}

TEST_F(VideoTest, BoxCorners) {
  // The corners are given as left, top, right, bottom, and all four lie on the frame itself.
  DrawBox(AttrNormal, 10, 4, 70, 14);
  EXPECT_EQ(Ch(10, 4), BoxTopLeft);
  EXPECT_EQ(Ch(70, 4), BoxTopRight);
  EXPECT_EQ(Ch(10, 14), BoxBottomLeft);
  EXPECT_EQ(Ch(70, 14), BoxBottomRight);
  EXPECT_EQ(Ch(40, 14), BoxHorizontal);
  EXPECT_EQ(Ch(70, 9), BoxVertical);
  EXPECT_EQ(Ch(40, 9), ' ');
}

}  // namespace
}  // namespace velx
