#pragma once
// A scripted peer on COM1 for the link layer's own tests: the exchange's login
// dialogue with a few ways to misbehave, and Packets answered by the test.
// Runs on the headless console's virtual time.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/port_directory.h"

namespace velx::testing {

using Bytes = std::vector<uint8_t>;

// The frame L, type, payload, sum, with the sum computed here.
Bytes Frame(Bytes withoutSum);

class ScriptedExchange {
 public:
  // How it answers.
  std::string password = "1234";
  std::string welcome = "Welcome To VB-MX4870  Ver 2.0 Quellmark CO.,LTD.";
  std::string lineEnd = "\r\n";
  bool silent = false;
  bool anotherTerminal = false;
  bool answerEchoOff = true;
  int silentAfterPasswords = -1;  // passwords heard before it stops answering (-1 never)
  uint64_t replyDelayMs = 20;
  // A Packet's reply bytes (empty: no reply). Unset: an empty accepted reply.
  std::function<Bytes(const Bytes& request)> onPacket;
  // Text commands in programming mode: the reply line (empty: no reply).
  std::function<std::string(const std::string& command)> onCommand;
  // The control lines as the PC reads them at a given time.
  std::function<bool(uint64_t nowMs)> lineUp = [](uint64_t) { return true; };

  // What happened.
  std::string heard;                // every byte the PC sent
  std::vector<std::string> lines;   // text lines the PC sent, without line end
  std::vector<Bytes> packets;       // requests the PC sent
  int writes = 0;                   // calls of the port's Write
  std::vector<std::string> events;  // "open", "close", "flow off", "purge" ... in order
  int opens = 0;
  bool open = false;
  bool dtr = false, rts = false;
  bool programming = false;  // after "PRG": Packets, until end of programming

  // Bytes on their way to the PC, each arriving at its time.
  void Say(const std::string& text);
  void SayLine(const std::string& text) { Say(text + lineEnd); }
  void SendRaw(const Bytes& bytes, uint64_t atMs);

  // The port that ClosePort destroys; the state stays here.
  std::unique_ptr<Port> NewPort();

 private:
  friend class ScriptedPort;
  void Heard(uint8_t byte);
  void OnLine(const std::string& line);
  void OnPacket(const Bytes& request);
  uint64_t Now() const;

  enum class State { Idle, Password, LoggedIn } state_ = State::Idle;
  int passwordsHeard_ = 0;
  std::string line_;
  Bytes frame_;
  struct Arrival {
    uint64_t atMs;
    uint8_t byte;
  };
  std::deque<Arrival> toPc_;
  friend struct LinkFixture;
};

// The services with the headless console, and COM1 wired to the scripted exchange.
struct LinkFixture : ::testing::Test {
  LinkFixture();
  ~LinkFixture() override;
  // Opens COM1 as a connect would and makes it the link, logged in.
  void StartLink(int nlCode = 0);
  uint64_t Now() { return console.NowMs(); }

  HeadlessConsole console;
  PortDirectory directory{"sim", "sim"};
  ScriptedExchange exchange;
};

}  // namespace velx::testing
