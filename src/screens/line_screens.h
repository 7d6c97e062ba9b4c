#pragma once
// The Line Menu's two screens: CO Line Setting (screen 3) and CO Line Groups (screen 4).
#include "screens/programming_screen.h"

namespace velx {

extern const ProgrammingScreen CoLineSetting;
extern const ProgrammingScreen CoLineGroups;

}  // namespace velx
