#include "app/modules.h"

#include "link/session.h"
#include "maint/print_file.h"
#include "platform/device_ports.h"
#include "screens/page_diff.h"
#include "screens/print_out.h"
#include "transfer/audit_trail.h"
#include "transfer/disk_file_management.h"
#include "ui/keyboard.h"

namespace velx {

// The layers below know nothing of those above them; what they call upwards is
// plugged in here, once.
void InstallSendHooks() {
  // A record of block stores shows the print-out rows they changed.
  RenderChangedRows = ChangedScreenRows;
}

void InstallModules(const ToolOptions&) {
  // The key reader watches the link while the operator is idle.
  KeyHooks.checkLink = [] { return CheckLink() == 1; };
  KeyHooks.dropLink = DropLink;
  // Alt+P prints the screen into the print file.
  KeyHooks.screenPrint = PrintWholeScreen;
  // Disk File Management's ASCII key writes the print-out.
  ConvertToAscii = ConvertToAsciiFile;
}

void WireStandardPorts(PortDirectory& ports, const SimSettings& settings) {
  RegisterDevicePorts(ports);
  WireSimulator(ports, settings);
}

}  // namespace velx
