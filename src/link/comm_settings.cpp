#include "link/comm_settings.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "link/session.h"
#include "platform/file_handle.h"
#include "ui/painter.h"
#include "ui/tables/messages.h"
#include "ui/tables/screens.h"
#include "ui/text_utils.h"

namespace velx {

namespace {

constexpr uint32_t BaudRates[] = {150, 300, 600, 1200, 2400, 4800, 9600};
constexpr int BaudCount = sizeof BaudRates / sizeof BaudRates[0];
constexpr int DefaultBaud = 6;

constexpr char Signature[] = "VB-MX4870 ";
constexpr size_t SignatureSize = 10;
constexpr char FixedModemLineFormat[] = "100";   // 8 bits, None, 1 bit in the RS-232C digits

char* Slot(int screen, int field) { return SlotOf(BindingOf(screen), field); }
int SlotWidth(int screen) { return BindingOf(screen).slotWidth; }

// The digit a choice or port field holds; a value outside 0..count-1 gives fallback.
int FieldDigit(int screen, int field, int count, int fallback) {
  const char* slot = Slot(screen, field);
  if (!slot) return fallback;
  long v = SlotValue(slot, SlotWidth(screen));
  return v >= 0 && v < count ? static_cast<int>(v) : fallback;
}

void SetText(int screen, int field, const char* text) {
  char* slot = Slot(screen, field);
  if (!slot) return;
  std::snprintf(slot, static_cast<size_t>(SlotWidth(screen)), "%s", text);
}

void Blank(int screen, int field, int width) {
  char* slot = Slot(screen, field);
  if (slot && width < SlotWidth(screen)) FillBlanks(slot, width);
}

// The field's text as width characters, blank-padded.
void CopyPadded(int screen, int field, int width, char* out) {
  const char* slot = Slot(screen, field);
  size_t length = slot ? strnlen(slot, static_cast<size_t>(SlotWidth(screen))) : 0;
  for (int i = 0; i < width; ++i) out[i] = static_cast<size_t>(i) < length ? slot[i] : ' ';
}

struct FieldDefault {
  int screen;
  int field;
  const char* text;
};
constexpr FieldDefault FieldDefaults[] = {
    {ScreenRs232cConnect, Rs232cField::Port, "1"},       {ScreenRs232cConnect, Rs232cField::Baud, "6"},
    {ScreenRs232cConnect, Rs232cField::NlCode, "0"},     {ScreenRs232cConnect, Rs232cField::WordLength, "1"},
    {ScreenRs232cConnect, Rs232cField::Parity, "1"},     {ScreenRs232cConnect, Rs232cField::StopBit, "0"},
    {ScreenModemConnect, ModemField::Port, "1"},         {ScreenModemConnect, ModemField::Interface, "3"},
    {ScreenModemConnect, ModemField::OrgConType, "1"},   {ScreenModemConnect, ModemField::NlCode, "0"},
    {ScreenModemConnect, ModemField::DialMode, "0"},
};

// The one-character fields of the record: where, whose, and the digits they may hold.
struct RecordDigit {
  size_t offset;
  int screen;
  int field;
  char lowest;
  char highest;
};
constexpr RecordDigit RecordDigits[] = {
    {10, ScreenRs232cConnect, Rs232cField::Port, '1', '2'},
    {11, ScreenRs232cConnect, Rs232cField::Baud, '0', '6'},
    {12, ScreenRs232cConnect, Rs232cField::NlCode, '0', '1'},
    {13, ScreenRs232cConnect, Rs232cField::WordLength, '0', '1'},
    {14, ScreenRs232cConnect, Rs232cField::Parity, '0', '4'},
    {15, ScreenRs232cConnect, Rs232cField::StopBit, '0', '1'},
    {16, ScreenModemConnect, ModemField::Port, '1', '2'},
    {17, ScreenModemConnect, ModemField::Interface, '0', '3'},
    {18, ScreenModemConnect, ModemField::OrgConType, '0', '1'},
    {19, ScreenModemConnect, ModemField::NlCode, '0', '1'},
    {23, ScreenModemConnect, ModemField::DialMode, '0', '1'},
};
constexpr size_t FixedFormatOffset = 20;

struct RecordText {
  size_t offset;
  int field;
  const char* alphabet;
};
constexpr RecordText RecordTexts[] = {
    {24, ModemField::Init, PrintableAlphabet},
    {54, ModemField::DialNumber, ModemDialAlphabet},
};

bool InAlphabet(uint8_t c, const char* alphabet) { return c == ' ' || (c != 0 && std::strchr(alphabet, c)); }

// The guard of the settings file: the tool's own executable in the current directory.
bool ExecutableHere() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return false;
  path[n] = 0;
  const char* name = std::strrchr(path, '/');
  name = name ? name + 1 : path;
  int handle = OpenFile(name, "RB");
  if (handle < 0) return false;
  CloseFile(handle);
  return true;
}

bool FieldsInitialised = false;

}  // namespace

