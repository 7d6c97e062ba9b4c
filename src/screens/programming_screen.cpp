/*
 * Runs the programming screens from their ProgrammingScreen descriptions. FillPage turns image
 * values into text in the screen's edit buffer through the column codecs, the operator edits that
 * text, ValidatePage checks it, and StorePage parses it back into the image. Sending to the
 * exchange is a separate step, made after a save or on leaving according to sendRule.
 * RunProgrammingScreen drives the loop, where Save and Copy answer with a Next value: go on
 * editing, or refill the page. Printing uses the same FillPage and edit buffer. CurrentPage,
 * ChangedFlag and RefusalReason are shared globals.
 */
#include "screens/programming_screen.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/system_data.h"
#include "transfer/audit_trail.h"
#include "transfer/block_transfer.h"
#include "ui/field_editor.h"
#include "ui/keyboard.h"
#include "ui/message_line.h"
#include "ui/painter.h"
#include "ui/prompts.h"
#include "ui/tables/messages.h"
#include "ui/text_utils.h"

namespace velx {

namespace {

// What the edit loop does after a key.
enum class Next { Edit, Refill, Leave };

// Entities count from 0 across pages: with 8 rows a page, row 3 of page 2 is entity 19.
int EntityOf(const ProgrammingScreen& s, int page, int row) { return page * s.rows + row; }

int FieldOf(const ProgrammingScreen& s, int row, int column) { return row * s.fieldsPerRow + column; }

// The slot text, NUL-terminated whatever the slot holds.
void ReadSlot(const EditBufferBinding& binding, int field, char (&text)[ColumnTextBytes]) {
  text[0] = '\0';
  const char* slot = SlotOf(binding, field);
  if (slot == nullptr) return;
  // Bounded by the slot as well as the buffer, because a slot filled to its full width may have no
  // terminator.
  size_t n = strnlen(slot, std::min<size_t>(binding.slotWidth, ColumnTextBytes - 1));
  std::memcpy(text, slot, n);
  text[n] = '\0';
}

void WriteSlot(const EditBufferBinding& binding, int field, const char* text) {
  char* slot = SlotOf(binding, field);
  if (slot == nullptr) return;
  // Keeps the slot's last byte for the terminator and cuts a longer text. slotWidth must be at
  // least 1, as 0 would wrap to a huge length.
  size_t n = strnlen(text, binding.slotWidth - 1u);
  std::memcpy(slot, text, n);
  slot[n] = '\0';
}

const FieldDescriptor* DescriptorOf(const ProgrammingScreen& s, int field) {
  std::span<const FieldDescriptor> fields = FieldsOf(s.screen);
  if (field < 0 || static_cast<size_t>(field) >= fields.size()) return nullptr;
  return &fields[static_cast<size_t>(field)];
}

// A text field's slot holds exactly its width, as the field editor leaves it.
void WriteField(const ProgrammingScreen& s, const EditBufferBinding& binding, int field, char* text) {
  // The text is terminated and padded in place, so callers must pass a writable buffer of
  // ColumnTextBytes.
  text[ColumnTextBytes - 1] = '\0';
  const FieldDescriptor* descriptor = DescriptorOf(s, field);
  if (descriptor && (descriptor->type == FieldType::BracketedText || descriptor->type == FieldType::PlainText)) {
    int width = std::min<int>(descriptor->width, ColumnTextBytes - 1);
    int n = static_cast<int>(strnlen(text, static_cast<size_t>(width)));
    // "AB" in a field of width 5 becomes "AB" and three blanks. Fields of other types keep the
    // text as the codec wrote it.
    std::fill(text + n, text + width, ' ');
    text[width] = '\0';
  }
  WriteSlot(binding, field, text);
}

// A form field checked, like a column, unless the unit leaves it out of use.
bool CheckField(const ProgrammingScreen& s, const EditBufferBinding& binding, int index, const Column& column) {
  const FieldDescriptor* descriptor = DescriptorOf(s, index);
  // An index without a descriptor is still checked; a missing descriptor does not count as
  // disabled.
  if (column.check == nullptr || (descriptor && FieldDisabledByUnit(*descriptor))) return true;
  char text[ColumnTextBytes];
  ReadSlot(binding, index, text);
  return column.check(text) != 0;
}

void PaintPage(const ProgrammingScreen& s, int page) {
  PaintScreen(s.screen, BindingOf(s.screen), 0);
  for (const RowLabels& labels : s.labels) DrawRowLabels(labels, page);
  if (s.pageTexts) s.pageTexts(page);
}

void StartPage(const ProgrammingScreen& s, int page) {
  // Set before filling and painting, since the page's unit decides which fields are in use.
  if (s.setsCurrentPage) CurrentPage = page;
  // A refilled page has no unsaved edits, so the question before leaving concerns changes made
  // after this point.
  ChangedFlag = 0;
  FillPage(s, page);
  PaintPage(s, page);
}

// Error 1 with the cursor on the faulty field.
bool ValidateOrShow(const ProgrammingScreen& s, int page, int& field) {
  // Starts at the present field, so a check that refuses without naming one leaves the cursor
  // where it was.
  int fault = field;
  if (ValidatePage(s, page, fault)) return true;
  ShowError(ErrorInput);
  field = fault;
  return false;
}

bool Interactive() { return ProgrammingMode != ProgrammingBatch; }

// The screen's title and the key that sent, as the audit trail names the send.
std::string SendName(const ProgrammingScreen& s, const char* when) {
  const ScreenDefinition& definition = ScreenOf(s.screen);
  std::string title = definition.items.empty() || !definition.items[0].text ? "" : definition.items[0].text;
  return title + ": " + when;
}

bool SendList(const ProgrammingScreen& s, const char* when) {
  // Lives to the end of the function, so afterSend runs inside the same audit operation as the
  // send.
  AuditOperation operation(SendName(s, when));
  if (!StoreBlocks(s.sendList)) {
    // The exchange did not take the page: the operator sees so before going on.
    HoldMessageLine();
    return false;
  }
  if (s.afterSend) s.afterSend();
  return true;
}

// The page is in the image: send it now, or note that the visit has something
// to send on leaving. A failed send keeps the page as the operator left it.
Next Saved(const ProgrammingScreen& s, bool& stored, const char* when) {
  if (s.sendRule == SendRule::OnSave) {
    // Outside INTERACTIVE mode the send is skipped and the save counts as completed. After a
    // failed send the image already holds the page, but returning Edit avoids the refill that
    // would clear ChangedFlag.
    if (Interactive() && !SendList(s, when)) return Next::Edit;
  } else {
    // Stays set across page changes; RunProgrammingScreen reads it once the visit ends.
    stored = true;
  }
  ShowStatusTimed(StatusSaveCompleted, 1);
  return Next::Refill;
}

Next Save(const ProgrammingScreen& s, int page, int& field, bool& stored) {
  if (!ValidateOrShow(s, page, field)) return Next::Edit;
  if (s.confirmStore && !s.confirmStore(page, field)) {
    ShowError(ErrorInput);
    return Next::Edit;
  }
  StorePage(s, page);
  return Saved(s, stored, "F7");
}

Next Copy(const ProgrammingScreen& s, int page, int& field, bool& stored) {
  const CopyRule& rule = s.copy;
  if (rule.startPrompt < 0) return Next::Edit;
  if (rule.validateFirst && !ValidateOrShow(s, page, field)) return Next::Edit;
  int first = 0;
  int last = 0;
  int row = PromptCopyRange(first, last, rule.highlight, rule.startPrompt, rule.endPrompt, rule.half ? rule.half() : 2);
  if (row < 0) return Next::Edit;
  // Copy sources and targets count from 1, pages from 0.
  int source = page + 1;  // a page of its own for each jack or console
  if (s.choice.prompt == nullptr) {
    int perEntity = rule.rowsPerEntity > 0 ? rule.rowsPerEntity : 1;
    int offset = row - rule.firstRow;
    // The chosen row may lie outside the field grid, where it would yield an entity of another
    // page.
    if (offset < 0 || offset >= s.rows) {
      Beep();
      return Next::Edit;
    }
    // With 16 rows, two per entity and firstRow 5, screen row 8 on page 1 has offset 3: 1 * 8 + 3
    // / 2 + 1 gives source 10. Both rows of a pair give the same source.
    source = page * (s.rows / perEntity) + offset / perEntity + 1;
  }
  // Either way the page is checked before it is stored; validateFirst merely moves the check ahead
  // of the range prompt.
  if (!rule.validateFirst && !ValidateOrShow(s, page, field)) return Next::Edit;
  // The copy reads its source from the image, so edits on the shown page must be stored there
  // first.
  StorePage(s, page);
  if (rule.copy)
    rule.copy(source, first, last);
  else
    CopyColumns(s, source, first, last);
  return Saved(s, stored, "F2 copy");
}

// The jack or console asked for, again and again until it lies in the range;
// 0 with the page, -1 on F8.
int ChoosePage(const ProgrammingScreen& s, PageRange range, int& page) {
  char number[8];
  // Between 1 and 7 digits, leaving one byte for the terminator.
  int digits = std::clamp(s.choice.digits, 1, static_cast<int>(sizeof number) - 1);
  std::memset(number, ' ', static_cast<size_t>(digits));
  number[digits] = '\0';
  for (;;) {
    if (s.choice.prompt(number) < 0) return -1;
    long chosen = DecimalValue(number);
    // The operator types numbers from 1: a range of pages 4 to 7 accepts 5 to 8. page changes on
    // acceptance alone, so F8 leaves it as it was.
    if (chosen - 1 >= range.first && chosen - 1 <= range.last) {
      page = static_cast<int>(chosen - 1);
      return 0;
    }
    Beep();
  }
}

// A form field's entity on the page.
int FormEntity(const FormField& f, int page) { return f.entity + page; }

// Steps by one page and wraps inside the range: in 4 to 7, a step forward from 7 gives 4 and a
// step back from 4 gives 7.
int Wrapped(int page, int step, PageRange range) {
  page += step;
  if (page < range.first) return range.last;
  if (page > range.last) return range.first;
  return page;
}

}  // namespace

std::string RefusalReason;

void ReadFieldText(const ProgrammingScreen& s, int field, char (&text)[ColumnTextBytes]) {
  ReadSlot(BindingOf(s.screen), field, text);
}

void WriteFieldText(const ProgrammingScreen& s, int field, const char* text) {
  // WriteField pads in place, so the caller's constant text is copied first, cut to the buffer if
  // longer.
  char copy[ColumnTextBytes];
  std::snprintf(copy, sizeof copy, "%s", text);
  WriteField(s, BindingOf(s.screen), field, copy);
}

long FieldNumber(const ProgrammingScreen& s, int field) {
  char text[ColumnTextBytes];
  ReadFieldText(s, field, text);
  return DecimalValue(text);
}

PageRange PagesOfPresentUnits(int count) {
  switch (SystemData.UnitConfiguration) {
    // With count 8 the master unit has pages 0 to 3 and the slave unit 4 to 7, both ends included.
    case MasterUnitOnly: return {0, count / 2 - 1};
    case SlaveUnitOnly: return {count / 2, count - 1};
    default: return {0, count - 1};
  }
}

int HalfOfPresentUnits() {
  switch (SystemData.UnitConfiguration) {
    case MasterUnitOnly: return 0;
    case SlaveUnitOnly: return 1;
    default: return 2;
  }
}

PageRange PagesOf(const ProgrammingScreen& s) { return s.pageRange ? s.pageRange() : PageRange{0, s.pages - 1}; }

void FillPage(const ProgrammingScreen& s, int page) {
  const EditBufferBinding& binding = BindingOf(s.screen);
  // Empties the grid first, so a field that no column, form entry or fill function writes does not
  // show the previous page's text.
  for (int field = 0; field < s.rows * s.fieldsPerRow; ++field) WriteSlot(binding, field, "");
  for (int r = 0; r < s.rows; ++r) {
    for (size_t c = 0; c < s.columns.size(); ++c) {
      char text[ColumnTextBytes] = {};
      const Column& column = s.columns[c];
      column.codec.format(column, EntityOf(s, page, r), text);
      WriteField(s, binding, FieldOf(s, r, static_cast<int>(c)), text);
    }
  }
  for (const FormField& f : s.form) {
    char text[ColumnTextBytes] = {};
    f.column.codec.format(f.column, FormEntity(f, page), text);
    WriteField(s, binding, f.field, text);
  }
  // Runs last, so the screen's own function can read or replace what the columns and form wrote.
  if (s.fill) s.fill(page);
}

// Parses without checking, so callers validate first. The order matches FillPage: columns row by
// row, then the form, then the screen's own store, which therefore finds the column values already
// in the image.
void StorePage(const ProgrammingScreen& s, int page) {
  const EditBufferBinding& binding = BindingOf(s.screen);
  for (int r = 0; r < s.rows; ++r) {
    for (size_t c = 0; c < s.columns.size(); ++c) {
      char text[ColumnTextBytes];
      ReadSlot(binding, FieldOf(s, r, static_cast<int>(c)), text);
      const Column& column = s.columns[c];
      column.codec.parse(column, EntityOf(s, page, r), text);
    }
  }
  for (const FormField& f : s.form) {
    char text[ColumnTextBytes];
    ReadSlot(binding, f.field, text);
    f.column.codec.parse(f.column, FormEntity(f, page), text);
  }
  if (s.store) s.store(page);
}

int CheckColumns(const ProgrammingScreen& s, int page, int& field) {
  const EditBufferBinding& binding = BindingOf(s.screen);
  for (int r = 0; r < s.rows; ++r) {
    for (size_t c = 0; c < s.columns.size(); ++c) {
      int index = FieldOf(s, r, static_cast<int>(c));
      if (!CheckField(s, binding, index, s.columns[c])) {
        field = index;
        RefusalReason = s.columns[c].refusal ? s.columns[c].refusal : "";
        return 0;
      }
    }
  }
  for (const FormField& f : s.form) {
    if (!CheckField(s, binding, f.field, f.column)) {
      field = f.field;
      RefusalReason = f.column.refusal ? f.column.refusal : "";
      return 0;
    }
  }
  return 1;
}

int ValidatePage(const ProgrammingScreen& s, int page, int& field) {
  // Cleared before the check, so a reason from an earlier refusal cannot be taken for this page's.
  RefusalReason.clear();
  // A screen's own check replaces the column checks; it has to call CheckColumns itself if it
  // wants them too.
  return s.validate ? s.validate(page, field) : CheckColumns(s, page, field);
}

void CopyColumns(const ProgrammingScreen& s, int source, int first, int last) {
  int perEntity = s.copy.rowsPerEntity > 0 ? s.copy.rowsPerEntity : 1;
  // Form entities shift with the page, so they are copied just where a page stands for one jack or
  // console.
  std::span<const FormField> form = s.choice.prompt ? s.form : std::span<const FormField>{};
  // The source's texts are taken first, then stored into one target after the
  // other, field by field as a store runs: the DialPool entries each target
  // takes follow that order, and a source within the range keeps its texts.
  using Text = std::array<char, ColumnTextBytes>;
  std::vector<Text> texts;
  for (int k = 0; k < perEntity; ++k) {
    for (const Column& column : s.columns) {
      // This reference is good until the next emplace_back, which may move the vector's storage.
      Text& text = texts.emplace_back();
      column.codec.format(column, (source - 1) * perEntity + k, text.data());
      text.back() = '\0';
    }
  }
  for (const FormField& f : form) {
    Text& text = texts.emplace_back();
    f.column.codec.format(f.column, FormEntity(f, source - 1), text.data());
    text.back() = '\0';
  }
  // Both ends are included, and first above last copies nothing. With two rows per entity, source
  // 3 is rows 4 and 5, and target 5 is rows 8 and 9.
  for (int target = first; target <= last; ++target) {
    const Text* text = texts.data();
    for (int k = 0; k < perEntity; ++k) {
      int from = (source - 1) * perEntity + k;
      int to = (target - 1) * perEntity + k;
      for (const Column& column : s.columns) {
        if (column.mayCopy == nullptr || column.mayCopy(from, to)) column.codec.parse(column, to, text->data());
        // Advances even when mayCopy refuses; otherwise the following columns would receive their
        // neighbour's text.
        ++text;
      }
    }
    for (const FormField& f : form) {
      int from = FormEntity(f, source - 1);
      int to = FormEntity(f, target - 1);
      if (f.column.mayCopy == nullptr || f.column.mayCopy(from, to)) f.column.codec.parse(f.column, to, text->data());
      ++text;
    }
  }
}

int PrintProgrammingScreen(const ProgrammingScreen& s, const PageSink& sink) {
  PageRange range = PagesOf(s);
  for (int page = range.first; page <= range.last; ++page) {
    // Printing leaves CurrentPage on the last page printed and overwrites the screen's edit
    // buffer, so unsaved text there is lost.
    if (s.setsCurrentPage) CurrentPage = page;
    FillPage(s, page);
    if (!sink(RenderPage(s.screen, BindingOf(s.screen), s.labels, page, s.pageTexts))) return 0;
  }
  return 1;
}

int RunProgrammingScreen(const ProgrammingScreen& s) {
  // The fetch comes before the first fill, so the pages show the exchange's data; in batch mode
  // the image is used as it stands.
  if (Interactive() && !FetchBlocks(s.fetchList)) {
    HoldMessageLine();  // the abort message outlasts the menu's prompt
    return 0;
  }
  const EditBufferBinding& binding = BindingOf(s.screen);
  PageRange range = PagesOf(s);
  int page = range.first;
  bool stored = false;
  // F8 at the first prompt skips the loop; nothing is stored or sent, and the result is still 1.
  bool leave = s.choice.prompt && ChoosePage(s, range, page) < 0;
  while (!leave) {
    StartPage(s, page);
    int field = s.startField ? s.startField() : 0;
    // StartPage has just painted, so paintEachEdit takes effect from the second round of editing
    // on this page.
    bool painted = true;
    Next next = Next::Edit;
    while (next == Next::Edit) {
      if (s.paintEachEdit && !painted) PaintPage(s, page);
      painted = false;
      KeyCode key = FieldEditor(s.screen, binding, s.rows, s.fieldsPerRow, field);
      switch (key) {
        case Key::F1:
          // Leaving the switch with next still Edit returns to the same page and field, edits
          // intact.
          if (s.choice.prompt == nullptr || !ConfirmLeaveUnsaved(ChangedFlag)) break;
          next = ChoosePage(s, range, page) < 0 ? Next::Leave : Next::Refill;
          break;
        case Key::F2: next = Copy(s, page, field, stored); break;
        case Key::F7: next = Save(s, page, field, stored); break;
        case Key::F5:
        case Key::PgUp:
        case Key::F6:
        case Key::PgDn:
          // With a single page these keys do nothing, so they cannot discard edits by refilling
          // it.
          if (range.first == range.last || !ConfirmLeaveUnsaved(ChangedFlag)) break;
          page = Wrapped(page, key == Key::F5 || key == Key::PgUp ? -1 : 1, range);
          next = Next::Refill;
          break;
        case Key::F8:
          if (ConfirmLeaveUnsaved(ChangedFlag)) next = Next::Leave;
          break;
        default: break;
      }
    }
    leave = next == Next::Leave;
  }
  // The order of the conditions matters: SendList runs for both leaving rules, and the last test
  // just decides whether the message appears. A failed send still returns 1, and the image keeps
  // the changes.
  if (stored && Interactive() && SendList(s, "on leaving") && s.sendRule == SendRule::OnLeaveConfirmed)
    ShowStatusTimed(StatusSaveCompleted, 1);
  return 1;
}

}  // namespace velx
