#pragma once
// What the tty and the TCP port share: a descriptor, the kit's 1024-byte
// transmit buffer in front of it, and the hang-up seen on that descriptor.
#include <cstddef>
#include <cstdint>

#include "platform/services.h"

namespace velx {

constexpr size_t PortBufferSize = 1024;

class FdPort : public Port {
 public:
  ~FdPort() override;
  size_t Write(const uint8_t* bytes, size_t count) override;
  bool TransmitEmpty() override;
  int PollFd() const override { return lost_ ? -1 : fd_; }
  bool HungUp() override { return ReceivePending() == 0 && CheckHangUp(); }

 protected:
  explicit FdPort(int fd) : fd_(fd) {}
  // Hands queued bytes to the descriptor as far as it takes them now.
  void Drain();
  void DropQueue() { queueHead_ = queueCount_ = 0; }
  bool QueueEmpty() const { return queueCount_ == 0; }
  // write(2) for a tty, send(2) without SIGPIPE for a socket.
  virtual long WriteFd(const uint8_t* bytes, size_t count);
  // True once the other side has hung up (or the device has gone); a lost
  // descriptor is no longer offered to the clock's wait, which would spin on it.
  bool CheckHangUp();
  void MarkLost() { lost_ = true; }
  bool Lost() const { return lost_; }
  // Sending pauses while the peer's XOFF holds (software flow control only).
  bool sendPaused_ = false;
  int fd_;

 private:
  uint8_t queue_[PortBufferSize];
  size_t queueHead_ = 0;
  size_t queueCount_ = 0;
  bool lost_ = false;
};

}  // namespace velx
