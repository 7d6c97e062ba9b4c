#pragma once
// Compares two print-outs page by page and writes the rows that differ as a
// unified diff without context lines, each page under its name.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/system_data.h"

#include "screens/page_image.h"

namespace velx {

struct PrintedPage {
  int screen;        // place of the screen in the print order
  int page;          // the screen's page counted over both units, from 0
  std::string name;  // "Station Setting 1, page 3 (jacks 17-24)"
  PageImage image;
};

struct PageComparison {
  std::string text;   // every differing page: its name, then its hunks
  int pages = 0;
  int screens = 0;
};

// Pages are matched by screen and page; a page that only one side has is passed over.
PageComparison ComparePrintOuts(std::span<const PrintedPage> a, std::span<const PrintedPage> b);

// Every page of the print-out of image, named, in the order of the file. The
// screens print from SystemData: it holds image meanwhile and is given back.
std::vector<PrintedPage> RenderPrintOut(const SystemDataImage& image);

struct DataComparison {
  std::string text;   // "--- A" "+++ B" when they differ, a unit note, the pages, the count line
  int pages = 0;
  int screens = 0;
  bool differs = false;   // a page differs or the unit configurations do
  std::string summary;    // "3 pages on 2 screens differ"
};

// The page diff of two whole programmings, each under its name.
DataComparison CompareSystemData(const SystemDataImage& a, std::string_view nameA, const SystemDataImage& b,
                                 std::string_view nameB);

}  // namespace velx
