/*
 * Keeps time as a base instant plus the caller's elapsed milliseconds, so nothing has to tick. Set
 * turns the fields into seconds since 1900 and stores the millisecond count they belong to; Read
 * adds the whole seconds passed since then and converts back. Set checks nothing itself, so
 * untested fields must go through ClockFieldsValid first.
 */
#include "exchange_clock.h"

namespace velx::sim {

namespace {

// Two-digit years: 80..99 are the 1900s, 00..79 the 2000s.
int FullYear(int year) { return year >= 80 ? 1900 + year : 2000 + year; }

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int fullYear, int month) {
  static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && LeapYear(fullYear) ? 29 : Days[month - 1];
}

// Days since 1900-01-01 (civil calendar).
int64_t DaysFromCivil(int y, int m, int d) {
  // Years run from March here, which puts the leap day last: January 1900 counts as month 10 of
  // 1899.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 693901;  // 693901: 1900-01-01 from 0000-03-01
}

void CivilFromDays(int64_t days, int* y, int* m, int* d) {
  days += 693901;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *y = static_cast<int>(yoe + era * 400 + (*m <= 2));
}

}  // namespace

bool ClockFieldsValid(const ClockFields& f) {
  // The month test must come before DaysInMonth, which indexes its table with it.
  if (f.year > 99 || f.month < 1 || f.month > 12 || f.dayOfWeek > 6) return false;
  if (f.hour < 1 || f.hour > 12 || f.minute > 59 || f.second > 59 || f.pm > 1) return false;
  return f.day >= 1 && f.day <= DaysInMonth(FullYear(f.year), f.month);
}

ClockFields ClockFieldsFromTime(std::time_t time) {
  std::tm tm{};
  localtime_r(&time, &tm);
  ClockFields f;
  f.year = static_cast<uint8_t>(tm.tm_year % 100);
  f.month = static_cast<uint8_t>(tm.tm_mon + 1);
  f.day = static_cast<uint8_t>(tm.tm_mday);
  f.dayOfWeek = static_cast<uint8_t>(tm.tm_wday);
  f.hour = static_cast<uint8_t>(tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12);
  f.minute = static_cast<uint8_t>(tm.tm_min);
  // A leap second (60) is held at 59 so that the fields stay valid.
  f.second = static_cast<uint8_t>(tm.tm_sec > 59 ? 59 : tm.tm_sec);
  f.pm = tm.tm_hour >= 12;
  return f;
}

ExchangeClock::ExchangeClock(const ClockFields& start) {
  Set(start, 0);
  // Undoes the anchoring by Set, so the first Read supplies the real base instead of 0.
  anchored_ = false;
}

void ExchangeClock::Set(const ClockFields& f, uint64_t nowMs) {
  // 12 AM gives 0, 12 PM gives 12 and 1 PM gives 13.
  int hour24 = f.hour % 12 + (f.pm ? 12 : 0);
  baseSeconds_ = DaysFromCivil(FullYear(f.year), f.month, f.day) * 86400 + hour24 * 3600 + f.minute * 60 + f.second;
  baseDayOfWeek_ = f.dayOfWeek;
  baseMs_ = nowMs;
  anchored_ = true;
}

ClockFields ExchangeClock::Read(uint64_t nowMs) {
  if (!anchored_) {
    baseMs_ = nowMs;
    anchored_ = true;
  }
  // A time before the base counts as no time passed; the unsigned difference would wrap.
  int64_t elapsed = nowMs >= baseMs_ ? static_cast<int64_t>((nowMs - baseMs_) / 1000) : 0;
  int64_t seconds = baseSeconds_ + elapsed;
  int64_t days = seconds / 86400;
  int64_t inDay = seconds % 86400;
  int y, m, d;
  CivilFromDays(days, &y, &m, &d);
  ClockFields f;
  f.year = static_cast<uint8_t>(y % 100);
  f.month = static_cast<uint8_t>(m);
  f.day = static_cast<uint8_t>(d);
  // Counts midnights crossed, not full 24-hour spans: set to Saturday (6) 23:59:50, a reading 15 s
  // later gives (6 + 1) % 7 = 0, Sunday.
  f.dayOfWeek = static_cast<uint8_t>((baseDayOfWeek_ + (days - baseSeconds_ / 86400)) % 7);
  int hour24 = static_cast<int>(inDay / 3600);
  f.hour = static_cast<uint8_t>(hour24 % 12 == 0 ? 12 : hour24 % 12);
  f.minute = static_cast<uint8_t>(inDay / 60 % 60);
  f.second = static_cast<uint8_t>(inDay % 60);
  f.pm = hour24 >= 12;
  return f;
}

}  // namespace velx::sim
