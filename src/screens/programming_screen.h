#pragma once
// The one pattern of every programming screen: fetch on entry (INTERACTIVE),
// fill a page from the image, paint, edit, and on the function keys validate,
// store, send, copy, change pages or leave. A screen hands over its
// differences as data and a few small functions.
#include <cstdint>
#include <span>
#include <string>

#include "screens/columns.h"
#include "screens/page_image.h"

namespace velx {

struct PageRange {
  int first;
  int last;
};

// When the blocks of the send list go to the exchange in INTERACTIVE mode.
enum class SendRule : uint8_t {
  OnSave,            // on every F7 and F2, with "Save completed"
  OnLeave,           // once on F8, when the visit stored anything
  OnLeaveConfirmed,  // as OnLeave, then "Save completed" (SendScreenBlocks)
};

// F2: the range asked for and how the rows map to what is copied.
struct CopyRule {
  int startPrompt = -1;  // RangePromptNumber; -1: the screen has no copy
  int endPrompt = -1;
  int firstRow = 0;       // screen row of the page's first row
  int rowsPerEntity = 1;  // a jack of the station screens is two rows
  // PromptCopyRange: 0 the page's number on row 3, 1 the source row, 2 with its partner
  int highlight = 1;
  bool validateFirst = false;  // validate before the range is asked for
  int (*half)() = nullptr;     // PromptCopyRange half by unit; null: the whole range
  // The screen's own copy (1-based source, first, last); null: the columns'.
  void (*copy)(int source, int first, int last) = nullptr;
};

// A field of a form screen, whose fields are not rows of one kind: the
// column's value for one entity, in one field of the grid. A form of several
// pages shows one entity a page (a jack, a console): entity + page on page p.
struct FormField {
  int field;
  int entity;
  Column column;
};

// Screens with one page per jack or console: the page is chosen at a prompt
// before the first page and again on F1, and F2 copies the page shown.
struct PageChoice {
  // PromptJackNumber or PromptDssNumber on the number text: 0 on Enter, -1 on F8.
  int (*prompt)(char* number) = nullptr;
  int digits = 2;
};

struct ProgrammingScreen {
  int screen;                           // ScreenNumber
  std::span<const uint16_t> fetchList;  // BlockIds
  std::span<const uint16_t> sendList;
  SendRule sendRule = SendRule::OnSave;
  int pages = 1;
  int rows = 1;  // rows per page of the field grid
  int fieldsPerRow = 1;
  PageRange (*pageRange)() = nullptr;  // pages in use by unit; null: all pages
  bool setsCurrentPage = false;        // the page's unit restricts PageOptionExtension fields
  std::span<const RowLabels> labels;
  PageTexts pageTexts = nullptr;
  // One per field of a row; the row's entity is page x rows + row.
  std::span<const Column> columns;
  // The fields of a form, in the order they are checked.
  std::span<const FormField> form;
  PageChoice choice;
  // The screen's own check: 1, or 0 with the faulty field; null: the columns' checks.
  int (*validate)(int page, int& field) = nullptr;
  // Asked of the operator on F7 once the page is valid, before it is stored:
  // 1, or 0 with the field to go back to (nothing is stored). Never part of
  // the checks, which also run without a screen.
  int (*confirmStore)(int page, int& field) = nullptr;
  // Fields outside the columns, after the columns are filled or stored.
  void (*fill)(int page) = nullptr;
  void (*store)(int page) = nullptr;
  CopyRule copy;
  // The field the cursor starts on at every page start; null: field 0.
  int (*startField)() = nullptr;
  // The screen is painted afresh whenever editing starts again.
  bool paintEachEdit = false;
  // In INTERACTIVE mode, once the send list has gone to the exchange.
  void (*afterSend)() = nullptr;
  // What the row numbers of a page count, in a page's name ("jacks 17-24");
  // null where a page's rows need no name.
  const char* counted = nullptr;
};

// The menu's entry: runs the screen until F8 (1), or returns 0 at once when the
// INTERACTIVE fetch fails.
int RunProgrammingScreen(const ProgrammingScreen& s);

// The pages of the units present, when the first half of count pages is the
// master unit's and the second the slave unit's.
PageRange PagesOfPresentUnits(int count);
// The PromptCopyRange half of the units present: 0 master, 1 slave, 2 both.
int HalfOfPresentUnits();

// The parts of the pattern, for the screens' own functions and the print-out.
PageRange PagesOf(const ProgrammingScreen& s);
void FillPage(const ProgrammingScreen& s, int page);
void StorePage(const ProgrammingScreen& s, int page);
// A field's slot text, NUL-terminated whatever the slot holds; and a new text
// for it (a text field's blank-padded or cut to its width).
void ReadFieldText(const ProgrammingScreen& s, int field, char (&text)[ColumnTextBytes]);
void WriteFieldText(const ProgrammingScreen& s, int field, const char* text);
// The same text as a value, for checks that compare fields with each other.
struct FieldText {
  FieldText(const ProgrammingScreen& s, int field) { ReadFieldText(s, field, text); }
  operator const char*() const { return text; }
  char text[ColumnTextBytes];
};
// The decimal value of a field's text (DecimalValue).
long FieldNumber(const ProgrammingScreen& s, int field);
// Why the last check refused, in words, for the commands that check a file
// without a screen; the screen itself shows error 1 alone. ValidatePage
// clears it; a check that knows more than "Input error" sets it.
extern std::string RefusalReason;
// For the screens' own checks: 0, with the faulty field (and why).
inline int Refuse(int& field, int faulty, std::string why = {}) {
  field = faulty;
  if (!why.empty()) RefusalReason = std::move(why);
  return 0;
}
// Column checks row by row, left to right, then the form's; a field the unit
// leaves out of use is not checked, since the operator could never correct it.
int CheckColumns(const ProgrammingScreen& s, int page, int& field);
int ValidatePage(const ProgrammingScreen& s, int page, int& field);
// Each column's value of the source entity stored into first..last (1-based),
// where the column's copy rule allows it; on a screen with a page per jack or
// console the entities are pages, and the form's fields are copied too.
void CopyColumns(const ProgrammingScreen& s, int source, int first, int last);
// Fills and renders every page in use; 0 as soon as the sink refuses a page.
int PrintProgrammingScreen(const ProgrammingScreen& s, const PageSink& sink);

}  // namespace velx
