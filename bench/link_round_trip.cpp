// Packets per second through the tty port: the tool's side over a real
// pseudo-terminal, a minimal exchange on the other side answering each read at
// once. Shows the cost of the link layer itself (no tick is slept per Packet).
//
//   build/bench_link_round_trip [count]
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

#include "link/packet.h"
#include "link/serial_port.h"
#include "link/session.h"
#include "platform/device_ports.h"
#include "ui/video.h"

namespace {

using namespace velx;

class RealClock : public Clock {
 public:
  uint64_t NowMs() override {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
  uint64_t TimeOfDayMs() override {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<uint64_t>(ms % (24ll * 3600 * 1000));
  }
  CalendarDate Today() override { return {}; }  // no dates in the figures
  void Wait(uint64_t deadlineMs, bool, std::span<Port* const> ports) override {
    std::vector<pollfd> fds;
    for (Port* p : ports)
      if (p && p->PollFd() >= 0) fds.push_back({p->PollFd(), POLLIN, 0});
    uint64_t now = NowMs();
    int timeout = deadlineMs == NoDeadline ? -1 : deadlineMs > now ? static_cast<int>(deadlineMs - now) : 0;
    poll(fds.data(), fds.size(), timeout);
  }
};

// Answers every request: reads with their words (all 0x11, to pass flow-control
// bytes as data), everything else with an empty acceptance.
void Exchange(int master, std::atomic<bool>& stop) {
  std::vector<uint8_t> frame;
  while (!stop) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    uint8_t buffer[512];
    long n = read(master, buffer, sizeof buffer);
    if (n <= 0) return;
    frame.insert(frame.end(), buffer, buffer + n);
    while (!frame.empty() && frame.size() >= 1u + frame[0]) {
      std::vector<uint8_t> reply = {3, frame[1], 0};
      if (frame[1] == PacketType::ReadBlock) reply.insert(reply.end(), 2 * frame[6], 0x11);
      reply[0] = static_cast<uint8_t>(reply.size());
      uint8_t sum = 0;
      for (uint8_t b : reply) sum = static_cast<uint8_t>(sum + b);
      reply.push_back(sum);
      [[maybe_unused]] long w = write(master, reply.data(), reply.size());
      frame.erase(frame.begin(), frame.begin() + 1 + frame[0]);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 2000;
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    std::perror("pseudo-terminal");
    return 1;
  }
  RealClock clock;
  PortDirectory ports(ptsname(master), "/dev/null");
  RegisterDevicePorts(ports);
  InstallServices({nullptr, nullptr, nullptr, &clock, &ports});
  std::atomic<bool> stop{false};
  std::thread exchange(Exchange, master, std::ref(stop));

  if (OpenPort(0, 9600, 0, 1, 8) < 0) {
    std::fprintf(stderr, "the port did not open\n");
    return 1;
  }
  SetPortFlowControl(0, false);
  LinkType = 1;
  LinkPort = 0;
  ReplyTimeout = 5;
  int failures = 0;
  const uint64_t start = clock.NowMs();
  for (int i = 0; i < count; ++i) {
    MakeReadBlock(SendBuffer, 4, i % 100, 0, 50);
    if (PacketTransaction(SendBuffer, ReplyBuffer) != PacketOk) ++failures;
  }
  const uint64_t elapsed = clock.NowMs() - start;
  LinkType = 0;
  ClosePort(0);
  stop = true;
  exchange.join();
  close(master);
  std::printf("%d read-block Packets of 50 words in %llu ms: %.3f ms each, %d failed\n", count,
              static_cast<unsigned long long>(elapsed), count ? double(elapsed) / count : 0.0, failures);
  return failures == 0 ? 0 : 1;
}
