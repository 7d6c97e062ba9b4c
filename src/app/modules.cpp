#include "app/modules.h"

#include "link/session.h"
#include "platform/device_ports.h"

namespace velx {

void InstallModules(const ToolOptions&) { InstallLinkWatch(); }

void WireStandardPorts(PortDirectory& ports, const SimSettings& settings) {
  RegisterDevicePorts(ports);
  WireSimulator(ports, settings);
}

}  // namespace velx
