#pragma once
// The one painter of every screen: header, items, field values, key labels.
#include <cstdint>

#include "platform/services.h"
#include "ui/tables/screens.h"

namespace velx {

// The KeySet of the screen painted last; what the field editor tests.
extern int ActiveKeySet;

// noHeader is 1 for the option displays 50-54.
void PaintScreen(int screen, const EditBufferBinding& binding, int noHeader);
// The current value of every field of the screen; called by PaintScreen.
void PaintFields(int screen, const EditBufferBinding& binding);
// PaintScreen with the screen's own binding and header, then FieldEditor.
KeyCode RunScreen(int screen, int rows, int columns, int& fieldIndex);

// One field's value as PaintFields draws it (attribute 7), from its slot text.
void PaintField(const FieldDescriptor& field, const char* slot, int slotWidth);
// Choice k of the field at its place, padded to choice width - 1 cells; a k
// outside the choice list draws blanks.
void DrawChoice(const FieldDescriptor& field, int k, uint8_t attribute);
void BlankChoice(const FieldDescriptor& field, int k);
// Choice width - 1 dashes at the field's place: a field the unit does not have.
void DrawDashes(const FieldDescriptor& field);
// Whether UnitConfiguration (and CurrentPage) take the field out of use.
bool FieldDisabledByUnit(const FieldDescriptor& field);

// The decimal value of a slot text, read no further than the slot.
long SlotValue(const char* slot, int slotWidth);

}  // namespace velx
