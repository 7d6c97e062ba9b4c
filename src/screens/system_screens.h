#pragma once
// The System Menu's screens 13-23. The first nine are programming screens;
// System Time and Version talk to the exchange directly.
#include "screens/programming_screen.h"

namespace velx {

extern const ProgrammingScreen DayNight;
extern const ProgrammingScreen ClassOfService;
extern const ProgrammingScreen SpeedDial;
extern const ProgrammingScreen AbsentMessage;
extern const ProgrammingScreen FlexibleNumbering;
extern const ProgrammingScreen AccountCode;
extern const ProgrammingScreen Timer;
extern const ProgrammingScreen VoiceMail;
extern const ProgrammingScreen Miscellaneous;

// 1 when left with F8; 0 when the exchange's clock could not be read.
int RunSystemTime();
int RunVersion();

}  // namespace velx
