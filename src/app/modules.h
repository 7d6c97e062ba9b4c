#pragma once
// The one place where a layer's calls upwards are plugged in (the key reader's
// link watch and screen print, Disk File Management's conversion, the audit
// trail's rows), and where the devices behind COM1 and COM2 get their openers.
#include "app/sim_wiring.h"
#include "app/startup.h"

namespace velx {

// Runs first in every run, the subcommands' too: what the send paths need.
void InstallSendHooks();

// Runs once the screen is up, before the first menu.
void InstallModules(const ToolOptions& options);

// Device ports for tty and TCP, and the built-in exchange for "sim" and "sim-modem".
void WireStandardPorts(PortDirectory& ports, const SimSettings& settings);

}  // namespace velx
