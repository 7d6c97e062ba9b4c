#pragma once
// The PC's end of a simulated line on a virtual clock, for the simulator's tests.
#include <cstdint>
#include <string>
#include <vector>

#include "frame.h"
#include "lines.h"

namespace velx::sim::testing {

// A request frame: the bytes given, then their sum.
inline std::vector<uint8_t> Request(std::vector<uint8_t> bytes) {
  bytes.push_back(FrameSum(bytes));
  return bytes;
}

struct Pc {
  explicit Pc(Line& line) : line(line) {
    line.Open(now);
    line.SetDtr(true, now);
  }
  void Send(const std::string& text) { line.Write(reinterpret_cast<const uint8_t*>(text.data()), text.size(), now); }
  void Send(const std::vector<uint8_t>& bytes) { line.Write(bytes.data(), bytes.size(), now); }
  // Everything that arrives within ms of virtual time.
  std::string Receive(uint64_t ms = 500) {
    uint64_t deadline = now + ms;
    std::string received;
    for (;;) {
      uint8_t buffer[512];
      for (size_t n; (n = line.Read(buffer, sizeof buffer, now)) > 0;)
        received.append(reinterpret_cast<char*>(buffer), n);
      auto next = line.NextArrivalMs(now);
      if (!next || *next > deadline) break;
      now = std::max(now, *next);
    }
    now = deadline;
    return received;
  }
  std::vector<uint8_t> Exchange(const std::vector<uint8_t>& request, uint64_t ms = 500) {
    Send(request);
    std::string reply = Receive(ms);
    return std::vector<uint8_t>(reply.begin(), reply.end());
  }
  void Wait(uint64_t ms) { Receive(ms); }
  // Logs in and enters the Packet phase.
  void LogIn(const std::string& password = "1234") {
    Send("\r\n");
    Receive();
    Send(password + "\r\n");
    Receive();
    Send("ECS OF\r\n");
    Receive();
    Send("PRG\r\n");
    Receive();
  }
  // Logs in, ends programming and enters test mode.
  void EnterDiag() {
    LogIn();
    Send(std::vector<uint8_t>{0x02, 0x0B, 0x0D});
    Receive();
    Send("DAG\r\n");
    Receive();
  }

  Line& line;
  uint64_t now = 1000;
};

}  // namespace velx::sim::testing
