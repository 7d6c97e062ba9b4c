#pragma once
// Every programming screen, declared once: the print-out, the file commands and
// the tests walk this list; the menu tree reaches each record by its name.
#include <span>

#include "screens/programming_screen.h"

namespace velx {

// In the order of the print-out.
extern const std::span<const ProgrammingScreen* const> ProgrammingScreens;

// The record of a ScreenNumber, or null when it is no programming screen.
const ProgrammingScreen* ProgrammingScreenOf(int screen);

}  // namespace velx
