/*
 * Reads the monotonic clock for measuring waits, and the real-time clock, converted to local time,
 * for the time of day and the date.
 */
#include "platform/system_clock.h"

#include <ctime>

namespace velx {

uint64_t MonotonicMs() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1000000;
}

uint64_t LocalTimeOfDayMs() {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  struct tm local {};
  localtime_r(&ts.tv_sec, &local);
  return (static_cast<uint64_t>(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec) * 1000 +
         static_cast<uint64_t>(ts.tv_nsec) / 1000000;
}

CalendarDate LocalToday() {
  std::time_t now = std::time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 94 and 0 become 1994 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace velx
