#pragma once
// The programming screens' tables as rows and columns for a spreadsheet: each
// table is one screen's rows (or the entities of its form), its columns the
// screen's own columns, its values the texts the screen shows. The layout is
// the screen record's; nothing of it is written down a second time here.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screens/programming_screen.h"

namespace velx {

struct SheetTable {
  const char* name;  // on the command line: "speed-dial"
  const char* what;  // for the list of tables
  const ProgrammingScreen* screen;
  const char* keyLabel;  // the first column: what names the row
  int keyDigits = 1;     // keys without a row label of the screen: "%0*d" of entity + 1
  // A form screen: the form's fields with these headings, one row per entity;
  // empty: the screen's columns, one row per row of each page.
  std::span<const char* const> formHeadings = {};
  // One label for every form field (their headings name their kind, not the column).
  const char* formLabel = nullptr;
};

struct SheetRow {
  std::string key;
  int page;
  std::vector<int> fields;  // one per column; -1 where the row has no such field
};

struct Sheet {
  const ProgrammingScreen* screen = nullptr;
  std::vector<std::string> labels;  // the key's label first
  std::vector<SheetRow> rows;       // in the order of the pages
};

extern const std::span<const SheetTable> SheetTables;
const SheetTable* FindSheetTable(std::string_view name);
Sheet SheetOf(const SheetTable& table);

// The row a key names: the same text, or the same numbers where a spreadsheet
// took the leading zeros away ("1" for "01", "5-2" for "05-2"); -1 for none.
int FindSheetRow(const Sheet& sheet, std::string_view key);

// A field's value as the screen shows it, from the page filled into its
// EditBuffer: a choice's text, a text without its trailing blanks (code page 437).
std::string ShownFieldText(const ProgrammingScreen& s, int field);
// The slot text the field editor would leave for a value shown so: "" and the
// text in slot, or what the field refuses.
std::string SlotTextOf(const ProgrammingScreen& s, int field, const std::string& shown, std::string& slot);

// The screen's title ("Station Setting 1").
std::string ScreenTitle(const ProgrammingScreen& s);
// A field's name on its page: its column's heading and, on a table, the row's label ("EXT of 03-1").
std::string FieldName(const ProgrammingScreen& s, int page, int field);

}  // namespace velx
