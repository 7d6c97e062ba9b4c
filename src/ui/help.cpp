#include "ui/help.h"

#include "ui/keyboard.h"

namespace velx {

// Item 0 names no page: the test screens (topic 0) beep, the maintenance
// menus stay silent. The help book itself is not part of the tool yet.
int ShowHelp(int topic, int item) {
  if (item == 0 && topic == 0) Beep();
  return -1;
}

}  // namespace velx
