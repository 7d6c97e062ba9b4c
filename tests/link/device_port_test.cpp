// The tty port on a real pseudo-terminal pair and the TCP port on a local socket.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/device_ports.h"
#include "platform/port_directory.h"
#include "platform/tty_port.h"

namespace velx {
namespace {

// Reads what has arrived at fd within the time, at most `want` bytes.
std::string ReadFor(int fd, size_t want, int timeoutMs) {
  // The timeout applies to each poll, so every arrival starts it again. A timeout, a hang-up or a
  // read error ends the loop with whatever has come so far, possibly nothing.
  std::string got;
  while (got.size() < want) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0 || !(p.revents & POLLIN)) break;
    char buffer[256];
    long n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    got.append(buffer, static_cast<size_t>(n));
  }
  return got;
}

// Bytes the port has received within the time.
std::string ReceiveFor(Port& port, size_t want, int timeoutMs) {
  // Each pass counts as 5 ms, whether it waited or found data, so a limit of 1000 means at most
  // 201 passes. poll only wakes the loop early when something arrives; with a PollFd of -1 it
  // ignores the descriptor and simply sleeps. Read is called on every pass, which also gives the
  // port the chance to take in flow-control bytes that are never returned as data.
  std::string got;
  for (int waited = 0; got.size() < want && waited <= timeoutMs; waited += 5) {
    uint8_t buffer[64];
    size_t n = port.Read(buffer, sizeof buffer);
    got.append(reinterpret_cast<char*>(buffer), n);
    if (n == 0) {
      pollfd p{port.PollFd(), POLLIN, 0};
      poll(&p, 1, 5);
    }
  }
  return got;
}

void WriteAll(int fd, const std::string& bytes) {
  // A failed ASSERT here leaves only this helper; the calling test is marked as failed but runs
  // on.
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<long>(bytes.size()));
}

// The test holds the master side and plays the remote machine, while the port under test opens the
// slave side by name.
class PtyPort : public ::testing::Test {
 protected:
  void SetUp() override {
    // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
    // process.
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    // The slave can be opened only after grantpt and unlockpt, so both come before OpenTtyPort.
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    // ptsname returns a buffer that later calls may overwrite, so the name is copied into a string
    // at once.
    device_ = ptsname(master_);
    int error = 0;
    port_ = OpenTtyPort(device_, &error);
    ASSERT_TRUE(port_) << error;
  }
  void TearDown() override {
    port_.reset();
    // A test that closes the master itself sets it to -1, so the descriptor is not closed a second
    // time.
    if (master_ >= 0) close(master_);
  }
  termios Settings() {
    termios t{};
    tcgetattr(master_, &t);  // a master reports its slave's settings
    return t;
  }

  int master_ = -1;
  std::string device_;
  std::unique_ptr<Port> port_;
};

// One setting with the termios flags it must produce. The line is given as baud, parity code, data
// bits and stop bits; parity codes 0 to 4 are none, odd, even, space and mark.
struct LineCase {
  LineParameters line;
  speed_t speed;
  tcflag_t parity;
  tcflag_t size;
  bool twoStops;
};
// CMSPAR changes the meaning of PARODD: with both set the parity bit is always 1 (mark), and with
// CMSPAR alone it is always 0 (space).
constexpr LineCase LineCases[] = {
    {{9600, 4, 8, 1}, B9600, PARENB | CMSPAR | PARODD, CS8, false},  // mark
    {{1200, 3, 7, 2}, B1200, PARENB | CMSPAR, CS7, true},            // space
    {{300, 2, 7, 1}, B300, PARENB, CS7, false},                      // even
    {{150, 1, 8, 2}, B150, PARENB | PARODD, CS8, true},              // odd
    {{2400, 0, 8, 1}, B2400, 0, CS8, false},                         // none
};

