/*
 * Expands the screen list into a constant array of record addresses, leaving out entries that are
 * no programming screens, and finds a record by scanning for its screen number.
 */
#include "screens/registry.h"

namespace velx {

namespace {

constexpr const ProgrammingScreen* Registry[] = {
#define VELX_NOT_PROGRAMMING(...)
#define VELX_RECORD(name, number, menu) &name,
    VELX_SCREENS(VELX_NOT_PROGRAMMING, VELX_RECORD)
#undef VELX_RECORD
#undef VELX_NOT_PROGRAMMING
};

}  // namespace

const std::span<const ProgrammingScreen* const> ProgrammingScreens = Registry;

const ProgrammingScreen* ProgrammingScreenOf(int screen) {
  for (const ProgrammingScreen* s : ProgrammingScreens)
    if (s->screen == screen) return s;
  return nullptr;
}

}  // namespace velx
