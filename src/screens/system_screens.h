#pragma once
// The System Menu's two screens that talk to the exchange directly: System Time
// and Version. Its programming screens are declared in screens/registry.h.

namespace velx {

// 1 when left with F8; 0 when the exchange's clock could not be read.
int RunSystemTime();
int RunVersion();

}  // namespace velx
