/*
 * Ties the tty and TCP device kinds to their opener functions.
 */
#include "platform/device_ports.h"

namespace velx {

void RegisterDevicePorts(PortDirectory& directory) {
  directory.SetOpener(DeviceKind::Tty, OpenTtyPort);
  directory.SetOpener(DeviceKind::Tcp, OpenTcpPort);
}

}  // namespace velx
