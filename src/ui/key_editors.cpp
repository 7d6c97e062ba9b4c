// Types 6, 7 and 8: a programmable key's kind, stepped with Space and
// Backspace, and the kind's parameters typed into its frame.
#include <cstdio>
#include <cstring>
#include <span>

#include "ui/compound_editors.h"
#include "ui/field_parts.h"
#include "ui/text_utils.h"

namespace velx {

namespace {

// Parameters by kind: slot "kk/t/pppppppppppppppp", tone at 3, the rest from 5.
constexpr FieldPart SingleCoParts[] = {{5, 2, DigitAlphabet, 5, 0, 4}, {3, 1, DigitAlphabet, 14, 9, 4}};
constexpr FieldPart ExtensionParts[] = {{5, 4, DigitAlphabet, 13, 9, 3}};
constexpr FieldPart OneTouchParts[] = {{5, 16, OneTouchAlphabet, 1, 0, 0}};
constexpr FieldPart GroupCoParts[] = {{5, 1, DigitAlphabet, 5, 0, 4}, {3, 1, DigitAlphabet, 14, 9, 4}};
constexpr FieldPart LoopCoParts[] = {{3, 1, DigitAlphabet, 14, 9, 4}};

// S-CO, DSS, one-touch, MSG WAIT, FWD/DND, SAVE, ACCOUNT, G-CO, L-CO, CONF, VTR.
constexpr std::span<const FieldPart> KindParts[KeyKindCount] = {
    SingleCoParts, ExtensionParts, OneTouchParts, {}, {}, {}, {}, GroupCoParts, LoopCoParts, {}, ExtensionParts,
};

// The kinds a field type does not offer are replaced after each step, the
// same way forward and back each time; so back from the first kind offered
// lands on CONF, and VTR is reached going forward only.
struct KindReplacement {
  FieldType type;
  int8_t forward[KeyKindCount];
  int8_t back[KeyKindCount];
};
constexpr KindReplacement KindReplacements[] = {
    {FieldType::KeyAssignDss, {1, 1, 2, 3, 4, 5, 6, 9, 9, 9, 10}, {9, 1, 2, 3, 4, 5, 6, 6, 6, 9, 10}},
    {FieldType::KeyAssignPf, {2, 2, 2, 4, 4, 5, 6, 9, 9, 9, 10}, {9, 9, 2, 2, 4, 5, 6, 6, 6, 9, 10}},
};

constexpr int KeyTextLength = 21;

int KindOf(const char* text) {
  long kind = DecimalValue(text);
  return kind >= 0 && kind < KeyKindCount ? static_cast<int>(kind) : -1;
}

std::span<const FieldPart> KeyParts(const FieldDescriptor& f, const char* text) {
  int kind = KindOf(text);
  // A kind the field has no choice text for shows blanks and takes no parameters.
  if (kind < 0 || kind >= static_cast<int>(f.choices.size())) return {};
  return KindParts[kind];
}

// A new kind starts with all its parameters cleared, even when the steps come
// back to the kind the key had.
void StepKind(const FieldDescriptor& f, char* text, int& s, int step) {
  int kind = NextKeyKind(f.type, KindOf(text), step);
  std::snprintf(text, KeyTextLength + 1, "%02d/ /%16s", kind, "");
  s = 0;
}

constexpr FieldPartsRules KeyRules{KeyTextLength, false, true, KeyParts, StepKind};

}  // namespace

std::span<const FieldPart> KeyKindParts(int kind) {
  return kind >= 0 && kind < KeyKindCount ? KindParts[kind] : std::span<const FieldPart>{};
}

int NextKeyKind(FieldType type, int kind, int step) {
  int k;
  if (kind < 0 || kind >= KeyKindCount)
    k = step > 0 ? 0 : KeyKindCount - 1;
  else
    k = step > 0 ? (kind + 1) % KeyKindCount : (kind + KeyKindCount - 1) % KeyKindCount;
  for (const KindReplacement& r : KindReplacements)
    if (r.type == type) return step > 0 ? r.forward[k] : r.back[k];
  return k;
}

KeyCode EditKeyAssignment(const FieldDescriptor& field, char* slot, int slotWidth) {
  return EditFieldParts(field, slot, slotWidth, KeyRules);
}

}  // namespace velx
