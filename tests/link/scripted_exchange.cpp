/*
 * Plays the remote end of the serial line in virtual time. What the link layer writes passes byte
 * by byte through Heard, inside the Write call, and is gathered into frames or text lines. Answers
 * are queued with arrival times, and the port hands a byte over once the installed clock has
 * reached its time, so the services must be in place before any traffic. The port object only
 * refers to the exchange, whose records and queue therefore outlast a close and reopen.
 */
#include "scripted_exchange.h"

#include <algorithm>

#include "link/serial_port.h"
#include "link/session.h"
#include "ui/video.h"

namespace velx::testing {

// The sum covers the first L bytes, modulo 256: {2, 11} gets 13. The argument must hold at least L
// itself.
Bytes Frame(Bytes withoutSum) {
  uint8_t sum = 0;
  for (size_t i = 0; i < withoutSum[0] && i < withoutSum.size(); ++i) sum = static_cast<uint8_t>(sum + withoutSum[i]);
  withoutSum.push_back(sum);
  return withoutSum;
}

class ScriptedPort : public Port {
 public:
  explicit ScriptedPort(ScriptedExchange& x) : x_(x) {}
  ~ScriptedPort() override {
    x_.open = false;
    x_.events.push_back("close");
  }
  bool Configure(const LineParameters&) override { return true; }
  size_t Write(const uint8_t* bytes, size_t count) override {
    ++x_.writes;
    for (size_t i = 0; i < count; ++i) x_.Heard(bytes[i]);
    return count;
  }
  size_t Read(uint8_t* bytes, size_t max) override {
    size_t n = 0;
    while (n < max && Due()) {
      bytes[n++] = x_.toPc_.front().byte;
      x_.toPc_.pop_front();
    }
    return n;
  }
  // Counts through the whole queue, while Due looks at the front alone; the two agree as long as
  // arrival times in the queue do not go down.
  size_t ReceivePending() override {
    size_t n = 0;
    for (const auto& a : x_.toPc_)
      if (a.atMs <= x_.Now()) ++n;
    return n;
  }
  bool TransmitEmpty() override { return true; }
  // Bytes still on their way survive a purge and arrive later.
  void Purge() override {
    x_.events.push_back("purge");
    while (Due()) x_.toPc_.pop_front();
  }
  void SetFlowControl(bool on) override { x_.events.push_back(on ? "flow on" : "flow off"); }
  void SetDtr(bool on) override { x_.dtr = on; }
  void SetRts(bool on) override { x_.rts = on; }
  bool Dsr() override { return x_.lineUp(x_.Now()); }
  bool Dcd() override { return x_.lineUp(x_.Now()); }
  void SendBreak(uint32_t ms) override { x_.events.push_back("break " + std::to_string(ms)); }
  std::optional<uint64_t> NextArrivalMs() override {
    if (x_.toPc_.empty()) return std::nullopt;
    return x_.toPc_.front().atMs;
  }

 private:
  bool Due() const { return !x_.toPc_.empty() && x_.toPc_.front().atMs <= x_.Now(); }
  ScriptedExchange& x_;
};

uint64_t ScriptedExchange::Now() const { return Svc().clock->NowMs(); }

std::unique_ptr<Port> ScriptedExchange::NewPort() {
  ++opens;
  open = true;
  events.push_back("open");
  return std::make_unique<ScriptedPort>(*this);
}

void ScriptedExchange::SendRaw(const Bytes& bytes, uint64_t atMs) {
  for (uint8_t b : bytes) toPc_.push_back({atMs, b});
}

void ScriptedExchange::Say(const std::string& text) {
  uint64_t at = Now() + replyDelayMs;
  // Text may not overtake bytes already queued: at time 100, with the last arrival at 500, it gets
  // 500 and not 120.
  if (!toPc_.empty()) at = std::max(at, toPc_.back().atMs);
  SendRaw(Bytes(text.begin(), text.end()), at);
}

void ScriptedExchange::Heard(uint8_t byte) {
  heard.push_back(static_cast<char>(byte));
  // With onCommand set, bytes are read as text even in programming mode, so such a test receives
  // no packets.
  if (programming && !onCommand) {
    frame_.push_back(byte);
    if (frame_.size() >= 1u + frame_[0]) {
      Bytes request;
      request.swap(frame_);
      OnPacket(request);
    }
    return;
  }
  // CR alone ends a line. In text mode the LF of a CR LF then finds the line empty and is dropped.
  if (byte == '\r') {
    std::string line;
    line.swap(line_);
    lines.push_back(line);
    OnLine(line);
  } else if (byte != '\n' || !line_.empty()) {
    line_.push_back(static_cast<char>(byte));
  }
}

void ScriptedExchange::OnLine(const std::string& line) {
  if (silent) return;
  switch (state_) {
    case State::Idle:
      SayLine(welcome);
      SayLine("Enter Password");
      state_ = State::Password;
      return;
    case State::Password:
      // Compared before the count goes up, so 1 answers the first line and falls silent on the
      // second, while -1 never matches. Empty lines count too.
      if (passwordsHeard_++ == silentAfterPasswords) {
        silent = true;
        return;
      }
      if (line != password) {
        SayLine(welcome);
        SayLine("Enter Password");
        return;
      }
      SayLine(anotherTerminal ? "Another Terminal Connected" : "EIA Mode Start");
      state_ = anotherTerminal ? State::Idle : State::LoggedIn;
      return;
    case State::LoggedIn:
      if (line == "ECS OF") {
        if (answerEchoOff) SayLine("OK");
      } else if (line == "PRG") {
        SayLine("OK");
        programming = true;
      } else if (line == "BYE") {
        SayLine("OK");
        state_ = State::Idle;
      } else if (onCommand) {
        std::string reply = onCommand(line);
        if (!reply.empty()) SayLine(reply);
      }
      return;
  }
}

void ScriptedExchange::OnPacket(const Bytes& request) {
  packets.push_back(request);
  if (silent) return;
  // Back to text, so that a following "BYE" is read as a line. A silent exchange returns before
  // this and stays in programming mode.
  if (request.size() >= 2 && request[1] == 11) programming = false;
  Bytes reply = onPacket ? onPacket(request) : Frame({3, request.size() > 1 ? request[1] : uint8_t(0), 0});
  if (reply.empty()) return;
  SendRaw(reply, Now() + replyDelayMs);
}

LinkFixture::LinkFixture() {
  directory.SetOpener(DeviceKind::Sim, [this](const std::string&, int*) { return exchange.NewPort(); });
  InstallServices({&console.Screen(), &console, &console, &console, &directory});
  LinkType = 0;
  LinkPort = 0;
  ReplyTimeout = 5;
}

LinkFixture::~LinkFixture() {
  // An open port refers to this fixture's exchange, so it has to be closed before the exchange and
  // the services go.
  ClosePort(0);
  ClosePort(1);
  LinkType = 0;
  InstallServices({});
}

void LinkFixture::StartLink(int nlCode) {
  ASSERT_EQ(OpenPort(0, 9600, 4, 1, 8), 0);
  // Sets the state that the login dialogue would end in, without running it.
  exchange.state_ = ScriptedExchange::State::LoggedIn;
  exchange.programming = true;
  LinkType = 1;
  LinkPort = 0;
  LinkNlCode = nlCode;
  exchange.events.clear();
}

}  // namespace velx::testing
