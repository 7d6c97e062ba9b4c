// The Hayes-compatible modem in front of the exchange: AT commands in command
// mode, dialling, data mode with the "+++" escape, carrier on DCD.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "lines.h"

namespace velx::sim {

namespace {

// CommandByte stores one character more than this, which is how Execute can tell a line that is
// too long and answer ERROR.
constexpr size_t CommandLimit = 60;

struct ResultCode {
  const char* text;
  int number;
};

// Numbers sent instead of words after ATV0. Result compares the whole text, so the rates listed
// here have numbers of their own.
inline constexpr ResultCode ResultCodes[] = {
    {"OK", 0},        {"CONNECT", 1},       {"RING", 2},          {"NO CARRIER", 3},
    {"ERROR", 4},     {"CONNECT 1200", 5},  {"NO DIALTONE", 6},   {"BUSY", 7},
    {"NO ANSWER", 8}, {"CONNECT 2400", 10}, {"CONNECT 4800", 11}, {"CONNECT 9600", 12},
};

// Factory values of the S-registers that mean something here.
void FactoryRegisters(uint8_t* s) {
  // The bound matches the 41 entries of registers_ and the limit of 40 checked by the S command.
  for (int i = 0; i <= 40; ++i) s[i] = 0;
  s[2] = '+';   // escape character
  s[3] = 0x0D;  // line end
  s[4] = 0x0A;  // line feed
  s[5] = 0x08;  // backspace
  s[6] = 2;     // wait for dial tone, seconds
  s[7] = 50;    // wait for carrier, seconds
  s[8] = 2;     // comma pause, seconds
  s[10] = 14;   // carrier loss time, tenths
  s[12] = 50;   // escape guard time, fiftieths
}

}  // namespace

ModemLine::ModemLine(Exchange& exchange, ModemSettings settings)
    : Line(exchange), settings_(settings), session_(exchange, *this, true) {
  ResetProfile();
}

// Sets only the profile; a call in progress, the mode and the timers stay as they are, so callers
// deal with those.
void ModemLine::ResetProfile() {
  echo_ = true;
  verbose_ = true;
  quiet_ = false;
  carrierFollowsLine_ = true;  // &C1: DCD shows the carrier
  dtrMode_ = 2;
  FactoryRegisters(registers_);
}

std::string ModemLine::ConnectText() const { return "CONNECT " + std::to_string(settings_.connectRate); }

// Logs the result even when ATQ1 keeps it from the PC. With the factory registers, OK goes out as
// CR LF OK CR LF in words, or as 0 CR in numbers.
void ModemLine::Result(const std::string& text, uint64_t atMs) {
  exchange_.Log().Add(atMs, Source::Modem, "result " + text);
  if (quiet_) return;
  std::string bytes;
  if (verbose_) {
    std::string end(1, static_cast<char>(registers_[3]));
    // S4 = 0 leaves the line feed out.
    if (registers_[4]) end += static_cast<char>(registers_[4]);
    bytes = end + text + end;
  } else {
    // 4 is both the number of ERROR and the sign that nothing matched. A CONNECT text with an
    // unlisted rate, such as CONNECT 300, therefore falls back to plain CONNECT, 1.
    int number = 4;
    for (const auto& code : ResultCodes)
      if (text == code.text) number = code.number;
    if (text.rfind("CONNECT ", 0) == 0 && number == 4) number = 1;
    bytes = std::to_string(number) + static_cast<char>(registers_[3]);
  }
  toPc_.Push(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), atMs);
}

void ModemLine::FromPc(uint8_t byte, uint64_t atMs) {
  if (!dtr_ && dtrMode_ != 0) return;  // a modem set to &D1..3 listens only while DTR is on
  switch (mode_) {
    case Mode::Online: OnlineByte(byte, atMs); break;
    case Mode::Dialing:
      // Any character aborts the dial.
      dialResultAt_.reset();
      mode_ = Mode::Command;
      exchange_.Log().Add(atMs, Source::Modem, "dial aborted by a character from the PC");
      Result("NO CARRIER", atMs);
      break;
    case Mode::Command:
    case Mode::OnlineCommand: CommandByte(byte, atMs); break;
  }
}

