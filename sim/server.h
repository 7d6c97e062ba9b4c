#pragma once
// velx-sim's transports: a line of the simulated exchange served on a
// pseudo-terminal or a TCP socket, on the real clock, until stop is set.
#include <csignal>
#include <cstdint>
#include <functional>
#include <string>

#include "lines.h"

namespace velx::sim {

// Milliseconds of a monotonic clock, counted from the first call.
uint64_t ServerNowMs();

// Prints the device path on standard output, then serves; after a hang-up of
// the exchange a new pseudo-terminal is made (and its path printed again).
// Returns the process's exit code.
int ServePty(Line& line, const std::string& linkPath, const volatile std::sig_atomic_t& stop);

// Prints "tcp:HOST:PORT" on standard output, then serves one connection at a
// time; a second client is turned away while one is connected.
int ServeTcp(Line& line, const std::string& host, uint16_t port, const volatile std::sig_atomic_t& stop);

}  // namespace velx::sim
