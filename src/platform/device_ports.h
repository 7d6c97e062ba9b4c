#pragma once
// The serial devices behind COM1 and COM2: any tty (termios) and a raw TCP
// serial server ("tcp:HOST:PORT").
#include <memory>
#include <string>

#include "platform/port_directory.h"
#include "platform/services.h"

namespace velx {

// Opens the tty exclusively (flock), raw, with DTR and RTS off.
std::unique_ptr<Port> OpenTtyPort(const std::string& device, int* error);
// Connects to "tcp:HOST:PORT".
std::unique_ptr<Port> OpenTcpPort(const std::string& device, int* error);

// The openers of the tty and TCP kinds; start-up calls it once.
void RegisterDevicePorts(PortDirectory& directory);

}  // namespace velx
