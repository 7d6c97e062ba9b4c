#pragma once
// The memory of one unit (master or slave) as the memory Packets see it: a
// 24-bit byte address space of 16-bit words. ROM from 0 holds the vectors and,
// at 0x000410, the addresses of the thirteen maintenance tables; RAM holds
// those tables, which the unit keeps up to date once a second while it runs.
#include <array>
#include <cstdint>
#include <vector>

#include "exchange_clock.h"

namespace velx::sim {

constexpr uint32_t AddressSpaceEnd = 0x1000000;
constexpr uint32_t OptionAddressTableAddress = 0x000410;
constexpr uint32_t RomEnd = 0x080000;
constexpr uint32_t RamStart = 0x100000;
constexpr uint32_t RamEnd = 0x140000;

// The thirteen tables, in the order of the address table.
enum OptionTable {
  RscTsw,
  CmTop,
  GcmExtTop,
  GcmCoTop,
  MailMemory,
  PoolMemory,
  PeakMemory,
  CLevelTsw,
  MajorAlarm,
  MinorAlarm,
  DbErrorCnt,
  DbErrorMap,
  NprCounter,
  OptionTableCount
};

using OptionTables = std::array<uint32_t, OptionTableCount>;
inline constexpr OptionTables OptionTableAddress = {
    0x100000,  // RSC TSW: 128-word time switch map, 96-word resource table at +512
    0x101000,  // CM TOP: 32 extension records of 68 words, CO records at +4352, doors at +5168
    0x103000,  // GCM EXT TOP: master and slave tables of 192 words
    0x103400,  // GCM CO TOP: 96 words
    0x103600,  // MAIL MEMORY: maximum, free
    0x104000,  // POOL MEMORY: five pool headers, each followed by its blocks
    0x103620,  // PEAK MEMORY: 6 lowest free counts, 11 task stack peaks
    0x103800,  // C LEVEL TSW: 256 words
    0x106000,  // MAJOR ALARM: 4 records of 184 words, pointer and status at +1472
    0x106800,  // MINOR ALARM: pointer, 32 records of 5 words
    0x106A00,  // DB ERROR CNT
    0x106A10,  // DB ERROR MAP: 5 words
    0x106A20,  // NPR COUNTER: 5 counters of 2 words
};

// Status word of the major alarm table.
constexpr uint16_t MajorStatusSoft = 0x0000;
constexpr uint16_t MajorStatusDiagStart = 0x0001;
constexpr uint16_t MajorStatusDiagEnd = 0x0002;
constexpr uint16_t MajorStatusHard = 0xFFFF;

// Counters of the maintenance port's Packet receiver, in table order.
enum NprCount { NprChecksumError, NprBadFcs, NprGoodFcs, NprFifoEmpty, NprTotal };

// Four BCD words as the alarm tables stamp their records.
std::array<uint16_t, 4> AlarmTimeStamp(const ClockFields& at);

class UnitMemory {
 public:
  // The tables lie where the address table says; by default at OptionTableAddress.
  UnitMemory(int unit, const ClockFields& start, const OptionTables& tables = OptionTableAddress);

  uint16_t Read(uint32_t address) const;         // even address; outside ROM and RAM 0xFFFF
  void Write(uint32_t address, uint16_t value);  // ROM and unmapped space ignore writes

  // Runs the unit's once-a-second work up to nowMs. Out of service (test mode)
  // no calls are made, so the traffic tables fall quiet.
  void Advance(uint64_t nowMs, ExchangeClock& clock, bool inService);

  void RecordMajorAlarm(uint16_t status, const ClockFields& at);
  void RecordMinorAlarm(uint16_t error, const ClockFields& at);
  void Count(NprCount counter);
  void CountDbError(int blockIndex);
  void SetModemLineBusy(bool busy, uint16_t portCode) { modemBusy_ = busy, modemPortCode_ = portCode; }
  // Still tables: no calls, alarms or counts; nothing changes but what is written.
  void KeepStill(bool still) { still_ = still; }
  uint32_t TableAddress(OptionTable table) const { return tables_[table]; }

 private:
  struct Call {
    int jack;      // 0..31 within the unit
    int coLine;    // 0..11 within the unit, -1 for an internal call
    int peerJack;  // internal calls
    int timeSlot;
    int endsAt;  // second of the unit's life
    int dialingUntil;
  };
  uint16_t& Ram(uint32_t address);
  uint32_t PoolHeader(int pool) const;
  uint32_t Random();
  void Step(const ClockFields& now, bool inService);
  void StartOrEndCalls(bool inService, int hour24);
  void WriteTrafficTables();
  void WriteMemoryTables();
  void InitialiseTables(const ClockFields& start);

  int unit_;
  OptionTables tables_;
  std::vector<uint16_t> ram_;
  uint16_t spare_ = 0xFFFF;
  bool still_ = false;
  uint64_t random_;
  bool anchored_ = false;
  uint64_t lastMs_ = 0;
  int second_ = 0;
  std::vector<Call> calls_;
  bool modemBusy_ = false;
  uint16_t modemPortCode_ = 0xFFFF;
};

}  // namespace velx::sim
