#pragma once
// The four services the tool's logic sees: Video, Keyboard, Clock and Ports.
// Two sets exist: the terminal set (ncursesw, termios, monotonic clock) and the
// headless set for tests (scripted keys, virtual time, in-process exchange).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velx {

// 16-bit BIOS key value: scan code high, character low.
using KeyCode = uint16_t;

constexpr int ScreenColumns = 80;
constexpr int ScreenRows = 25;

struct Cell {
  uint8_t ch = ' ';  // code page 437
  uint8_t attr = 7;
  bool operator==(const Cell&) const = default;
};

// The text-mode video memory: 80 x 25 cells, cursor position and shape.
struct Video {
  Cell cells[ScreenRows * ScreenColumns];
  int cursorColumn = 0;  // counted from 0, as the BIOS reports it
  int cursorRow = 0;
  uint8_t cursorStart = 6;  // shape: start 15 / end 0 is hidden, start <= end is visible
  uint8_t cursorEnd = 7;
  int mode = 3;  // BIOS video mode
  bool monochrome = false;

  Cell& At(int column, int row) { return cells[(row - 1) * ScreenColumns + (column - 1)]; }
  const Cell& At(int column, int row) const { return cells[(row - 1) * ScreenColumns + (column - 1)]; }
  bool CursorVisible() const { return cursorStart <= cursorEnd; }
};

// Where the video memory is shown, and the process's standard output.
class Display {
 public:
  virtual ~Display() = default;
  virtual void Beep() = 0;  // BEL on standard output
  virtual void WriteStdout(std::string_view) = 0;
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  virtual bool KeyPending() = 0;  // never blocks
  virtual KeyCode TakeKey() = 0;  // next pending key, 0 when none
  // When the next pending key arrived, as a stamp: keys that came in one read
  // share it, a later read has a larger one. Without stamps every key counts
  // as the latest.
  virtual uint64_t NextKeyArrival() { return std::numeric_limits<uint64_t>::max(); }
};

class Port;

constexpr uint64_t NoDeadline = std::numeric_limits<uint64_t>::max();

struct CalendarDate {
  int year = 1994;  // four digits
  int month = 1;    // 1..12
  int day = 1;      // 1..31
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint64_t NowMs() = 0;                                                   // monotonic milliseconds
  virtual uint64_t TimeOfDayMs() = 0;                                             // milliseconds since local midnight
  int TimeOfDaySeconds() { return static_cast<int>(TimeOfDayMs() / 1000 % 60); }  // 0..59
  virtual CalendarDate Today() = 0;                                               // the local date
  // Blocks until NowMs() >= deadlineMs, a key is pending (when watchKeys), or one of
  // the ports has bytes to read. Shows the video memory first.
  virtual void Wait(uint64_t deadlineMs, bool watchKeys, std::span<Port* const> ports) = 0;
};

constexpr uint64_t TickMs = 55;  // 18 ticks a second, as the PC timer
constexpr int TicksPerSecond = 18;
// Waits counted in ticks, as the tool counts them.
constexpr int TicksOf(int seconds) { return seconds * TicksPerSecond; }

// The serial kit's parity codes.
enum ParityCode : int { ParityNone = 0, ParityOdd = 1, ParityEven = 2, ParitySpace = 3, ParityMark = 4 };

struct LineParameters {
  uint32_t baud = 9600;
  int parity = ParityNone;  // a ParityCode
  int dataBits = 8;
  int stopBits = 1;
};

// One open serial line to the exchange (or to a modem in front of it).
class Port {
 public:
  virtual ~Port() = default;
  virtual bool Configure(const LineParameters&) = 0;
  virtual size_t Write(const uint8_t* bytes, size_t count) = 0;  // bytes accepted
  virtual size_t Read(uint8_t* bytes, size_t max) = 0;           // bytes received so far, never blocks
  virtual size_t ReceivePending() = 0;                           // bytes waiting to be read
  virtual bool TransmitEmpty() = 0;
  virtual void Purge() = 0;  // drop received and unsent bytes
  virtual void SetFlowControl(bool xonXoff) = 0;
  virtual void SetDtr(bool on) = 0;
  virtual void SetRts(bool on) = 0;
  virtual bool Dsr() = 0;
  virtual bool Dcd() = 0;
  virtual void SendBreak(uint32_t ms) = 0;
  // True once the far end has gone for good (a closed connection, a
  // pseudo-terminal closed on the other side): nothing more will arrive.
  virtual bool HungUp() { return false; }
  // For Clock::Wait: a descriptor to poll for input (terminal set), or the time at
  // which the next byte is due (in-process ports on virtual time).
  virtual int PollFd() const { return -1; }
  virtual std::optional<uint64_t> NextArrivalMs() { return std::nullopt; }
};

// Failure codes of Ports::Open.
constexpr int PortErrorNoDevice = -2;  // missing, unreadable, locked or not a serial line
constexpr int PortErrorAlreadyOpen = -4;

class Ports {
 public:
  virtual ~Ports() = default;
  // Opens COM1 (index 0) or COM2 (index 1); on failure returns null and sets *error.
  virtual std::unique_ptr<Port> Open(int index, int* error) = 0;
  // The device text behind a COM index ("/dev/ttyS0", "tcp:host:port", "sim" ...).
  virtual std::string DeviceName(int index) const = 0;
  // Why the last Open failed, in the system's words ("No such file or directory");
  // empty when it did not fail or no reason is known.
  virtual std::string OpenFailure() const { return {}; }
};

struct Services {
  Video* video = nullptr;
  Display* display = nullptr;
  Keyboard* keyboard = nullptr;
  Clock* clock = nullptr;
  Ports* ports = nullptr;
};

// Handed over once at start-up; everything above the platform reaches the
// services through here.
void InstallServices(const Services& services);
Services& Svc();

}  // namespace velx
