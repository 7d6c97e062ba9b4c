#pragma once
// The text side of the link: lines with the link's line end, the login and
// logout dialogues, the direct connect and disconnect, the link watch and the
// text commands with one reply line.
#include <cstddef>
#include <cstdint>

namespace velx {

constexpr size_t LineBufferSize = 1024;
constexpr size_t ExchangeIdSize = 9;

// LinkType itself lives with the header label (ui/video.h).
extern int LinkPort;      // COM index of the link in use
extern int LinkNlCode;    // 0 CR LF, 1 CR
extern int ReplyTimeout;  // seconds
extern int OrgConType;    // modem links: 0 manual, 1 auto
extern char ExchangeId[ExchangeIdSize + 1];
extern char LineBuffer[LineBufferSize];

namespace ExchangeText {
constexpr const char* Welcome = "Welcome To VB-MX4870  Ver 2.0 Quellmark CO.,LTD.";
constexpr const char* EnterPassword = "Enter Password";
constexpr const char* ModeStart = "EIA Mode Start";
constexpr const char* AnotherTerminal = "Another Terminal Connected";
constexpr const char* EchoOff = "ECS OF";
constexpr const char* Programming = "PRG";
constexpr const char* Bye = "BYE";
constexpr const char* Ok = "OK";
constexpr const char* NoCarrier = "NO CARRIER";
constexpr const char* IdPrefix = "VB-M";
}  // namespace ExchangeText

// Results of Login and the connect operations.
constexpr int LinkConnected = 0;
constexpr int LinkPortFailed = -1;
constexpr int LinkNoDialogue = -2;
constexpr int LinkBadPassword = -3;
constexpr int LinkAborted = -4;
constexpr int LinkModemFailed = -5;
constexpr int LinkModemNoConnection = -6;
constexpr int LinkOtherTerminal = -7;

int SendLine(int port, const char* text, int nlCode);
int ReadLine(int port, int seconds, char* buffer, int nlCode, size_t size = LineBufferSize);
int ExpectLine(int port, int seconds, const char* prefix, int nlCode);
int SendAndExpect(int port, int seconds, const char* text, const char* prefix, int nlCode);

int Login(int port, int nlCode, int seconds, const char* password, int bannerPending);
int Logout(int port, int nlCode, int seconds);
int ConnectDirect(int port, uint32_t baud, int parity, int stopBits, int dataBits, int nlCode, const char* password);
int DisconnectDirect(int port, int nlCode);

int CheckLink();
void DropLink();
// What every command and Packet does first: a lost link is dropped and the
// main menu resumes; it never returns then.
void RequireLink();
// The line found lost inside a wait: DropLink, then the main menu.
[[noreturn]] void LinkLost();
// At Quit with a link up: log off and close it (by modem: hang up too).
void ShutdownLink();

// The reply buffers given to these hold `size` bytes (the ReplyBuffer by default).
int SendCommand(const char* text);
int CommandReply(const char* text, char* reply, size_t size = 1024);
int CommandExpect(const char* text, char* reply, const char* expected, size_t size = 1024);
int CommandExpectEither(const char* text, char* reply, const char* first, const char* second, size_t size = 1024);

// The same with the shared ReplyBuffer of the Packets as the reply.
inline int CommandReply(const char* text, uint8_t* reply) { return CommandReply(text, reinterpret_cast<char*>(reply)); }
inline int CommandExpect(const char* text, uint8_t* reply, const char* expected) {
  return CommandExpect(text, reinterpret_cast<char*>(reply), expected);
}
inline int CommandExpectEither(const char* text, uint8_t* reply, const char* first, const char* second) {
  return CommandExpectEither(text, reinterpret_cast<char*>(reply), first, second);
}

}  // namespace velx