TEST(TtyLineSettings, KitParametersBecomeRawTermios) {
  for (const LineCase& c : LineCases) {
    termios t{};
    // Starting with the unwanted flags switched on proves that SetLineTermios clears them and does
    // not merely leave them unset.
    t.c_lflag = ICANON | ECHO | ISIG;
    t.c_oflag = OPOST;
    t.c_cflag = HUPCL | CRTSCTS;
    ASSERT_TRUE(SetLineTermios(t, c.line, true)) << c.line.baud;
    EXPECT_EQ(cfgetospeed(&t), c.speed) << c.line.baud;
    EXPECT_EQ(cfgetispeed(&t), c.speed) << c.line.baud;
    EXPECT_EQ(t.c_cflag & (PARENB | PARODD | CMSPAR), c.parity) << c.line.baud;
    EXPECT_EQ(t.c_cflag & CSIZE, c.size) << c.line.baud;
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStops) << c.line.baud;
    // CLOCAL and CREAD must be on while HUPCL and CRTSCTS, set above, must be gone.
    EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD | HUPCL | CRTSCTS), CLOCAL | CREAD);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    // XON/XOFF is on in both directions, since the last argument was true, but no input byte may
    // be translated or stripped to seven bits.
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), IXON | IXOFF);
    EXPECT_EQ(t.c_cc[VSTOP], 0x13);
    EXPECT_EQ(t.c_cc[VSTART], 0x11);
  }
  termios t{};
  EXPECT_TRUE(SetLineTermios(t, LineCases[0].line, false));
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
  // Each entry breaks one value and keeps the others valid: the speed, the parity code, the data
  // bits, then the stop bits.
  for (LineParameters bad : {LineParameters{1234, 0, 8, 1}, LineParameters{9600, 5, 8, 1},
                             LineParameters{9600, 0, 9, 1}, LineParameters{9600, 0, 8, 3}})
    EXPECT_FALSE(SetLineTermios(t, bad, true)) << bad.baud;
}

// A pseudo-terminal keeps its size and parity bits fixed; speed, stop bits and
// the parity kind still show that the settings reached the device.
TEST_F(PtyPort, LineParametersReachTheDevice) {
  for (const LineCase& c : LineCases) {
    ASSERT_TRUE(port_->Configure(c.line)) << c.line.baud;
    termios t = Settings();
    EXPECT_EQ(cfgetospeed(&t), c.speed) << c.line.baud;
    EXPECT_EQ(t.c_cflag & (PARODD | CMSPAR), c.parity & (PARODD | CMSPAR)) << c.line.baud;
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStops) << c.line.baud;
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
  }
  EXPECT_FALSE(port_->Configure({1234, 0, 8, 1}));
}

TEST_F(PtyPort, BytesPassUntranslatedBothWays) {
  ASSERT_TRUE(port_->Configure({9600, 0, 8, 1}));
  port_->SetFlowControl(false);
  // The length is given because the text contains a zero byte. These are bytes a terminal in its
  // usual mode would translate or act on, such as carriage return, Ctrl-C and delete.
  const std::string bytes("\r\n\x03\x7f\x00\xff", 6);
  ASSERT_EQ(port_->Write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), bytes.size());
  EXPECT_EQ(ReadFor(master_, bytes.size(), 1000), bytes);
  WriteAll(master_, bytes);
  EXPECT_EQ(ReceiveFor(*port_, bytes.size(), 1000), bytes);
}

TEST_F(PtyPort, XoffHoldsOutputUntilXonWhileFlowControlIsOn) {
  ASSERT_TRUE(port_->Configure({9600, 4, 8, 1}));
  port_->SetFlowControl(true);
  EXPECT_NE(Settings().c_iflag & IXON, 0u);
  EXPECT_NE(Settings().c_iflag & IXOFF, 0u);
  EXPECT_EQ(Settings().c_cc[VSTOP], 0x13);
  EXPECT_EQ(Settings().c_cc[VSTART], 0x11);
  // What the master writes arrives as input on the port's side, so this XOFF stops the port's
  // output.
  WriteAll(master_, "\x13");
  ReceiveFor(*port_, 1, 50);  // let the XOFF reach the line discipline
  const uint8_t a = 'A';
  // Write accepts the byte although output is halted. It stays held, which is why nothing reaches
  // the master and TransmitEmpty is false until the XON.
  ASSERT_EQ(port_->Write(&a, 1), 1u);
  EXPECT_EQ(ReadFor(master_, 1, 100), "");
  EXPECT_FALSE(port_->TransmitEmpty());
  WriteAll(master_, "\x11");
  ReceiveFor(*port_, 1, 50);
  port_->TransmitEmpty();  // hands the held byte on
  EXPECT_EQ(ReadFor(master_, 1, 1000), "A");
  EXPECT_TRUE(port_->TransmitEmpty());
  // The flow-control bytes themselves never reach the reader.
  EXPECT_EQ(port_->ReceivePending(), 0u);
}

