#pragma once
// The Station Menu's screens: Station Setting 1, 2 and 3 (screens 6-8),
// Flexible Keys 1 and 2 (screens 9, 10) and DSS (screen 11).
#include "screens/programming_screen.h"

namespace velx {

extern const ProgrammingScreen StationSetting1;
extern const ProgrammingScreen StationSetting2;
extern const ProgrammingScreen StationSetting3;
extern const ProgrammingScreen FlexibleKeys1;
extern const ProgrammingScreen FlexibleKeys2;
extern const ProgrammingScreen Dss;

}  // namespace velx
