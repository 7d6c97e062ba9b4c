// The communication mode's terminal: teletype output and what the keys send.
#include <string>

#include "link/comm_settings.h"
#include "link/communication_mode.h"
#include "link/serial_port.h"
#include "scripted_exchange.h"
#include "ui/keyboard.h"
#include "ui/painter.h"
#include "ui/tables/screens.h"
#include "ui/video.h"

namespace velx::testing {
namespace {

using Terminal = LinkFixture;

// Trailing blanks are cut so that tests compare the text alone. In a blank row the search gives
// npos, and npos + 1 is 0, so the whole row is erased and the result is empty.
std::string Row(const HeadlessConsole& c, int r) {
  std::string row = c.Row(r);
  return row.erase(row.find_last_not_of(' ') + 1);
}

void Feed(const std::string& bytes) {
  // The cast keeps bytes above 7F from arriving as negative values.
  for (char c : bytes) TeletypeByte(static_cast<uint8_t>(c));
}

TEST_F(Terminal, TeletypeControlsAndScrolling) {
  ClearScreen();
  PutText("header", AttrNormal, 1, 1);
  SetCursor(1, 3);
  // From column 3 the tab goes on to column 9, leaving six blanks after ab. The backspace puts z
  // over y, and the bell sounds without taking a cell.
  Feed("ab\tc\x01\r\nxy\bz\a");
  EXPECT_EQ(Row(console, 3), "ab      c\x01");
  EXPECT_EQ(Row(console, 4), "xz");
  EXPECT_EQ(console.Beeps(), 1);
  // A line past row 24 scrolls rows 3-24 only.
  for (int i = 5; i <= 25; ++i) Feed("\r\nline " + std::to_string(i));
  EXPECT_EQ(Row(console, 1), "header");
  EXPECT_EQ(Row(console, 3), "xz");
  EXPECT_EQ(Row(console, 24), "line 25");
  EXPECT_EQ(Row(console, 25), "");
  // Writing past column 80 wraps, and from row 24 scrolls.
  Feed(std::string(81, 'w'));
  EXPECT_EQ(Row(console, 23), "line 25" + std::string(73, 'w'));
  EXPECT_EQ(Row(console, 24), std::string(8, 'w'));
  EXPECT_EQ(console.Screen().cursorColumn, 8);
  EXPECT_EQ(console.Screen().cursorRow, 23);
}

TEST_F(Terminal, KeysAreSentAndCtrlBreakSendsABreak) {
  ResetConnectFields();
  PrepareConnectFields();
  PaintScreen(ScreenRs232cConnect, BindingOf(ScreenRs232cConnect), 0);
  for (KeyCode k : {KeyOfChar('A'), Key::Enter, Key::F1, Key::CtrlC}) console.QueueKey(k);
  exchange.silent = true;
  CommunicationMode(ScreenRs232cConnect);
  // The length is given because the string holds a NUL, at which a plain literal would end.
  EXPECT_EQ(exchange.heard, std::string("A\r\n\0", 4));
  EXPECT_EQ(exchange.events.back(), "close");
  EXPECT_EQ(exchange.events[exchange.events.size() - 2], "break 275");
  EXPECT_FALSE(PortIsOpen(0));
  EXPECT_EQ(LinkType, 0);
  EXPECT_EQ(console.Row(1).substr(0, 15), "RS-232C Connect");
}

// Alt+P in the terminal prints the screen; here the print shows what the terminal holds.
std::string Printed[2];
// The print hook is a plain function without arguments, so it can reach the console only through
// this pointer.
HeadlessConsole* PrintedFrom = nullptr;
void PrintRows() {
  Printed[0] = Row(*PrintedFrom, 3);
  Printed[1] = Row(*PrintedFrom, 4);
}

TEST_F(Terminal, WithCrLineEndsAReceivedCrAlsoMovesDown) {
  ResetConnectFields();
  PrepareConnectFields();
  PaintScreen(ScreenRs232cConnect, BindingOf(ScreenRs232cConnect), 0);
  // Written after the reset and the preparation of the fields, which come first so that they can't
  // overwrite it.
  std::snprintf(SlotOf(BindingOf(ScreenRs232cConnect), 2), 8, "1");  // NL Code CR
  exchange.silent = true;
  const std::string lines = "one\rtwo\r";
  exchange.SendRaw(Bytes(lines.begin(), lines.end()), 1200);  // after the port has opened
  // The times keep the order: both lines have arrived by 1500, the print comes at 1550 while the
  // terminal is still shown, and F8 leaves at 1600.
  console.QueueKey(Key::Enter, 1500);
  console.QueueKey(Key::AltP, 1550);
  console.QueueKey(Key::F8, 1600);
  PrintedFrom = &console;
  KeyHooks.screenPrint = PrintRows;
  CommunicationMode(ScreenRs232cConnect);
  // The hook outlives the test, while the console it prints from does not.
  KeyHooks.screenPrint = nullptr;
  // With a CR that only returned to column 1, two would have been written over one.
  EXPECT_EQ(Printed[0], "one");
  EXPECT_EQ(Printed[1], "two");
  // The same setting shortens what Enter sends: CR alone, where the test above hears CR LF.
  EXPECT_EQ(exchange.heard, "\r");
}

}  // namespace
}  // namespace velx::testing
