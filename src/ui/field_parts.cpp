#include "ui/field_parts.h"

#include <algorithm>
#include <cstring>

#include "model/system_data.h"
#include "ui/field_editor.h"
#include "ui/keyboard.h"
#include "ui/painter.h"
#include "ui/text_utils.h"
#include "ui/video.h"

namespace velx {

namespace {

// Keys that leave the field as they are; Enter, Left and Right leave it only
// from its last or first part.
bool EndsFieldParts(KeyCode key, bool altF7Ends) {
  switch (key) {
    case Key::F1:
    case Key::F2:
    case Key::F3:
    case Key::F5:
    case Key::F6:
    case Key::F7:
    case Key::F8:
    case Key::ShiftTab:
    case Key::Tab:
    case Key::Up:
    case Key::PgUp:
    case Key::Down:
    case Key::PgDn: return true;
    case Key::AltF7: return altF7Ends;
    default: return false;
  }
}

// The working copy of the slot text, blank-padded so that every part exists.
struct FieldText {
  char text[FieldTextBytes] = {};
  int slotLength = 0;

  FieldText(const char* slot, int slotWidth, int length) {
    if (slot != nullptr && slotWidth > 1)
      slotLength = static_cast<int>(strnlen(slot, static_cast<size_t>(std::min(slotWidth - 1, FieldTextBytes - 1))));
    if (slotLength > 0) std::memcpy(text, slot, static_cast<size_t>(slotLength));
    for (int i = slotLength; i < std::min(length, FieldTextBytes - 1); ++i) text[i] = ' ';
  }
  // As much as the slot holds, and its NUL; the padding that stayed blank is
  // not written, so a short text nobody typed into stays as it was.
  void Store(char* slot, int slotWidth) const {
    if (slot == nullptr || slotWidth <= 0) return;
    int n = static_cast<int>(std::strlen(text));
    while (n > slotLength && text[n - 1] == ' ') --n;
    n = std::min(n, slotWidth - 1);
    std::memcpy(slot, text, static_cast<size_t>(n));
    slot[n] = '\0';
  }
};

void Highlight(const FieldDescriptor& f, const FieldPart& p) {
  int cells = p.highlightCells == WholeChoice ? f.choiceWidth - 1 : p.highlightCells;
  if (cells <= 0) return;
  int first = f.column + p.highlightOffset;
  SetAttributes(AttrReverse, first, f.row, first + cells - 1);
}

void ShowTurnPrompt(const char* prompt) {
  ClearRow(24);
  PutText(prompt, AttrNormal, 1, 24);
}

// The part's characters through InputLine; InputLine writes a NUL after them,
// so it works on a copy rather than inside the text.
KeyCode TypePart(const FieldDescriptor& f, char* text, int textLength, const FieldPart& p) {
  int width = std::min<int>(p.width, textLength - p.slotOffset);
  char part[FieldTextBytes];
  std::memcpy(part, text + p.slotOffset, static_cast<size_t>(width));
  part[width] = '\0';
  KeyCode k = InputLine(part, width, p.alphabet, f.column + p.columnOffset, f.row, InputReturnSpace);
  std::memcpy(text + p.slotOffset, part, strnlen(part, static_cast<size_t>(width)));
  return k;
}

}  // namespace

void ToggleOnOff(const FieldDescriptor&, char* text, int& s, int) {
  text[0] = text[0] == '1' ? '0' : '1';
  s = 0;
}

KeyCode EditFieldParts(const FieldDescriptor& f, char* slot, int slotWidth, const FieldPartsRules& rules) {
  int textLength = std::clamp(rules.textLength, 1, FieldTextBytes - 1);
  FieldText work(slot, slotWidth, textLength);
  // On as the painter reads it: any value but 0.
  if (rules.onOffState) work.text[0] = DecimalValue(work.text) != 0 ? '1' : '0';
  SetCursor(f.column, f.row);
  int s = 0;
  KeyCode k;
  for (;;) {
    PaintField(f, work.text, FieldTextBytes);
    std::span<const FieldPart> parts;
    if (!rules.onOffState || work.text[0] == '1') parts = rules.parts(f, work.text);
    if (parts.empty()) parts = std::span<const FieldPart>(&WholeChoicePart, 1);
    int last = static_cast<int>(parts.size()) - 1;
    s = std::clamp(s, 0, last);
    const FieldPart& p = parts[static_cast<size_t>(s)];
    bool typed = p.width > 0 && p.slotOffset < textLength;
    ShowTurnPrompt(typed ? NumericPrompt : SelectPrompt);
    Highlight(f, p);
    if (typed) {
      k = TypePart(f, work.text, textLength, p);
    } else {
      ShowCursor(false);
      k = ReadKey();
    }
    if (k == Key::Space || k == Key::Backspace) {
      rules.select(f, work.text, s, k == Key::Space ? 1 : -1);
      // A changed state or kind is written whole.
      work.slotLength = std::max(work.slotLength, textLength);
      ChangedFlag = 1;
    } else if (k == Key::Enter || k == Key::Right) {
      if (s == last) break;
      ++s;
    } else if (k == Key::Left) {
      if (s == 0) break;
      --s;
    } else if (k == Key::F4) {
      FieldHelp(f);
    } else if (EndsFieldParts(k, rules.altF7Ends)) {
      break;
    }
    // Anything else (Esc, F9, letters ...) is ignored without a beep.
  }
  work.Store(slot, slotWidth);
  if (slot != nullptr && slotWidth > 0)
    PaintField(f, slot, slotWidth);
  else
    PaintField(f, work.text, FieldTextBytes);
  ShowCursor(false);
  ClearRow(24);
  return k;
}

}  // namespace velx
