/*
 * Edits the fields of a screen grid and single input lines. FieldEditor runs one field at a time:
 * EditField edits its slot, MoveToField turns the key that ended it into the next field, and the
 * loop returns when IsExitKey finds that key in the active key set. Text is edited in a
 * WorkingCopy and stored when an ending key is hit, while choices go through an int; the remaining
 * types use the CompoundFieldEditors table. The editing steps set ChangedFlag. PromptCopyRange
 * asks for its two numbers through the same line editor.
 */
#include "ui/field_editor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/system_data.h"
#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/painter.h"
#include "ui/tables/key_sets.h"
#include "ui/tables/range_prompts.h"
#include "ui/text_utils.h"
#include "ui/video.h"

namespace velx {

namespace {

// strchr also finds the terminator of the alphabet, so NUL, the low byte of the function keys,
// must be turned away first.
bool InAlphabet(char c, const char* alphabet) {
  return c != '\0' && alphabet != nullptr && std::strchr(alphabet, c) != nullptr;
}

// The text being edited by the text field editor and InputLine: at most width
// characters, the cursor p never past its end.
struct WorkingCopy {
  std::string text;
  int width = 0;
  int p = 0;

  WorkingCopy(const char* source, int sourceCapacity, int width) : width(std::max(width, 0)) {
    size_t limit = static_cast<size_t>(std::min(this->width, std::max(sourceCapacity, 0)));
    if (source) text.assign(source, strnlen(source, limit));
  }
  int Length() const { return static_cast<int>(text.size()); }

  // Overtype at p; false (beep) past the width or outside the alphabet.
  bool Type(char c, const char* alphabet) {
    if (p >= width || !InAlphabet(c, alphabet)) return false;
    if (p < Length())
      text[p] = c;
    else
      text.push_back(c);
    ++p;
    ChangedFlag = 1;
    return true;
  }
  // The space added at the end keeps the length: "ABCD" with p 2 becomes "ACD " with p 1.
  bool Backspace() {
    if (p == 0) return false;
    text.erase(static_cast<size_t>(p - 1), 1);
    text.push_back(' ');
    --p;
    ChangedFlag = 1;
    return true;
  }
  bool Delete() {
    if (p >= width) return false;
    if (p < Length()) {
      text.erase(static_cast<size_t>(p), 1);
      text.push_back(' ');
    }
    ChangedFlag = 1;
    return true;
  }
  bool Insert() {
    if (width == 0) return false;
    // A full field takes an insertion only when its last cell is blank, so no character is pushed
    // out: width 4, "AB  " with p 1 becomes "A B ", while "ABCD" is refused.
    if (Length() >= width && text[static_cast<size_t>(width - 1)] != ' ') return false;
    if (p > Length()) return false;
    text.insert(static_cast<size_t>(p), 1, ' ');
    if (Length() > width) text.resize(static_cast<size_t>(width));
    ChangedFlag = 1;
    return true;
  }
  void Clear() {
    // The text becomes width spaces instead of empty, so Right can afterwards walk through the
    // whole field.
    text.assign(static_cast<size_t>(width), ' ');
    p = 0;
    ChangedFlag = 1;
  }
  // All width characters and the NUL, never past the target's capacity.
  void Store(char* target, int capacity) const {
    if (target == nullptr || capacity <= 0) return;
    // One place is kept for the NUL: width 8 into capacity 5 stores 4 characters.
    int n = std::min(width, capacity - 1);
    for (int i = 0; i < n; ++i) target[i] = i < Length() ? text[static_cast<size_t>(i)] : ' ';
    target[n] = '\0';
  }
  bool masked = false;  // a secret field's characters show as "*"

