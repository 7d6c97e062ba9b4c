/*
 * Turns line parameters into raw termios settings and drives a serial tty as a Port. OpenTtyPort
 * locks the device and saves the settings it found before handing out a port with DTR and RTS
 * down. Configure then applies the line parameters, and the destructor puts the saved settings
 * back. Reading, counting and the modem-line queries call Drain first, and an I/O error met on the
 * way marks the port lost, after which reads and counts give 0.
 */
#include "platform/tty_port.h"

#include "platform/device_ports.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/fd_port.h"
#include "platform/port_directory.h"

namespace velx {

namespace {

constexpr cc_t Xon = 0x11;
constexpr cc_t Xoff = 0x13;

struct BaudRate {
  uint32_t bitsPerSecond;
  speed_t speed;
};

constexpr BaudRate BaudRates[] = {
    {50, B50},     {75, B75},       {110, B110},     {134, B134},     {150, B150},       {200, B200},
    {300, B300},   {600, B600},     {1200, B1200},   {1800, B1800},   {2400, B2400},     {4800, B4800},
    {9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}, {230400, B230400},
};

// Only an exact rate from the table matches: 14400 returns false and leaves *speed unset.
bool SpeedOf(uint32_t baud, speed_t* speed) {
  for (const BaudRate& rate : BaudRates) {
    if (rate.bitsPerSecond == baud) {
      *speed = rate.speed;
      return true;
    }
  }
  return false;
}

}  // namespace

bool SetLineTermios(termios& t, const LineParameters& line, bool xonXoff) {
  speed_t speed;
  // These checks come before the first write to t, which keeps it unchanged on a false return.
  // They also keep the two table lookups below in range.
  if (!SpeedOf(line.baud, &speed)) return false;
  if (line.dataBits < 5 || line.dataBits > 8 || line.stopBits < 1 || line.stopBits > 2) return false;
  if (line.parity < ParityNone || line.parity > ParityMark) return false;
  // cfmakeraw clears IXON and sets CS8, so flow control and character size have to be set after
  // it.
  cfmakeraw(&t);
  t.c_iflag |= IGNBRK;
  if (xonXoff) t.c_iflag |= IXON | IXOFF;
  t.c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS | HUPCL);
  // DCD is read by the link watch itself; the line must not hang up under us.
  t.c_cflag |= CLOCAL | CREAD;
  static constexpr tcflag_t Sizes[] = {CS5, CS6, CS7, CS8};
  // Seven data bits pick Sizes[2], which is CS7.
  t.c_cflag |= Sizes[line.dataBits - 5];
  if (line.stopBits == 2) t.c_cflag |= CSTOPB;
  // By the kit's codes: none, odd, even, space, mark.
  static constexpr tcflag_t Parities[] = {0, PARENB | PARODD, PARENB, PARENB | CMSPAR, PARENB | CMSPAR | PARODD};
  t.c_cflag |= Parities[line.parity];
  t.c_cc[VSTART] = Xon;
  t.c_cc[VSTOP] = Xoff;
  // With VMIN and VTIME both 0, a read returns at once, with 0 bytes when nothing has arrived.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, speed);
  cfsetospeed(&t, speed);
  return true;
}

namespace {

class TtyPort : public FdPort {
 public:
  TtyPort(int fd, const termios& original) : FdPort(fd), original_(original) {
    int bits = 0;
    // A tty that refuses this query has no modem lines. SetLine then does nothing, and LineUp goes
    // by hang-up alone.
    modemLines_ = ioctl(fd_, TIOCMGET, &bits) == 0;
  }

  ~TtyPort() override {
    // Leave the device as we found it for the next program.
    tcsetattr(fd_, TCSANOW, &original_);
  }

  bool Configure(const LineParameters& line) override {
    termios t{};
    // flowControl_ carries the last SetFlowControl choice into the new settings; XON/XOFF is on
    // until one is made.
    if (tcgetattr(fd_, &t) != 0 || !SetLineTermios(t, line, flowControl_)) return false;
    return tcsetattr(fd_, TCSANOW, &t) == 0;
  }

