#pragma once
// The floating destinations' numbers (block 04) as the Aux. Ports screens
// edit them: the pagers on Music & Paging, DISA 1 and 2 on DISA, the modem on
// Administration & SMDR & MODEM.
#include <span>

#include "screens/programming_screen.h"

namespace velx {

// The floating destinations by position, as the checks name them.
extern const char* const FloatingNames[7];

// A FloatingNumber position 0-6 and the screen's field that shows it.
struct FloatingField {
  int position;
  int field;
};

// 1 when the number in shown[k] is a valid extension number, no port's
// number and no other floating destination's. The other destinations' numbers
// are those the screen shows, as they will be stored, and the image's for the rest.
int ValidFloatingNumber(const ProgrammingScreen& s, std::span<const FloatingField> shown, int k);

}  // namespace velx
