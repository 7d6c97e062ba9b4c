#pragma once
// The exchange reached through a Hayes-compatible modem on the COM port: reset
// and set-up, the dial, the wait for the connection, the escape and hang-up,
// and the connect and disconnect of a modem link built from them.
#include <cstdint>

namespace velx {

namespace ModemText {
constexpr const char* Reset = "ATZ";
// Echo off, verbal results, result set 0, S10 = 30, S12 = 50.
constexpr const char* Configure = "ATE0V1X0S10=30S12=50";
constexpr const char* ErrorControlOff = "AT\\N0";
constexpr const char* CarrierFollows = "AT&C1";
constexpr const char* LineFeedOn = "ATS4=10";  // the link's lines end in CR LF
constexpr const char* LineFeedOff = "ATS4=0";  // ... or in CR
constexpr const char* CcittModes = "ATB0";     // V.21, V.22
constexpr const char* BellModes = "ATB1";      // Bell 103, Bell 212A
constexpr const char* ToneDial = "ATDT";
constexpr const char* PulseDial = "ATDP";
constexpr const char* PlainDial = "ATD";
constexpr const char* Escape = "+++";  // sent without CR
constexpr const char* HangUp = "ATH0";
constexpr const char* Ok = "OK";
}  // namespace ModemText

// The dial's result lines, compared at their beginning in this order; only the
// first is a connection ("CONNECT 1200" too).
inline constexpr const char* DialResultLines[] = {
    "CONNECT", "NO CARRIER", "NO DIALTONE", "BUSY", "NO ANSWER", "VOICE", "HAND SET IN USE",
};

// How long the answer of a command is awaited in all (an "OK"), and the pause after it.
constexpr int ModemAnswerTicks = 90;
constexpr int ModemAnswerPauseTicks = 9;
// A result line of the modem holds at most this many characters.
constexpr int ModemLineLimit = 39;
constexpr int ModemConnectSeconds = 30;

// 1 configured, 0 when "ATZ" or the configuration went unanswered three times,
// or "ATB0"/"ATB1" or the init string was not answered "OK".
int ModemSetup(int port, int interface, int nlCode, const char* initString);
// 1 once a dial command has been taken by the port (three tries); the answer is not awaited.
int ModemDial(int port, int dialMode, const char* number);
// 1 on "CONNECT"; 0 on another result line, on F8, or after `seconds` of silence.
int ModemAwaitConnect(int port, int seconds);
// Back to command mode with "+++", then hang up.
void ModemEscape(int port);
// Resets the modem and closes the port.
void ModemRelease(int port);

// 0 connected and logged in; -1 port not opened; -4 F8; -5 set-up or dial failed;
// -6 no "CONNECT"; or a failure of Login. After any failure the port is closed.
int ConnectModem(int port, uint32_t baud, int parity, int stopBits, int dataBits, int interface, const char* initString,
                 int dialMode, const char* number, int nlCode, const char* password);
// 1 logged out and hung up; 0 when the logout failed (the modem is released anyway).
int DisconnectModem(int port, int nlCode);

struct ModemSettings;
// ConnectModem with the Modem Connect screen's settings.
int ConnectModemWith(const ModemSettings& settings, const char* password);
// For the communication mode on an open port: set up and dial without waiting
// for the connection (1 / 0); ModemEscape goes back to command mode afterwards.
int ModemSetupAndDial(const ModemSettings& settings);

}  // namespace velx