// Watches for the escape while passing data on. With S12 at 50 the guard is 50 * 20 = 1000 ms: the
// first escape character must follow at least 1000 ms of silence, and each later one must come
// less than 1000 ms after the one before. They are held back from the session. The third starts
// escapeAt_, and only if no byte arrives before it fires does FireFar enter command mode.
void ModemLine::OnlineByte(uint8_t byte, uint64_t atMs) {
  const uint64_t guard = GuardMs();
  // An S2 value of 128 or more turns the escape off.
  bool escapeChar = byte == registers_[2] && registers_[2] < 128;
  bool fits = plusCount_ == 0 ? atMs >= lastPcByteMs_ + guard : atMs < lastPlusMs_ + guard;
  if (escapeChar && fits && plusCount_ < 3) {
    ++plusCount_;
    lastPlusMs_ = atMs;
    lastPcByteMs_ = atMs;
    if (plusCount_ == 3) escapeAt_ = atMs + guard;
    return;
  }
  // Reached by ordinary data, by an escape character with the wrong timing and by a fourth one;
  // the held characters go first to keep the order of the stream.
  FlushHeldEscape(atMs);
  lastPcByteMs_ = atMs;
  session_.Receive(byte, atMs);
}

// Escape characters held back while an escape might be on its way go on as data.
void ModemLine::FlushHeldEscape(uint64_t atMs) {
  // Cancelling the timer as well keeps a sequence that was broken after its third character from
  // switching the mode later.
  for (; plusCount_ > 0; --plusCount_) session_.Receive(registers_[2], atMs);
  escapeAt_.reset();
}

void ModemLine::CommandByte(uint8_t byte, uint64_t atMs) {
  // The echo comes before the byte is interpreted, so line ends and backspaces are echoed too.
  if (echo_) toPc_.Push(byte, atMs);
  if (byte == registers_[3]) {
    std::string line;
    // The buffer is emptied before the line runs, so the next command starts clean however Execute
    // returns.
    line.swap(command_);
    Execute(line, atMs);
    return;
  }
  if (byte == registers_[5]) {
    if (!command_.empty()) command_.pop_back();
    return;
  }
  // Drops the line feed of a PC that ends its lines with CR LF. It is tested after S3 and S5, so a
  // register set to 10 still works.
  if (byte == 0x0A) return;
  if (command_.size() < CommandLimit + 1) command_ += static_cast<char>(byte);
}

