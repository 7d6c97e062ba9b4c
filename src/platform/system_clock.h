#pragma once
// The machine's clocks as the consoles that run on real time read them.
#include <cstdint>

#include "platform/services.h"

namespace velx {

// Milliseconds of the monotonic clock.
uint64_t MonotonicMs();
// Milliseconds since local midnight.
uint64_t LocalTimeOfDayMs();
CalendarDate LocalToday();

}  // namespace velx
