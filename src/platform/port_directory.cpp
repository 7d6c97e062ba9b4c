/*
 * Turns a COM index into its device text and calls the opener registered for that kind of device.
 * An opener reports its reason through NoteOpenFailure into NotedFailure, which Open then copies
 * to failure_ for OpenFailure.
 */
#include "platform/port_directory.h"

namespace velx {

namespace {
std::string NotedFailure;
}  // namespace

void NoteOpenFailure(std::string reason) { NotedFailure = std::move(reason); }

DeviceKind KindOfDevice(const std::string& device) {
  if (device == "sim") return DeviceKind::Sim;
  if (device == "sim-modem") return DeviceKind::SimModem;
  // True only when the text begins with "tcp:"; searching from position 0 finds no later match.
  if (device.rfind("tcp:", 0) == 0) return DeviceKind::Tcp;
  return DeviceKind::Tty;
}

PortDirectory::PortDirectory(std::string com1, std::string com2) : devices_{std::move(com1), std::move(com2)} {}

void PortDirectory::SetOpener(DeviceKind kind, PortOpener opener) { openers_[kind] = std::move(opener); }

std::unique_ptr<Port> PortDirectory::Open(int index, int* error) {
  int ignored = 0;
  if (!error) error = &ignored;
  if (index < 0 || index > 1) {
    *error = PortErrorNoDevice;
    return nullptr;
  }
  auto it = openers_.find(KindOfDevice(devices_[index]));
  if (it == openers_.end() || !it->second) {
    *error = PortErrorNoDevice;
    return nullptr;
  }
  // Cleared first, so a reason left by an earlier attempt is not taken for this one.
  NotedFailure.clear();
  auto port = it->second(devices_[index], error);
  failure_ = port ? std::string() : NotedFailure;
  // A failed open gives a negative code even if the opener set none.
  if (!port && *error >= 0) *error = PortErrorNoDevice;
  return port;
}

std::string PortDirectory::DeviceName(int index) const {
  return index >= 0 && index <= 1 ? devices_[index] : std::string();
}

}  // namespace velx