  void Draw(int column, int row, uint8_t attribute) const {
    if (width > 0) BlankCells(attribute, column, row, column + width - 1);
    PutTextN((masked ? MaskedText(text) : text).c_str(), attribute, column, row, width);
  }
  // The line operations the text field editor and InputLine share; false when
  // the key is not one of them.
  bool Edit(KeyCode key) {
    bool done;
    switch (key) {
      case Key::Backspace: done = Backspace(); break;
      case Key::Del: done = Delete(); break;
      case Key::Ins: done = Insert(); break;
      case Key::CtrlHome:
        Clear();
        done = true;
        break;
      default: return false;
    }
    // A refused operation beeps here and still returns true, so the caller does not offer the same
    // key to Type.
    if (!done) Beep();
    return true;
  }
};

// F4 is included, so it ends InputLine, whereas EndsTextField and EndsChoiceField leave it out
// because the field editors show help on it.
bool IsFunctionKey(KeyCode key) { return (key & 0xFF) == 0 && key >= Key::F1 && key <= Key::F8; }

// Keys that end the text field editor as they are.
bool EndsTextField(KeyCode key) {
  switch (key) {
    case Key::F1:
    case Key::F2:
    case Key::F3:
    case Key::F5:
    case Key::F6:
    case Key::F7:
    case Key::F8:
    case Key::Up:
    case Key::PgUp:
    case Key::Down:
    case Key::PgDn:
    case Key::AltF7:
    case Key::Maintenance: return true;
    default: return false;
  }
}

// Keys that end the choice field editor: navigation blanks the field first.
bool IsNavigationKey(KeyCode key) {
  switch (key) {
    case Key::ShiftTab:
    case Key::Tab:
    case Key::Enter:
    case Key::Up:
    case Key::Left:
    case Key::Right:
    case Key::Down: return true;
    default: return false;
  }
}
bool EndsChoiceField(KeyCode key) {
  switch (key) {
    case Key::F1:
    case Key::F2:
    case Key::F3:
    case Key::F5:
    case Key::F6:
    case Key::F7:
    case Key::F8:
    case Key::PgUp:
    case Key::PgDn:
    case Key::AltF7: return true;
    default: return false;
  }
}

// Only read-only fields and master or slave choices disabled by the unit are stepped over here;
// FieldEditor passes over the others itself. An index without a descriptor stops the move.
bool PassedOverByMove(std::span<const FieldDescriptor> fields, int i) {
  if (i < 0 || i >= static_cast<int>(fields.size())) return false;
  const FieldDescriptor& f = fields[static_cast<size_t>(i)];
  if (f.type == FieldType::ReadOnly) return true;
  return (f.type == FieldType::MasterChoice || f.type == FieldType::SlaveChoice) && FieldDisabledByUnit(f);
}

KeyCode EditField(const FieldDescriptor& f, char* slot, int slotWidth) {
  switch (f.type) {
    case FieldType::BracketedText:
    case FieldType::PlainText: return EditTextField(f, slot, slotWidth);
    case FieldType::Choice:
    case FieldType::MasterChoice:
    case FieldType::SlaveChoice: {
      int v = static_cast<int>(SlotValue(slot, slotWidth));
      KeyCode k = EditChoiceField(f, v);
      std::snprintf(slot, static_cast<size_t>(slotWidth), "%d", v);
      return k;
    }
    // The table holds null for some types; FieldEditor calls this only after FieldIsEditable has
    // found an editor there.
    default: return CompoundFieldEditors[static_cast<int>(f.type)](f, slot, slotWidth);
  }
}

// No field of the grid can be edited: only the exit keys do anything.
KeyCode WaitForExitKey() {
  for (;;) {
    KeyCode k = ReadKey();
    if (IsExitKey(k)) return k;
    Beep();
  }
}

}  // namespace

void ShowFieldPrompt(const FieldDescriptor& f) {
  ClearRow(24);
  if (f.prompt) PutText(f.prompt, AttrNormal, 1, 24);
}

void FieldHelp(const FieldDescriptor& f) { ShowHelp(f.helpTopic, f.helpItem); }

bool FieldIsEditable(const FieldDescriptor& f) {
  int type = static_cast<int>(f.type);
  switch (f.type) {
    case FieldType::BracketedText:
    case FieldType::PlainText:
    case FieldType::Choice: return true;
    case FieldType::MasterChoice:
    case FieldType::SlaveChoice: return !FieldDisabledByUnit(f);
    case FieldType::PageOptionExtension: return !FieldDisabledByUnit(f) && CompoundFieldEditors[type] != nullptr;
    case FieldType::OptionExtension:
    case FieldType::KeyAssignCo:
    case FieldType::KeyAssignDss:
    case FieldType::KeyAssignPf:
    case FieldType::OptionJack:
    case FieldType::TimeOfDay:
    case FieldType::HourOfDay: return CompoundFieldEditors[type] != nullptr;
    default: return false;
  }
}

int IsExitKey(KeyCode key) {
  // PgUp and PgDn count as F5 and F6, so a key set allows each pair with one mask bit.
  if (key == Key::PgUp) key = Key::F5;
  if (key == Key::PgDn) key = Key::F6;
  if ((key & 0xFF) != 0) return 0;
  int scan = key >> 8;
  uint16_t bit = 0;
  // Scan 0x3B tests bit 7 and 0x42 bit 0. The ranges from 0x54 and 0x68 both map onto bits 15 to
  // 8, so one bit admits a key of each; other keys leave bit at 0 and never exit.
  if (scan >= 0x3B && scan <= 0x42)
    bit = static_cast<uint16_t>(1u << (7 - (scan - 0x3B)));
  else if (scan >= 0x54 && scan <= 0x5B)
    bit = static_cast<uint16_t>(1u << (15 - (scan - 0x54)));
  else if (scan >= 0x68 && scan <= 0x6F)
    bit = static_cast<uint16_t>(1u << (15 - (scan - 0x68)));
  if (ActiveKeySet < 0 || ActiveKeySet >= KeySetCount) return 0;
  return (KeySetTable[ActiveKeySet].exitMask & bit) != 0 ? 1 : 0;
}

KeyCode MoveToField(int screen, KeyCode key, int& fieldIndex, int rows, int columns) {
  return MoveToField(FieldsOf(screen), key, fieldIndex, rows, columns);
}

KeyCode MoveToField(std::span<const FieldDescriptor> fields, KeyCode key, int& fieldIndex, int rows, int columns) {
  int total = rows * columns;
  if (rows <= 0 || columns <= 0) return key;
  int i = std::clamp(fieldIndex, 0, total - 1);
  // A move past an edge comes back on the other side: with 2 rows of 3, Down from 4 gives 4 + 3 -
  // 6 = 1, and Up from 1 gives 6 + 1 - 3 = 4.
  auto step = [&](int from) {
    switch (key) {
      case Key::Tab:
      case Key::Enter:
      case Key::Right: return from + 1 >= total ? 0 : from + 1;
      case Key::ShiftTab:
      case Key::Left: return from - 1 < 0 ? total - 1 : from - 1;
      case Key::Up: return from - columns < 0 ? total + from - columns : from - columns;
      case Key::Down: return from + columns >= total ? from + columns - total : from + columns;
      default: return from;
    }
  };
  // At most one step per field, so a grid with nothing to stop on cannot loop forever; a key that
  // does not move ends it at once.
  for (int n = 0; n < total; ++n) {
    int next = step(i);
    if (next == i) break;
    i = next;
    if (!PassedOverByMove(fields, i)) break;
  }
  fieldIndex = i;
  return key;
}

KeyCode FieldEditor(int screen, const EditBufferBinding& binding, int rows, int columns, int& fieldIndex) {
  return FieldEditor(FieldsOf(screen), binding, rows, columns, fieldIndex);
}

KeyCode FieldEditor(std::span<const FieldDescriptor> fields, const EditBufferBinding& binding, int rows, int columns,
                    int& fieldIndex) {
  int total = rows * columns;
  if (rows <= 0 || columns <= 0) return WaitForExitKey();
  fieldIndex = std::clamp(fieldIndex, 0, total - 1);
  KeyCode k = 0;
  int passed = 0;
  for (;;) {
    int i = fieldIndex;
    const FieldDescriptor* f = i < static_cast<int>(fields.size()) ? &fields[static_cast<size_t>(i)] : nullptr;
    char* slot = SlotOf(binding, i);
    if (f != nullptr && slot != nullptr && FieldIsEditable(*f)) {
      k = EditField(*f, slot, binding.slotWidth);
      passed = 0;
    } else {
      // A field that cannot be edited is passed over by the key that led to it;
      // starting on one goes forward, and a grid with none left waits for an exit key.
      ++passed;
      // Up and Down circle within one column and may miss the editable fields; after total misses
      // in a row Tab goes through them all. In a grid of 6 the 13th miss gives up.
      if (k == 0 || passed == total) k = Key::Tab;
      if (passed > 2 * total) return WaitForExitKey();
    }
    MoveToField(fields, k, fieldIndex, rows, columns);
    if (IsExitKey(k)) return k;
  }
}

KeyCode EditTextField(const FieldDescriptor& f, char* text, int capacity) {
  int width = std::min<int>(f.width, std::min(capacity - 1, 255));
  WorkingCopy w(text, capacity, width);
  w.masked = f.secret;
  int column = f.inputColumn;
  int row = f.inputRow;
  SetCursor(column, row);
  if (f.columnStep == 0 && f.rowStep == 0) ShowFieldPrompt(f);
  w.Draw(column, row, AttrReverse);
  KeyCode k;
  for (;;) {
    SetCursor(column + w.p, row);
    ShowCursor(true);
    k = ReadKey();
    if (w.Edit(k)) {
      w.Draw(column, row, AttrReverse);
      continue;
    }
    // Shift-Tab acts as Left: it steps back through the text and leaves the field only from the
    // first position, reported as Left.
    if (k == Key::Left || k == Key::ShiftTab) {
      if (w.p == 0) {
        k = Key::Left;
        break;
      }
      --w.p;
    } else if (k == Key::Right) {
      // The end of the text counts here, not the width, so in a short text Right leaves the field
      // before its last cell.
      if (w.p >= w.Length()) break;
      ++w.p;
    } else if (k == Key::Tab || k == Key::Enter) {
      // Tab is reported as Enter, so callers test for one key.
      k = Key::Enter;
      break;
    } else if (EndsTextField(k)) {
      break;
    } else if (k == Key::F4) {
      FieldHelp(f);
    } else if (w.Type(static_cast<char>(k & 0xFF), f.alphabet)) {
      w.Draw(column, row, AttrReverse);
    } else {
      Beep();
    }
  }
  // The text is stored whichever key ended editing, F8 included; there is no way to give up the
  // changes.
  w.Store(text, capacity);
  w.Draw(column, row, AttrNormal);
  ShowCursor(false);
  return k;
}

KeyCode EditChoiceField(const FieldDescriptor& f, int& v) {
  // width is the number of choices: 3 gives the values 0 to 2. A value outside them is clamped for
  // the cursor only and stays until Space or Backspace.
  int last = f.width > 0 ? f.width - 1 : 0;
  SetCursor(f.column + std::clamp(v, 0, last) * f.columnStep, f.row + std::clamp(v, 0, last) * f.rowStep);
  ShowCursor(false);
  if (f.columnStep == 0 && f.rowStep == 0) ShowFieldPrompt(f);
  DrawChoice(f, v, AttrReverse);
  for (;;) {
    KeyCode k = ReadKey();
    if (k == Key::Space || k == Key::Backspace) {
      // The old choice is blanked while v still names it. With last 2, Space goes from 2 to 0 and
      // Backspace from 0 to 2.
      BlankChoice(f, v);
      if (k == Key::Space)
        v = (v < 0 || v >= last) ? 0 : v + 1;
      else
        v = (v <= 0 || v > last) ? last : v - 1;
      DrawChoice(f, v, AttrReverse);
      ChangedFlag = 1;
    } else if (IsNavigationKey(k) || EndsChoiceField(k)) {
      if (IsNavigationKey(k)) BlankChoice(f, v);
      DrawChoice(f, v, AttrNormal);
      ClearRow(24);
      return k;
    } else if (k == Key::F4) {
      FieldHelp(f);
    } else {
      Beep();
    }
  }
}

namespace {

KeyCode EditLine(char* text, int width, const char* alphabet, int column, int row, int mode, bool masked) {
  WorkingCopy w(text, width, width);
  w.masked = masked;
  w.Draw(column, row, AttrNormal);
  for (;;) {
    SetCursor(column + w.p, row);
    ShowCursor(true);
    KeyCode k = ReadKey();
    ShowCursor(false);
    // Esc stores the text like the other ending keys; a caller that wants to cancel must discard
    // it.
    bool ends = k == Key::Esc || k == Key::ShiftTab || k == Key::Tab || k == Key::Enter || IsFunctionKey(k) ||
                k == Key::Up || k == Key::PgUp || k == Key::Down || k == Key::PgDn || (k == Key::Left && w.p == 0) ||
                (k == Key::Right && w.p >= w.Length());
    if (ends) {
      w.Store(text, width + 1);
      w.Draw(column, row, AttrNormal);
      return k;
    }
    // This return and the one for Space leave the caller's text as it was, without storing the
    // copy.
    if (k == Key::Backspace && w.p == 0 && mode == InputReturnSpace) return k;
    if (k == Key::Space) {
      ChangedFlag = 1;
      if (mode == InputReturnSpace) return k;
      if (mode == InputNoSpace) continue;
    }
    if (k == Key::Left) {
      --w.p;
    } else if (k == Key::Right) {
      ++w.p;
    } else if (!w.Edit(k) && !w.Type(static_cast<char>(k & 0xFF), alphabet)) {
      Beep();
    }
    w.Draw(column, row, AttrNormal);
  }
}

}  // namespace

KeyCode InputLine(char* text, int width, const char* alphabet, int column, int row, int mode) {
  return EditLine(text, width, alphabet, column, row, mode, false);
}

KeyCode InputSecretLine(char* text, int width, const char* alphabet, int column, int row) {
  return EditLine(text, width, alphabet, column, row, InputNoSpace, true);
}

namespace {

void HighlightCopySource(int highlight, int row, uint8_t attribute) {
  switch (highlight) {
    case 0: SetAttributes(attribute, 1, 3, 11); break;
    case 1: SetAttributes(attribute, 1, row, 80); break;
    case 2:
      SetAttributes(attribute, 1, row, 80);
      // Rows go in pairs of an odd row and the even one below it: 7 brings in 8, and 8 brings in
      // 7.
      SetAttributes(attribute, 1, row % 2 == 1 ? row + 1 : row - 1, 80);
      break;
    default: break;
  }
}

// One end of the range; -1 when the operator cancels with Esc or F2.
long AskRangeEnd(const RangePrompt& prompt, long lowest, long highest) {
  int width = std::clamp<int>(prompt.width, 0, 7);
  for (;;) {
    ClearRow(24);
    PutText(prompt.text, AttrNormal, prompt.promptColumn, prompt.promptRow);
    char input[8];
    std::memset(input, ' ', static_cast<size_t>(width));
    input[width] = '\0';
    KeyCode k = InputLine(input, width, prompt.alphabet, prompt.inputColumn, prompt.inputRow, InputNoSpace);
    if (k == Key::Esc || k == Key::F2) return -1;
    if (k != Key::Enter) continue;
    long v = DecimalValue(input);
    if (v >= lowest && v <= highest) return v;
    Beep();
  }
}

}  // namespace

int PromptCopyRange(int& first, int& last, int highlight, int startPrompt, int endPrompt, int half) {
  if (startPrompt < 0 || startPrompt >= RangePromptCount || endPrompt < 0 || endPrompt >= RangePromptCount) return -1;
  // Taken now, because the prompts move the cursor away from the row to be highlighted; it is also
  // the return value.
  int sourceRow = Svc().video->cursorRow + 1;
  const RangePrompt& start = RangePrompts[startPrompt];
  long lowest = start.lowest;
  long highest = start.highest;
  // With highest 10, half 0 leaves lowest to 5 and half 1 gives 6 to 10; other values keep the
  // whole range.
  if (half == 0) highest = highest / 2;
  if (half == 1) lowest = highest / 2 + 1;
  HighlightCopySource(highlight, sourceRow, AttrReverse);
  for (;;) {
    long s = AskRangeEnd(start, lowest, highest);
    // The end is asked for only when the start was given, and it is held to the same limits as the
    // start.
    long e = s < 0 ? -1 : AskRangeEnd(RangePrompts[endPrompt], lowest, highest);
    if (s < 0 || e < 0) {
      HighlightCopySource(highlight, sourceRow, AttrNormal);
      return -1;
    }
    // An end below the start asks for both again; equal numbers give a range of one.
    if (e < s) {
      Beep();
      continue;
    }
    HighlightCopySource(highlight, sourceRow, AttrNormal);
    first = static_cast<int>(s);
    last = static_cast<int>(e);
    return sourceRow;
  }
}

}  // namespace velx
