// Types 5 and 15 (an extension number) and 9 (a jack number): off, or on with
// the number typed into the frame and its label in reverse video.
#include <span>

#include "ui/compound_editors.h"
#include "ui/field_parts.h"

namespace velx {

namespace {

constexpr FieldPart ExtensionDigits[] = {{2, 4, DigitAlphabet, 4, 0, 3}};  // "EXT[    ]"
constexpr FieldPart JackDigits[] = {{2, 2, DigitAlphabet, 5, 0, 4}};       // "Jack[  ]"

std::span<const FieldPart> OptionParts(const FieldDescriptor& f, const char*) {
  if (f.type == FieldType::OptionJack) return JackDigits;
  return ExtensionDigits;
}

// Only the state changes, so off and on again shows the digits it had.
constexpr FieldPartsRules ExtensionOptionRules{6, true, false, OptionParts, ToggleOnOff};
constexpr FieldPartsRules JackOptionRules{4, true, true, OptionParts, ToggleOnOff};

}  // namespace

KeyCode EditOptionField(const FieldDescriptor& field, char* slot, int slotWidth) {
  const FieldPartsRules& rules = field.type == FieldType::OptionJack ? JackOptionRules : ExtensionOptionRules;
  return EditFieldParts(field, slot, slotWidth, rules);
}

}  // namespace velx
