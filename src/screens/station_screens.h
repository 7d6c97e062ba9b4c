#pragma once
// What the Station Menu's screens share: extension numbers that clash and the
// names of ports. Their records are declared in screens/registry.h.
#include <cstdint>
#include <string>

namespace velx {

// Two extension numbers (ExtensionNumberWords) clash when one would be dialled
// as the start of the other: the same block and the same first further digit,
// but not the same length; or they are equal. 0xFFFF (no number) clashes with none.
bool NumbersClash(uint16_t a, uint16_t b);
// Port 0-127 as its row shows it: jack and sub-port, "05-2".
std::string PortName(int port);

}  // namespace velx
