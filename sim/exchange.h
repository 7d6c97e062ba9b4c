#pragma once
// The simulated VB-MX4870: its system data (the 58 blocks), its units, clock,
// memory, cards and version texts, and the answers it gives on its
// maintenance port. Sessions (sessions.h) speak for it on a line; one exchange
// can be reached over several lines, and its programming persists between them.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "exchange_clock.h"
#include "model/system_data.h"
#include "transcript.h"
#include "unit_memory.h"

namespace velx::sim {

enum class Units { Both, MasterOnly, SlaveOnly };
enum class LineEnd { Auto, CrLf, Cr };  // Auto: as the PC ends its lines

// Refusal codes in byte 3 of a refused reply. Only 3 means something to the tool.
constexpr uint8_t RefuseChecksum = 1;
constexpr uint8_t RefuseLength = 2;
constexpr uint8_t RefuseAbsent = 3;  // the items or the unit are not in this configuration
constexpr uint8_t RefuseType = 4;
constexpr uint8_t RefuseBlock = 5;    // no such block, or items outside it
constexpr uint8_t RefuseAddress = 6;  // odd or beyond 24 bits
constexpr uint8_t RefuseValue = 7;    // a field out of its range
constexpr uint8_t StatusRefused = 1;

// Card type codes as test mode names them: 0 none, 1 CO1, 2 CO2, 3..6 EXT1..EXT4,
// 7 DISA, 8 RMT, 9 DPH, 10 SIC.
enum CardType : uint8_t {
  NoCard,
  CardCo1,
  CardCo2,
  CardExt1,
  CardExt2,
  CardExt3,
  CardExt4,
  CardDisa,
  CardRmt,
  CardDph,
  CardSic
};
constexpr int SlotCount = 10;  // BAC1-3, EXP1-3, OP1-4

struct CardSetup {
  std::array<uint8_t, SlotCount> slots{};
  std::array<std::array<bool, 2>, 6> callerIdUnits{};  // per slot 0..5, unit positions 0 and 1
  // The value a test command reports, keyed by the command as sent ("M5 0",
  // "M3 1,0", "MB", "MD 2,5"): its NG bits (for M6 and M7 the fields, field k in
  // bits 8k..8k+7; for MD/ME the port status). Commands not listed report all OK.
  std::map<std::string, uint64_t> results;
};
CardSetup DefaultCards(int unit);

struct ExchangeSettings {
  std::string password = "1234";  // the system password of the factory data
  Units units = Units::Both;
  int connectedUnit = 0;  // with both units: the unit the maintenance port is on
  LineEnd lineEnd = LineEnd::Auto;
  bool anotherTerminal = false;  // answer every login "Another Terminal Connected"
  uint32_t answerMs = 5;         // time from a request to its answer
  std::array<std::string, 2> versions = {"VB-MX4870M V2.00", "VB-MX4870S V2.00"};
  std::array<CardSetup, 2> cards = {DefaultCards(0), DefaultCards(1)};
  int modemSlot = 0;  // the card slot and port of the exchange's modem line
  int modemPort = 3;
  uint32_t bannerDelayMs = 1500;                     // from CONNECT to the welcome line on a modem call
  std::optional<ClockFields> clockStart;             // default: the host's local time
  OptionTables tableAddresses = OptionTableAddress;  // what the address table at 0x000410 names
  bool liveTables = true;                            // false: the tables change only when written
};

// Faults for tests and demonstrations. Counts run down as they strike.
struct Faults {
  int dropReplies = 0;     // the next N answers are not sent
  int corruptReplies = 0;  // the next N reply Packets carry a wrong checksum
  int refuseRequests = 0;  // the next N Packets (of refuseType, -1 any) are refused
  uint8_t refuseCode = RefuseValue;
  int refuseType = -1;
  bool silent = false;           // nothing is answered at all
  uint32_t replyDelayMs = 0;     // every answer comes this much later
  int garbageBytes = 0;          // bytes of noise sent before the next answer
  int hangUpAfterPackets = -1;   // the line is dropped after answering the Nth Packet from now
  int dropDsrAfterPackets = -1;  // DSR goes off after answering the Nth Packet from now
  uint32_t paceBaud = 0;         // every byte takes 10 bit times at this rate (0: no pacing)
  int forgetWrites = 0;          // the next N block writes are acknowledged and not kept
  // Faults of a line that is not clean, for the tool's in-step rule and the soak.
  int lateReplyAfter = -1;  // after this many more Packets, one reply comes lateReplyMs later
  uint32_t lateReplyMs = 0;
  uint32_t noiseDripMs = 0;        // one byte of noise to the PC every this many ms (0: none)
  int burstToPc = 0;               // the next reply Packet has this many bytes in a row corrupted
  int burstFromPc = 0;             // the next this many bytes of a request arrive corrupted
  int flipPercent = 0;             // this % of the Packets, either way, get one bit flipped
  int noCarrierAfterPackets = -1;  // by modem: the call drops after the Nth Packet, before its reply
  int duplicateReplyAfter = -1;    // after this many more Packets, one reply is sent twice
  uint64_t seed = 0x5EED;          // of the noise, the bursts and the flips
};

struct PacketAnswer {
  bool reply = true;           // type 10 is not answered
  std::vector<uint8_t> bytes;  // the reply frame
  std::string request;         // the request, decoded, for the transcript
  std::string answer;          // the answer, decoded
  bool endProgramming = false;
};

class Exchange {
 public:
  explicit Exchange(ExchangeSettings settings = {});

