#pragma once
// The editors of the fields that hold more than one value: an option with a
// number (types 5, 9, 15), a time of day (10, 11) and a key assignment (6, 7, 8).
// Each edits the field's slot and returns the key that ended editing.
#include <span>

#include "platform/services.h"
#include "ui/field_parts.h"
#include "ui/tables/field_types.h"

namespace velx {

// Slot "e/dddd" (types 5, 15) or "e/dd" (type 9): e 0 off, 1 on.
KeyCode EditOptionField(const FieldDescriptor& field, char* slot, int slotWidth);
// Slot "e/HH:MM/p" (type 10) or "e/HH/p" (type 11): p 0 AM, 1 PM.
KeyCode EditTimeField(const FieldDescriptor& field, char* slot, int slotWidth);
// Slot "kk/t/" and 16 parameter characters: kind 00-10, tone, parameter.
KeyCode EditKeyAssignment(const FieldDescriptor& field, char* slot, int slotWidth);

constexpr int KeyKindCount = 11;
// The kind that Space (step 1) or Backspace (step -1) gives on a key field of
// the type; a kind outside 0-10 steps as if from beyond either end.
int NextKeyKind(FieldType type, int kind, int step);
// Where the parameters of a key kind lie in its slot and on screen (none for a kind without any).
std::span<const FieldPart> KeyKindParts(int kind);

}  // namespace velx
