// Types 10 (hours, minutes, AM/PM) and 11 (hours, AM/PM): off, or on with the
// parts of the time. Hours and minutes are range-tested by the screens.
#include <span>

#include "ui/compound_editors.h"
#include "ui/field_parts.h"

namespace velx {

namespace {

// The AM/PM spot is the last part; its slot offset is where "0" (AM) or "1" lies.
constexpr FieldPart TimeOfDayParts[] = {
    {2, 2, DigitAlphabet, 1, 0, 0},  // hours
    {5, 2, DigitAlphabet, 4, 0, 0},  // minutes
    {8, 0, nullptr, 0, 7, 2},        // AM/PM
};
constexpr FieldPart HourOfDayParts[] = {
    {2, 2, DigitAlphabet, 1, 0, 0},  // hours
    {5, 0, nullptr, 0, 8, 2},        // AM/PM
};

std::span<const FieldPart> TimeParts(const FieldDescriptor& f, const char*) {
  if (f.type == FieldType::HourOfDay) return HourOfDayParts;
  return TimeOfDayParts;
}

// Off: on at the hours. On AM/PM: swap. On the digits: off.
void SelectTime(const FieldDescriptor& f, char* text, int& s, int step) {
  std::span<const FieldPart> on = TimeParts(f, text);
  if (text[0] == '1' && s == static_cast<int>(on.size()) - 1) {
    // Anything but "0" shows as PM, so it swaps to AM.
    char& amPm = text[on.back().slotOffset];
    amPm = amPm == '0' ? '1' : '0';
    return;
  }
  ToggleOnOff(f, text, s, step);
}

constexpr FieldPartsRules TimeOfDayRules{9, true, true, TimeParts, SelectTime};
constexpr FieldPartsRules HourOfDayRules{6, true, true, TimeParts, SelectTime};

}  // namespace

KeyCode EditTimeField(const FieldDescriptor& field, char* slot, int slotWidth) {
  const FieldPartsRules& rules = field.type == FieldType::HourOfDay ? HourOfDayRules : TimeOfDayRules;
  return EditFieldParts(field, slot, slotWidth, rules);
}

}  // namespace velx