// Runs one command line from left to right and sends a single result at its end. D, a successful O
// and the early refusals return on their own paths. Lines that do not begin with AT get no answer.
void ModemLine::Execute(std::string line, uint64_t atMs) {
  size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos) return;
  line = line.substr(start);
  // A/ repeats the last command line. If there has been none, lastCommand_ is empty and the check
  // below drops it silently.
  if (line.size() >= 2 && std::toupper(static_cast<unsigned char>(line[0])) == 'A' && line[1] == '/')
    line = lastCommand_;
  if (line.size() < 2 || std::toupper(static_cast<unsigned char>(line[0])) != 'A' ||
      std::toupper(static_cast<unsigned char>(line[1])) != 'T')
    return;  // not a command
  lastCommand_ = line;
  exchange_.Log().Add(atMs, Source::Pc, "modem command \"" + Printable(line) + "\"");
  if (line.size() > CommandLimit) {
    Result("ERROR", atMs);
    return;
  }
  std::string upper = line;
  for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // Matches by prefix against the upper-case line, so an entry AT&F also covers AT&F0V1. silentFor
  // is tried first and wins if both lists match; either way nothing on the line is carried out.
  auto listed = [&](const std::vector<std::string>& commands) {
    return std::any_of(commands.begin(), commands.end(), [&](const std::string& c) { return upper.rfind(c, 0) == 0; });
  };
  if (listed(settings_.silentFor)) return;
  if (listed(settings_.errorFor)) {
    Result("ERROR", atMs);
    return;
  }
  size_t i = 2;
  // Reads the digits at i and moves past them. No digits give 0, so ATE means the same as ATE0.
  auto number = [&]() {
    int value = 0;
    // Kept small: a run of digits cannot overflow.
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])))
      value = std::min(value * 10 + (line[i++] - '0'), 99999);
    return value;
  };
  std::string result = "OK";
  std::vector<std::string> infoLines;
  // The first result other than OK ends the line, but commands before it keep their effect: ATE0A
  // turns the echo off and then answers NO CARRIER.
  while (i < line.size() && result == "OK") {
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(line[i++])));
    if (c == ' ') continue;
    if (c == 'D') {
      // The rest of the line is the number, so nothing after D runs as a command. The result comes
      // later, from the dial timer.
      Dial(line.substr(i), atMs);
      return;
    }
    if (c == '&' || c == '\\' || c == '%') {
      if (i >= line.size()) {
        result = "ERROR";
        break;
      }
      char option = static_cast<char>(std::toupper(static_cast<unsigned char>(line[i++])));
      int value = number();
      if (c == '&' && option == 'C') carrierFollowsLine_ = value == 1;
      if (c == '&' && option == 'D') dtrMode_ = value > 3 ? 2 : value;
      if (c == '&' && option == 'F') ResetProfile();
      continue;
    }
    int value = number();
    switch (c) {
      case 'Z':
        if (connected_) DropCall(atMs, "reset");
        mode_ = Mode::Command;
        ResetProfile();
        break;
      case 'E': echo_ = value != 0; break;
      case 'V': verbose_ = value != 0; break;
      case 'Q': quiet_ = value != 0; break;
      case 'X':
      case 'B':
      case 'L':
      case 'M':
      case 'P':
      case 'T':
      case 'Y': break;
      case 'I': infoLines.push_back(value == 0 ? "4870" : "VELX-SIM HAYES COMPATIBLE"); break;
      case 'H':
        // Only H0 hangs up; other values change nothing and still answer OK.
        if (value == 0 && connected_) DropCall(atMs, "ATH0");
        if (value == 0) mode_ = Mode::Command;
        break;
      case 'O':
        if (mode_ == Mode::OnlineCommand && connected_) {
          mode_ = Mode::Online;
          // The guard time starts anew here, so an escape typed straight after going back online
          // passes as data.
          lastPcByteMs_ = atMs;
          Result(ConnectText(), atMs);
          // CONNECT has already been sent, so the OK at the end must be skipped.
          return;
        }
        result = "NO CARRIER";
        break;
      case 'A':
        result = "NO CARRIER";  // nobody is calling
        break;
      case 'S': {
        // Register numbers beyond 40 would lie outside registers_.
        if (value > 40) {
          result = "ERROR";
          break;
        }
        if (i < line.size() && line[i] == '=') {
          ++i;
          int set = number();
          // Values are capped to fit a byte, so S7=300 stores 255.
          registers_[value] = static_cast<uint8_t>(set > 255 ? 255 : set);
        } else if (i < line.size() && line[i] == '?') {
          ++i;
          char text[8];
          std::snprintf(text, sizeof text, "%03u", registers_[value]);
          infoLines.push_back(text);
        }
        break;
      }
      default: result = "ERROR"; break;
    }
  }
  // These lines go straight to toPc_, ahead of the final result, so neither ATQ1 nor a later ERROR
  // on the same line suppresses them.
  for (const auto& text : infoLines) {
    std::string bytes = "\r\n" + text;
    toPc_.Push(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), atMs);
  }
  Result(result, atMs);
}

// Only starts the dial: it sets the mode and the timer, and FireFar gives the result. The digits
// are used for the log alone; the outcome comes from the settings. With dialMs at 2500, NoCarrier
// takes 4500 ms and NoAnswer 8500 ms.
void ModemLine::Dial(const std::string& number, uint64_t atMs) {
  if (connected_) {
    Result("ERROR", atMs);
    return;
  }
  std::string digits;
  for (char c : number)
    if (std::isdigit(static_cast<unsigned char>(c)) || c == ',' || c == '*' || c == '#') digits += c;
  exchange_.Log().Add(atMs, Source::Modem, "dialling " + (digits.empty() ? std::string("(no number)") : digits));
  mode_ = Mode::Dialing;
  switch (settings_.dialResult) {
    case DialResult::Connect: dialResultAt_ = atMs + settings_.dialMs; break;
    case DialResult::Busy: dialResultAt_ = atMs + 1500; break;
    case DialResult::NoAnswer: dialResultAt_ = atMs + settings_.dialMs + 6000; break;
    case DialResult::NoCarrier: dialResultAt_ = atMs + settings_.dialMs + 2000; break;
    // With no timer set, the modem stays in Dialing until a character from the PC, DTR going off
    // or a call made by hand ends it.
    case DialResult::Silent: dialResultAt_.reset(); break;
  }
}

// Shared by dialled calls and calls made by hand. The mode must be Online before CallConnected,
// because Send discards what the session sends in any other mode.
void ModemLine::CallUp(uint64_t atMs) {
  connected_ = true;
  mode_ = Mode::Online;
  lastPcByteMs_ = atMs;
  plusCount_ = 0;
  exchange_.NoteModemCall(true);
  session_.CallConnected(atMs);
}

