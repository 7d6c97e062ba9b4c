#pragma once
// Compares two print-outs page by page and writes the rows that differ as a
// unified diff without context lines, each page under its name. The one
// renderer of every comparison: files, the exchange against a file, and the
// audit trail's rows before and after a send.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/system_data.h"

#include "screens/page_image.h"

namespace velx {

struct PrintedPage {
  int screen;        // place of the screen in the print order
  int page;          // the screen's page counted over both units, from 0
  std::string name;  // "Station Setting 1, page 3 (jacks 17-24)"
  PageImage image;
  // The stored words behind each secret field of the page, with the screen row
  // it shows on: the image has them masked, so a change is only seen here.
  std::vector<std::pair<int, std::vector<uint16_t>>> secrets;
};

// Rows in a run that differ, in UTF-8 without their trailing blanks.
struct RowHunk {
  int firstRow = 0;                 // screen row, from 1
  std::vector<std::string> before;  // as the first print-out has them
  std::vector<std::string> after;   // as the second has them
};

struct PageDifference {
  int screen = 0;
  int page = 0;
  std::string name;
  std::vector<RowHunk> hunks;
};

struct PageComparison {
  std::string text;  // every differing page: its name, then its hunks
  int pages = 0;
  int screens = 0;
  std::vector<PageDifference> differences;  // the same, for a renderer other than text
};

// Pages are matched by screen and page; a page that only one side has is passed over.
PageComparison ComparePrintOuts(std::span<const PrintedPage> a, std::span<const PrintedPage> b);

// Every page of the print-out of SystemData, named, in the order of the file.
std::vector<PrintedPage> RenderPrintOut();
// The same of another image, leaving SystemData, CurrentPage and every screen's
// EditBuffer as they were: it may run while a screen is being edited.
std::vector<PrintedPage> RenderPrintOutOf(const SystemDataImage& image);

struct DataComparison {
  std::string text;  // "--- A" "+++ B" when they differ, a unit note, the pages, the count line
  int pages = 0;
  int screens = 0;
  bool differs = false;  // a page differs or the unit configurations do
  std::string summary;   // "3 pages on 2 screens differ"
};

// The page diff of two whole programmings, each under its name, as `e4870 diff` prints it.
DataComparison CompareSystemData(const SystemDataImage& a, std::string_view nameA, const SystemDataImage& b,
                                 std::string_view nameB);

// The audit trail's rows: the lines of the page diff of the print-outs of two
// images; the system password row says only that it changed. What the audit
// trail's RenderChangedRows is set to.
std::vector<std::string> ChangedScreenRows(const SystemDataImage& before, const SystemDataImage& after);

// The rows of one screen page that differ, as the page diff writes them under
// the page's name: for the screens that are not programming data.
std::vector<std::string> ChangedPageRows(const std::string& name, const PageImage& before, const PageImage& after);

}  // namespace velx