  ExchangeSettings& Settings() { return settings_; }
  Faults& Fault() { return faults_; }
  Transcript& Log() { return transcript_; }

  // The system data, in the image layout of the model.
  SystemDataImage& Data() { return *data_; }
  std::span<uint16_t> Block(unsigned blockId);
  // The data and unit configuration of a system data file; false (and a reason) when unusable.
  bool LoadDataFile(const std::string& path, std::string* reason);
  bool SaveDataFile(const std::string& path, std::string* reason);

  // The password the maintenance port asks for: the system password of block 14,
  // or the setting while block 14 holds none.
  std::string LoginPassword() const;
  // A new system password, into block 14 as the Miscellaneous screen stores it.
  void SetPassword(const std::string& digits);

  void SetUnits(Units units);
  Units UnitSetup() const { return settings_.units; }
  bool UnitPresent(int unit) const;
  int SelfUnit() const;                   // the unit the maintenance port is on
  int16_t UnitConfigurationWord() const;  // as the tool and files number it

  UnitMemory& Memory(int unit) { return *memory_[unit & 1]; }
  ClockFields ClockNow(uint64_t nowMs) { return clock_.Read(nowMs); }
  void SetClock(const ClockFields& fields, uint64_t nowMs) { clock_.Set(fields, nowMs); }

  // Brings clock-driven state (the live memory tables) up to nowMs.
  void Touch(uint64_t nowMs);

  // Answers one complete frame received on the maintenance port.
  PacketAnswer HandlePacket(std::span<const uint8_t> frame, uint64_t nowMs);

  // Test mode.
  std::string DiagStartText(bool viaModem) const;
  void EnterDiag(uint64_t nowMs);
  void LeaveDiag(uint64_t nowMs);
  bool InDiag() const { return diag_; }
  // Answers one test-mode command line; sets *endSession for "SA".
  std::string DiagCommand(const std::string& line, bool* endSession);
  int DiagSystem() const { return diagSystem_; }

  // Sessions in the logged-in state, for "Another Terminal Connected".
  int& LoggedInSessions() { return loggedIn_; }
  void NoteModemCall(bool up);

 private:
  PacketAnswer Refuse(uint8_t type, uint8_t code, std::string request, std::string why);
  PacketAnswer Accept(uint8_t type, std::span<const uint8_t> payload, std::string request, std::string answer);
  PacketAnswer BlockRequest(std::span<const uint8_t> frame);
  PacketAnswer ClockRequest(std::span<const uint8_t> frame, uint64_t nowMs);
  PacketAnswer MemoryRequest(std::span<const uint8_t> frame);
  std::string CardTest(const std::string& command, const std::string& args, bool* known);

  ExchangeSettings settings_;
  Faults faults_;
  Transcript transcript_;
  std::unique_ptr<SystemDataImage> data_;
  std::array<std::unique_ptr<UnitMemory>, 2> memory_;
  ExchangeClock clock_;
  bool diag_ = false;
  int diagSystem_ = 0;
  int loggedIn_ = 0;
};

}  // namespace velx::sim