void ModemLine::ConnectCall(uint64_t nowMs) {
  Advance(nowMs);
  // Tested after Advance, which may itself have completed a pending dial.
  if (connected_) return;
  dialResultAt_.reset();
  exchange_.Log().Add(nowMs, Source::Modem, "call made by hand");
  CallUp(nowMs);
}

void ModemLine::LoseCarrier(uint64_t nowMs) {
  Advance(nowMs);
  if (!connected_) return;
  DropCall(nowMs, "carrier lost");
  mode_ = Mode::Command;
  Result("NO CARRIER", nowMs);
  // CallLost reports this only once the NO CARRIER text has left toPc_; the next rise of DTR
  // clears it.
  callLost_ = true;
}

// Ends the call but neither sets the mode nor sends a result; callers do that as the case
// requires. Clearing the timers keeps an escape or hang-up planned in this call from acting on a
// later one.
void ModemLine::DropCall(uint64_t atMs, const char* why) {
  connected_ = false;
  plusCount_ = 0;
  escapeAt_.reset();
  farHangUpAt_.reset();
  session_.Reset(atMs, why);
  exchange_.NoteModemCall(false);
  exchange_.Log().Add(atMs, Source::Modem, std::string("call ended: ") + why);
}

// Each timer that FireFar handles has to be listed here, since Advance calls FireFar only for
// times reported by this method.
std::optional<uint64_t> ModemLine::FarEventMs() const {
  std::optional<uint64_t> next = session_.NextEventMs();
  for (const auto& at : {dialResultAt_, escapeAt_, farHangUpAt_})
    if (at && (!next || *at < *next)) next = at;
  return next;
}

void ModemLine::FireFar(uint64_t nowMs) {
  if (dialResultAt_ && *dialResultAt_ <= nowMs) {
    dialResultAt_.reset();
    if (settings_.dialResult == DialResult::Connect) {
      // CONNECT is queued before the session learns of the call, so it precedes anything the
      // exchange sends.
      Result(ConnectText(), nowMs);
      CallUp(nowMs);
    } else {
      mode_ = Mode::Command;
      Result(settings_.dialResult == DialResult::Busy       ? "BUSY"
             : settings_.dialResult == DialResult::NoAnswer ? "NO ANSWER"
                                                            : "NO CARRIER",
             nowMs);
    }
  }
  if (escapeAt_ && *escapeAt_ <= nowMs) {
    escapeAt_.reset();
    plusCount_ = 0;
    // The call stays up, so ATO can return to it.
    mode_ = Mode::OnlineCommand;
    Result("OK", nowMs);
  }
  if (farHangUpAt_ && *farHangUpAt_ <= nowMs) {
    auto last = toPc_.LastArrivalMs();
    if (last && *last > nowMs) {
      // Bytes on their way to the PC arrive before the call ends, so NO CARRIER comes after them.
      farHangUpAt_ = *last;
    } else if (connected_) {
      DropCall(nowMs, "the exchange hung up");
      mode_ = Mode::Command;
      Result("NO CARRIER", nowMs);
      callLost_ = true;
    } else {
      // With no call to end, the time must still be cleared, or Advance would find it due again
      // without end.
      farHangUpAt_.reset();
    }
  }
  session_.Fire(nowMs);
}

void ModemLine::DtrChanged(bool on, uint64_t atMs) {
  if (on) callLost_ = false;
  if (on || dtrMode_ == 0) return;
  // &D1 leaves the call up and only goes to command mode, while 2 and 3 hang up, stop a dial and
  // discard a half-typed command without sending a result.
  if (dtrMode_ == 1) {
    if (mode_ == Mode::Online) {
      mode_ = Mode::OnlineCommand;
      Result("OK", atMs);
    }
    return;
  }
  if (connected_) DropCall(atMs, "DTR off");
  dialResultAt_.reset();
  mode_ = Mode::Command;
  command_.clear();
  if (dtrMode_ == 3) ResetProfile();
}

void ModemLine::BreakReceived(uint32_t ms, uint64_t atMs) {
  // In command mode or while dialling, a break has no effect on the session.
  if (mode_ == Mode::Online && ms >= 100) session_.Reset(atMs, "BREAK");
}

// Carries only the session's output. Echoes, information lines and results are pushed to toPc_
// directly and so reach the PC in any mode.
void ModemLine::Send(const uint8_t* bytes, size_t count, uint64_t atMs) {
  // What the far end sends while the modem is in command mode is lost.
  if (mode_ == Mode::Online) toPc_.Push(bytes, count, atMs);
}

}  // namespace velx::sim
