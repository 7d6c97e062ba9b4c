#include "server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace velx::sim {

namespace {

uint64_t ServerNowUs() {
  static const auto start = std::chrono::steady_clock::now();
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
}

// poll() with the stop signals let through only while it waits.
int WaitForLine(pollfd* fds, nfds_t count, int64_t timeoutUs) {
  sigset_t during;
  sigprocmask(SIG_SETMASK, nullptr, &during);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigdelset(&during, signal);
  timespec timeout{static_cast<time_t>(timeoutUs / 1000000), static_cast<long>(timeoutUs % 1000000) * 1000L};
  return ppoll(fds, count, timeoutUs < 0 ? nullptr : &timeout, &during);
}

void Say(const std::string& text) { std::fprintf(stderr, "velx-sim: %s\n", text.c_str()); }

void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Moves the bytes of one connection between its descriptor and the line.
class Pump {
 public:
  Pump(Line& line) : line_(line) {}
  void Attach(int fd) {
    fd_ = fd;
    pending_.clear();
    uint64_t now = ServerNowMs();
    line_.Open(now);
    line_.SetDtr(true, now);  // a pty or a socket carries no DTR: the PC holds it on
    line_.SetRts(true, now);
  }
  void Detach() {
    if (fd_ >= 0) line_.Close(ServerNowMs());
    fd_ = -1;
    pending_.clear();
  }
  int Fd() const { return fd_; }

  // Sends what has arrived; returns false when the descriptor failed.
  bool Flush() {
    uint8_t buffer[4096];
    for (size_t n; (n = line_.Read(buffer, sizeof buffer, ServerNowMs())) > 0;)
      pending_.insert(pending_.end(), buffer, buffer + n);
    while (!pending_.empty()) {
      ssize_t written = write(fd_, pending_.data(), pending_.size());
      if (written < 0) return errno == EAGAIN || errno == EINTR;
      pending_.erase(pending_.begin(), pending_.begin() + written);
    }
    return true;
  }
  // Receives what the PC sent; false at the end of the connection.
  bool Receive() {
    uint8_t buffer[4096];
    ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n > 0) {
      line_.Write(buffer, static_cast<size_t>(n), ServerNowMs());
      return true;
    }
    return n < 0 && (errno == EAGAIN || errno == EINTR);
  }
  // Poll events and time-out until the next thing to do. The wake is the very
  // start of the millisecond in which the next byte is due: a time-out counted
  // in whole milliseconds from a truncated clock would wake up to two late,
  // and the last byte of every reply would reach the PC that much after its time.
  short Events() const { return static_cast<short>(POLLIN | (pending_.empty() ? 0 : POLLOUT)); }
  int64_t TimeoutUs() {
    if (fd_ < 0) return -1;
    if (!pending_.empty()) return 100'000;
    const uint64_t nowUs = ServerNowUs();
    auto next = line_.NextArrivalMs(nowUs / 1000);
    if (!next) return -1;
    const uint64_t wakeUs = *next * 1000;
    return wakeUs <= nowUs ? 0 : static_cast<int64_t>(std::min<uint64_t>(wakeUs - nowUs, 60'000'000));
  }
  bool FarEndGone() { return line_.FarEndGone(ServerNowMs()); }
  bool CallLost() { return line_.CallLost(ServerNowMs()); }

 private:
  Line& line_;
  int fd_ = -1;
  std::vector<uint8_t> pending_;
};

bool MakePty(int* master, int* slave, std::string* path) {
  termios raw{};
  cfmakeraw(&raw);
  raw.c_cflag |= CLOCAL | CREAD;
  cfsetispeed(&raw, B9600);
  cfsetospeed(&raw, B9600);
  char name[256] = {};
  if (openpty(master, slave, name, &raw, nullptr) != 0) return false;
  SetNonBlocking(*master);
  *path = name;
  return true;
}

