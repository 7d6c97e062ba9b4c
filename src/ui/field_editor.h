#pragma once
// The field editor of every screen: navigation over the grid of fields, the
// text and choice editors, the one-line input of the dialogs and the COPY range.
#include <cstdint>

#include "platform/services.h"
#include "ui/tables/screens.h"

namespace velx {

// Edits the fields of a screen until a key of ActiveKeySet's exit mask ends it.
// rows x columns fields, row-major; fieldIndex is where editing starts and ends.
KeyCode FieldEditor(int screen, const EditBufferBinding& binding, int rows, int columns, int& fieldIndex);
// The navigation rule; passes over fields that cannot be edited.
KeyCode MoveToField(int screen, KeyCode key, int& fieldIndex, int rows, int columns);
// The same over a list of fields of the caller's own.
KeyCode FieldEditor(std::span<const FieldDescriptor> fields, const EditBufferBinding& binding, int rows, int columns,
                    int& fieldIndex);
KeyCode MoveToField(std::span<const FieldDescriptor> fields, KeyCode key, int& fieldIndex, int rows, int columns);
// 1 when the key's bit is set in the exit mask of ActiveKeySet.
int IsExitKey(KeyCode key);

// Types 1 and 4 (and the menu number): edits text (capacity bytes) in place.
KeyCode EditTextField(const FieldDescriptor& field, char* text, int capacity);
// Types 2, 13 and 14 on the choice index v.
KeyCode EditChoiceField(const FieldDescriptor& field, int& v);

// Whether the field editor stops on this field at all.
bool FieldIsEditable(const FieldDescriptor& field);

// The editors of the compound types (5, 6, 7, 8, 9, 10, 11, 15), one per FieldType.
// Each edits the field's slot and returns the key that ended editing. A type
// without an editor is passed over like a ReadOnly field.
using CompoundFieldEditor = KeyCode (*)(const FieldDescriptor& field, char* slot, int slotWidth);
extern const CompoundFieldEditor CompoundFieldEditors[FieldTypeCount];

// Rules every field editor shares: the field's prompt on row 24, F4 help.
void ShowFieldPrompt(const FieldDescriptor& field);
void FieldHelp(const FieldDescriptor& field);

enum InputLineMode : int {
  InputNoSpace = 0,      // Space is not typed
  InputTypeSpace = 1,    // Space is typed like any character
  InputReturnSpace = 2,  // Space, and Backspace at the first position, return unstored
};

// One-line input of width characters at (column, row); text holds width + 1 bytes.
KeyCode InputLine(char* text, int width, const char* alphabet, int column, int row, int mode);
// The same for a secret: its characters show as "*", Space is not typed.
KeyCode InputSecretLine(char* text, int width, const char* alphabet, int column, int row);

// The COPY range dialog. highlight 0: columns 1-11 of row 3; 1: the source row;
// 2: the source row and its partner. half 0: lower half of the range, 1: upper
// half, 2: all of it. Returns the source row, or -1 when cancelled.
int PromptCopyRange(int& first, int& last, int highlight, int startPrompt, int endPrompt, int half);

}  // namespace velx