TEST_F(PtyPort, FlowControlOffPassesXonXoffAsData) {
  ASSERT_TRUE(port_->Configure({9600, 0, 8, 1}));
  port_->SetFlowControl(false);
  EXPECT_EQ(Settings().c_iflag & (IXON | IXOFF), 0u);
  // With flow control off both bytes must come through as data, and the write after them must not
  // be held back.
  WriteAll(master_, "\x13\x11");
  EXPECT_EQ(ReceiveFor(*port_, 2, 1000), "\x13\x11");
  const uint8_t a = 'A';
  ASSERT_EQ(port_->Write(&a, 1), 1u);
  EXPECT_EQ(ReadFor(master_, 1, 1000), "A");
}

TEST_F(PtyPort, ControlLinesArePresentUntilTheOtherSideHangsUp) {
  ASSERT_TRUE(port_->Configure({9600, 4, 8, 1}));
  port_->SetDtr(true);
  port_->SetRts(true);
  // A pseudo-terminal has no modem control lines, so Dsr and Dcd here can only tell whether the
  // other side is still open.
  EXPECT_TRUE(port_->Dsr());
  EXPECT_TRUE(port_->Dcd());
  EXPECT_GE(port_->PollFd(), 0);
  close(master_);
  // Keeps TearDown from closing a descriptor number that may by then belong to something else.
  master_ = -1;
  EXPECT_FALSE(port_->Dsr());
  EXPECT_FALSE(port_->Dcd());
  EXPECT_EQ(port_->ReceivePending(), 0u);
  // No longer offered to the clock's wait, which would return at once forever.
  EXPECT_EQ(port_->PollFd(), -1);
}

TEST_F(PtyPort, PurgeDropsReceivedBytes) {
  ASSERT_TRUE(port_->Configure({9600, 0, 8, 1}));
  WriteAll(master_, "stale");
  // Waits for all five bytes before purging, or late ones could arrive after Purge and spoil the
  // result. Nothing is sent to the master, so ReadFor on it serves as a 5 ms pause, giving about
  // one second in all.
  for (int i = 0; i < 200 && port_->ReceivePending() < 5; ++i) ReadFor(master_, 1, 5);
  ASSERT_EQ(port_->ReceivePending(), 5u);
  port_->Purge();
  EXPECT_EQ(port_->ReceivePending(), 0u);
}

TEST_F(PtyPort, ASecondOpenOfALockedDeviceFailsLikeAMissingOne) {
  // The fixture's port already holds the device, so this open meets its lock and reports the same
  // code as a missing device.
  int error = 0;
  EXPECT_FALSE(OpenTtyPort(device_, &error));
  EXPECT_EQ(error, PortErrorNoDevice);
  // The error code cannot tell a locked device from a missing one, so the reason is read through
  // the directory, which has the device as its first port.
  PortDirectory ports(device_, "");
  RegisterDevicePorts(ports);
  EXPECT_FALSE(ports.Open(0, &error));
  EXPECT_EQ(ports.OpenFailure(), "in use by another program (locked)");
  // Closing the first port gives up the lock, after which the same device opens again.
  port_.reset();
  EXPECT_TRUE(OpenTtyPort(device_, &error));
}

TEST(TtyPort, MissingOrNonTtyDevicesDoNotOpen) {
  // The second device exists and can be opened as a file, but it is not a terminal.
  for (const char* device : {"/dev/velx-no-such-device", "/dev/null"}) {
    int error = 0;
    EXPECT_FALSE(OpenTtyPort(device, &error)) << device;
    EXPECT_EQ(error, PortErrorNoDevice) << device;
  }
}

// The test listens on the loopback address and plays the remote end through the accepted socket.
class TcpPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener_, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port number was left at 0, so the system picks a free one; getsockname reads it back, in
    // network byte order, for the device name.
    ASSERT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener_, 1), 0);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    device_ = "tcp:127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    int error = 0;
    // The connection completes in the listener's queue, so the port can open before accept is
    // called and one thread is enough.
    port_ = OpenTcpPort(device_, &error);
    ASSERT_TRUE(port_) << error;
    peer_ = accept(listener_, nullptr, nullptr);
    ASSERT_GE(peer_, 0);
  }
  void TearDown() override {
    port_.reset();
    if (peer_ >= 0) close(peer_);
    close(listener_);
  }
  int listener_ = -1;
  int peer_ = -1;
  std::string device_;
  std::unique_ptr<Port> port_;
};

