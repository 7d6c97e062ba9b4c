#pragma once
// The one loop behind the option, time and key-assignment fields: a field
// drawn as a frame with parts, each either digits typed in place or a spot
// that Space and Backspace act on. Each editor gives its parts and what Space
// and Backspace do; moving between the parts and leaving are the same for all.
#include <cstdint>
#include <span>

#include "platform/services.h"
#include "ui/tables/field_types.h"

namespace velx {

// Highlight cells meaning the whole choice (choice width - 1 cells).
constexpr int8_t WholeChoice = -1;

struct FieldPart {
  uint8_t slotOffset = 0;  // typed part: its first character in the slot
  uint8_t width = 0;       // characters typed; 0 for a spot read as one key
  const char* alphabet = nullptr;
  uint8_t columnOffset = 0;     // where the characters are typed
  uint8_t highlightOffset = 0;  // shown in reverse video while on the part
  int8_t highlightCells = 0;    // 0: nothing; WholeChoice: the whole choice
};

// A spot read as one key with the whole choice in reverse video.
constexpr FieldPart WholeChoicePart{0, 0, nullptr, 0, 0, WholeChoice};

// The slot text while it is edited: never more than the slot, and at least the
// characters the field's parts need (blank-padded).
constexpr int FieldTextBytes = 32;

struct FieldPartsRules {
  int textLength;  // characters of the slot text the parts address
  // Offset 0 holds the state digit, "0" off or "1" on; while off the whole
  // choice is the one spot.
  bool onOffState;
  bool altF7Ends;
  // The parts of the field as its text now stands (while on, for an on/off
  // field); none means the whole choice as one spot.
  std::span<const FieldPart> (*parts)(const FieldDescriptor& field, const char* text);
  // Space (step 1) or Backspace (step -1) on part s: changes the text and s.
  void (*select)(const FieldDescriptor& field, char* text, int& s, int step);
};

KeyCode EditFieldParts(const FieldDescriptor& field, char* slot, int slotWidth, const FieldPartsRules& rules);

// Switches an on/off field; whatever else the text holds stays for the next time on.
void ToggleOnOff(const FieldDescriptor& field, char* text, int& s, int step);

}  // namespace velx
