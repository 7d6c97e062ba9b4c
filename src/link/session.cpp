#include "link/session.h"

#include <cstring>

#include "link/exchange_identity.h"
#include "link/link_trace.h"
#include "link/modem.h"
#include "link/packet.h"
#include "link/serial_port.h"
#include "ui/keyboard.h"
#include "ui/message_line.h"
#include "ui/recovery.h"
#include "ui/tables/messages.h"
#include "ui/video.h"

namespace velx {

int LinkPort = 0;
int LinkNlCode = 0;
int ReplyTimeout = 5;
int OrgConType = 1;
char ExchangeId[ExchangeIdSize + 1];
char LineBuffer[LineBufferSize];

namespace {

constexpr int LoginAttempts = 3;
constexpr int ExpectLines = 3;
constexpr int TransmitWaitSeconds = 10;
constexpr int LoginSeconds = 10;
constexpr int LogoutSeconds = 10;
constexpr int CloseDelayTicks = 36;
constexpr int CommandAttempts = 3;
constexpr int CarrierLineTicks = 18;
constexpr size_t ReplyPrefill = 255;

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

int SendLineMasked(int port, const char* text, int nlCode, bool secret) {
  TraceLine('>', text, secret);
  // The line and its end in one write, so a TCP serial server gets one segment.
  char line[LineBufferSize + 2];
  size_t length = std::strlen(text);
  if (length > LineBufferSize) return 0;
  std::memcpy(line, text, length);
  line[length++] = '\r';
  if (nlCode != 1) line[length++] = '\n';
  Port* p = OpenedPort(port);
  if (!p || p->Write(reinterpret_cast<const uint8_t*>(line), length) != length) return 0;
  return WaitTransmitEmpty(port, TransmitWaitSeconds);
}

// Every word of the welcome line that begins with "VB-M"; the last one counts.
bool TakeExchangeId(const char* line) {
  bool found = false;
  const size_t prefixLength = std::strlen(ExchangeText::IdPrefix);
  for (const char* word = line; *word;) {
    while (*word == ' ') ++word;
    size_t length = std::strcspn(word, " ");
    if (length >= prefixLength && std::strncmp(word, ExchangeText::IdPrefix, prefixLength) == 0) {
      // A longer word is cut to what the identification holds.
      size_t kept = length < ExchangeIdSize ? length : ExchangeIdSize;
      std::memcpy(ExchangeId, word, kept);
      ExchangeId[kept] = 0;
      found = true;
    }
    word += length;
  }
  return found;
}

struct AttemptResult {
  int result;
  bool final;  // no further attempt
};

// A dialogue step that got nothing: F8 ends the login (at the next attempt's
// start, at once), a line that has gone ends it at once too; otherwise the
// attempt fails and the next one may follow.
AttemptResult NoDialogue(int port) { return {LinkNoDialogue, PortHungUp(port) == 1}; }

AttemptResult LoginAttempt(int port, int nlCode, int seconds, const char* password, int& bannerPending) {
  if (!bannerPending) FlushPort(port);
  if (LinkAbortRequested()) return {LinkAborted, true};
  if (KeyCode key = PollKey(); key == Key::F8) return {LinkAborted, true};

  int gotWelcome;
  if (bannerPending) {
    bannerPending = 0;
    gotWelcome = ReadLine(port, seconds, LineBuffer, nlCode) && StartsWith(LineBuffer, ExchangeText::Welcome);
  } else {
    gotWelcome = SendAndExpect(port, seconds, "", ExchangeText::Welcome, nlCode);
  }
  if (!gotWelcome || !TakeExchangeId(LineBuffer)) return NoDialogue(port);

  if (!ReadLine(port, seconds, LineBuffer, nlCode) || !StartsWith(LineBuffer, ExchangeText::EnterPassword))
    return NoDialogue(port);
  if (!SendLineMasked(port, password, nlCode, true)) return NoDialogue(port);
  if (!ReadLine(port, seconds, LineBuffer, nlCode)) return NoDialogue(port);

  if (StartsWith(LineBuffer, ExchangeText::AnotherTerminal)) return {LinkOtherTerminal, true};
  if (StartsWith(LineBuffer, ExchangeText::Welcome)) {
    // Refused: the exchange greets again and asks anew.
    bool askedAgain =
        ReadLine(port, seconds, LineBuffer, nlCode) && StartsWith(LineBuffer, ExchangeText::EnterPassword);
    if (!askedAgain) return NoDialogue(port);
    return {LinkBadPassword, false};
  }
  if (!StartsWith(LineBuffer, ExchangeText::ModeStart)) return NoDialogue(port);

  if (!SendAndExpect(port, seconds, ExchangeText::EchoOff, ExchangeText::Ok, nlCode)) return {LinkNoDialogue, true};
  // Packets are binary from here on: 0x11 and 0x13 are data.
  SetPortFlowControl(port, false);
  if (!SendAndExpect(port, seconds, ExchangeText::Programming, ExchangeText::Ok, nlCode)) return {LinkNoDialogue, true};
  FlushPort(port);
  return {LinkConnected, true};
}

}  // namespace

void RequireLink() {
  if (CheckLink()) return;
  LinkLost();
}

void LinkLost() {
  DropLink();
  ReturnToMainMenu();
}

int SendLine(int port, const char* text, int nlCode) { return SendLineMasked(port, text, nlCode, false); }

int ReadLine(int port, int seconds, char* buffer, int nlCode, size_t size) {
  const LineEnd terminator = nlCode == 1 ? LineEnd::Cr : LineEnd::CrLf;
  const int stored = ReadTextLine(port, size, terminator, TicksOf(seconds), buffer);
  if (stored > 0) TraceLine('<', buffer);
  return stored > 0 ? 1 : 0;
}

int ExpectLine(int port, int seconds, const char* prefix, int nlCode) {
  for (int line = 0; line < ExpectLines; ++line) {
    if (!ReadLine(port, seconds, LineBuffer, nlCode)) return 0;
    if (StartsWith(LineBuffer, prefix)) return 1;
  }
  return 0;
}

int SendAndExpect(int port, int seconds, const char* text, const char* prefix, int nlCode) {
  return SendLine(port, text, nlCode) && ExpectLine(port, seconds, prefix, nlCode) ? 1 : 0;
}

int Login(int port, int nlCode, int seconds, const char* password, int bannerPending) {
  // F8 is read inside the line waits too, and ends the login when the attempt does.
  LinkAbortScope abortable;
  AttemptResult attempt{LinkNoDialogue, false};
  for (int i = 0; i < LoginAttempts && !attempt.final; ++i)
    attempt = LoginAttempt(port, nlCode, seconds, password, bannerPending);
  if ((attempt.result == LinkNoDialogue || attempt.result == LinkBadPassword) && LinkAbortRequested())
    attempt.result = LinkAborted;
  TraceEvent("login: %d", attempt.result);
  if (attempt.result == LinkConnected) StartExchangeIdentity();
  return attempt.result;
}

int Logout(int port, int nlCode, int seconds) {
  for (int attempt = 0; attempt < LoginAttempts; ++attempt)
    if (EndProgramming() && SendAndExpect(port, seconds, ExchangeText::Bye, ExchangeText::Ok, nlCode)) return 1;
  return 0;
}

int ConnectDirect(int port, uint32_t baud, int parity, int stopBits, int dataBits, int nlCode, const char* password) {
  if (OpenPort(port, baud, parity, stopBits, dataBits) < 0) return LinkPortFailed;
  int result = Login(port, nlCode, LoginSeconds, password, 0);
  if (result != LinkConnected) ClosePort(port);
  return result;
}

int DisconnectDirect(int port, int nlCode) {
  // Not logged out: the port stays open; the next OpenPort reopens it.
  if (!Logout(port, nlCode, LogoutSeconds)) return -1;
  DelayTicks(CloseDelayTicks);
  ClosePort(port);
  return 0;
}

int CheckLink() {
  if (LinkType == ModemLink) {
    if (!CarrierPresent(LinkPort)) return 0;
    if (!ReceiveEmpty(LinkPort)) {
      // A modem frames its result lines in CR LF: the empty line in front is no line.
      if (ReadTextLine(LinkPort, LineBufferSize, LineEnd::CrLf, CarrierLineTicks, LineBuffer) == 0)
        ReadTextLine(LinkPort, LineBufferSize, LineEnd::CrLf, CarrierLineTicks, LineBuffer);
      if (std::strstr(LineBuffer, ExchangeText::NoCarrier)) return 0;
    }
  }
  return DsrPresent(LinkPort);
}

void DropLink() {
  TraceEvent("link lost");
  ShowError(ErrorLineDisconnected);
  ShowStatus(StatusDisconnecting);
  if (LinkType == ModemLink)
    ModemRelease(LinkPort);
  else
    ClosePort(LinkPort);
  ShowStatus(StatusDisconnected);
  SetLinkStatus(NotConnected);
}

void ShutdownLink() {
  const int port = LinkPort;
  try {
    if (LinkType == ModemLink)
      DisconnectModem(port, LinkNlCode);
    else if (LinkType != NotConnected)
      DisconnectDirect(port, LinkNlCode);
  } catch (const ReturnToMainMenuSignal&) {
    // Lost on the way out: DropLink has closed it already.
  }
  // Nobody reopens it now; let the line go.
  ClosePort(port);
}

int SendCommand(const char* text) {
  if (LinkType == NotConnected) return 0;
  RequireLink();
  return SendLine(LinkPort, text, LinkNlCode);
}

int CommandReply(const char* text, char* reply, size_t size) {
  if (LinkType == NotConnected || size == 0) return 0;
  RequireLink();
  FlushPort(LinkPort);
  if (!SendLine(LinkPort, text, LinkNlCode)) return 0;
  const size_t prefill = ReplyPrefill < size - 1 ? ReplyPrefill : size - 1;
  std::memset(reply, ' ', prefill);
  reply[prefill] = 0;
  if (!ReadLine(LinkPort, ReplyTimeout, reply, LinkNlCode, size)) return 0;
  if (StartsWith(reply, ExchangeText::NoCarrier)) {
    DropLink();
    ReturnToMainMenu();
  }
  return 1;
}

int CommandExpectEither(const char* text, char* reply, const char* first, const char* second, size_t size) {
  int result = -3;
  for (int attempt = 0; attempt < CommandAttempts; ++attempt) {
    if (LinkType == NotConnected) return -3;
    if (!CommandReply(text, reply, size)) {
      result = -1;
      continue;
    }
    if (StartsWith(reply, first)) return 1;
    if (second && StartsWith(reply, second)) return 2;
    result = -2;
  }
  return result;
}

int CommandExpect(const char* text, char* reply, const char* expected, size_t size) {
  return CommandExpectEither(text, reply, expected, nullptr, size);
}

}  // namespace velx
