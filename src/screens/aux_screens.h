#pragma once
// The screens of the Aux. Ports Menu (Music & Paging 32, Administration & SMDR
// & MODEM 33, DISA 34), Additional Function (35) and Caller ID (36).
#include "screens/programming_screen.h"

namespace velx {

extern const ProgrammingScreen MusicPaging;
extern const ProgrammingScreen Administration;
extern const ProgrammingScreen Disa;
extern const ProgrammingScreen AdditionalFunction;
extern const ProgrammingScreen CallerId;

}  // namespace velx
