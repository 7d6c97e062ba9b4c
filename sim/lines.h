#pragma once
// The PC's end of a line to the simulated exchange, driven by the caller's
// time: the PC writes bytes in, the exchange's answers become readable when
// they have arrived, DSR and DCD read as the far end drives them, DTR and
// BREAK go to it. No threads: every call first runs the far end up to now.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange.h"
#include "session.h"
#include "wire.h"

namespace velx::sim {

class Peer {
 public:
  virtual ~Peer() = default;
  virtual void Open(uint64_t nowMs) = 0;
  virtual void Close(uint64_t nowMs) = 0;
  virtual bool IsOpen() const = 0;
  virtual void Write(const uint8_t* bytes, size_t count, uint64_t nowMs) = 0;
  virtual size_t Read(uint8_t* bytes, size_t max, uint64_t nowMs) = 0;
  virtual size_t ReceivePending(uint64_t nowMs) = 0;
  virtual bool TransmitEmpty(uint64_t nowMs) = 0;
  virtual void Purge(uint64_t nowMs) = 0;
  virtual std::optional<uint64_t> NextArrivalMs(uint64_t nowMs) = 0;
  virtual bool Dsr(uint64_t nowMs) = 0;
  virtual bool Dcd(uint64_t nowMs) = 0;
  virtual void SetDtr(bool on, uint64_t nowMs) = 0;
  virtual void SetRts(bool on, uint64_t nowMs) = 0;
  virtual void SendBreak(uint32_t ms, uint64_t nowMs) = 0;
  // The far end closed the line (hung up, or DSR dropped for good): a server
  // ends the connection.
  virtual bool FarEndGone(uint64_t nowMs) = 0;
  // A modem's call dropped by the far end, its "NO CARRIER" sent: the
  // pseudo-terminal server starts afresh then, as after a hang-up by cable.
  virtual bool CallLost(uint64_t nowMs) { return false; }
};

class Line : public Peer, protected SessionSink {
 public:
  explicit Line(Exchange& exchange) : exchange_(exchange) {}

  void Open(uint64_t nowMs) override;
  void Close(uint64_t nowMs) override;
  bool IsOpen() const override { return open_; }
  void Write(const uint8_t* bytes, size_t count, uint64_t nowMs) override;
  size_t Read(uint8_t* bytes, size_t max, uint64_t nowMs) override;
  size_t ReceivePending(uint64_t nowMs) override;
  bool TransmitEmpty(uint64_t nowMs) override;
  void Purge(uint64_t nowMs) override;
  std::optional<uint64_t> NextArrivalMs(uint64_t nowMs) override;
  bool Dsr(uint64_t nowMs) override;
  bool Dcd(uint64_t nowMs) override;
  void SetDtr(bool on, uint64_t nowMs) override;
  void SetRts(bool on, uint64_t nowMs) override { rts_ = on; }
  void SendBreak(uint32_t ms, uint64_t nowMs) override;
  bool FarEndGone(uint64_t nowMs) override;

  // DSR off for a while (0: until the port is opened again).
  void DropDsr(uint32_t durationMs, uint64_t nowMs);
  Exchange& Owner() { return exchange_; }

 protected:
  void Advance(uint64_t nowMs);
  virtual void FromPc(uint8_t byte, uint64_t atMs) = 0;
  virtual std::optional<uint64_t> FarEventMs() const = 0;
  virtual void FireFar(uint64_t nowMs) = 0;
  virtual void DtrChanged(bool on, uint64_t atMs) = 0;
  virtual void BreakReceived(uint32_t ms, uint64_t atMs) = 0;
  virtual bool DsrFromFar() const = 0;
  virtual bool DcdFromFar() const = 0;

  void HoldOutput(bool held, uint64_t atMs) override { toPc_.Hold(held, atMs); }
  void DropDsr(uint64_t atMs) override { dsrOffFrom_ = atMs, dsrOffUntil_ = UINT64_MAX; }

  Exchange& exchange_;
  Wire toPc_;
  Wire fromPc_;
  bool open_ = false;
  bool dtr_ = false;
  bool rts_ = false;
  uint64_t dsrOffFrom_ = UINT64_MAX;
  uint64_t dsrOffUntil_ = 0;
};

// A cable straight to the exchange's maintenance port.
class DirectLine : public Line {
 public:
  explicit DirectLine(Exchange& exchange);
  Session& ExchangeSession() { return session_; }

