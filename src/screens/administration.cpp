// Administration & SMDR & MODEM: the built-in modem's number and standard,
// the line settings of the two RS-232C ports, and the call records (SMDR).
#include <algorithm>
#include <array>
#include <cstdio>

#include "model/codecs.h"
#include "model/system_data.h"
#include "screens/registry.h"
#include "screens/floating_numbers.h"
#include "ui/painter.h"
#include "ui/text_utils.h"

namespace velx {

namespace {

constexpr uint16_t FetchList[] = {0x03, 0x04, 0x08, 0x14, 0x15, 0x41};
constexpr uint16_t SendList[] = {0x04, 0x14, 0x15, 0x41};

constexpr int ModemField = 0;
constexpr int FirstPortField = 4;  // Parity of Port-1; Port-2 beside it, a row per setting
constexpr int OutgoingField = 14;
constexpr int PageLengthField = 18;
constexpr int SkipField = 20;

constexpr int Ports = 2;
constexpr int ParityRow = 0;
constexpr int WordLengthRow = 2;
constexpr int StopBitRow = 3;
constexpr int MarkParity = 1;
constexpr int SpaceParity = 2;
constexpr int EightBits = 1;
constexpr int TwoStopBits = 1;

// The word length is stored as choice + 1 (1 seven bits, 2 eight bits). A
// stored 0 or 3 shows no choice, and stays until one is chosen.
constexpr int WordLengthChoices = 2;
void FormatWordLength(const Column& column, int port, char* text) {
  unsigned v = GetBits(ColumnWord(column, port), column.at.mask, column.at.shift);
  std::snprintf(text, ColumnTextBytes, "%u", v >= 1 && v <= WordLengthChoices ? v - 1 : WordLengthChoices);
}

void ParseWordLength(const Column& column, int port, const char* text) {
  long choice = DecimalValue(text);
  if (choice >= 0 && choice < WordLengthChoices)
    SetBits(ColumnWord(column, port), column.at.mask, column.at.shift, static_cast<unsigned>(choice + 1));
}

constexpr ColumnCodec WordLength{FormatWordLength, ParseWordLength};

// Bit 1 switches the outgoing log on, bit 2 keeps it to toll calls; " Off"
// (choice 2) leaves bit 2 as it was.
constexpr int LogOff = 2;
void FormatOutgoingLog(const Column& column, int, char* text) {
  uint16_t word = ColumnWord(column, 0);
  int choice = GetBits(word, 1, 1) == 0 ? LogOff : static_cast<int>(GetBits(word, 1, 2));
  std::snprintf(text, ColumnTextBytes, "%d", choice);
}

void ParseOutgoingLog(const Column& column, int, const char* text) {
  uint16_t& word = ColumnWord(column, 0);
  long choice = DecimalValue(text);
  SetBits(word, 1, 1, choice == LogOff ? 0 : 1);
  if (choice != LogOff) SetBits(word, 1, 2, choice == 1 ? 1 : 0);
}

constexpr ColumnCodec OutgoingLog{FormatOutgoingLog, ParseOutgoingLog};

// The SMDR page: lines per page in the low byte of word 3, lines skipped at
// the perforation in its high byte.
void ParseLines(const Column& column, int, const char* text) {
  SetBits(ColumnWord(column, 0), column.at.mask, column.at.shift,
          static_cast<unsigned>(std::clamp(DecimalValue(text), 0L, 255L)));
}

void FormatPageLength(const Column& column, int, char* text) {
  std::snprintf(text, ColumnTextBytes, "%u", GetBits(ColumnWord(column, 0), column.at.mask, column.at.shift));
}

void FormatSkip(const Column& column, int, char* text) {
  std::snprintf(text, ColumnTextBytes, "%02u", GetBits(ColumnWord(column, 0), column.at.mask, column.at.shift));
}

constexpr ColumnCodec PageLength{FormatPageLength, ParseLines};
constexpr ColumnCodec SkipPerforation{FormatSkip, ParseLines};

// Port p is item p of block 41; its settings are word 0.
constexpr ImageField PortBits(uint16_t mask, uint8_t shift) { return {0x41, EntityItem, 0, mask, shift}; }

const auto Form = [] {
  struct PortSetting {
    const char* heading;
    ImageField at;
    const ColumnCodec& codec;
  };
  const PortSetting settings[] = {
      {"Parity", PortBits(0x7, 0), ChoiceBits},      {"NL Code", PortBits(0x1, 3), ChoiceBits},
      {"Word Length", PortBits(0x3, 4), WordLength}, {"Stop Bit", PortBits(0x1, 6), ChoiceBits},
      {"Baud Rate", PortBits(0x7, 8), ChoiceBits},
  };
  std::array<FormField, 2 + 2 * std::size(settings) + 4> form{};
  size_t n = 0;
  form[n++] = {ModemField, 0, {"MODEM EXT No.", FieldType::BracketedText, {0x04, 0, 6}, ExtensionNumberText}};
  form[n++] = {2, 0, {"MODEM TYPE", FieldType::Choice, {0x15, 0, 0, 0x1, 12}, ChoiceBits}};
  for (size_t r = 0; r < std::size(settings); ++r)
    for (int p = 0; p < Ports; ++p)
      form[n++] = {FirstPortField + 2 * static_cast<int>(r) + p,
                   p,
                   {settings[r].heading, p == 0 ? FieldType::MasterChoice : FieldType::SlaveChoice, settings[r].at,
                    settings[r].codec}};
  form[n++] = {OutgoingField, 0, {"Duration Log (Out Going)", FieldType::Choice, {0x14, 0, 2}, OutgoingLog}};
  form[n++] = {16, 0, {"Duration Log (In Coming)", FieldType::Choice, {0x14, 0, 2, 0x1, 0}, ChoiceBits}};
  form[n++] = {PageLengthField, 0, {"Format-Page Length", FieldType::BracketedText, {0x14, 0, 3, 0xFF, 0}, PageLength}};
  form[n++] = {
      SkipField, 0, {"Format-Skip Perforation", FieldType::BracketedText, {0x14, 0, 3, 0xFF, 8}, SkipPerforation}};
  return form;
}();

constexpr FloatingField ModemNumber[] = {{6, ModemField}};

long FieldValue(int field) { return FieldNumber(Administration, field); }

int PortField(int row, int port) { return FirstPortField + 2 * row + port; }

// The exchange's ports cannot send 8 data bits with Space parity, nor with
// Mark parity and 2 stop bits. A port whose unit is not there is not checked:
// its fields cannot be edited.
int ValidateAdministration(int, int& field) {
  if (!ValidFloatingNumber(Administration, ModemNumber, 0)) return Refuse(field, ModemField);
  std::span<const FieldDescriptor> fields = FieldsOf(ScreenAdministration);
  for (int p = 0; p < Ports; ++p) {
    int parityField = PortField(ParityRow, p);
    if (static_cast<size_t>(parityField) >= fields.size() || FieldDisabledByUnit(fields[parityField])) continue;
    long parity = FieldValue(parityField);
    bool eightBits = FieldValue(PortField(WordLengthRow, p)) == EightBits;
    bool twoStopBits = FieldValue(PortField(StopBitRow, p)) == TwoStopBits;
    if (eightBits && (parity == SpaceParity || (parity == MarkParity && twoStopBits)))
      return Refuse(field, parityField);
  }
  long length = FieldValue(PageLengthField);
  long skip = FieldValue(SkipField);
  if (length <= 3) return Refuse(field, PageLengthField);
  if (skip >= 96) return Refuse(field, SkipField);
  if (length - skip <= 3) return Refuse(field, PageLengthField);
  return 1;
}

}  // namespace

const ProgrammingScreen Administration{
    .screen = ScreenAdministration,
    .fetchList = FetchList,
    .sendList = SendList,
    .rows = 11,
    .fieldsPerRow = 2,
    .form = Form,
    .validate = ValidateAdministration,
    .paintEachEdit = true,
};

}  // namespace velx
