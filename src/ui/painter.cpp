/*
 * Turns the screen tables and the slot texts of an edit buffer into cells on the display.
 * PaintScreen walks the item list of a screen; the fields item hands over to PaintFields, which
 * pairs fields with slots and lets PaintField choose the drawing by type. Painting reads the slots
 * and never writes them. The key set is stored in ActiveKeySet as the last step, so a screen must
 * be painted before code that tests it runs; RunScreen keeps that order.
 */
#include "ui/painter.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "model/system_data.h"
#include "ui/compound_editors.h"
#include "ui/field_editor.h"
#include "ui/tables/key_sets.h"
#include "ui/text_utils.h"
#include "ui/video.h"

namespace velx {

int ActiveKeySet = 0;

namespace {

// The text at an offset of a slot, at most n characters and never past the slot.
std::string SlotPart(const char* slot, int slotWidth, int offset, int n) {
  // A null slot, or an offset at or past its end, gives an empty text. With a slot width of 5,
  // offset 2 and n 4, at most 3 characters are read.
  if (slot == nullptr || offset >= slotWidth) return {};
  int available = std::min(n, slotWidth - offset);
  return std::string(slot + offset, strnlen(slot + offset, static_cast<size_t>(available)));
}

char SlotChar(const char* slot, int slotWidth, int offset) {
  std::string part = SlotPart(slot, slotWidth, offset, 1);
  return part.empty() ? '\0' : part[0];
}

void PutPart(const std::string& text, int column, int row) { PutText(text.c_str(), AttrNormal, column, row); }

void PaintKeyAssignment(const FieldDescriptor& f, const char* slot, int slotWidth, long kind) {
  DrawChoice(f, static_cast<int>(kind), AttrNormal);
  // DrawChoice has already blanked the place for a kind outside the choice list, so there are no
  // parts to add to it.
  if (kind < 0 || kind > 10 || kind >= static_cast<long>(f.choices.size())) return;
  for (const FieldPart& p : KeyKindParts(static_cast<int>(kind)))
    PutPart(SlotPart(slot, slotWidth, p.slotOffset, p.width), f.column + p.columnOffset, f.row);
}

// The digits start at slot offset 2; offset is where they go inside the drawn frame, 4 for "EXT["
// and 5 for "Jack[". With v at 0 they stay in the slot but are not shown.
void PaintOption(const FieldDescriptor& f, const char* slot, int slotWidth, long v, int digits, int offset) {
  if (v == 0) {
    DrawChoice(f, 0, AttrNormal);
    return;
  }
  DrawChoice(f, 1, AttrNormal);
  PutPart(SlotPart(slot, slotWidth, 2, digits), f.column + offset, f.row);
}

const char* AmPm(char digit) { return digit == '0' ? "AM" : "PM"; }

}  // namespace

long SlotValue(const char* slot, int slotWidth) {
  if (slot == nullptr || slotWidth <= 0) return 0;
  // DecimalValue gets a terminated copy, because a slot filled to its whole width has no
  // terminator of its own.
  std::string text(slot, strnlen(slot, static_cast<size_t>(slotWidth)));
  return DecimalValue(text.c_str());
}

bool FieldDisabledByUnit(const FieldDescriptor& f) {
  int units = SystemData.UnitConfiguration;
  switch (f.type) {
    case FieldType::MasterChoice: return units == SlaveUnitOnly;
    case FieldType::SlaveChoice: return units == MasterUnitOnly;
    // With a single unit the configuration value is compared with CurrentPage itself, so the field
    // stays in use only on the page of that number.
    case FieldType::PageOptionExtension: return units != BothUnits && units != CurrentPage;
    default: return false;
  }
}

void DrawChoice(const FieldDescriptor& f, int k, uint8_t attribute) {
  // choiceWidth is one more than the cells drawn: 6 gives 5 cells, and 0 gives none instead of -1.
  int cells = f.choiceWidth > 0 ? f.choiceWidth - 1 : 0;
  // With both steps at 0 the choices share one place and replace each other. With a rowStep of 2,
  // choice 1 stands two rows below choice 0.
  int column = f.column + k * f.columnStep;
  int row = f.row + k * f.rowStep;
  const char* text = (k >= 0 && k < static_cast<int>(f.choices.size())) ? f.choices[k] : nullptr;
  int length = text ? static_cast<int>(strnlen(text, static_cast<size_t>(cells))) : 0;
  if (k < 0 || k >= static_cast<int>(f.choices.size())) {
    // No choice there: blanks at the field's own place.
    column = f.column;
    row = f.row;
  }
  // Each cell is written, padded with blanks, so a short text also wipes the rest of a longer one.
  for (int i = 0; i < cells; ++i) PutCell(static_cast<uint8_t>(i < length ? text[i] : ' '), attribute, column + i, row);
}

void BlankChoice(const FieldDescriptor& f, int k) {
  int cells = f.choiceWidth > 0 ? f.choiceWidth - 1 : 0;
  bool inList = k >= 0 && k < static_cast<int>(f.choices.size());
  int column = inList ? f.column + k * f.columnStep : f.column;
  int row = inList ? f.row + k * f.rowStep : f.row;
  // The last argument is the end column, so zero cells must be kept out: the end would lie before
  // the start.
  if (cells > 0) BlankCells(AttrNormal, column, row, column + cells - 1);
}

void DrawDashes(const FieldDescriptor& f) {
  int cells = f.choiceWidth > 0 ? f.choiceWidth - 1 : 0;
  std::string dashes(static_cast<size_t>(cells), '-');
  PutText(dashes.c_str(), AttrNormal, f.column, f.row);
}

void PaintField(const FieldDescriptor& f, const char* slot, int slotWidth) {
  long v = SlotValue(slot, slotWidth);
  switch (f.type) {
    case FieldType::BracketedText:
      // The brackets stand outside the input cells: with inputColumn 42 and width 4 they are in
      // columns 41 and 46.
      PutCell('[', AttrNormal, f.inputColumn - 1, f.inputRow);
      if (f.secret)
        PutPart(MaskedText(SlotPart(slot, slotWidth, 0, slotWidth)), f.inputColumn, f.inputRow);
      else
        PutPart(SlotPart(slot, slotWidth, 0, slotWidth), f.inputColumn, f.inputRow);
      PutCell(']', AttrNormal, f.inputColumn + f.width, f.inputRow);
      break;
    case FieldType::PlainText: PutPart(SlotPart(slot, slotWidth, 0, slotWidth), f.inputColumn, f.inputRow); break;
    case FieldType::Choice: DrawChoice(f, static_cast<int>(v), AttrNormal); break;
    case FieldType::MasterChoice:
    case FieldType::SlaveChoice:
      if (FieldDisabledByUnit(f))
        DrawDashes(f);
      else
        DrawChoice(f, static_cast<int>(v), AttrNormal);
      break;
    case FieldType::MenuNumber:
      // A menu shows its whole list rather than the one choice picked by v; both count and the
      // list length bound the loop.
      for (int k = 0; k < f.count && k < static_cast<int>(f.choices.size()); ++k) DrawChoice(f, k, AttrNormal);
      break;
    case FieldType::OptionExtension: PaintOption(f, slot, slotWidth, v, 4, 4); break;
    case FieldType::PageOptionExtension:
      if (FieldDisabledByUnit(f))
        DrawDashes(f);
      else
        PaintOption(f, slot, slotWidth, v, 4, 4);
      break;
    case FieldType::OptionJack: PaintOption(f, slot, slotWidth, v, 2, 5); break;
    case FieldType::KeyAssignCo:
    case FieldType::KeyAssignDss:
    case FieldType::KeyAssignPf: PaintKeyAssignment(f, slot, slotWidth, v); break;
    case FieldType::TimeOfDay:
      if (v == 0) {
        DrawChoice(f, 0, AttrNormal);
        break;
      }
      // Choice 1 is the frame and has to be drawn first, since it would overwrite the digits and
      // the AM or PM that go into it.
      DrawChoice(f, 1, AttrNormal);
      PutPart(SlotPart(slot, slotWidth, 2, 2), f.column + 1, f.row);
      PutPart(SlotPart(slot, slotWidth, 5, 2), f.column + 4, f.row);
      PutText(AmPm(SlotChar(slot, slotWidth, 8)), AttrNormal, f.column + 7, f.row);
      break;
    case FieldType::HourOfDay:
      if (v == 0) {
        DrawChoice(f, 0, AttrNormal);
        break;
      }
      // There is one number instead of two, so the AM/PM digit is read from slot offset 5, not 8.
      DrawChoice(f, 1, AttrNormal);
      PutPart(SlotPart(slot, slotWidth, 2, 2), f.column + 1, f.row);
      PutText(AmPm(SlotChar(slot, slotWidth, 5)), AttrNormal, f.column + 8, f.row);
      break;
    default: break;
  }
}

void PaintFields(int screen, const EditBufferBinding& binding) {
  int s = 0;
  for (const FieldDescriptor& f : FieldsOf(screen)) {
    int type = static_cast<int>(f.type);
    if (type == 0 || type >= FieldTypeCount) continue;
    PaintField(f, SlotOf(binding, s), binding.slotWidth);
    // s counts slots, not fields. A menu number uses none, and neither do the types skipped above;
    // counting them would shift every later field to its neighbour's text.
    if (f.type != FieldType::MenuNumber) ++s;
  }
}

void PaintScreen(int screen, const EditBufferBinding& binding, int noHeader) {
  ClearScreen();
  // Only the exact value 1 leaves out the header and the link status.
  if (noHeader != 1) {
    DrawHeader();
    SetLinkStatus(LinkType);
  }
  const ScreenDefinition& definition = ScreenOf(screen);
  std::span<const ScreenItem> items = definition.items;
  for (size_t i = 0; i < items.size(); ++i) {
    const ScreenItem& item = items[i];
    switch (item.kind) {
      case ItemText:
        if (item.text) PutText(item.text, AttrNormal, item.column, item.row);
        break;
      case ItemReverseText:
        if (item.text) PutText(item.text, AttrReverse, item.column, item.row);
        break;
      case ItemFields: PaintFields(screen, binding); break;
      case ItemBoxCorner:
        // The next item is the bottom-right corner; a box without one is not drawn.
        if (i + 1 < items.size()) {
          DrawBox(AttrNormal, item.column, item.row, items[i + 1].column, items[i + 1].row);
          // The corner item has been used up by the box, so the loop must step over it.
          ++i;
        }
        break;
      case ItemVerticalLine: DrawVerticalLine(AttrNormal, item.column, item.row, item.end); break;
      case ItemHorizontalLine: DrawHorizontalLine(AttrNormal, item.column, item.row, item.end); break;
      default: break;
    }
  }
  // A key set number past the table falls back to entry 16, which keeps the index below in range.
  int keySet = definition.keySet < KeySetCount ? definition.keySet : 16;
  DrawFunctionKeyLabels(KeySetTable[keySet].labels);
  ActiveKeySet = keySet;
}

KeyCode RunScreen(int screen, int rows, int columns, int& fieldIndex) {
  const EditBufferBinding& binding = BindingOf(screen);
  PaintScreen(screen, binding, HasNoHeader(screen) ? 1 : 0);
  return FieldEditor(screen, binding, rows, columns, fieldIndex);
}

}  // namespace velx
