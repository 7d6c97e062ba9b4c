#pragma once
// The communication mode (Alt+F7 on a connect screen): a plain terminal on the
// port, without a login, until F8 or Ctrl+Break.
#include <cstdint>

namespace velx {

// On the RS-232C (42) or the MODEM Connect screen (43), with that screen's settings.
void CommunicationMode(int screen);

// One received byte written at the cursor as a teletype would, scrolling rows 3-24.
void TeletypeByte(uint8_t byte);

}  // namespace velx
