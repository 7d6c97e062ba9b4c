#include "app/page_diff.h"

#include <array>
#include <map>
#include <set>
#include <utility>

#include "platform/cp437.h"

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

}  // namespace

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
