#pragma once
// The screens of the Toll Restriction Menu (TRS Deny 25, TRS Exception 26) and
// the ARS Menu (ARS Mode/Time/Modify Data 28, ARS Routing Plan 29, ARS Leading Digit 30).
#include "screens/programming_screen.h"

namespace velx {

extern const ProgrammingScreen TrsDeny;
extern const ProgrammingScreen TrsException;
extern const ProgrammingScreen ArsModeTime;
extern const ProgrammingScreen ArsRoutingPlan;
extern const ProgrammingScreen ArsLeadingDigit;

}  // namespace velx
