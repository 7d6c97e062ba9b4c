#include "link/modem.h"

#include <cstdio>
#include <cstring>
#include <span>

#include "link/comm_settings.h"
#include "link/link_trace.h"
#include "link/serial_port.h"
#include "link/session.h"
#include "ui/keyboard.h"
#include "ui/text_utils.h"

namespace velx {

namespace {

constexpr int Attempts = 3;
constexpr int GuardTicks = 36;  // the silence on both sides of "+++"
constexpr int DtrDropTicks = 36;
constexpr int BannerWaitTicks = 54;
constexpr int LoginSeconds = 20;
constexpr int LogoutSeconds = 20;
constexpr uint8_t Cr = 0x0D, Lf = 0x0A;
// The modem's line format, whatever the interface.
constexpr int OneStopBit = 1, EightDataBits = 8;

// A result line as the modem sends it: up to CR, LF dropped, at most 39 characters.
struct ResultLine {
  char text[ModemLineLimit + 1] = {};
  int length = 0;

  // True when the byte completes a line (then in text, until Clear).
  bool Take(uint8_t byte) {
    if (byte == Lf) return false;
    if (byte != Cr) text[length++] = static_cast<char>(byte);
    if (byte != Cr && length < ModemLineLimit) return false;
    text[length] = 0;
    if (length > 0) TraceLine('<', text);
    return true;
  }
  void Clear() { length = 0; }
};

uint64_t TickBoundary(int ticksAhead) {
  return (Svc().clock->NowMs() / TickMs + static_cast<uint64_t>(ticksAhead)) * TickMs;
}

// Blocks until the next tick or a byte on the port; true when the tick ran out
// with nothing received.
bool IdleTickPassed(int port) {
  Port* const watched[1] = {OpenedPort(port)};
  const uint64_t tickEnd = TickBoundary(1);
  Svc().clock->Wait(tickEnd, false, std::span<Port* const>(watched, watched[0] ? 1 : 0));
  return Svc().clock->NowMs() >= tickEnd && ReceiveEmpty(port);
}

// F8 gives up; any other key waiting is thrown away.
bool AbortKeyPressed() { return PollKey() == Key::F8; }

int SendText(int port, const char* text) {
  for (const char* c = text; *c; ++c)
    if (!SendByte(port, static_cast<uint8_t>(*c))) return 0;
  return 1;
}

int SendCommandLine(int port, const char* command) {
  TraceLine('>', command);
  return SendText(port, command) && SendByte(port, Cr) ? 1 : 0;
}

// Up to 90 ticks in all for a line that is exactly "OK"; other lines are skipped.
int AwaitOk(int port) {
  const uint64_t deadline = TickBoundary(ModemAnswerTicks);
  ResultLine line;
  for (;;) {
    if (AbortKeyPressed()) return 0;
    const int byte = TakeByte(port);
    if (byte >= 0) {
      if (!line.Take(static_cast<uint8_t>(byte))) continue;
      if (std::strcmp(line.text, ModemText::Ok) == 0) {
        DelayTicks(ModemAnswerPauseTicks);
        return 1;
      }
      line.Clear();
      continue;
    }
    if (Svc().clock->NowMs() >= deadline) return 0;
    IdleTickPassed(port);
  }
}

// A command and its "OK": 1, or 0 when the port refused it or no "OK" came.
int ModemCommand(int port, const char* command) {
  // A stale "OK" (the escape's, an earlier command's) must not pass for this one's answer.
  FlushPort(port);
  return SendCommandLine(port, command) && AwaitOk(port) ? 1 : 0;
}

// The index of the result line the text begins with, or -1.
int DialResultOf(const char* text) {
  int index = 0;
  for (const char* result : DialResultLines) {
    if (std::strncmp(text, result, std::strlen(result)) == 0) return index;
    ++index;
  }
  return -1;
}

void SetDtr(int port, bool on) {
  if (Port* p = OpenedPort(port)) p->SetDtr(on);
}

// From the open port to the logged-in exchange; on a failure the port is still open.
int DialAndLogin(int port, int interface, const char* initString, int dialMode, const char* number, int nlCode,
                 const char* password) {
  if (AbortKeyPressed()) return LinkAborted;
  if (!ModemSetup(port, interface, nlCode, initString)) return LinkModemFailed;
  if (AbortKeyPressed()) return LinkAborted;
  if (!ModemDial(port, dialMode, number)) return LinkModemFailed;
  if (!ModemAwaitConnect(port, ModemConnectSeconds)) return LinkModemNoConnection;
  FlushPort(port);
  // The exchange greets on its own once the call is up.
  DelayTicks(BannerWaitTicks);
  const int result = Login(port, nlCode, LoginSeconds, password, 1);
  if (result != LinkConnected) ModemEscape(port);
  return result;
}

}  // namespace

int ConnectModemWith(const ModemSettings& s, const char* password) {
  return ConnectModem(s.port, s.baud, ParityNone, OneStopBit, EightDataBits, s.interface, s.init, s.dialMode,
                      s.dialNumber, s.nlCode, password);
}

int ModemSetupAndDial(const ModemSettings& s) {
  return ModemSetup(s.port, s.interface, s.nlCode, s.init) && ModemDial(s.port, s.dialMode, s.dialNumber) ? 1 : 0;
}

int ModemSetup(int port, int interface, int nlCode, const char* initString) {
  for (int attempt = 0; attempt < Attempts; ++attempt) {
    if (!ModemCommand(port, ModemText::Reset) || !ModemCommand(port, ModemText::Configure)) continue;
    // Options a modem may not know: their answers do not count.
    ModemCommand(port, ModemText::ErrorControlOff);
    ModemCommand(port, ModemText::CarrierFollows);
    ModemCommand(port, nlCode == 1 ? ModemText::LineFeedOff : ModemText::LineFeedOn);
    // Interfaces 0 and 1 are the CCITT ones, 2 and 3 Bell.
    if (!ModemCommand(port, interface >= 2 ? ModemText::BellModes : ModemText::CcittModes)) return 0;
    if (initString && !IsBlank(initString) && !ModemCommand(port, initString)) return 0;
    return 1;
  }
  return 0;
}

int ModemDial(int port, int dialMode, const char* number) {
  const bool blank = !number || IsBlank(number);
  char command[80];
  if (blank)
    std::snprintf(command, sizeof command, "%s", ModemText::PlainDial);
  else
    std::snprintf(command, sizeof command, "%s%s", dialMode == 1 ? ModemText::PulseDial : ModemText::ToneDial, number);
  for (int attempt = 0; attempt < Attempts; ++attempt)
    if (SendCommandLine(port, command)) return 1;
  return 0;
}

int ModemAwaitConnect(int port, int seconds) {
  int budget = TicksOf(seconds);
  // Only silent ticks count against the budget; noise must not stretch the wait without end.
  const uint64_t end =
      Svc().clock->NowMs() + static_cast<uint64_t>(seconds) * 1000 + LineTimeMs(port, 4 * ModemLineLimit);
  ResultLine line;
  while (budget > 0 && Svc().clock->NowMs() < end) {
    if (AbortKeyPressed() || PortHungUp(port)) return 0;
    const int byte = TakeByte(port);
    if (byte < 0) {
      if (IdleTickPassed(port)) --budget;
      continue;
    }
    if (!line.Take(static_cast<uint8_t>(byte))) continue;
    const int result = DialResultOf(line.text);
    line.Clear();
    if (result == 0) return 1;
    if (result > 0) return 0;
  }
  return 0;
}

void ModemEscape(int port) {
  DelayTicks(GuardTicks);
  TraceLine('>', ModemText::Escape);
  SendText(port, ModemText::Escape);
  DelayTicks(GuardTicks);
  ModemCommand(port, ModemText::HangUp);
}

void ModemRelease(int port) {
  if (!PortIsOpen(port)) return;
  for (int attempt = 0; attempt < Attempts; ++attempt) {
    if (ModemCommand(port, ModemText::Reset)) break;
    // A modem deaf to commands still drops the call when DTR goes off.
    SetDtr(port, false);
    DelayTicks(DtrDropTicks);
    SetDtr(port, true);
  }
  ClosePort(port);
}

int ConnectModem(int port, uint32_t baud, int parity, int stopBits, int dataBits, int interface, const char* initString,
                 int dialMode, const char* number, int nlCode, const char* password) {
  if (OpenPort(port, baud, parity, stopBits, dataBits) < 0) return LinkPortFailed;
  const int result = DialAndLogin(port, interface, initString, dialMode, number, nlCode, password);
  TraceEvent("modem connect: %d", result);
  if (result != LinkConnected) ModemRelease(port);
  return result;
}

int DisconnectModem(int port, int nlCode) {
  if (!Logout(port, nlCode, LogoutSeconds)) {
    ModemRelease(port);
    return 0;
  }
  ModemEscape(port);
  ModemRelease(port);
  return 1;
}

}  // namespace velx
