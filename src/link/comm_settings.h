#pragma once
// What the connect screens' fields mean for the link, the checks made before a
// connect, and the settings file "E4870COM.DAT" that brings them back next time.
#include <cstddef>
#include <cstdint>

namespace velx {

namespace Rs232cField {
constexpr int Port = 0, Baud = 1, NlCode = 2, WordLength = 3, Parity = 4, StopBit = 5, Password = 6;
constexpr int Count = 7;
}  // namespace Rs232cField

namespace ModemField {
constexpr int Port = 0, Interface = 1, OrgConType = 2, NlCode = 3, DialMode = 4, Init = 5, DialNumber = 6, Password = 7;
constexpr int Count = 8;
}  // namespace ModemField

constexpr int PasswordWidth = 7;
constexpr int ModemTextWidth = 30;

struct DirectSettings {
  int port;
  uint32_t baud;
  int nlCode;
  int parity;  // the serial layer's code
  int dataBits;
  int stopBits;
};

struct ModemSettings {
  int port;
  int interface;   // 0 V.21, 1 V.22, 2 Bell 103, 3 Bell 212A
  int orgConType;  // 0 manual, 1 auto
  int nlCode;
  int dialMode;  // 0 tone, 1 pulse
  uint32_t baud;
  char init[ModemTextWidth + 1];        // as typed, trailing blanks included
  char dialNumber[ModemTextWidth + 1];  // every "P" turned into the modem's pause ","
};

DirectSettings DirectSettingsFromFields();
ModemSettings ModemSettingsFromFields();

// 8 data bits with Space parity, or with Mark parity and 2 stop bits, is refused.
int LineFormatAccepted();

// The connect screens' choices as the digits their fields hold, for a connect
// made without the screens (the command line): the same defaults, the same
// meanings and the same refusals.
struct LineChoices {
  int port = 1;        // 1 COM1, 2 COM2
  int baud = 6;        // 0 150 .. 6 9600
  int nlCode = 0;      // 0 CR+LF, 1 CR
  int wordLength = 1;  // 0 7 bits, 1 8 bits
  int parity = 1;      // 0 None, 1 Mark, 2 Space, 3 Even, 4 Odd
  int stopBit = 0;     // 0 1 bit, 1 2 bits
};
struct ModemChoices {
  int port = 1;
  int interface = 3;   // 0 V.21, 1 V.22, 2 Bell 103, 3 Bell 212A
  int orgConType = 1;  // 0 manual, 1 auto
  int nlCode = 0;
  int dialMode = 0;             // 0 tone, 1 pulse
  const char* init = "";        // at most 30 characters of the initialisation alphabet
  const char* dialNumber = "";  // at most 30 of "0123456789*#-TP"
};
// The choices of a fresh start, as the screens first open.
LineChoices DefaultLineChoices();
ModemChoices DefaultModemChoices();
DirectSettings DirectSettingsOf(const LineChoices& choices);
ModemSettings ModemSettingsOf(const ModemChoices& choices);
int LineFormatAccepted(const LineChoices& choices);
// The baud rates of the choices, in their order.
inline constexpr uint32_t BaudRateChoices[] = {150, 300, 600, 1200, 2400, 4800, 9600};
// 1 when the text fits the modem field: at most 30 characters, each of the alphabet.
int ModemTextAccepted(const char* text, const char* alphabet);
// Removes the blanks from a connect screen's password field (42 or 43) and copies
// it out; 1 when 4 to 7 digits remain.
int TakePassword(int screen, char (&password)[PasswordWidth + 1]);

// The ErrorNumber for a failed connect or communication mode.
int ConnectErrorNumber(int result);

// ReplyTimeout of a link at this baud rate, in seconds.
int DirectReplyTimeout(uint32_t baud);
int ModemReplyTimeout(uint32_t baud);

constexpr const char* SettingsFileName = "E4870COM.DAT";
constexpr size_t SettingsFileSize = 84;

// When a connect screen opens: the defaults the first time, the passwords and the
// modem texts blank, then whatever a settings file of ours holds.
void PrepareConnectFields();
// Back to the state of a fresh start: the next opening sets the defaults again.
void ResetConnectFields();
// After a successful connect, when the tool's own executable is in the current
// directory; any failure is silent.
void WriteSettingsFile();
// The record of both screens' fields as the settings file holds it.
void BuildSettingsRecord(uint8_t (&record)[SettingsFileSize]);
// Takes the fields a record of ours holds; 0 for a foreign record (nothing taken).
int ApplySettingsRecord(const uint8_t* record, size_t size);

}  // namespace velx
