#include "app/modules.h"

#include "link/modem.h"
#include "link/session.h"
#include "maint/print_file.h"
#include "screens/print_out.h"
#include "transfer/disk_file_management.h"
#include "ui/keyboard.h"
#include "platform/device_ports.h"

namespace velx {

void InstallModules(const ToolOptions&) {
  InstallLinkWatch();
  InstallModemLink();
  KeyHooks.screenPrint = PrintWholeScreen;
  ConvertToAscii = ConvertToAsciiFile;
}

void WireStandardPorts(PortDirectory& ports, const SimSettings& settings) {
  RegisterDevicePorts(ports);
  WireSimulator(ports, settings);
}

}  // namespace velx