 private:
  void FromPc(uint8_t byte, uint64_t atMs) override { session_.Receive(byte, atMs); }
  std::optional<uint64_t> FarEventMs() const override;
  void FireFar(uint64_t nowMs) override;
  void DtrChanged(bool on, uint64_t atMs) override;
  void BreakReceived(uint32_t ms, uint64_t atMs) override;
  bool DsrFromFar() const override { return !hungUp_; }
  bool DcdFromFar() const override { return !hungUp_; }
  void Send(const uint8_t* bytes, size_t count, uint64_t atMs) override { toPc_.Push(bytes, count, atMs); }
  void HangUp(uint64_t atMs) override { hangUpAt_ = atMs; }

  Session session_;
  std::optional<uint64_t> hangUpAt_;
  bool hungUp_ = false;
};

// What the PC's modem is told to do when it dials.
enum class DialResult { Connect, Busy, NoAnswer, NoCarrier, Silent };

struct ModemSettings {
  DialResult dialResult = DialResult::Connect;
  uint32_t connectRate = 1200;  // "CONNECT 1200"
  uint32_t dialMs = 2500;       // from the dial command to its result
  // Commands (the beginning of the line, upper case: "ATB0", "AT&F") that this
  // modem answers "ERROR", or does not answer at all.
  std::vector<std::string> errorFor;
  std::vector<std::string> silentFor;
  // False: DCD is not seen by the PC (a pseudo-terminal, a TCP serial server),
  // so only the "NO CARRIER" line tells of a lost call.
  bool dcdWired = true;
};

// A Hayes-compatible modem on the PC's port, which dials the exchange's modem line.
class ModemLine : public Line {
 public:
  ModemLine(Exchange& exchange, ModemSettings settings = {});
  ModemSettings& Settings() { return settings_; }
  bool Connected() const { return connected_; }
  bool InCommandMode() const { return mode_ == Mode::Command || mode_ == Mode::OnlineCommand; }
  Session& ExchangeSession() { return session_; }
  // A call made by hand (the modem already online, carrier on), and a call that drops.
  void ConnectCall(uint64_t nowMs);
  void LoseCarrier(uint64_t nowMs);

 private:
  enum class Mode { Command, Dialing, Online, OnlineCommand };

  void FromPc(uint8_t byte, uint64_t atMs) override;
  std::optional<uint64_t> FarEventMs() const override;
  void FireFar(uint64_t nowMs) override;
  void DtrChanged(bool on, uint64_t atMs) override;
  void BreakReceived(uint32_t ms, uint64_t atMs) override;
  bool DsrFromFar() const override { return true; }
  bool DcdFromFar() const override { return carrierFollowsLine_ && settings_.dcdWired ? connected_ : true; }
  void Send(const uint8_t* bytes, size_t count, uint64_t atMs) override;
  void HangUp(uint64_t atMs) override { farHangUpAt_ = atMs; }
  void LoseCall(uint64_t atMs) override { farHangUpAt_ = atMs; }

 public:
  bool CallLost(uint64_t nowMs) override {
    Advance(nowMs);
    return callLost_ && toPc_.Idle(nowMs);
  }

 private:
  bool callLost_ = false;

  void OnlineByte(uint8_t byte, uint64_t atMs);
  void CommandByte(uint8_t byte, uint64_t atMs);
  void Execute(std::string line, uint64_t atMs);
  void Dial(const std::string& number, uint64_t atMs);
  void Result(const std::string& text, uint64_t atMs);
  void DropCall(uint64_t atMs, const char* why);
  void CallUp(uint64_t atMs);
  void ResetProfile();
  void FlushHeldEscape(uint64_t atMs);
  std::string ConnectText() const;
  uint64_t GuardMs() const { return registers_[12] * 20ull; }

  ModemSettings settings_;
  Session session_;
  Mode mode_ = Mode::Command;
  bool connected_ = false;
  std::string command_;
  std::string lastCommand_;
  // Profile.
  bool echo_ = true;
  bool verbose_ = true;
  bool quiet_ = false;
  bool carrierFollowsLine_ = true;  // &C1
  int dtrMode_ = 2;                 // &D2: DTR off hangs up
  uint8_t registers_[41] = {};
  // Timers.
  std::optional<uint64_t> dialResultAt_;
  std::optional<uint64_t> escapeAt_;
  std::optional<uint64_t> farHangUpAt_;
  // Escape: "+++" with a guard time of silence before and after.
  int plusCount_ = 0;
  uint64_t lastPcByteMs_ = 0;
  uint64_t lastPlusMs_ = 0;
};

}  // namespace velx::sim
