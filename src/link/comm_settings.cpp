/*
 * Carries the line and modem settings between the connect screens' edit slots, the structures used
 * for the port and a settings file of fixed layout. PrepareConnectFields comes first: it puts
 * defaults, blanks and then the file's values into the slots. The FromFields functions read the
 * slots into choices and turn those into port settings, and WriteSettingsFile packs the slots into
 * a record. The slots and the FieldsInitialised flag are the shared state, and one pair of tables
 * drives both the writing and the reading of the record.
 */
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

constexpr int BaudCount = sizeof BaudRateChoices / sizeof BaudRateChoices[0];
constexpr int DefaultBaud = 6;

constexpr char Signature[] = "VB-MX4870 ";
// Counts the ten characters without the terminating nul, so the record's first digit follows at
// offset 10.
constexpr size_t SignatureSize = 10;
constexpr char FixedModemLineFormat[] = "100";  // 8 bits, None, 1 bit in the RS-232C digits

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
  // The width must be less than the slot's, which leaves a byte after the blanks; a slot too
  // narrow is left as it is.
  if (slot && width < SlotWidth(screen)) FillBlanks(slot, width);
}

// The field's text as width characters, blank-padded.
void CopyPadded(int screen, int field, int width, char* out) {
  const char* slot = Slot(screen, field);
  // Bounded by the slot's width, so text that fills it without a nul is not read past. The output
  // gets no terminator: callers that need a string add one, the record does not.
  size_t length = slot ? strnlen(slot, static_cast<size_t>(SlotWidth(screen))) : 0;
  for (int i = 0; i < width; ++i) out[i] = static_cast<size_t>(i) < length ? slot[i] : ' ';
}

struct FieldDefault {
  int screen;
  int field;
  const char* text;
};
// DefaultDigit reads only the first character, so an entry must stay a single digit.
constexpr FieldDefault FieldDefaults[] = {
    {ScreenRs232cConnect, Rs232cField::Port, "1"},     {ScreenRs232cConnect, Rs232cField::Baud, "6"},
    {ScreenRs232cConnect, Rs232cField::NlCode, "0"},   {ScreenRs232cConnect, Rs232cField::WordLength, "1"},
    {ScreenRs232cConnect, Rs232cField::Parity, "1"},   {ScreenRs232cConnect, Rs232cField::StopBit, "0"},
    {ScreenModemConnect, ModemField::Port, "1"},       {ScreenModemConnect, ModemField::Interface, "3"},
    {ScreenModemConnect, ModemField::OrgConType, "1"}, {ScreenModemConnect, ModemField::NlCode, "0"},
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
// Offsets 20 to 22 are left out for the fixed line format. A byte outside lowest to highest is
// skipped on reading; the ports start at '1' because the settings subtract 1.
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
// The texts start 30 bytes apart and are stored without a terminator, so a wider text would run
// into the next.
constexpr RecordText RecordTexts[] = {
    {24, ModemField::Init, PrintableAlphabet},
    {54, ModemField::DialNumber, ModemDialAlphabet},
};

// The test for 0 is needed because strchr also finds the alphabet's terminating nul. A blank
// passes with either alphabet, since the texts are padded with blanks.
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

// Lets the defaults go in once, so a later PrepareConnectFields does not put them over choices
// made on the screens.
bool FieldsInitialised = false;

// The digit of a field as FieldDefaults set it.
int DefaultDigit(int screen, int field) {
  for (const FieldDefault& d : FieldDefaults)
    if (d.screen == screen && d.field == field) return d.text[0] - '0';
  return 0;
}

}  // namespace

LineChoices DefaultLineChoices() {
  const int screen = ScreenRs232cConnect;
  LineChoices c;
  c.port = DefaultDigit(screen, Rs232cField::Port);
  c.baud = DefaultDigit(screen, Rs232cField::Baud);
  c.nlCode = DefaultDigit(screen, Rs232cField::NlCode);
  c.wordLength = DefaultDigit(screen, Rs232cField::WordLength);
  c.parity = DefaultDigit(screen, Rs232cField::Parity);
  c.stopBit = DefaultDigit(screen, Rs232cField::StopBit);
  return c;
}

