#pragma once
// The Station Menu's screens: Station Setting 1, 2 and 3 (screens 6-8),
// Flexible Keys 1 and 2 (screens 9, 10) and DSS (screen 11).
#include <cstdint>
#include <string>

#include "screens/programming_screen.h"

namespace velx {

extern const ProgrammingScreen StationSetting1;
extern const ProgrammingScreen StationSetting2;
extern const ProgrammingScreen StationSetting3;
extern const ProgrammingScreen FlexibleKeys1;
extern const ProgrammingScreen FlexibleKeys2;
extern const ProgrammingScreen Dss;

// Two extension numbers (ExtensionNumberWords) clash when one would be dialled
// as the start of the other: the same block and the same first further digit,
// but not the same length; or they are equal. 0xFFFF (no number) clashes with none.
bool NumbersClash(uint16_t a, uint16_t b);
// Port 0-127 as its row shows it: jack and sub-port, "05-2".
std::string PortName(int port);

}  // namespace velx
