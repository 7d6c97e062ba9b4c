// Version: the version texts of the master and the slave unit.
#include <cstring>

#include "link/packet.h"
#include "screens/system_screens.h"
#include "ui/field_editor.h"
#include "ui/keyboard.h"
#include "ui/painter.h"
#include "ui/video.h"

namespace velx {

namespace {

constexpr int VersionWidth = 16;
constexpr int TextColumn = 35;
constexpr int UnitRows[] = {12, 14};

// A unit that does not accept the request shows blanks; a byte that is no
// character shows as a blank too.
void ReadVersion(int unit, char (&text)[VersionWidth + 1]) {
  std::memset(text, ' ', VersionWidth);
  text[VersionWidth] = '\0';
  MakeReadVersion(SendBuffer, unit);
  if (PacketTransaction(SendBuffer, ReplyBuffer) != PacketOk) return;
  for (int i = 0; i < VersionWidth; ++i) {
    uint8_t c = ReplyBuffer[3 + i];
    text[i] = c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c);
  }
}

}  // namespace

int RunVersion() {
  char texts[2][VersionWidth + 1];
  for (int unit = 0; unit < 2; ++unit) ReadVersion(unit, texts[unit]);
  PaintScreen(ScreenVersion, BindingOf(ScreenVersion), 0);
  for (int unit = 0; unit < 2; ++unit) PutText(texts[unit], AttrNormal, TextColumn, UnitRows[unit]);
  for (;;) {
    KeyCode key = ReadKey();
    if (key == Key::F4)
      FieldHelp(FieldsOf(ScreenVersion)[0]);
    else if (key == Key::F8)
      return 1;
  }
}

}  // namespace velx