// Leaves init and dialNumber alone; ModemSettingsOf turns a null text into blanks.
ModemChoices DefaultModemChoices() {
  const int screen = ScreenModemConnect;
  ModemChoices c;
  c.port = DefaultDigit(screen, ModemField::Port);
  c.interface = DefaultDigit(screen, ModemField::Interface);
  c.orgConType = DefaultDigit(screen, ModemField::OrgConType);
  c.nlCode = DefaultDigit(screen, ModemField::NlCode);
  c.dialMode = DefaultDigit(screen, ModemField::DialMode);
  return c;
}

// The choices count from 0 apart from the port, which counts from 1. The parity order is reversed
// modulo 5: Even is 3 and becomes (5 - 3) % 5 = 2, while None stays 0.
DirectSettings DirectSettingsOf(const LineChoices& c) {
  DirectSettings s;
  s.port = c.port - 1;
  s.baud = BaudRateChoices[c.baud >= 0 && c.baud < BaudCount ? c.baud : DefaultBaud];
  s.nlCode = c.nlCode;
  // None, Mark, Space, Even, Odd on the screen; none, odd, even, space, mark for the port.
  s.parity = (5 - c.parity) % 5;
  s.dataBits = c.wordLength + 7;
  s.stopBits = c.stopBit + 1;
  return s;
}

ModemSettings ModemSettingsOf(const ModemChoices& c) {
  ModemSettings s;
  s.port = c.port - 1;
  s.interface = c.interface;
  s.orgConType = c.orgConType;
  s.nlCode = c.nlCode;
  s.dialMode = c.dialMode;
  // 300 for V.21 and Bell 103, 1200 for V.22 and Bell 212A.
  const uint32_t factor = static_cast<uint32_t>((s.interface & 1) + 1);
  // An odd interface gives factor 2 and so 2 * 2 * 300 = 1200; an even one gives factor 1 and 300.
  s.baud = factor * factor * 300;
  // The texts as the fields hold them: padded with blanks to 30.
  std::snprintf(s.init, sizeof s.init, "%-30.30s", c.init ? c.init : "");
  char typed[ModemTextWidth + 1];
  std::snprintf(typed, sizeof typed, "%-30.30s", c.dialNumber ? c.dialNumber : "");
  ReplaceChar(s.dialNumber, typed, 'P', ',');
  s.dialNumber[ModemTextWidth] = 0;
  return s;
}

int LineFormatAccepted(const LineChoices& c) {
  constexpr int Mark = 1, Space = 2;
  // Refuses 8 bits with Space parity, and 8 bits with Mark parity and two stop bits; 7 bits pass.
  // The starting values (8 bits, Mark, one stop bit) pass as well.
  if (c.wordLength == 1 && (c.parity == Space || (c.parity == Mark && c.stopBit == 1))) return 0;
  return 1;
}

int ModemTextAccepted(const char* text, const char* alphabet) {
  size_t length = std::strlen(text);
  if (length > static_cast<size_t>(ModemTextWidth)) return 0;
  for (size_t i = 0; i < length; ++i)
    if (!InAlphabet(static_cast<uint8_t>(text[i]), alphabet)) return 0;
  return 1;
}

namespace {

LineChoices LineChoicesFromFields() {
  const int screen = ScreenRs232cConnect;
  LineChoices c;
  c.port = static_cast<int>(SlotValue(Slot(screen, Rs232cField::Port), SlotWidth(screen)));
  c.baud = FieldDigit(screen, Rs232cField::Baud, BaudCount, DefaultBaud);
  c.nlCode = FieldDigit(screen, Rs232cField::NlCode, 2, 0);
  c.wordLength = FieldDigit(screen, Rs232cField::WordLength, 2, 1);
  // A value out of range becomes None here, though the starting value in FieldDefaults is Mark.
  c.parity = FieldDigit(screen, Rs232cField::Parity, 5, 0);
  c.stopBit = FieldDigit(screen, Rs232cField::StopBit, 2, 0);
  return c;
}

}  // namespace

DirectSettings DirectSettingsFromFields() { return DirectSettingsOf(LineChoicesFromFields()); }

