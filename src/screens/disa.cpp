// DISA: the numbers of DISA 1 and 2, security and tone detection, the codes
// and classes of the four DISA users, the recording times of the four
// outgoing messages, and the repeat modes.
#include <array>
#include <cstdio>
#include <string>

#include "model/codecs.h"
#include "model/system_data.h"
#include "screens/registry.h"
#include "screens/floating_numbers.h"
#include "ui/text_utils.h"

namespace velx {

namespace {

constexpr uint16_t FetchList[] = {0x03, 0x04, 0x08, 0x13, 0x15, 0x1F};
constexpr uint16_t SendList[] = {0x04, 0x13, 0x15, 0x1F};

constexpr int Disa1Field = 0;
constexpr int Disa2Field = 2;
constexpr int FirstUserField = 8;  // the code; the COS beside it
constexpr int FirstRecordingField = 16;
constexpr int Users = 4;
constexpr int Messages = 4;
constexpr int UserCodeDigits = 4;
constexpr int Classes = 8;

// Four digits of the plain digit alphabet in word 0 of the user's item.
void FormatUserCode(const Column& column, int user, char* text) {
  FormatDigits(text, UserCodeDigits, ColumnWords(column, user), DialAlphabet::PlainDigit);
}

void ParseUserCode(const Column& column, int user, const char* text) {
  ParseDigits(text, ColumnWords(column, user), DialAlphabet::PlainDigit);
}

constexpr ColumnCodec UserCode{FormatUserCode, ParseUserCode};

// The class is stored as class - 1; a stored value beyond class 8 shows blank
// and is refused until a class is chosen.
void FormatUserClass(const Column& column, int user, char* text) {
  unsigned v = GetBits(ColumnWord(column, user), column.at.mask, column.at.shift);
  std::snprintf(text, ColumnTextBytes, v < Classes ? "%u" : " ", v + 1);
}

void ParseUserClass(const Column& column, int user, const char* text) {
  if (text[0] >= '1' && text[0] <= '8')
    SetBits(ColumnWord(column, user), column.at.mask, column.at.shift, static_cast<unsigned>(text[0] - '1'));
}

constexpr ColumnCodec UserClass{FormatUserClass, ParseUserClass};

constexpr ImageField Flag(uint8_t bit) { return {0x15, 0, 0, 0x1, bit}; }

const auto Form = [] {
  std::array<FormField, 4 + 2 * Users + Messages + 2> form{};
  size_t n = 0;
  form[n++] = {Disa1Field, 0, {"OGM1 (DISA1) EXT No.", FieldType::BracketedText, {0x04, 0, 4}, ExtensionNumberText}};
  form[n++] = {Disa2Field, 0, {"OGM2 (DISA2) EXT No.", FieldType::BracketedText, {0x04, 0, 5}, ExtensionNumberText}};
  form[n++] = {4, 0, {"Security Mode", FieldType::Choice, Flag(13), ChoiceBits}};
  form[n++] = {6, 0, {"Tone-Detect", FieldType::Choice, Flag(14), ChoiceBits}};
  for (int k = 0; k < Users; ++k) {
    form[n++] = {FirstUserField + 2 * k, k, {"User Code", FieldType::BracketedText, {0x1F, EntityItem, 0}, UserCode}};
    form[n++] = {
        FirstUserField + 2 * k + 1, k, {"COS", FieldType::BracketedText, {0x1F, EntityItem, 1, 0xF, 0}, UserClass}};
  }
  for (int k = 0; k < Messages; ++k)
    form[n++] = {FirstRecordingField + 2 * k,
                 0,
                 {"REC Time", FieldType::Choice, {0x13, 0, 8, 0xF, static_cast<uint8_t>(4 * k)}, ChoiceBits}};
  form[n++] = {24, 0, {"Dialing Mode", FieldType::Choice, Flag(10), ChoiceBits}};
  form[n++] = {26, 0, {"Talking Mode", FieldType::Choice, Flag(11), ChoiceBits}};
  return form;
}();

constexpr FloatingField DisaNumbers[] = {{4, Disa1Field}, {5, Disa2Field}};

// Seconds of each recording time choice; a stored value without a choice
// counts as too long, so that one is chosen.
constexpr int RecordingSeconds[] = {0, 16, 32, 64};
constexpr int MaxRecordingSeconds = 64;

void Text(int field, char (&text)[ColumnTextBytes]) { ReadFieldText(Disa, field, text); }

long FieldValue(int field) { return FieldNumber(Disa, field); }

bool IsFourDigits(const char* text) {
  for (int i = 0; i < UserCodeDigits; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

int ValidateDisa(int, int& field) {
  if (FieldValue(Disa1Field) == FieldValue(Disa2Field)) return Refuse(field, Disa1Field, "the same number as DISA 2");
  for (int k = 0; k < 2; ++k)
    if (!ValidFloatingNumber(Disa, DisaNumbers, k)) return Refuse(field, DisaNumbers[k].field);
  for (int k = 0; k < Users; ++k) {
    int codeField = FirstUserField + 2 * k;
    char code[ColumnTextBytes];
    Text(codeField, code);
    if (!IsFourDigits(code)) return Refuse(field, codeField, "not four digits");
    for (int later = k + 1; later < Users; ++later)
      if (DecimalValue(code) == FieldValue(FirstUserField + 2 * later))
        return Refuse(field, codeField, "the same code as user " + std::to_string(later + 1));
    char cos[ColumnTextBytes];
    Text(codeField + 1, cos);
    if (cos[0] < '1' || cos[0] > '8') return Refuse(field, codeField + 1, "no class 1-8");
  }
  int seconds = 0;
  for (int k = 0; k < Messages; ++k) {
    long choice = FieldValue(FirstRecordingField + 2 * k);
    seconds += choice >= 0 && choice < static_cast<long>(std::size(RecordingSeconds)) ? RecordingSeconds[choice]
                                                                                      : MaxRecordingSeconds + 1;
  }
  if (seconds > MaxRecordingSeconds) return Refuse(field, FirstRecordingField, "more than 64 seconds of messages");
  return 1;
}

}  // namespace

const ProgrammingScreen Disa{
    .screen = ScreenDisa,
    .fetchList = FetchList,
    .sendList = SendList,
    .rows = 14,
    .fieldsPerRow = 2,
    .form = Form,
    .validate = ValidateDisa,
    .paintEachEdit = true,
};

}  // namespace velx
