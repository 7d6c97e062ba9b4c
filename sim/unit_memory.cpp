/*
 * Simulates the memory of one unit of the exchange. Read serves a RAM array and an invented ROM,
 * while Advance turns elapsed time into one-second steps that end and start random calls and
 * rewrite the traffic and memory tables from the list of calls. Alarms and error counters are
 * instead added to their tables as they occur. Tables are found through the addresses in tables_
 * and filled through Ram, which absorbs addresses outside the RAM. The random sequence is seeded
 * from the unit number, so the same inputs give the same contents.
 */
#include "unit_memory.h"

#include <algorithm>

namespace velx::sim {

namespace {

constexpr int MaxCalls = 12;
constexpr int CatchUpSeconds = 600;  // a long jump of the caller's clock runs only the last ten minutes

constexpr uint16_t MailMaximum = 0x0100;
constexpr std::array<uint16_t, 5> PoolMaximum = {96, 64, 48, 32, 16};
constexpr std::array<uint16_t, 11> TaskStackBase = {0x0120, 0x00E4, 0x01A0, 0x0098, 0x0230, 0x0040,
                                                    0x0152, 0x00C6, 0x0110, 0x0088, 0x0064};

// Resource table: word offsets of its groups.
constexpr int ResDtmf = 6, ResModem = 51, ResIscp = 54;
constexpr int ResourceWords = 96;

constexpr uint32_t ExtRecordBytes = 136, PortRecordWords = 34;
// The areas follow each other: 32 extension records of 136 bytes end at 4352, and 12 CO records of
// 68 bytes end at 5168.
constexpr uint32_t CoRecordsOffset = 4352, DoorRecordsOffset = 5168;
// Four records of 368 bytes fill 1472 bytes, so the pointer word sits right behind the last one.
constexpr uint32_t MajorRecordBytes = 368, MajorPointerOffset = 1472;
constexpr int MajorRecordWords = 184;

constexpr uint16_t MinorErrors[] = {0x0101, 0x0203, 0x0312, 0x0105, 0x0420, 0x0207};

// Two decimal digits, one per nibble: 59 becomes 0x59. Only 0 to 99 fits in the byte that the
// callers leave for it.
uint16_t Bcd(int value) { return static_cast<uint16_t>((value / 10) << 4 | value % 10); }

// Unit 1, jack 3 gives 0x0918. Jacks 0 to 31 stay below bit 8, and the low three bits remain free;
// WriteTrafficTables sets bit 0 for the second port of a jack.
uint16_t PortCodeOfJack(int unit, int jack) { return static_cast<uint16_t>(0x0100 | unit * 0x0800 | jack * 8); }

// A fixed scramble of its input: the same number always gives the same result, which Read needs
// for stable ROM words and Random for a repeatable sequence.
uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// 12 am becomes 0 and 12 pm becomes 12, because the 12 is first reduced to 0.
int Hour24(const ClockFields& f) { return f.hour % 12 + (f.pm ? 12 : 0); }

}  // namespace

// Four words, mostly BCD. Day-of-week 3, 7 March of year 24, 2:05:09 pm gives 0x0900, 0x4205,
// 0x0307 and 0x3024; bit 14 of the second word marks pm.
std::array<uint16_t, 4> AlarmTimeStamp(const ClockFields& at) {
  uint16_t w0 = static_cast<uint16_t>(Bcd(at.second) << 8);
  uint16_t w1 = static_cast<uint16_t>((at.pm ? 0x4000 : 0) | Bcd(at.hour) << 8 | Bcd(at.minute));
  uint16_t w2 = static_cast<uint16_t>(Bcd(at.month) << 8 | Bcd(at.day));
  uint16_t w3 = static_cast<uint16_t>(at.dayOfWeek << 12 | Bcd(at.year));
  return {w0, w1, w2, w3};
}

UnitMemory::UnitMemory(int unit, const ClockFields& start, const OptionTables& tables)
    : unit_(unit), tables_(tables), ram_((RamEnd - RamStart) / 2, 0), random_(0x4870ull + unit * 0x1234567ull) {
  InitialiseTables(start);
}

// Pools lie back to back, each an 18-byte header followed by one word per block. Pool 1 therefore
// starts 18 + 2 * 96 = 210 bytes after pool 0.
uint32_t UnitMemory::PoolHeader(int pool) const {
  uint32_t address = tables_[PoolMemory];
  for (int k = 0; k < pool; ++k) address += 18 + 2u * PoolMaximum[k];
  return address;
}

uint16_t UnitMemory::Read(uint32_t address) const {
  if (address >= RamStart && address < RamEnd) return ram_[(address - RamStart) / 2];
  if (address >= RomEnd) return 0xFFFF;
  if (address < 0x400) {
    // Vector table: initial stack pointer, reset entry, then the handlers.
    uint32_t vector = address / 4;
    // Each vector is a 32-bit value stored high word first: vector 2 is 0x000A20, so address 8
    // reads 0x0000 and address 10 reads 0x0A20.
    uint32_t value = vector == 0 ? RamEnd - 16 : vector == 1 ? 0x000500 : 0x000A00 + vector * 16;
    return static_cast<uint16_t>(address % 4 ? value & 0xFFFF : value >> 16);
  }
  if (address < OptionAddressTableAddress) {
    static constexpr char Id[] = "MX4870 ROM V2.00";
    uint32_t i = address - 0x400;
    // Two characters to a word, the first in the high byte: "MX" reads as 0x4D58.
    return static_cast<uint16_t>(uint8_t(Id[i]) << 8 | uint8_t(Id[i + 1]));
  }
  uint32_t tableEnd = OptionAddressTableAddress + 4 * OptionTableCount;
  if (address < tableEnd) {
    uint32_t entry = tables_[(address - OptionAddressTableAddress) / 4];
    return static_cast<uint16_t>(address % 4 ? entry & 0xFFFF : entry >> 16);
  }
  // Depends on the address alone, so reading the same place twice gives the same word.
  return static_cast<uint16_t>(Mix(address ^ 0x68000));  // program code
}

// Writes outside the RAM are ignored, so the ROM that Read makes up cannot be changed.
void UnitMemory::Write(uint32_t address, uint16_t value) {
  if (address >= RamStart && address < RamEnd) ram_[(address - RamStart) / 2] = value;
}

uint16_t& UnitMemory::Ram(uint32_t address) {
  // A table placed (by the settings) where there is no RAM writes nowhere.
  if (address < RamStart || address >= RamEnd) {
    // Refilled on each such access, so a stray read sees 0xFFFF, as in Read's empty range, and a
    // stray write is forgotten by the next access.
    spare_ = 0xFFFF;
    return spare_;
  }
  return ram_[(address - RamStart) / 2];
}

uint32_t UnitMemory::Random() {
  random_ = Mix(random_);
  return static_cast<uint32_t>(random_ >> 16);
}

void UnitMemory::Advance(uint64_t nowMs, ExchangeClock& clock, bool inService) {
  if (still_) return;
  // The first call only sets the starting point; no steps are run for the time before it.
  if (!anchored_) {
    anchored_ = true;
    lastMs_ = nowMs;
    return;
  }
  // Also catches a clock that went backwards, which would wrap the unsigned subtraction below.
  if (nowMs < lastMs_ + 1000) return;
  uint64_t steps = (nowMs - lastMs_) / 1000;
  if (steps > CatchUpSeconds) {
    // After a jump of 700 seconds the first 100 are only counted and the last 600 are run. second_
    // moves along, so calls due to end in the skipped part end at the first step.
    lastMs_ += (steps - CatchUpSeconds) * 1000;
    second_ += static_cast<int>(steps - CatchUpSeconds);
    steps = CatchUpSeconds;
  }
  for (uint64_t i = 0; i < steps; ++i) {
    // Moves by whole seconds, so a remainder is kept: from 0 to 2700 ms runs two steps and leaves
    // 700 ms for the next call.
    lastMs_ += 1000;
    ++second_;
    Step(clock.Read(lastMs_), inService);
  }
}

// The calls are updated first, because both table writers take their contents from calls_.
void UnitMemory::Step(const ClockFields& now, bool inService) {
  StartOrEndCalls(inService, Hour24(now));
  WriteTrafficTables();
  WriteMemoryTables();
  // Now and then a line or a set reports a fault.
  if (inService && Random() % 900 == 0) RecordMinorAlarm(MinorErrors[Random() % std::size(MinorErrors)], now);
}

void UnitMemory::StartOrEndCalls(bool inService, int hour24) {
  // Going out of service ends the calls at once, and the tables written next show none.
  std::erase_if(calls_, [&](const Call& c) { return c.endsAt <= second_ || !inService; });
  if (!inService) return;
  bool businessHours = hour24 >= 8 && hour24 < 18;
  // At most one call starts per step, with a chance of 18 percent from 8 to 18 hours and 4 percent
  // outside them.
  if (int(calls_.size()) >= MaxCalls || Random() % 100 >= (businessHours ? 18u : 4u)) return;
  Call call{};
  call.jack = static_cast<int>(Random() % 32);
  for (const auto& c : calls_)
    if (c.jack == call.jack || c.peerJack == call.jack) return;
  // Two calls in three go to a CO line, the rest to another jack. -1 marks the side that is not
  // used, and later code tells the two kinds apart by coLine >= 0.
  call.coLine = Random() % 3 ? static_cast<int>(Random() % 12) : -1;
  for (const auto& c : calls_)
    if (call.coLine >= 0 && c.coLine == call.coLine) return;
  // The offset runs from 1 to 31 modulo 32, so a jack never calls itself.
  call.peerJack = call.coLine < 0 ? static_cast<int>((call.jack + 1 + Random() % 31) % 32) : -1;
  call.timeSlot = static_cast<int>(Random() % 8);
  call.dialingUntil = second_ + 2 + static_cast<int>(Random() % 6);
  call.endsAt = call.dialingUntil + 10 + static_cast<int>(Random() % 240);
  calls_.push_back(call);
}

void UnitMemory::WriteTrafficTables() {
  const uint32_t tsw = tables_[RscTsw];
  const uint32_t resources = tsw + 512;
  const uint32_t cm = tables_[CmTop];
  const uint32_t gcmExt = tables_[GcmExtTop] + 384u * unit_;
  const uint32_t gcmCo = tables_[GcmCoTop];
  const uint32_t cLevel = tables_[CLevelTsw];

  // The tables are cleared and built anew at each step, so an ended call leaves no trace. The
  // clearing has to come before the fixed resources and the calls are written.
  for (uint32_t i = 0; i < 128; ++i) Ram(tsw + 2 * i) = 0;
  for (int i = 0; i < ResourceWords; ++i) Ram(resources + 2 * i) = 0xFFFF;
  for (int i = 0; i < 256; ++i) Ram(cLevel + 2 * i) = 0;
  for (int jack = 0; jack < 32; ++jack) {
    uint32_t record = cm + ExtRecordBytes * jack;
    for (uint32_t w = 0; w < 2 * PortRecordWords; ++w) Ram(record + 2 * w) = 0;
    Ram(record) = 0x0001;
    Ram(record + 2 * PortRecordWords) = 0x0001;
    Ram(record + 2 * 26) = PortCodeOfJack(unit_, jack);
    Ram(record + 2 * (PortRecordWords + 26)) = static_cast<uint16_t>(PortCodeOfJack(unit_, jack) | 1);
    for (int w = 0; w < 3; ++w) Ram(gcmExt + 2 * (3 * jack + w)) = 0;
  }
  for (int line = 0; line < 12 + 2; ++line) {
    uint32_t record = cm + (line < 12 ? CoRecordsOffset + 68u * line : DoorRecordsOffset + 68u * (line - 12));
    for (uint32_t w = 0; w < PortRecordWords; ++w) Ram(record + 2 * w) = 0;
    Ram(record) = 0x0001;
  }
  for (int line = 0; line < 24; ++line)
    for (int w = 0; w < 4; ++w) Ram(gcmCo + 2 * (4 * line + w)) = w == 0 ? 0xFFFF : 0;
  // Fixed resources: the first ISCP channels carry the CO lines' signalling.
  for (int k = 0; k < 12; ++k) Ram(resources + 2 * (ResIscp + k)) = static_cast<uint16_t>(0x4000 | (unit_ * 12 + k));
  Ram(resources + 2 * 38) = 0;  // DISA count
  // Written after the fill above, which would otherwise wipe it.
  if (modemBusy_) Ram(resources + 2 * ResModem) = modemPortCode_;

  int dtmf = 0;
  for (size_t i = 0; i < calls_.size(); ++i) {
    const Call& c = calls_[i];
    // Bit 7 plus the call's position in calls_. Positions shift when an earlier call ends, so this
    // tag identifies a call only until the next rebuild.
    uint16_t owner = static_cast<uint16_t>(0x80 | i);
    uint16_t self = PortCodeOfJack(unit_, c.jack);
    auto setTswByte = [&](int highway) {
      // One byte per time slot and highway, 32 highways to a slot, with even bytes in the high
      // half of a word. Slot 2, highway 5 is byte 69: the low half of the word at offset 68.
      uint32_t byteIndex = c.timeSlot * 32 + highway;
      uint16_t& word = Ram(tsw + (byteIndex & ~1u));
      word = byteIndex & 1 ? static_cast<uint16_t>((word & 0xFF00) | owner)
                           : static_cast<uint16_t>((word & 0x00FF) | owner << 8);
      Ram(cLevel + 2 * (c.timeSlot * 32 + highway)) = static_cast<uint16_t>(0x0C00 | i);
    };
    setTswByte(c.jack / 2);
    bool dialing = second_ < c.dialingUntil;
    // There are entries for eight dialing calls; further ones dial without an entry here.
    if (dialing && dtmf < 8) Ram(resources + 2 * (ResDtmf + dtmf++)) = self;
    uint16_t peer =
        c.coLine >= 0 ? static_cast<uint16_t>(0x4000 | (unit_ * 12 + c.coLine)) : PortCodeOfJack(unit_, c.peerJack);
    uint32_t record = cm + ExtRecordBytes * c.jack;
    Ram(record) = dialing ? 0x0003 : 0x0005;
    Ram(record + 2 * 9) = peer;
    Ram(record + 2 * 10) = static_cast<uint16_t>(c.timeSlot);
    Ram(record + 2 * 11) = static_cast<uint16_t>(second_ - (c.dialingUntil - 2));
    Ram(record + 2 * 25) = static_cast<uint16_t>((c.jack / 2) << 8 | c.timeSlot);
    Ram(gcmExt + 2 * (3 * c.jack + 2)) = dialing ? 0x0003 : 0x0005;
    if (c.coLine >= 0) {
      setTswByte(16 + c.coLine);
      uint32_t co = cm + CoRecordsOffset + 68u * c.coLine;
      Ram(co) = 0x0005;
      Ram(co + 2 * 9) = self;
      Ram(co + 2 * 10) = static_cast<uint16_t>(c.timeSlot);
      Ram(co + 2 * 25) = static_cast<uint16_t>((16 + c.coLine) << 8 | c.timeSlot);
      int line = unit_ * 12 + c.coLine;
      Ram(gcmExt + 2 * (3 * c.jack + line / 16)) |= static_cast<uint16_t>(1u << (line % 16));
      Ram(gcmCo + 2 * (4 * line)) = self;
      Ram(gcmCo + 2 * (4 * line + 1)) = 0x0005;
    } else {
      setTswByte(c.peerJack / 2);
      uint32_t other = cm + ExtRecordBytes * c.peerJack;
      Ram(other) = dialing ? 0x0002 : 0x0005;
      Ram(other + 2 * 9) = self;
      Ram(other + 2 * 10) = static_cast<uint16_t>(c.timeSlot);
    }
  }
}

void UnitMemory::WriteMemoryTables() {
  const int load = static_cast<int>(calls_.size());
  const uint32_t mail = tables_[MailMemory];
  const uint32_t peak = tables_[PeakMemory];
  std::array<uint16_t, 6> freeCount{};
  freeCount[0] = static_cast<uint16_t>(MailMaximum - (12 + 6 * load + Random() % 4));
  Ram(mail) = MailMaximum;
  Ram(mail + 2) = freeCount[0];
  for (int k = 0; k < 5; ++k) {
    // Use grows with the number of calls and is highest in the first pool: with 3 calls pool 0
    // uses 5 + 5 + 0 to 2 blocks, which leaves 84 to 86 of 96 free.
    int used = (5 - k) + load * (5 - k) / 3 + static_cast<int>(Random() % 3);
    freeCount[k + 1] = static_cast<uint16_t>(std::max(0, PoolMaximum[k] - used));
    Ram(PoolHeader(k) + 12) = freeCount[k + 1];
  }
  // The lowest free counts and the deepest stacks since the table was last reset.
  for (int k = 0; k < 6; ++k) Ram(peak + 2 * k) = std::min(Ram(peak + 2 * k), freeCount[k]);
  for (int t = 0; t < 11; ++t) {
    uint16_t use = static_cast<uint16_t>((TaskStackBase[t] + load * 8 + Random() % 64) & ~1u);
    // Stack use only ever rises here, as the free counts above only fall, until something else
    // rewrites the table.
    Ram(peak + 2 * (6 + t)) = std::max(Ram(peak + 2 * (6 + t)), use);
  }
}

void UnitMemory::InitialiseTables(const ClockFields& start) {
  for (int k = 0; k < 5; ++k) {
    uint32_t header = PoolHeader(k);
    Ram(header) = static_cast<uint16_t>(k + 1);
    Ram(header + 2) = static_cast<uint16_t>(8 << k);
    uint32_t firstBlock = header + 18;
    Ram(header + 4) = static_cast<uint16_t>(firstBlock >> 16);
    Ram(header + 6) = static_cast<uint16_t>(firstBlock & 0xFFFF);
    Ram(header + 10) = PoolMaximum[k];
    Ram(header + 12) = PoolMaximum[k];
    for (int b = 0; b < PoolMaximum[k]; ++b) Ram(firstBlock + 2 * b) = static_cast<uint16_t>(b + 1);
  }
  const uint32_t peak = tables_[PeakMemory];
  // The lowest free counts must start at the maximum: the RAM begins as zeros, and std::min in
  // WriteMemoryTables would keep them at zero.
  Ram(peak) = MailMaximum;
  for (int k = 0; k < 5; ++k) Ram(peak + 2 * (k + 1)) = PoolMaximum[k];
  WriteTrafficTables();
  WriteMemoryTables();
  // The last restart left a soft alarm; a few minor faults came in since.
  RecordMajorAlarm(MajorStatusSoft, start);
  // Starting at the unit number gives each of the first units a different run of errors.
  for (int i = 0; i < 3; ++i) RecordMinorAlarm(MinorErrors[(unit_ + i) % std::size(MinorErrors)], start);
  const uint32_t map = tables_[DbErrorMap];
  for (int w = 0; w < 5; ++w) Ram(map + 2 * w) = 0;
}

// Fills a ring of four records. The pointer names the record to write next, so a fifth alarm
// overwrites the first, and masking it with 3 keeps the record inside the table whatever has been
// written to that word.
void UnitMemory::RecordMajorAlarm(uint16_t status, const ClockFields& at) {
  if (still_) return;
  const uint32_t base = tables_[MajorAlarm];
  uint16_t& pointer = Ram(base + MajorPointerOffset);
  uint32_t record = base + MajorRecordBytes * (pointer & 3);
  std::array<uint16_t, MajorRecordWords> words{};
  words[0] = static_cast<uint16_t>(Random() % 8);                            // mail pointer
  for (int i = 1; i <= 64; ++i) words[i] = static_cast<uint16_t>(Random());  // eight mails
  // A stack address near the top of the RAM; it is used again as A7 below, so that the record
  // agrees with itself.
  uint32_t stack = RamEnd - 0x200 + (Random() % 64) * 2;
  for (int i = 65; i < 145; ++i) words[i] = static_cast<uint16_t>(i % 2 ? stack >> 16 : Random() % 0x800);
  for (int i = 145; i < 161; ++i) words[i] = static_cast<uint16_t>(Random());  // D0..D7
  for (int i = 161; i < 175; i += 2) {                                         // A0..A5, A7
    uint32_t a = i == 173 ? stack : RamStart + (Random() % 0x8000) * 2;
    words[i] = static_cast<uint16_t>(a >> 16);
    words[i + 1] = static_cast<uint16_t>(a & 0xFFFF);
  }
  words[175] = status == MajorStatusDiagStart ? 0x00D1 : status == MajorStatusDiagEnd ? 0x00D2 : 0x0010;
  words[176] = static_cast<uint16_t>(Random() % 11);  // task
  words[177] = 0x2700;                                // SR: supervisor, interrupts masked
  uint32_t pc = 0x000500 + (Random() % 0x3F000) * 2;
  words[178] = static_cast<uint16_t>(pc >> 16);
  words[179] = static_cast<uint16_t>(pc & 0xFFFF);
  auto stamp = AlarmTimeStamp(at);
  std::copy(stamp.begin(), stamp.end(), words.begin() + 180);
  for (int i = 0; i < MajorRecordWords; ++i) Ram(record + 2 * i) = words[i];
  pointer = static_cast<uint16_t>((pointer + 1) & 3);
  // The status is kept once, behind the pointer, and describes the latest alarm only.
  Ram(base + MajorPointerOffset + 2) = status;
}

// Fills a ring of 32 ten-byte records behind the pointer word: the error, then the four words of
// the time stamp. The 33rd alarm overwrites the first.
void UnitMemory::RecordMinorAlarm(uint16_t error, const ClockFields& at) {
  if (still_) return;
  const uint32_t base = tables_[MinorAlarm];
  uint16_t& pointer = Ram(base);
  uint32_t record = base + 2 + 10 * (pointer & 31);
  Ram(record) = error;
  auto stamp = AlarmTimeStamp(at);
  for (int i = 0; i < 4; ++i) Ram(record + 2 + 2 * i) = stamp[i];
  pointer = static_cast<uint16_t>((pointer + 1) & 31);
}

void UnitMemory::Count(NprCount counter) {
  if (still_) return;
  uint32_t address = tables_[NprCounter] + 4 * counter;
  // A 32-bit counter in two words, high word first. Adding to the joined value carries over:
  // 0x0000 and 0xFFFF become 0x0001 and 0x0000.
  uint32_t value = (uint32_t(Ram(address)) << 16 | Ram(address + 2)) + 1;
  Ram(address) = static_cast<uint16_t>(value >> 16);
  Ram(address + 2) = static_cast<uint16_t>(value & 0xFFFF);
}

void UnitMemory::CountDbError(int blockIndex) {
  if (still_) return;
  uint16_t& count = Ram(tables_[DbErrorCnt]);
  // Stops at 0xFFFF instead of wrapping to zero.
  if (count < 0xFFFF) ++count;
  // The map has 5 words of 16 bits: block 37 is bit 5 of word 2. An index outside 0 to 79 is
  // counted above but marks no block.
  if (blockIndex >= 0 && blockIndex < 80)
    Ram(tables_[DbErrorMap] + 2 * (blockIndex / 16)) |= static_cast<uint16_t>(1u << (blockIndex % 16));
}

}  // namespace velx::sim
