// The CSV reader and writer against what spreadsheets write.
#include <gtest/gtest.h>

#include "cli/csv.h"

namespace velx::testing {
namespace {

using Cells = std::vector<std::vector<std::string>>;

// Literal text goes through ReadCsv, CsvLine and Utf8ToCp437, and whole results are compared.
// CellsOf reduces a table to its cell strings, so one comparison covers the rows, while separator,
// fault and line numbers are checked apart. The writer is tested by its exact output and by
// reading that output back.
Cells CellsOf(const CsvTable& table) {
  Cells cells;
  for (const CsvRecord& r : table.records) cells.push_back(r.cells);
  return cells;
}

TEST(Csv, ReadsWhatSpreadsheetsWrite) {
  struct Case {
    const char* what;
    const char* text;
    Cells cells;
    char separator = ',';
  } cases[] = {
      {"LF, no final line end", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
      {"CR LF and a blank line", "a,b\r\n\r\n1,\r\n", {{"a", "b"}, {"1", ""}}},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "a,b\n",
       {{"a", "b"}}},
      {"semicolons, a comma inside", "a;b\n\"x, y\";2\n", {{"a", "b"}, {"x, y", "2"}}, ';'},
      {"commas win a tie", "a;b,c\n", {{"a;b", "c"}}},
      {"quotes doubled, a line break",
       "a,b\n\"say \"\"hi\"\"\",\"two\r\nlines\"\n",
       {{"a", "b"}, {"say \"hi\"", "two\r\nlines"}}},
      {"a quote inside a plain cell", "a,b\nit\"s,2\n", {{"a", "b"}, {"it\"s", "2"}}},
      {"an empty quoted cell", "a,b\n\"\",x\n", {{"a", "b"}, {"", "x"}}},
  };
  // A case without a separator expects the comma. In "a;b,c" each candidate occurs once and the
  // comma wins, so "a;b" stays one cell.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CsvTable table = ReadCsv(c.text);
    EXPECT_EQ(table.fault, "");
    EXPECT_EQ(CellsOf(table), c.cells);
    EXPECT_EQ(table.separator, c.separator);
  }
}

TEST(Csv, RecordsKnowTheirLines) {
  CsvTable table = ReadCsv("a\n\"1\n2\"\n\nb\n");
  ASSERT_EQ(table.records.size(), 3u);
  EXPECT_EQ(table.records[1].line, 2);
  EXPECT_EQ(table.records[2].line, 5);
  // The fault line is where the open quote stands, not where the text ends.
  EXPECT_EQ(ReadCsv("a\nx\n\"open\n").faultLine, 3);
}

TEST(Csv, WritesWhatItReads) {
  std::vector<std::string> cells = {"plain", "", "a, b", "say \"hi\"", " lead", "two\nlines", "x;y", "0012"};
  std::string line = CsvLine(cells);
  EXPECT_EQ(line, "plain,,\"a, b\",\"say \"\"hi\"\"\",\" lead\",\"two\nlines\",\"x;y\",0012\r\n");
  // The braces make a table of one row. The quoted line break must not split it into two records.
  EXPECT_EQ(CellsOf(ReadCsv(line)), Cells{cells});
}

TEST(Csv, CodePage437BothWays) {
  std::string bytes, bad;
  EXPECT_TRUE(Utf8ToCp437("MÜLLER ½ ░", bytes, bad));
  EXPECT_EQ(bytes, "M\x9aLLER \xab \xb0");
  EXPECT_FALSE(Utf8ToCp437("5 €", bytes, bad));
  // A printable character is shown with its code point; a control character such as the tab below
  // gives the code point alone.
  EXPECT_EQ(bad, "€ (U+20AC)");
  EXPECT_FALSE(Utf8ToCp437("tab\there", bytes, bad));
  EXPECT_EQ(bad, "U+0009");
  EXPECT_FALSE(Utf8ToCp437("\xC3", bytes, bad));      // cut short
  EXPECT_FALSE(Utf8ToCp437("\xC0\xAF", bytes, bad));  // overlong
}

}  // namespace
}  // namespace velx::testing
