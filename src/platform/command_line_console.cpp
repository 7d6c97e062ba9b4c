/*
 * Gives command-line runs the real clock, waits built on poll(), and stop signals that are
 * recorded instead of acted on. The handler keeps the first signal and writes a byte to a pipe,
 * which wakes the poll in Wait. Wait then empties the pipe and goes on waiting, so callers learn
 * of the signal through ReceivedSignal. Start and Stop set up and take down the handlers, the pipe
 * and the single instance together.
 */
#include "platform/command_line_console.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <vector>

#include "platform/system_clock.h"

namespace velx {

namespace {

CommandLineConsole* Active = nullptr;
int SignalPipe[2] = {-1, -1};
volatile sig_atomic_t Received = 0;
struct sigaction SavedInt, SavedTerm, SavedPipe;

void OnStopSignal(int sig) {
  if (Received == 0) Received = sig;
  if (SignalPipe[1] >= 0) {
    char c = 0;
    [[maybe_unused]] ssize_t n = write(SignalPipe[1], &c, 1);
  }
}

}  // namespace

CommandLineConsole* CommandLineConsole::Start() {
  if (Active) return Active;
  if (pipe(SignalPipe) != 0) return nullptr;
  // Non-blocking at both ends: a full pipe cannot stall the handler, and the drain loop in Wait
  // ends once the pipe is empty.
  for (int fd : SignalPipe) fcntl(fd, F_SETFD, FD_CLOEXEC), fcntl(fd, F_SETFL, O_NONBLOCK);
  // Stop leaves this value alone, so a signal stays readable until the next Start.
  Received = 0;
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, &SavedInt);
  sigaction(SIGTERM, &sa, &SavedTerm);
  // A TCP serial server that goes away must not end the process before it logs off.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &SavedPipe);
  Active = new CommandLineConsole();
  return Active;
}

void CommandLineConsole::Stop() {
  if (!Active) return;
  // The old handling comes back before the pipe closes, so OnStopSignal does not write to a closed
  // or reused descriptor.
  sigaction(SIGINT, &SavedInt, nullptr);
  sigaction(SIGTERM, &SavedTerm, nullptr);
  sigaction(SIGPIPE, &SavedPipe, nullptr);
  for (int& fd : SignalPipe) {
    close(fd);
    fd = -1;
  }
  delete Active;
  Active = nullptr;
}

int CommandLineConsole::ReceivedSignal() { return Received; }

KeyCode CommandLineConsole::TakeKey() { return 0; }

uint64_t CommandLineConsole::NowMs() { return MonotonicMs(); }

uint64_t CommandLineConsole::TimeOfDayMs() { return LocalTimeOfDayMs(); }

CalendarDate CommandLineConsole::Today() { return LocalToday(); }

void CommandLineConsole::Wait(uint64_t deadlineMs, bool watchKeys, std::span<Port* const> ports) {
  std::vector<struct pollfd> fds;
  for (;;) {
    fds.clear();
    fds.push_back({SignalPipe[0], POLLIN, 0});
    uint64_t wake = deadlineMs;
    for (Port* port : ports) {
      if (!port) continue;
      if (port->ReceivePending() > 0) return;
      if (port->PollFd() >= 0) fds.push_back({port->PollFd(), POLLIN, 0});
      if (auto at = port->NextArrivalMs()) wake = std::min(wake, *at);
    }
    uint64_t now = NowMs();
    if (now >= deadlineMs) return;
    int timeout = -1;
    // Capped to fit poll's int: with 90000 ms left, poll times out after 60000, the loop starts
    // over and waits the other 30000.
    if (wake != NoDeadline) timeout = wake <= now ? 0 : static_cast<int>(std::min<uint64_t>(wake - now, 60000));
    int n = poll(fds.data(), fds.size(), timeout);
    if (n < 0 && errno != EINTR) return;
    if (n <= 0) continue;
    if (fds[0].revents) {
      char drain[16];
      while (read(SignalPipe[0], drain, sizeof drain) > 0) {
      }
      continue;
    }
    return;  // a port has something (or hung up): let the caller look
  }
}

}  // namespace velx
