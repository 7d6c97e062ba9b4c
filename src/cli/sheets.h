#pragma once
// A table of SystemData as CSV, and a CSV file's edits put into SystemData
// through the screen's own fields, parsers and checks.
#include <string>
#include <string_view>
#include <vector>

#include "screens/sheet_tables.h"

namespace velx {

// The tables, one a line: name and what it holds.
std::string SheetTableList();

// The header and every row, in UTF-8, each line ending in CR LF.
std::string ExportSheet(const SheetTable& table);

struct SheetImport {
  std::vector<std::string> errors;  // "FILE.csv:LINE: COLUMN: text", every one found
  int rowsChanged = 0;
  int pagesChanged = 0;
};

// Puts the file's values into SystemData, page by page as the screen stores
// them, each touched page checked by the screen's own check against the
// result of the whole file. With any error SystemData may hold part of the
// edits: the caller writes nothing then.
SheetImport ImportSheet(const SheetTable& table, std::string_view csv, const std::string& fileName);

}  // namespace velx