void PointLink(const std::string& linkPath, const std::string& path) {
  if (linkPath.empty()) return;
  unlink(linkPath.c_str());
  if (symlink(path.c_str(), linkPath.c_str()) != 0)
    Say("cannot make the link " + linkPath + ": " + std::strerror(errno));
}

}  // namespace

uint64_t ServerNowMs() { return ServerNowUs() / 1000; }

int ServePty(Line& line, const std::string& linkPath, const volatile std::sig_atomic_t& stop) {
  Pump pump(line);
  int master = -1;
  // Our own descriptor of the slave keeps the pseudo-terminal alive (and its raw
  // settings) while no PC has it open.
  int slave = -1;
  std::string path;
  auto open = [&]() {
    if (!MakePty(&master, &slave, &path)) {
      Say(std::string("cannot make a pseudo-terminal: ") + std::strerror(errno));
      return false;
    }
    PointLink(linkPath, path);  // before the path is printed, so whoever reads it finds the link
    std::printf("%s\n", path.c_str());
    std::fflush(stdout);
    pump.Attach(master);
    return true;
  };
  if (!open()) return 1;
  while (!stop) {
    if (!pump.Flush()) Say("write to the pseudo-terminal failed");
    if (pump.FarEndGone() || pump.CallLost()) {
      // Hang up: the PC's end sees the pseudo-terminal go away.
      pump.Flush();
      pump.Detach();
      close(master);
      close(slave);
      Say("the exchange hung up; a new pseudo-terminal follows");
      if (!open()) return 1;
      continue;
    }
    pollfd fds[1] = {{master, pump.Events(), 0}};
    int ready = WaitForLine(fds, 1, pump.TimeoutUs());
    if (ready < 0 && errno != EINTR) return 1;
    if (ready > 0 && (fds[0].revents & POLLIN)) pump.Receive();
  }
  pump.Detach();
  close(master);
  close(slave);
  if (!linkPath.empty()) unlink(linkPath.c_str());
  return 0;
}

int ServeTcp(Line& line, const std::string& host, uint16_t port, const volatile std::sig_atomic_t& stop) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
    Say("cannot resolve " + host);
    return 1;
  }
  int listener = socket(found->ai_family, found->ai_socktype, found->ai_protocol);
  int yes = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  if (listener < 0 || bind(listener, found->ai_addr, found->ai_addrlen) != 0 || listen(listener, 4) != 0) {
    Say("cannot listen on " + host + ":" + std::to_string(port) + ": " + std::strerror(errno));
    freeaddrinfo(found);
    if (listener >= 0) close(listener);
    return 1;
  }
  freeaddrinfo(found);
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  getsockname(listener, reinterpret_cast<sockaddr*>(&bound), &length);
  uint16_t boundPort = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                                         : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
  std::printf("tcp:%s:%u\n", host.c_str(), boundPort);
  std::fflush(stdout);

  Pump pump(line);
  auto hangUp = [&]() {
    int fd = pump.Fd();
    pump.Detach();
    close(fd);
  };
  while (!stop) {
    if (pump.Fd() >= 0) {
      if (!pump.Flush())
        hangUp();
      else if (pump.FarEndGone()) {
        Say("the exchange hung up");
        hangUp();
      }
    }
    pollfd fds[2] = {{listener, POLLIN, 0}, {pump.Fd(), pump.Events(), 0}};
    int ready = WaitForLine(fds, pump.Fd() >= 0 ? 2 : 1, pump.TimeoutUs());
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    if (fds[0].revents & POLLIN) {
      int client = accept(listener, nullptr, nullptr);
      if (client >= 0 && pump.Fd() >= 0) {
        static constexpr char Busy[] = "velx-sim: the line is in use\r\n";
        [[maybe_unused]] ssize_t ignored = write(client, Busy, sizeof Busy - 1);
        close(client);
      } else if (client >= 0) {
        SetNonBlocking(client);
        setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        pump.Attach(client);
      }
    }
    if (pump.Fd() >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) && !pump.Receive()) hangUp();
  }
  if (pump.Fd() >= 0) hangUp();
  close(listener);
  return 0;
}

}  // namespace velx::sim
