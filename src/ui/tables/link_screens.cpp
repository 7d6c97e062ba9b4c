// The screens of Connect and disconnect: the two connect screens with their
// fields (labels at column 28; texts edited at 46, choices shown at 45) and
// the disconnect screen.
#include "ui/tables/key_sets.h"
#include "ui/tables/screens.h"

namespace velx {

namespace {

// Each rate is twice the one before, so index n stands for 150 * 2^n: index 3 is 1200 and index 6
// is 9600.
constexpr const char* BaudChoices[] = {" 150", " 300", " 600", "1200", "2400", "4800", "9600"};
constexpr const char* NlCodeChoices[] = {"CR+LF", "CR   "};
constexpr const char* WordLengthChoices[] = {"7bits", "8bits"};
constexpr const char* ParityChoices[] = {"None ", "Mark ", "Space", "Even ", "Odd  "};
constexpr const char* StopBitChoices[] = {"1bit ", "2bits"};
// Trailing spaces bring all four texts to 19 characters, one less than the width of 20 that the
// modem screen gives the field.
constexpr const char* InterfaceChoices[] = {"CCITT V.21(300BPS) ", "CCITT V.22(1200BPS)", "BELL 103(300BPS)   ",
                                            "BELL 212A(1200BPS) "};
constexpr const char* OrgConTypeChoices[] = {"Manual", "Auto  "};
constexpr const char* DialModeChoices[] = {"Tone ", "Pulse"};

// With a field width of one this permits just port 1 or 2; accepting another port means adding its
// digit here, for both connect screens at once.
inline constexpr char ComPortAlphabet[] = "12";

// Every field of a connect screen opens the screen's one help item. The
// password is shown as asterisks, never as typed.
constexpr FieldDescriptor Rs232cFields[] = {
    TextField(FieldType::BracketedText, 46, 5, 1, ComPortAlphabet, 42, 1),
    ChoiceField(FieldType::Choice, 45, 7, 5, BaudChoices, 42, 1),
    ChoiceField(FieldType::Choice, 45, 8, 6, NlCodeChoices, 42, 1),
    ChoiceField(FieldType::Choice, 45, 9, 6, WordLengthChoices, 42, 1),
    ChoiceField(FieldType::Choice, 45, 10, 6, ParityChoices, 42, 1),
    ChoiceField(FieldType::Choice, 45, 11, 6, StopBitChoices, 42, 1),
    SecretField(TextField(FieldType::BracketedText, 46, 13, 7, DigitAlphabet, 42, 1)),
};

// The order differs from the RS-232C fields, so an index is not valid for both: NL Code is field 3
// here but field 2 there. The two 30-character texts start at column 46 and end at 75, within an
// 80-column row.
constexpr FieldDescriptor ModemFields[] = {
    TextField(FieldType::BracketedText, 46, 5, 1, ComPortAlphabet, 43, 1),
    ChoiceField(FieldType::Choice, 45, 7, 20, InterfaceChoices, 43, 1),
    ChoiceField(FieldType::Choice, 45, 8, 7, OrgConTypeChoices, 43, 1),
    ChoiceField(FieldType::Choice, 45, 9, 6, NlCodeChoices, 43, 1),
    ChoiceField(FieldType::Choice, 45, 11, 6, DialModeChoices, 43, 1),
    TextField(FieldType::BracketedText, 46, 12, 30, PrintableAlphabet, 43, 1),
    TextField(FieldType::BracketedText, 46, 13, 30, ModemDialAlphabet, 43, 1),
    SecretField(TextField(FieldType::BracketedText, 46, 15, 7, DigitAlphabet, 43, 1)),
};

// Labels and fields are tied by their row number alone. Moving Baud Rate off row 7, for example,
// needs the same change in Rs232cFields.
constexpr ScreenItem Rs232cConnectItems[] = {
    TextItem(1, 1, "RS-232C Connect"), TextItem(28, 5, "COM Port No."), TextItem(28, 7, "Baud Rate"),
    TextItem(28, 8, "NL Code"),        TextItem(28, 9, "Word Length"),  TextItem(28, 10, "Parity"),
    TextItem(28, 11, "Stop Bit"),      TextItem(28, 13, "Password"),    FieldsItem(),
};
constexpr ScreenItem ModemConnectItems[] = {
    TextItem(1, 1, "MODEM Connect"), TextItem(28, 5, "COM Port No."),
    TextItem(28, 7, "Interface"),    TextItem(28, 8, "ORG CON Type"),
    TextItem(28, 9, "NL Code"),      TextItem(28, 11, "Dial Mode"),
    TextItem(28, 12, "MODEM Init."), TextItem(28, 13, "Dial Number"),
    TextItem(28, 15, "Password"),    FieldsItem(),
};
// These are plain texts with no FieldsItem, in contrast to the connect screens, as there is
// nothing to fill in here.
constexpr ScreenItem DisconnectItems[] = {
    TextItem(1, 1, "VELX Disconnect"),
    TextItem(26, 8, "VELX Communication Disconnect"),
    TextItem(34, 10, "Hit ENTER Key"),
};

}  // namespace

// The 8 is one more than the seven characters of the password, the longest text typed on this
// screen.
constinit const ScreenDefinition Rs232cConnectDefinition{Rs232cConnectItems, KeySetConnect, Rs232cFields,
                                                         EditBuffer<Rs232cFields, 8>::Binding()};
// Likewise 31 is one more than the 30 characters of MODEM Init. and Dial Number; widening either
// field calls for a larger number here.
constinit const ScreenDefinition ModemConnectDefinition{ModemConnectItems, KeySetConnect, ModemFields,
                                                        EditBuffer<ModemFields, 31>::Binding()};
// DummyField fills the place of the field table, no edit buffer is bound, and the key set has F8
// as its one exit key.
constinit const ScreenDefinition DisconnectDefinition{DisconnectItems, KeySetExitOnly, DummyField};

}  // namespace velx
