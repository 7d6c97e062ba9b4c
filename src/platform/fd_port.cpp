/*
 * Buffers outgoing bytes in a ring and passes them to a descriptor without waiting for it. Write
 * and TransmitEmpty both call Drain, so a caller polling TransmitEmpty also keeps the queue
 * moving. Once an error or a hang-up marks the descriptor lost, it stays lost.
 */
#include "platform/fd_port.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace velx {

FdPort::~FdPort() {
  if (fd_ >= 0) close(fd_);
}

long FdPort::WriteFd(const uint8_t* bytes, size_t count) { return write(fd_, bytes, count); }

size_t FdPort::Write(const uint8_t* bytes, size_t count) {
  // A full buffer refuses the rest, as the kit's transmit buffer does.
  size_t accepted = 0;
  while (accepted < count && queueCount_ < PortBufferSize) {
    queue_[(queueHead_ + queueCount_) % PortBufferSize] = bytes[accepted++];
    ++queueCount_;
  }
  Drain();
  return accepted;
}

void FdPort::Drain() {
  while (queueCount_ > 0 && !lost_ && !sendPaused_) {
    // One write covers only the contiguous part: with head 1000 and 100 queued, 24 bytes go first,
    // then 76 from index 0.
    size_t run = queueHead_ + queueCount_ <= PortBufferSize ? queueCount_ : PortBufferSize - queueHead_;
    long written = WriteFd(queue_ + queueHead_, run);
    if (written <= 0) {
      if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) lost_ = true;
      return;
    }
    queueHead_ = (queueHead_ + static_cast<size_t>(written)) % PortBufferSize;
    queueCount_ -= static_cast<size_t>(written);
  }
}

bool FdPort::TransmitEmpty() {
  Drain();
  // A lost descriptor counts as empty, because its queue will never drain.
  return queueCount_ == 0 || lost_;
}

bool FdPort::CheckHangUp() {
  if (lost_) return true;
  pollfd p{fd_, static_cast<short>(POLLIN | POLLRDHUP), 0};
  if (poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL | POLLRDHUP))) lost_ = true;
  return lost_;
}

}  // namespace velx
