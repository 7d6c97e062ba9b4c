/*
 * Shows the help book over the current screen and puts that screen back afterwards. ShowHelp looks
 * up the page for a topic and item, then draws one page per round of its key loop until F8. The
 * caller's screen copy and ActiveKeySet are held throughout and restored only on that exit.
 */
#include "ui/help.h"

#include "ui/keyboard.h"
#include "ui/painter.h"
#include "ui/tables/help_book.h"
#include "ui/tables/key_sets.h"
#include "ui/video.h"

namespace velx {

namespace {

constexpr uint8_t HelpMarker = 0x10;  // right-pointing triangle

bool PageHoldsItem(const HelpPage& page, int topic, int item) {
  return page.topic == topic && page.firstItem <= item && item <= page.lastItem;
}

// The first page of the topic that explains the item; page 0 when none does.
int FindHelpPage(int topic, int item) {
  for (int p = 0; p < HelpPageCount; ++p)
    if (PageHoldsItem(HelpBook[p], topic, item)) return p;
  return 0;
}

void DrawHelpPage(const HelpPage& page, int topic, int item) {
  PutText(HelpTopicTitle(page.topic), AttrReverse, 1, 1);
  bool marked = PageHoldsItem(page, topic, item);
  int heading = 0;
  for (const HelpLine& line : page.lines) {
    PutText(line.text, AttrNormal, line.column, line.row);
    if (line.kind != HelpHeading) continue;
    // Headings count from 0: on a page whose firstItem is 4, item 6 marks the heading numbered 2,
    // the third one.
    if (marked && heading == item - page.firstItem) PutCell(HelpMarker, AttrNormal, 1, line.row);
    ++heading;
  }
}

}  // namespace

int ShowHelp(int topic, int item) {
  // Item 0 names no page: the test screens (topic 0) beep, the maintenance menus stay silent.
  if (item == 0) {
    if (topic == 0) Beep();
    return -1;
  }
  // Taken before anything is drawn, so a failed copy returns with the caller's screen and key set
  // untouched.
  ScreenCopyPtr copy = SaveScreen();
  if (!copy) {
    Beep();
    return -1;
  }
  ClearScreen();
  ShowCursor(false);
  int keySet = ActiveKeySet;
  DrawFunctionKeyLabels(KeySetTable[KeySetHelpViewer].labels);
  ActiveKeySet = KeySetHelpViewer;

  int page = FindHelpPage(topic, item);
  for (;;) {
    DrawHelpPage(HelpBook[page], topic, item);
    KeyCode key = ReadKey();
    while (key != Key::F5 && key != Key::PgUp && key != Key::F6 && key != Key::PgDn && key != Key::F8) key = ReadKey();
    for (int row = 1; row <= 24; ++row) ClearRow(row);
    if (key == Key::F8) break;
    // Paging runs through the whole book, beyond the topic's own pages, and wraps at both ends.
    if (key == Key::F5 || key == Key::PgUp)
      page = page == 0 ? HelpPageCount - 1 : page - 1;
    else
      page = page == HelpPageCount - 1 ? 0 : page + 1;
  }

  RestoreScreen(std::move(copy));
  ActiveKeySet = keySet;
  return 0;
}

}  // namespace velx
