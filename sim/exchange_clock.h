#pragma once
// The exchange's calendar clock: set by a type-2 Packet, read by type 3, running
// on the caller's milliseconds. The day of the week is kept as it was set and
// advances at midnight, as the exchange's clock chip does.
#include <cstdint>
#include <ctime>

namespace velx::sim {

struct ClockFields {
  uint8_t year = 0;       // 0..99
  uint8_t month = 1;      // 1..12
  uint8_t day = 1;        // 1..31
  uint8_t dayOfWeek = 0;  // 0 = SUN .. 6 = SAT
  uint8_t hour = 12;      // 1..12
  uint8_t minute = 0;
  uint8_t second = 0;
  uint8_t pm = 0;  // 0 AM, 1 PM
};

bool ClockFieldsValid(const ClockFields& fields);
ClockFields ClockFieldsFromTime(std::time_t time);  // local time

class ExchangeClock {
 public:
  // Starts from the fields at the caller's first reading.
  explicit ExchangeClock(const ClockFields& start);
  void Set(const ClockFields& fields, uint64_t nowMs);  // fields must be valid
  ClockFields Read(uint64_t nowMs);

 private:
  int64_t baseSeconds_ = 0;  // seconds since 1900-01-01 of the time set
  int baseDayOfWeek_ = 0;
  uint64_t baseMs_ = 0;
  bool anchored_ = false;
};

}  // namespace velx::sim
