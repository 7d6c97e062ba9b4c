#pragma once
// One connection to the exchange's maintenance port: the text dialogue (welcome
// line, password, "ECS OF", "PRG", "BYE", "DAG"), the Packet phase and test
// mode. What the exchange answers goes to the line through a SessionSink.
#include <cstdint>
#include <optional>
#include <string>

#include "exchange.h"
#include "frame.h"

namespace velx::sim {

class SessionSink {
 public:
  virtual ~SessionSink() = default;
  virtual void Send(const uint8_t* bytes, size_t count, uint64_t atMs) = 0;
  virtual void HoldOutput(bool held, uint64_t atMs) = 0;  // XON/XOFF from the PC
  virtual void HangUp(uint64_t atMs) = 0;                 // the exchange drops the line
  virtual void DropDsr(uint64_t atMs) = 0;
  // A modem on the line loses the call (sends its "NO CARRIER"); nothing without one.
  virtual void LoseCall(uint64_t atMs) {}
};

class Session {
 public:
  enum class Phase { Idle, Password, Commands, Packets, Diag };

  Session(Exchange& exchange, SessionSink& sink, bool viaModem);
  ~Session();

  void Receive(uint8_t byte, uint64_t atMs);
  // Timers: a line end that may still get its LF, a Packet that stopped arriving.
  std::optional<uint64_t> NextEventMs() const;
  void Fire(uint64_t nowMs);
  // The line went down (DTR off, hang-up, port closed): back to the start.
  void Reset(uint64_t atMs, const char* why);
  // A modem call came through: the exchange greets at once.
  void CallConnected(uint64_t atMs);

  Phase CurrentPhase() const { return phase_; }

 private:
  void TextByte(uint8_t byte, uint64_t atMs);
  void LineDone(uint64_t atMs);
  void HandleLine(const std::string& line, uint64_t atMs);
  void HandlePacket(uint64_t atMs);
  void Greet(uint64_t atMs);
  void SendLine(const std::string& text, uint64_t atMs);
  // Every answer goes through here, where the faults strike.
  void Answer(std::vector<uint8_t> bytes, uint64_t atMs, bool packet, const std::string& what);
  void SetLoggedIn(bool on);
  bool CrLf() const;
  bool PortSettingCrLf() const;

  Exchange& exchange_;
  SessionSink& sink_;
  bool viaModem_;
  Phase phase_ = Phase::Idle;
  bool loggedIn_ = false;
  bool xonXoff_ = true;
  bool lastLineCrLf_ = true;
  std::string line_;
  bool lineOverflow_ = false;
  std::optional<uint64_t> lineEndDeadline_;  // CR seen, LF may follow
  uint8_t NoiseByte();
  bool Chance(int percent);

  FrameReader frames_;
  uint64_t noiseSeed_ = 0;
  // The exchange answers one request at a time: what comes in while a late
  // reply is held up is answered after it.
  uint64_t busyUntilMs_ = 0;
  uint64_t seedUsed_ = 0;
  mutable std::optional<uint64_t> nextDripMs_;
  bool flipThisFrame_ = false;
  size_t flipAt_ = 0;
  size_t frameBytes_ = 0;
};

}  // namespace velx::sim
