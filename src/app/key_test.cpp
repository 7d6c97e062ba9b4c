/*
 * Prints each key's code in hexadecimal on a row of its own, waiting on the clock while no key is
 * pending.
 */
#include "app/key_test.h"

#include <cstdio>

#include "ui/keyboard.h"
#include "ui/video.h"

namespace velx {

void KeyTest() {
  ClearScreen();
  PutText("Key test", AttrNormal, 1, 1);
  DrawHeader();
  PutText("Press keys to see their codes.  Esc twice ends the test.", AttrNormal, 1, 24);
  ShowCursor(false);
  constexpr int FirstRow = 4, LastRow = 22;
  int row = FirstRow;
  KeyCode previous = 0;
  Keyboard& keyboard = *Svc().keyboard;
  for (;;) {
    while (!keyboard.KeyPending()) Svc().clock->Wait(NoDeadline, true, {});
    KeyCode k = keyboard.TakeKey();
    char line[40];
    std::snprintf(line, sizeof line, "KeyCode %04X", k);
    // Rows 4 to 22 hold nineteen codes; the twentieth clears them and starts again at row 4.
    if (row > LastRow) {
      for (int r = FirstRow; r <= LastRow; ++r) ClearRow(r);
      row = FirstRow;
    }
    PutText(line, AttrNormal, 3, row++);
    // The second Esc is printed before the test ends.
    if (k == Key::Esc && previous == Key::Esc) return;
    previous = k;
  }
}

}  // namespace velx