DirectSettings DirectSettingsFromFields() {
  const int screen = ScreenRs232cConnect;
  DirectSettings s;
  s.port = static_cast<int>(SlotValue(Slot(screen, Rs232cField::Port), SlotWidth(screen))) - 1;
  s.baud = BaudRates[FieldDigit(screen, Rs232cField::Baud, BaudCount, DefaultBaud)];
  s.nlCode = FieldDigit(screen, Rs232cField::NlCode, 2, 0);
  // None, Mark, Space, Even, Odd on the screen; none, odd, even, space, mark for the port.
  s.parity = (5 - FieldDigit(screen, Rs232cField::Parity, 5, 0)) % 5;
  s.dataBits = FieldDigit(screen, Rs232cField::WordLength, 2, 1) + 7;
  s.stopBits = FieldDigit(screen, Rs232cField::StopBit, 2, 0) + 1;
  return s;
}

ModemSettings ModemSettingsFromFields() {
  const int screen = ScreenModemConnect;
  ModemSettings s;
  s.port = static_cast<int>(SlotValue(Slot(screen, ModemField::Port), SlotWidth(screen))) - 1;
  s.interface = FieldDigit(screen, ModemField::Interface, 4, 3);
  s.orgConType = FieldDigit(screen, ModemField::OrgConType, 2, 1);
  s.nlCode = FieldDigit(screen, ModemField::NlCode, 2, 0);
  s.dialMode = FieldDigit(screen, ModemField::DialMode, 2, 0);
  // 300 for V.21 and Bell 103, 1200 for V.22 and Bell 212A.
  const uint32_t factor = static_cast<uint32_t>((s.interface & 1) + 1);
  s.baud = factor * factor * 300;
  CopyPadded(screen, ModemField::Init, ModemTextWidth, s.init);
  s.init[ModemTextWidth] = 0;
  char typed[ModemTextWidth + 1];
  CopyPadded(screen, ModemField::DialNumber, ModemTextWidth, typed);
  typed[ModemTextWidth] = 0;
  ReplaceChar(s.dialNumber, typed, 'P', ',');
  s.dialNumber[ModemTextWidth] = 0;
  return s;
}

int LineFormatAccepted() {
  const int screen = ScreenRs232cConnect;
  const bool eightBits = FieldDigit(screen, Rs232cField::WordLength, 2, 1) == 1;
  const int parity = FieldDigit(screen, Rs232cField::Parity, 5, 0);
  const bool twoStops = FieldDigit(screen, Rs232cField::StopBit, 2, 0) == 1;
  constexpr int Mark = 1, Space = 2;
  if (eightBits && (parity == Space || (parity == Mark && twoStops))) return 0;
  return 1;
}

