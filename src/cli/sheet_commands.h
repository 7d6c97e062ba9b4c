#pragma once
// e4870 export, import and check: a table of a system data file to CSV and
// back through the screens' own fields and checks, and every screen's check
// over a whole file. No terminal and no port.
#include <functional>
#include <string>
#include <string_view>

namespace velx {

struct SheetOutput {
  std::function<void(std::string_view)> out;
  std::function<void(std::string_view)> err;
};

struct ExportRequest {
  std::string file;     // A.DBD
  std::string table;
  std::string output;   // empty or "-": standard output
};

struct ImportRequest {
  std::string file;     // A.DBD
  std::string table;
  std::string csv;
  std::string output;   // B.DBD; empty with inPlace: A.DBD itself
  bool inPlace = false;
};

// The tables, one a line: name and what it holds.
std::string SheetTableList();
int ExportTable(const ExportRequest& request, const SheetOutput& output);
int ImportTable(const ImportRequest& request, const SheetOutput& output);
// 0 clean, 1 faults (each on a line of standard output), 2 the file refused.
int CheckFile(const std::string& file, const SheetOutput& output);

}  // namespace velx
