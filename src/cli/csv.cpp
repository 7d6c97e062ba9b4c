/*
 * Turns separated text into records of cells in a single pass, turns one record back into a line,
 * and converts a cell's UTF-8 to the screens' code page. Reading and converting are separate
 * steps: ReadCsv leaves cells as the bytes it found, and Utf8ToCp437 is where broken UTF-8 is
 * noticed. Failures come back as text in the result, not as exceptions.
 */
#include "cli/csv.h"

#include <cstdint>
#include <cstdio>

#include "platform/cp437.h"

namespace velx {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The separator the header uses: ';' only when it outnumbers ',' outside quotes.
char SeparatorOf(std::string_view text) {
  int commas = 0;
  int semicolons = 0;
  bool quoted = false;
  for (char c : text) {
    // A doubled quote inside a quoted cell flips this twice and so changes nothing. Line breaks
    // within quotes do not end the header either.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    if (c == ',') ++commas;
    if (c == ';') ++semicolons;
  }
  return semicolons > commas ? ';' : ',';
}

// A line holding only "" counts as blank too, as its single cell is empty.
bool IsBlankRecord(const CsvRecord& record) { return record.cells.size() == 1 && record.cells[0].empty(); }

// The code point at text[i], and how many bytes it takes; 0 bytes when broken.
char32_t DecodeUtf8(std::string_view text, size_t i, size_t& length) {
  auto b = static_cast<unsigned char>(text[i]);
  // The count of continuation bytes, from the lead byte's high bits; -1 for a byte that cannot
  // start a character.
  int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
  length = 0;
  if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) return 0;
  // Keeps the lead byte's payload bits. For C3 A9, extra is 1, the mask 0x1F leaves 3, and the
  // loop makes 3 << 6 | 0x29 = 0xE9.
  char32_t u = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
    if ((c & 0xC0) != 0x80) return 0;
    u = u << 6 | (c & 0x3F);
  }
  static constexpr char32_t Least[] = {0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms (C0 80 decodes to 0, below the least 0x80 for two bytes), surrogates
  // and values past Unicode's end.
  if (u < Least[extra] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return 0;
  length = static_cast<size_t>(extra) + 1;
  return u;
}

}  // namespace

CsvTable ReadCsv(std::string_view text) {
  CsvTable table;
  if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark) text.remove_prefix(ByteOrderMark.size());
  table.separator = SeparatorOf(text);
  int line = 1;
  CsvRecord record{line, {""}};
  bool quoted = false;      // inside a quoted cell
  bool afterQuote = false;  // the quoted part of the cell has ended
  // Callers step line first, so the fresh record carries the number of the line it starts on.
  // After a final line break the last call finds a blank record and drops it.
  auto endRecord = [&] {
    if (!IsBlankRecord(record)) table.records.push_back(std::move(record));
    record = CsvRecord{line, {""}};
    afterQuote = false;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    std::string& cell = record.cells.back();
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          cell += '"';
          ++i;
        } else {
          quoted = false;
          afterQuote = true;
        }
        continue;
      }
      if (c == '\n') ++line;
      cell += c;
      continue;
    }
    if (c == table.separator) {
      record.cells.emplace_back();
      afterQuote = false;
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      continue;
    } else if (c == '\n') {
      ++line;
      endRecord();
    } else if (afterQuote) {
      // Reached by "a"b, and by a blank after the closing quote. Records read before the fault
      // stay in the table, so callers must look at fault first.
      table.fault = "text after the closing quote of a cell";
      table.faultLine = line;
      return table;
    } else if (c == '"' && cell.empty()) {
      // A quote opens a quoted cell only at its start; in 5"x it is kept as text.
      quoted = true;
    } else {
      cell += c;
    }
  }
  if (quoted) {
    table.fault = "a quoted cell is never closed";
    // The record's first line is reported, because line has by now run on to the end of the text.
    table.faultLine = record.line;
    return table;
  }
  endRecord();
  return table;
}

std::string CsvLine(const std::vector<std::string>& cells) {
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += ',';
    const std::string& cell = cells[i];
    // A semicolon is quoted as well, so that ReadCsv cannot count it when it picks the separator.
    bool quote = cell.find_first_of(",\"\r\n;") != std::string::npos ||
                 (!cell.empty() && (cell.front() == ' ' || cell.back() == ' '));
    if (!quote) {
      line += cell;
      continue;
    }
    line += '"';
    for (char c : cell) {
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  return line + "\r\n";
}

bool Utf8ToCp437(std::string_view text, std::string& bytes, std::string& bad) {
  bytes.clear();
  for (size_t i = 0; i < text.size();) {
    size_t length = 0;
    char32_t u = DecodeUtf8(text, i, length);
    if (length == 0) {
      bad = "a byte that is not UTF-8";
      return false;
    }
    // No character maps to byte 0, which the screens show as a blank.
    uint8_t b = UnicodeToCp437(u, 0);
    if (b == 0) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(u));
      // A control character is named by its code alone, so it never reaches the terminal raw.
      bad = u < 0x20 || u == 0x7F ? std::string(code) : std::string(text.substr(i, length)) + " (" + code + ")";
      return false;
    }
    bytes += static_cast<char>(b);
    i += length;
  }
  return true;
}

}  // namespace velx
