#pragma once
// The input fields of a screen: their types, descriptors, alphabets and the
// row-24 prompts that go with them.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velx {

enum class FieldType : uint8_t {
  None = 0,  // 0 and 16.. are not fields
  BracketedText = 1,
  Choice = 2,
  MenuNumber = 3,
  PlainText = 4,
  OptionExtension = 5,
  KeyAssignCo = 6,
  KeyAssignDss = 7,
  KeyAssignPf = 8,
  OptionJack = 9,
  TimeOfDay = 10,
  HourOfDay = 11,
  ReadOnly = 12,
  MasterChoice = 13,
  SlaveChoice = 14,
  PageOptionExtension = 15,
};
constexpr int FieldTypeCount = 16;

struct FieldDescriptor {
  uint8_t count = 0;  // choices in the list; for MenuNumber also the highest item
  FieldType type = FieldType::None;
  uint8_t inputColumn = 0;  // where types 1, 3 and 4 are edited
  uint8_t inputRow = 0;
  uint8_t column = 0;  // where the other types are shown; type 3: the menu list
  uint8_t row = 0;
  uint8_t columnStep = 0;  // menus only
  uint8_t rowStep = 0;
  uint8_t width = 0;        // text types: characters; choice types: choices cycled
  uint8_t minimum = 0;      // MenuNumber: lowest item number
  uint8_t choiceWidth = 0;  // bytes per choice including its NUL; the highlighted span
  const char* alphabet = nullptr;
  std::span<const char* const> choices;
  const char* prompt = nullptr;
  uint8_t helpTopic = 0;
  uint8_t helpItem = 0;
  bool secret = false;  // a password: its characters are shown as "*"
};

// A text field whose characters are never shown.
constexpr FieldDescriptor SecretField(FieldDescriptor f) {
  f.secret = true;
  return f;
}

// The text as a secret field shows it: every character but the blank as "*".
inline std::string MaskedText(std::string_view text) {
  std::string shown(text);
  for (char& c : shown)
    if (c != ' ') c = '*';
  return shown;
}

// A typed character is accepted only if it occurs in the field's alphabet.
inline constexpr char DigitAlphabet[] = "0123456789";
inline constexpr char Digit1To8Alphabet[] = "12345678";
inline constexpr char Digit1To8DashAlphabet[] = "12345678-";
inline constexpr char Digit1To4DashAlphabet[] = "1234-";
inline constexpr char SystemNumberAlphabet[] = "12";
inline constexpr char DigitBlankAlphabet[] = "0123456789 ";
inline constexpr char DigitStarAlphabet[] = "0123456789*";
inline constexpr char DialDigitAlphabet[] = "0123456789*#";
inline constexpr char DialPauseAlphabet[] = "0123456789*#Pp";
inline constexpr char DialPauseFlashAlphabet[] = "0123456789*#PpHh";
inline constexpr char ModemDialAlphabet[] = "0123456789*#-TP";
inline constexpr char OneTouchAlphabet[] = "0123456789*#-PFSpfs";
inline constexpr char HexAlphabet[] = "0123456789ABCDEFabcdef";
inline constexpr char NameAlphabet[] =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz !?*#.,':;/+-=<>$&@()%";
inline constexpr char PrintableAlphabet[] =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
    "*#!? .,':;/+-=<>$%&@()[\\]^_`}|{~\"";
inline constexpr char FileNameAlphabet[] =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
    "\\:!#$%&'()-@^`{} _";

inline constexpr char NumericPrompt[] = "Enter numeric code";
inline constexpr char AlphanumericPrompt[] = "Enter alphanumeric code";
inline constexpr char AddressPrompt[] = "Enter ADDRESS";
inline constexpr char SelectPrompt[] = "Hit spacebar to select parameter";

// One rule for every screen: the prompt follows from the type and the alphabet.
constexpr const char* FieldPromptFor(FieldType type, const char* alphabet) {
  switch (type) {
    case FieldType::BracketedText:
    case FieldType::PlainText: {
      if (alphabet == nullptr) return nullptr;
      std::string_view a = alphabet;
      if (a == HexAlphabet) return AddressPrompt;
      if (a == NameAlphabet || a == FileNameAlphabet || a == PrintableAlphabet) return AlphanumericPrompt;
      return NumericPrompt;
    }
    case FieldType::None:
    case FieldType::MenuNumber:
    case FieldType::ReadOnly: return nullptr;
    default: return static_cast<uint8_t>(type) < FieldTypeCount ? SelectPrompt : nullptr;
  }
}

// Descriptors as the screens write them; the prompt is filled in by the rule above.
constexpr FieldDescriptor TextField(FieldType type, int inputColumn, int inputRow, int width, const char* alphabet,
                                    int helpTopic, int helpItem) {
  FieldDescriptor f;
  f.type = type;
  f.inputColumn = static_cast<uint8_t>(inputColumn);
  f.inputRow = static_cast<uint8_t>(inputRow);
  f.width = static_cast<uint8_t>(width);
  f.alphabet = alphabet;
  f.prompt = FieldPromptFor(type, alphabet);
  f.helpTopic = static_cast<uint8_t>(helpTopic);
  f.helpItem = static_cast<uint8_t>(helpItem);
  return f;
}

// Choice-like fields (types 2, 5..11, 13..15): shown and edited at (column, row).
constexpr FieldDescriptor ChoiceField(FieldType type, int column, int row, int choiceWidth,
                                      std::span<const char* const> choices, int helpTopic, int helpItem) {
  FieldDescriptor f;
  f.type = type;
  f.count = static_cast<uint8_t>(choices.size());
  f.column = static_cast<uint8_t>(column);
  f.row = static_cast<uint8_t>(row);
  f.width = static_cast<uint8_t>(choices.size());
  f.choiceWidth = static_cast<uint8_t>(choiceWidth);
  f.choices = choices;
  f.prompt = FieldPromptFor(type, nullptr);
  f.helpTopic = static_cast<uint8_t>(helpTopic);
  f.helpItem = static_cast<uint8_t>(helpItem);
  return f;
}

constexpr FieldDescriptor ReadOnlyField() {
  FieldDescriptor f;
  f.type = FieldType::ReadOnly;
  return f;
}

}  // namespace velx