int TakePassword(int screen, char (&password)[PasswordWidth + 1]) {
  const int field = screen == ScreenModemConnect ? ModemField::Password : Rs232cField::Password;
  char* slot = Slot(screen, field);
  password[0] = 0;
  if (!slot) return 0;
  const int length = static_cast<int>(strnlen(slot, static_cast<size_t>(PasswordWidth)));
  const int kept = SqueezeBlanksToNul(slot, length);
  std::memcpy(password, slot, static_cast<size_t>(kept));
  password[kept] = 0;
  return kept >= 4 ? 1 : 0;
}

int ConnectErrorNumber(int result) {
  switch (result) {
    case -1: return ErrorPortInitialize;
    case -2: return ErrorConnect;
    case -3: return ErrorIllegalPassword;
    case -4: return ErrorUserAborted;
    case -5: return ErrorModemInitialize;
    case -6: return ErrorModemConnecting;
    case -7: return ErrorAnotherTerminal;
    default: return ErrorCommunication;
  }
}

int DirectReplyTimeout(uint32_t baud) { return static_cast<int>(256 / (baud / 12) + 5); }
int ModemReplyTimeout(uint32_t baud) { return static_cast<int>(256 / (baud / 12) + 10); }

void BuildSettingsRecord(uint8_t (&record)[SettingsFileSize]) {
  std::memcpy(record, Signature, SignatureSize);
  for (const RecordDigit& d : RecordDigits) {
    const char* slot = Slot(d.screen, d.field);
    record[d.offset] = static_cast<uint8_t>(slot && slot[0] ? slot[0] : ' ');
  }
  std::memcpy(record + FixedFormatOffset, FixedModemLineFormat, 3);
  for (const RecordText& t : RecordTexts)
    CopyPadded(ScreenModemConnect, t.field, ModemTextWidth, reinterpret_cast<char*>(record + t.offset));
}

int ApplySettingsRecord(const uint8_t* record, size_t size) {
  if (size < SettingsFileSize || std::memcmp(record, Signature, SignatureSize) != 0) return 0;
  // A field whose byte does not fit it keeps what it had.
  for (const RecordDigit& d : RecordDigits) {
    const char c = static_cast<char>(record[d.offset]);
    if (c < d.lowest || c > d.highest) continue;
    const char text[2] = {c, 0};
    SetText(d.screen, d.field, text);
  }
  for (const RecordText& t : RecordTexts) {
    char text[ModemTextWidth + 1];
    bool usable = true;
    for (int i = 0; i < ModemTextWidth; ++i) {
      usable = usable && InAlphabet(record[t.offset + i], t.alphabet);
      text[i] = static_cast<char>(record[t.offset + i]);
    }
    text[ModemTextWidth] = 0;
    if (usable) SetText(ScreenModemConnect, t.field, text);
  }
  return 1;
}

void PrepareConnectFields() {
  if (!FieldsInitialised) {
    for (const FieldDefault& d : FieldDefaults) SetText(d.screen, d.field, d.text);
    FieldsInitialised = true;
  }
  Blank(ScreenRs232cConnect, Rs232cField::Password, PasswordWidth);
  Blank(ScreenModemConnect, ModemField::Password, PasswordWidth);
  Blank(ScreenModemConnect, ModemField::Init, ModemTextWidth);
  Blank(ScreenModemConnect, ModemField::DialNumber, ModemTextWidth);

  int handle = OpenFile(SettingsFileName, "RB");
  if (handle < 0) return;
  uint8_t record[SettingsFileSize];
  long got = ReadFromFile(handle, record);
  CloseFile(handle);
  if (got > 0) ApplySettingsRecord(record, static_cast<size_t>(got));
}

void ResetConnectFields() {
  for (int screen : {ScreenRs232cConnect, ScreenModemConnect}) {
    const EditBufferBinding& binding = BindingOf(screen);
    std::memset(binding.buffer, 0, binding.size);
  }
  FieldsInitialised = false;
}

void WriteSettingsFile() {
  if (!ExecutableHere()) return;
  uint8_t record[SettingsFileSize];
  BuildSettingsRecord(record);
  // A failed write keeps the settings of the last time.
  ReplaceWholeFile(SettingsFileName, record);
}

}  // namespace velx
