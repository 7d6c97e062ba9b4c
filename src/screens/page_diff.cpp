#include "screens/page_diff.h"

#include <array>
#include <map>
#include <set>
#include <utility>

#include "platform/cp437.h"
#include "screens/print_out.h"
#include "screens/programming_screen.h"
#include "ui/tables/screens.h"

namespace velx {

namespace {

using PageRows = std::array<std::string, ScreenRows>;

// Rows as the converted file has them (no trailing blanks), in UTF-8 for the terminal.
PageRows TrimmedRows(const PageImage& image) {
  PageRows rows;
  for (int r = 0; r < ScreenRows; ++r) {
    std::string text = image.Row(r + 1);
    text.erase(text.find_last_not_of(' ') + 1);
    rows[r] = Cp437ToUtf8(text);
  }
  return rows;
}

// The row range of a hunk as a unified diff writes it: the count only when it is not 1.
std::string HunkRange(int first, int count) {
  return count == 1 ? std::to_string(first) : std::to_string(first) + "," + std::to_string(count);
}

// The hunks of the rows that differ; empty when the pages are alike.
std::string RowHunks(const PageImage& pageA, const PageImage& pageB) {
  PageRows a = TrimmedRows(pageA);
  PageRows b = TrimmedRows(pageB);
  std::string hunks;
  int row = 0;
  while (row < ScreenRows) {
    if (a[row] == b[row]) {
      ++row;
      continue;
    }
    int first = row;
    while (row < ScreenRows && a[row] != b[row]) ++row;
    std::string range = HunkRange(first + 1, row - first);
    hunks += "@@ -" + range + " +" + range + " @@\n";
    for (int r = first; r < row; ++r) hunks += "-" + a[r] + "\n";
    for (int r = first; r < row; ++r) hunks += "+" + b[r] + "\n";
  }
  return hunks;
}

// The screen's title and, on a screen of several pages, the page with what its row numbers count.
std::string PageName(const PrintEntry& entry, int page) {
  const ScreenDefinition& definition = ScreenOf(entry.screen);
  std::string name = definition.items.empty() || !definition.items[0].text ? "" : definition.items[0].text;
  if (entry.layout && entry.layout->pages <= 1) return name;
  name += ", page " + std::to_string(page + 1);
  if (!entry.layout || !entry.counted || entry.layout->labels.empty()) return name;
  const RowLabels& labels = entry.layout->labels[0];
  int first = labels.base + page * labels.count;
  int last = first + labels.count - 1;
  name += std::string(" (") + entry.counted + " " + std::to_string(first);
  if (last != first) name += "-" + std::to_string(last);
  return name + ")";
}

const char* UnitsText(int units) {
  switch (units) {
    case MasterUnitOnly: return "the master unit only";
    case SlaveUnitOnly: return "the slave unit only";
    case BothUnits: return "both units";
    default: return "no unit";
  }
}

std::string Counted(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

}  // namespace

std::vector<PrintedPage> RenderPrintOut(const SystemDataImage& image) {
  SystemDataImage kept = SystemData;
  SystemData = image;
  std::vector<PrintedPage> pages;
  for (size_t s = 0; s < PrintOrder.size(); ++s) {
    const PrintEntry& entry = PrintOrder[s];
    // With one unit present a screen prints that unit's pages only; they keep their numbers.
    int page = entry.layout ? PagesOf(*entry.layout).first : 0;
    entry.print([&](const PageImage& printed) {
      pages.push_back({static_cast<int>(s), page, PageName(entry, page), printed});
      ++page;
      return 1;
    });
  }
  SystemData = kept;
  return pages;
}

DataComparison CompareSystemData(const SystemDataImage& a, std::string_view nameA, const SystemDataImage& b,
                                 std::string_view nameB) {
  std::vector<PrintedPage> pagesA = RenderPrintOut(a);
  std::vector<PrintedPage> pagesB = RenderPrintOut(b);
  PageComparison comparison = ComparePrintOuts(pagesA, pagesB);
  DataComparison result;
  result.pages = comparison.pages;
  result.screens = comparison.screens;
  result.differs = a.UnitConfiguration != b.UnitConfiguration || comparison.pages > 0;
  std::string na(nameA), nb(nameB);
  if (result.differs) result.text = "--- " + na + "\n+++ " + nb + "\n";
  if (a.UnitConfiguration != b.UnitConfiguration)
    result.text += na + " has " + UnitsText(a.UnitConfiguration) + ", " + nb + " " + UnitsText(b.UnitConfiguration) +
                   ": the pages both have are compared\n";
  result.text += comparison.text;
  result.summary = Counted(comparison.pages, "page", "pages") + " on " + Counted(comparison.screens, "screen", "screens") +
                   (comparison.pages == 1 ? " differs" : " differ");
  result.text += result.summary + "\n";
  return result;
}

PageComparison ComparePrintOuts(std::span<const PrintedPage> a, std::span<const PrintedPage> b) {
  std::map<std::pair<int, int>, const PrintedPage*> others;
  for (const PrintedPage& page : b) others[{page.screen, page.page}] = &page;
  PageComparison result;
  std::set<int> screens;
  for (const PrintedPage& page : a) {
    auto other = others.find({page.screen, page.page});
    if (other == others.end()) continue;
    std::string hunks = RowHunks(page.image, other->second->image);
    if (hunks.empty()) continue;
    result.text += page.name + "\n" + hunks;
    ++result.pages;
    screens.insert(page.screen);
  }
  result.screens = static_cast<int>(screens.size());
  return result;
}

}  // namespace velx
