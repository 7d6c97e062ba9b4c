#pragma once
// Comma-separated tables as spreadsheets read and write them (RFC 4180), in
// UTF-8, and the screens' code page 437 on either side of them.
#include <string>
#include <string_view>
#include <vector>

namespace velx {

struct CsvRecord {
  int line = 0;  // where the record starts, from 1
  std::vector<std::string> cells;
};

struct CsvTable {
  char separator = ',';
  std::vector<CsvRecord> records;  // the header first; blank lines are left out
  std::string fault;               // a file that cannot be read as CSV; empty when read
  int faultLine = 0;
};

// A UTF-8 byte-order mark is passed over; records end in CR LF or LF; the
// separator is ';' when the header holds more of them than commas outside quotes.
CsvTable ReadCsv(std::string_view text);

// One record, comma-separated, ending in CR LF; a cell is quoted only when it
// holds a comma, a quote, a line break or a blank at either end.
std::string CsvLine(const std::vector<std::string>& cells);

// UTF-8 to code page 437: false, with the character in bad, when one has no
// code-page-437 form or the UTF-8 is broken.
bool Utf8ToCp437(std::string_view text, std::string& bytes, std::string& bad);

}  // namespace velx
