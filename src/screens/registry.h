#pragma once
// Every programming screen, declared once in the screen list
// (ui/tables/screen_list.h): the print-out, the file commands, the menus and
// the tests walk it; each record is defined in its screen's module.
#include <span>

#include "screens/programming_screen.h"
#include "ui/tables/screens.h"

namespace velx {

#define VELX_NOT_PROGRAMMING(...)
#define VELX_RECORD(name, number, menu) extern const ProgrammingScreen name;
VELX_SCREENS(VELX_NOT_PROGRAMMING, VELX_RECORD)
#undef VELX_RECORD

// A programming screen, its number in the list and the menu it is an item of.
struct ListedScreen {
  const ProgrammingScreen* screen;
  int number;  // ScreenNumber, the same as the record's
  int menu;    // ScreenNumber
};

// In ScreenNumber order, which is also the order of the print-out.
inline constexpr ListedScreen ListedProgrammingScreens[] = {
#define VELX_LISTED(name, number, menu) {&name, number, Screen##menu},
    VELX_SCREENS(VELX_NOT_PROGRAMMING, VELX_LISTED)
#undef VELX_LISTED
};
#undef VELX_NOT_PROGRAMMING

// The same records alone, in the same order.
extern const std::span<const ProgrammingScreen* const> ProgrammingScreens;

// The record of a ScreenNumber, or null when it is no programming screen.
const ProgrammingScreen* ProgrammingScreenOf(int screen);

}  // namespace velx
