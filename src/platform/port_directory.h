#pragma once
// COM1 and COM2 as the user named them: a tty path, "tcp:HOST:PORT", "sim" or
// "sim-modem". Each kind of device registers an opener; Open picks it by the name.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/services.h"

namespace velx {

using PortOpener = std::function<std::unique_ptr<Port>(const std::string& device, int* error)>;

// An opener that fails notes why here (the errno text); Open hands it on.
void NoteOpenFailure(std::string reason);

enum class DeviceKind { Tty, Tcp, Sim, SimModem };
DeviceKind KindOfDevice(const std::string& device);

class PortDirectory : public Ports {
 public:
  PortDirectory(std::string com1, std::string com2);
  void SetOpener(DeviceKind kind, PortOpener opener);
  std::unique_ptr<Port> Open(int index, int* error) override;
  std::string DeviceName(int index) const override;
  std::string OpenFailure() const override { return failure_; }

 private:
  std::string failure_;
  std::string devices_[2];
  std::map<DeviceKind, PortOpener> openers_;
};

}  // namespace velx