  size_t Read(uint8_t* bytes, size_t max) override {
    Drain();
    if (Lost() || max == 0) return 0;
    long got = read(fd_, bytes, max);
    if (got > 0) return static_cast<size_t>(got);
    // A result of 0 only means no data here, so EIO alone marks the port lost.
    if (got < 0 && errno == EIO) MarkLost();
    return 0;
  }

  size_t ReceivePending() override {
    Drain();
    int pending = 0;
    // Hang-up is looked for only when nothing is pending, so bytes already received are reported
    // first.
    if (Lost() || ioctl(fd_, FIONREAD, &pending) != 0 || pending <= 0) {
      CheckHangUp();
      return 0;
    }
    return static_cast<size_t>(pending);
  }

  bool TransmitEmpty() override {
    int unsent = 0;
    if (!FdPort::TransmitEmpty()) return false;
    // The base class must be done before the kernel's output queue is asked. A lost port or a
    // failed query counts as empty, so a caller waiting for the end of output is not held up.
    return Lost() || ioctl(fd_, TIOCOUTQ, &unsent) != 0 || unsent == 0;
  }

  void Purge() override {
    DropQueue();
    tcflush(fd_, TCIOFLUSH);
  }

  void SetFlowControl(bool xonXoff) override {
    // Stored before the device is touched, so a later Configure uses the choice even if this call
    // gets no further.
    flowControl_ = xonXoff;
    termios t{};
    if (tcgetattr(fd_, &t) != 0) return;
    if (xonXoff)
      t.c_iflag |= IXON | IXOFF;
    else
      t.c_iflag &= ~(IXON | IXOFF | IXANY);
    tcsetattr(fd_, TCSANOW, &t);
  }

  void SetDtr(bool on) override { SetLine(TIOCM_DTR, on); }
  void SetRts(bool on) override { SetLine(TIOCM_RTS, on); }
  bool Dsr() override { return LineUp(TIOCM_DSR); }
  bool Dcd() override { return LineUp(TIOCM_CD); }

  void SendBreak(uint32_t ms) override {
    Drain();
    tcsendbreak(fd_, static_cast<int>(ms));
  }

 private:
  void SetLine(int line, bool on) {
    // TIOCMBIS and TIOCMBIC change only the bits given, so setting DTR leaves RTS alone.
    if (modemLines_) ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &line);
  }

  // A tty without modem-control lines (a pseudo-terminal) has them present
  // for as long as the other side holds it open.
  bool LineUp(int line) {
    Drain();
    if (CheckHangUp()) return false;
    if (!modemLines_) return true;
    int bits = 0;
    if (ioctl(fd_, TIOCMGET, &bits) != 0) {
      MarkLost();
      return false;
    }
    return (bits & line) != 0;
  }

  termios original_;
  bool modemLines_ = false;
  bool flowControl_ = true;
};

void SetLowLatency(int fd) {
#ifdef ASYNC_LOW_LATENCY
  // Best effort: a device without these serial settings stays as it is. Reading them first keeps
  // the other flags when they are written back.
  serial_struct serial{};
  if (ioctl(fd, TIOCGSERIAL, &serial) != 0) return;
  serial.flags |= ASYNC_LOW_LATENCY;
  ioctl(fd, TIOCSSERIAL, &serial);
#endif
}

}  // namespace

std::unique_ptr<Port> OpenTtyPort(const std::string& device, int* error) {
  // O_NONBLOCK keeps open from waiting for carrier, and O_NOCTTY keeps the tty from becoming the
  // controlling terminal.
  int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  termios original{};
  // A device that is not a tty, or that another program holds, is as good as missing.
  if (fd < 0 || tcgetattr(fd, &original) != 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // The tests above stop at the first failure, so errno belongs to that step. It is used before
    // close, which could change it.
    const bool locked = fd >= 0 && (errno == EWOULDBLOCK || errno == EAGAIN);
    NoteOpenFailure(locked ? "in use by another program (locked)" : std::strerror(errno));
    if (fd >= 0) close(fd);
    *error = PortErrorNoDevice;
    return nullptr;
  }
  SetLowLatency(fd);
  auto port = std::make_unique<TtyPort>(fd, original);
  // Linux raises DTR and RTS when a serial tty is opened, so both are lowered until the caller
  // asks for them.
  port->SetDtr(false);
  port->SetRts(false);
  return port;
}

}  // namespace velx
