#pragma once
// The termios settings of a tty port for the kit's line parameters: raw, the
// parity codes (mark and space through CMSPAR), XON/XOFF as asked.
#include <termios.h>

#include "platform/services.h"

namespace velx {

// False for parameters the device cannot take; t is then left as it was.
bool SetLineTermios(termios& t, const LineParameters& line, bool xonXoff);

}  // namespace velx
