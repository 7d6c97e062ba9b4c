#include "app/main_menu.h"

#include "app/banner.h"
#include "ui/keyboard.h"
#include "ui/video.h"

namespace velx {

namespace {

const char* const MainMenuItems[] = {
    "1.System Data Programming (BATCH)",
    "2.System Data Programming (INTERACTIVE)",
    "3.Disk File Management",
    "4.VELX Management",
    "5.VELX Connect/Disconnect",
    "6.Quit",
};

void PaintMainMenu() {
  ClearScreen();
  PutText("Main Menu", AttrNormal, 1, 1);
  DrawHeader();
  SetLinkStatus(LinkType);
  DrawBox(AttrNormal, 10, 4, 70, 14);
  PutText("Quellmark", AttrNormal, 35, 6);
  PutText("Velbrook", AttrNormal, 27, 8);
  PutText("Operating & Maintenance Tool  Ver1.03", AttrNormal, 23, 10);
  PutText(MakerNotice, AttrNormal, 13, 12);
  for (int i = 0; i < 6; ++i) PutText(MainMenuItems[i], AttrNormal, 24, 16 + i);
  PutText("Select the number: [ ]", AttrNormal, 26, 22);
}

}  // namespace

// Until the menu tree lands: the Main Menu's face, and 6 to quit.
void MainMenu() {
  char typed = ' ';
  for (;;) {
    PaintMainMenu();
    PutCell(static_cast<uint8_t>(typed), AttrReverse, 46, 22);
    SetCursor(46, 22);
    KeyCode k = ReadKey();
    uint8_t ascii = k & 0xFF;
    if (ascii >= '1' && ascii <= '9') {
      typed = static_cast<char>(ascii);
    } else if (k == Key::Enter && typed == '6') {
      return;
    } else if (k == Key::Enter || k == Key::Backspace) {
      typed = ' ';
    }
  }
}

}  // namespace velx