TEST_F(TcpPortTest, SoftwareFlowControlUntilSwitchedOff) {
  // No call has switched flow control on, so this shows it is active from opening: the letter is
  // delivered and the XOFF after it is swallowed.
  WriteAll(peer_, "a\x13");
  EXPECT_EQ(ReceiveFor(*port_, 1, 1000), "a");
  const uint8_t b = 'B';
  ASSERT_EQ(port_->Write(&b, 1), 1u);
  EXPECT_EQ(ReadFor(peer_, 1, 100), "");
  EXPECT_FALSE(port_->TransmitEmpty());
  WriteAll(peer_, "\x11");
  // No data is expected. Reading lets the port take in the XON, which releases the byte written
  // earlier.
  ReceiveFor(*port_, 1, 100);
  EXPECT_EQ(ReadFor(peer_, 1, 1000), "B");

  port_->SetFlowControl(false);
  WriteAll(peer_, "\x13\x11");
  EXPECT_EQ(ReceiveFor(*port_, 2, 1000), "\x13\x11");
  ASSERT_EQ(port_->Write(&b, 1), 1u);
  EXPECT_EQ(ReadFor(peer_, 1, 1000), "B");
}

TEST_F(TcpPortTest, PresentUntilThePeerCloses) {
  EXPECT_TRUE(port_->Dsr());
  EXPECT_TRUE(port_->Dcd());
  close(peer_);
  peer_ = -1;
  bool lost = false;
  // The news of the close may take a moment to arrive, so the state is asked for repeatedly
  // instead of once.
  for (int i = 0; i < 200 && !lost; ++i) {
    lost = !port_->Dsr();
    if (!lost) ReadFor(listener_, 0, 5);
  }
  EXPECT_TRUE(lost);
  EXPECT_FALSE(port_->Dcd());
  EXPECT_EQ(port_->PollFd(), -1);
}

TEST(TcpPort, BadOrUnreachableAddressesDoNotOpen) {
  // This socket is bound but never listens, so connecting to its port is refused. It stays open
  // until the loop is done, which keeps another program from taking the number.
  int closedPort = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(closedPort, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(closedPort, reinterpret_cast<sockaddr*>(&address), &length);
  const std::string refused = "tcp:127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  // In order: nothing after the prefix, no port, an empty host, an empty port, and a well-formed
  // address that refuses the connection.
  for (const std::string& device : {std::string("tcp:"), std::string("tcp:localhost"), std::string("tcp::80"),
                                    std::string("tcp:127.0.0.1:"), refused}) {
    int error = 0;
    EXPECT_FALSE(OpenTcpPort(device, &error)) << device;
    EXPECT_EQ(error, PortErrorNoDevice) << device;
  }
  close(closedPort);
}

// A port that does not open says why, as the system words it, for the trace.
TEST(DevicePorts, AFailedOpenSaysWhy) {
  int closedPort = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(closedPort, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(closedPort, reinterpret_cast<sockaddr*>(&address), &length);
  const std::string refused = "tcp:127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  struct Case {
    std::string device;
    std::string why;
  };
  // Three of the reasons are the system's own error texts. An address without a port fails on its
  // form, before there is any system error to report, and so has a wording of its own.
  for (const Case& c : {Case{"/dev/velx-no-such-device", "No such file or directory"},
                        Case{"/dev/null", "Inappropriate ioctl for device"}, Case{"tcp:localhost", "not tcp:HOST:PORT"},
                        Case{refused, "Connection refused"}}) {
    // A new directory for each case keeps the reason of one failure from being taken for the next.
    PortDirectory ports(c.device, "");
    RegisterDevicePorts(ports);
    int error = 0;
    EXPECT_FALSE(ports.Open(0, &error)) << c.device;
    EXPECT_EQ(ports.OpenFailure(), c.why) << c.device;
  }
  close(closedPort);
}

}  // namespace
}  // namespace velx
