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
constexpr int Port = 0, Interface = 1, OrgConType = 2, NlCode = 3, DialMode = 4, Init = 5, DialNumber = 6,
              Password = 7;
constexpr int Count = 8;
}  // namespace ModemField

constexpr int PasswordWidth = 7;
constexpr int ModemTextWidth = 30;

struct DirectSettings {
  int port;
  uint32_t baud;
  int nlCode;
  int parity;     // the serial layer's code
  int dataBits;
  int stopBits;
};

struct ModemSettings {
  int port;
  int interface;    // 0 V.21, 1 V.22, 2 Bell 103, 3 Bell 212A
  int orgConType;   // 0 manual, 1 auto
  int nlCode;
  int dialMode;     // 0 tone, 1 pulse
  uint32_t baud;
  char init[ModemTextWidth + 1];         // as typed, trailing blanks included
  char dialNumber[ModemTextWidth + 1];   // every "P" turned into the modem's pause ","
};

DirectSettings DirectSettingsFromFields();
ModemSettings ModemSettingsFromFields();

// 8 data bits with Space parity, or with Mark parity and 2 stop bits, is refused.
int LineFormatAccepted();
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