ModemSettings ModemSettingsFromFields() {
  const int screen = ScreenModemConnect;
  ModemChoices c;
  c.port = static_cast<int>(SlotValue(Slot(screen, ModemField::Port), SlotWidth(screen)));
  c.interface = FieldDigit(screen, ModemField::Interface, 4, 3);
  c.orgConType = FieldDigit(screen, ModemField::OrgConType, 2, 1);
  c.nlCode = FieldDigit(screen, ModemField::NlCode, 2, 0);
  c.dialMode = FieldDigit(screen, ModemField::DialMode, 2, 0);
  // The choices only point at these buffers, so ModemSettingsOf has to copy the texts before this
  // function returns.
  char init[ModemTextWidth + 1], dial[ModemTextWidth + 1];
  CopyPadded(screen, ModemField::Init, ModemTextWidth, init);
  init[ModemTextWidth] = 0;
  CopyPadded(screen, ModemField::DialNumber, ModemTextWidth, dial);
  dial[ModemTextWidth] = 0;
  c.init = init;
  c.dialNumber = dial;
  return ModemSettingsOf(c);
}

int LineFormatAccepted() { return LineFormatAccepted(LineChoicesFromFields()); }

int TakePassword(int screen, char (&password)[PasswordWidth + 1]) {
  const int field = screen == ScreenModemConnect ? ModemField::Password : Rs232cField::Password;
  char* slot = Slot(screen, field);
  password[0] = 0;
  if (!slot) return 0;
  const int length = static_cast<int>(strnlen(slot, static_cast<size_t>(PasswordWidth)));
  // Works on the slot itself, so the screen's field changes with it. The password is handed over
  // even when it has fewer than four characters and the result is 0.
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
    // Also reached by 0, so this is to be called only for a failed connection.
    default: return ErrorCommunication;
  }
}

// Integer division throughout: 300 baud gives 256 / 25 + 5 = 15, and 9600 gives 0 + 5 = 5. The
// rate must be at least 12, or the divisor is zero.
int DirectReplyTimeout(uint32_t baud) { return static_cast<int>(256 / (baud / 12) + 5); }
int ModemReplyTimeout(uint32_t baud) { return static_cast<int>(256 / (baud / 12) + 10); }

// The passwords are in neither table, so they do not reach the file.
void BuildSettingsRecord(uint8_t (&record)[SettingsFileSize]) {
  std::memcpy(record, Signature, SignatureSize);
  for (const RecordDigit& d : RecordDigits) {
    const char* slot = Slot(d.screen, d.field);
    // An empty or missing slot is stored as a blank, which lies below the lowest digit, so
    // ApplySettingsRecord leaves that field alone.
    record[d.offset] = static_cast<uint8_t>(slot && slot[0] ? slot[0] : ' ');
  }
  std::memcpy(record + FixedFormatOffset, FixedModemLineFormat, 3);
  for (const RecordText& t : RecordTexts)
    CopyPadded(ScreenModemConnect, t.field, ModemTextWidth, reinterpret_cast<char*>(record + t.offset));
}

int ApplySettingsRecord(const uint8_t* record, size_t size) {
  // The size is tested first so that neither the comparison nor the reads below pass the end.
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
      // One byte outside the alphabet, a nul included, rejects the whole text, so a field is not
      // left half replaced.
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
  // Done on each call, unlike the defaults, and before the file is read, whose texts then replace
  // the blanks.
  Blank(ScreenRs232cConnect, Rs232cField::Password, PasswordWidth);
  Blank(ScreenModemConnect, ModemField::Password, PasswordWidth);
  Blank(ScreenModemConnect, ModemField::Init, ModemTextWidth);
  Blank(ScreenModemConnect, ModemField::DialNumber, ModemTextWidth);

  int handle = OpenFile(SettingsFileName, "RB");
  if (handle < 0) return;
  uint8_t record[SettingsFileSize];
  long got = ReadFromFile(handle, record);
  CloseFile(handle);
  // A failed read must not reach the cast, where a negative count would become a huge size. A
  // short one is turned down by ApplySettingsRecord.
  if (got > 0) ApplySettingsRecord(record, static_cast<size_t>(got));
}

void ResetConnectFields() {
  for (int screen : {ScreenRs232cConnect, ScreenModemConnect}) {
    const EditBufferBinding& binding = BindingOf(screen);
    std::memset(binding.buffer, 0, binding.size);
  }
  // Without this the next PrepareConnectFields would skip the defaults and leave the zeroed
  // choices empty.
  FieldsInitialised = false;
}

void WriteSettingsFile() {
  if (!ExecutableHere()) return;
  uint8_t record[SettingsFileSize];
  BuildSettingsRecord(record);
  // A failed write keeps the settings of the last time.
  static_cast<void>(ReplaceWholeFile(SettingsFileName, record));
}

}  // namespace velx
