#pragma once
// The one place where a layer's calls upwards are plugged in (the key reader's
// link watch and screen print, Disk File Management's conversion), and where
// the devices behind COM1 and COM2 get their openers.
#include "app/sim_wiring.h"
#include "app/startup.h"

namespace velx {

// Runs once the screen is up, before the first menu.
void InstallModules(const ToolOptions& options);

// Device ports for tty and TCP, and the built-in exchange for "sim" and "sim-modem".
void WireStandardPorts(PortDirectory& ports, const SimSettings& settings);

}  // namespace velx
