/*
 * Opens a serial line reached over TCP. OpenTcpPort splits the device text, resolves the host and
 * tries its addresses in turn until one connects, then gives the socket to a TcpPort. The port's
 * reads and status calls go through Pump, which moves socket bytes into the ring received_ and
 * takes XON and XOFF out on the way while flow control is on. Failures are noted for
 * PortDirectory.
 */
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/device_ports.h"
#include "platform/fd_port.h"
#include "platform/port_directory.h"

namespace velx {

namespace {

constexpr uint8_t Xon = 0x11;
constexpr uint8_t Xoff = 0x13;
constexpr int ConnectTimeoutMs = 5000;

// A raw TCP serial server: the line parameters and control lines belong to the
// server's own serial side. XON/XOFF is kept here in software, so that the
// text dialogue behaves as on a tty until the login switches it off.
class TcpPort : public FdPort {
 public:
  explicit TcpPort(int fd) : FdPort(fd) {}

  bool Configure(const LineParameters&) override { return true; }

  size_t Read(uint8_t* bytes, size_t max) override {
    Pump();
    size_t n = 0;
    while (n < max && count_ > 0) {
      // head_ is the oldest byte and count_ the number held; the index wraps at PortBufferSize.
      bytes[n++] = received_[head_];
      head_ = (head_ + 1) % PortBufferSize;
      --count_;
    }
    return n;
  }

  size_t ReceivePending() override {
    Pump();
    return count_;
  }

  void Purge() override {
    DropQueue();
    Pump();
    head_ = count_ = 0;
    uint8_t scratch[256];
    // Pump stops at a full ring, so the socket may still hold bytes; these are read and thrown
    // away.
    while (!Lost() && recv(fd_, scratch, sizeof scratch, MSG_DONTWAIT) > 0) {
    }
  }

  void SetFlowControl(bool xonXoff) override {
    flowControl_ = xonXoff;
    // With flow control off an XON is plain data and could no longer lift a pause, so the pause
    // ends here.
    if (!xonXoff) sendPaused_ = false;
    Drain();
  }

  void SetDtr(bool) override {}
  void SetRts(bool) override {}
  bool Dsr() override { return LineUp(); }
  bool Dcd() override { return LineUp(); }
  void SendBreak(uint32_t) override {}

 protected:
  long WriteFd(const uint8_t* bytes, size_t count) override {
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of SIGPIPE.
    return send(fd_, bytes, count, MSG_DONTWAIT | MSG_NOSIGNAL);
  }

 private:
  bool LineUp() {
    Pump();
    return !CheckHangUp();
  }

  void Pump() {
    Drain();
    uint8_t chunk[PortBufferSize];
    while (!Lost() && count_ < PortBufferSize) {
      // Asks for no more than the ring has room for, so Store cannot overwrite unread bytes; the
      // rest waits in the socket.
      long got = recv(fd_, chunk, PortBufferSize - count_, MSG_DONTWAIT);
      // 0 means the far end closed the connection. EAGAIN and EINTR only mean nothing for now, and
      // the next Pump tries again.
      if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        MarkLost();
        return;
      }
      if (got < 0) return;
      for (long i = 0; i < got; ++i) Store(chunk[i]);
    }
  }

  void Store(uint8_t byte) {
    if (flowControl_ && (byte == Xon || byte == Xoff)) {
      // XOFF pauses sending; XON lifts the pause and drains at once. Neither is stored, so the
      // reader does not see them.
      sendPaused_ = byte == Xoff;
      if (!sendPaused_) Drain();
      return;
    }
    received_[(head_ + count_) % PortBufferSize] = byte;
    ++count_;
  }

  uint8_t received_[PortBufferSize];
  size_t head_ = 0;
  size_t count_ = 0;
  bool flowControl_ = true;
};

// "tcp:HOST:PORT", the host optionally in brackets (an IPv6 address).
bool SplitAddress(const std::string& device, std::string* host, std::string* service) {
  std::string rest = device.substr(4);
  // The last colon separates the port, since an IPv6 host has colons itself: "[::1]:23" gives host
  // "::1", once the brackets are off, and service "23".
  size_t colon = rest.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == rest.size()) return false;
  *host = rest.substr(0, colon);
  *service = rest.substr(colon + 1);
  if (host->size() > 2 && host->front() == '[' && host->back() == ']') *host = host->substr(1, host->size() - 2);
  return true;
}

int ConnectTo(const addrinfo* address) {
  // Non-blocking, so that connect returns at once and the poll below can limit the wait.
  int fd = socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address->ai_protocol);
  if (fd < 0) return -1;
  if (connect(fd, address->ai_addr, address->ai_addrlen) != 0) {
    pollfd p{fd, POLLOUT, 0};
    int soError = 0;
    socklen_t length = sizeof soError;
    int failure = errno;
    if (failure == EINPROGRESS) {
      int ready = poll(&p, 1, ConnectTimeoutMs);
      if (ready == 0)
        failure = ETIMEDOUT;
      else if (ready < 0 || getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &length) != 0)
        failure = errno;
      else
        failure = soError;
    }
    if (failure != 0) {
      close(fd);
      // Kept for the caller's note of why the port did not open.
      errno = failure;
      return -1;
    }
  }
  // Packets are small and answered one at a time.
  int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

}  // namespace

std::unique_ptr<Port> OpenTcpPort(const std::string& device, int* error) {
  std::string host, service;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  *error = PortErrorNoDevice;
  if (!SplitAddress(device, &host, &service)) {
    NoteOpenFailure("not tcp:HOST:PORT");
    return nullptr;
  }
  if (int failed = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); failed != 0) {
    NoteOpenFailure(gai_strerror(failed));
    return nullptr;
  }
  int fd = -1;
  // The time limit holds for each address, so a host with two silent addresses can take 10
  // seconds.
  for (const addrinfo* a = found; a && fd < 0; a = a->ai_next) fd = ConnectTo(a);
  freeaddrinfo(found);
  if (fd < 0) {
    NoteOpenFailure(std::strerror(errno));
    return nullptr;
  }
  *error = 0;
  return std::make_unique<TcpPort>(fd);
}

}  // namespace velx
