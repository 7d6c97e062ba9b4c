/*
 * Compares two sets of system data by what their printed screens show. Each set in turn takes the
 * place of the global SystemData while its pages are rendered; pages with the same screen and page
 * number are then compared row by row, and the differing runs are written like a unified diff.
 * Secret fields are masked on the page, so their stored words travel beside the image and mark a
 * row as changed. Because rendering works on shared state, that state is saved first and put back
 * afterwards.
 */
#include "screens/page_diff.h"

#include <array>
#include <map>
#include <set>
#include <utility>

#include <memory>
#include <vector>

#include "platform/cp437.h"
#include "screens/print_out.h"
#include "screens/programming_screen.h"
#include "screens/registry.h"
#include "ui/tables/screens.h"

namespace velx {

namespace {

using PageRows = std::array<std::string, ScreenRows>;

// Rows as the converted file has them (no trailing blanks), in UTF-8 for the terminal.
PageRows TrimmedRows(const PageImage& image) {
  PageRows rows;
  for (int r = 0; r < ScreenRows; ++r) {
    std::string text = image.Row(r + 1);
    // On a row of blanks the search gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    rows[r] = Cp437ToUtf8(text);
  }
  return rows;
}

// The row range of a hunk as a unified diff writes it: the count only when it is not 1.
std::string HunkRange(int first, int count) {
  // Three rows from row 5 give "5,3", a single one gives "5".
  return count == 1 ? std::to_string(first) : std::to_string(first) + "," + std::to_string(count);
}

// Rows (from 0) whose secret fields hold other words on the two pages.
std::array<bool, ScreenRows> SecretChanges(const PrintedPage& pageA, const PrintedPage& pageB) {
  std::array<bool, ScreenRows> changed{};
  auto mark = [&](const PrintedPage& one, const PrintedPage& other) {
    for (const auto& [row, words] : one.secrets) {
      if (row < 1 || row > ScreenRows) continue;
      bool same = false;
      for (const auto& [otherRow, otherWords] : other.secrets) same = same || (otherRow == row && otherWords == words);
      if (!same) changed[row - 1] = true;
    }
  };
  // One pass finds only the secrets of its first page that the second lacks, so the second pass is
  // needed for a row that has a secret on pageB alone.
  mark(pageA, pageB);
  mark(pageB, pageA);
  return changed;
}

// The runs of rows that differ; empty when the pages are alike. A row whose
// secret changed differs though its masked text may not, and says so.
std::vector<RowHunk> RowHunks(const PrintedPage& pageA, const PrintedPage& pageB) {
  PageRows a = TrimmedRows(pageA.image);
  PageRows b = TrimmedRows(pageB.image);
  std::array<bool, ScreenRows> secret = SecretChanges(pageA, pageB);
  auto differs = [&](int row) { return secret[row] || a[row] != b[row]; };
  std::vector<RowHunk> hunks;
  int row = 0;
  while (row < ScreenRows) {
    if (!differs(row)) {
      ++row;
      continue;
    }
    // Adjacent differing rows share a hunk: if rows 3, 4 and 7 differ, the result is one hunk from
    // row 3 with two rows and one from row 7.
    RowHunk hunk{row + 1, {}, {}};
    for (; row < ScreenRows && differs(row); ++row) {
      hunk.before.push_back(a[row]);
      // Only the new side gets the mark; without it, two masked rows could read the same in the
      // diff.
      hunk.after.push_back(secret[row] ? b[row] + " (changed)" : b[row]);
    }
    hunks.push_back(std::move(hunk));
  }
  return hunks;
}

// The words of the secret fields of a form (the system password), as the
// page's screen rows show them.
std::vector<std::pair<int, std::vector<uint16_t>>> SecretsOf(const ProgrammingScreen& screen, int page) {
  std::vector<std::pair<int, std::vector<uint16_t>>> secrets;
  std::span<const FieldDescriptor> fields = FieldsOf(screen.screen);
  for (const FormField& f : screen.form) {
    if (f.field < 0 || static_cast<size_t>(f.field) >= fields.size() || !fields[f.field].secret) continue;
    std::span<uint16_t> words = ColumnWords(f.column, f.entity + page);
    // The words are copied because the span only refers to storage that RenderPrintOutOf later
    // overwrites.
    secrets.emplace_back(fields[f.field].inputRow, std::vector<uint16_t>(words.begin(), words.end()));
  }
  return secrets;
}

std::string HunkText(const RowHunk& hunk) {
  // Rows are compared in place and never shift, so both sides have the same start and length and
  // one range serves for both.
  std::string range = HunkRange(hunk.firstRow, static_cast<int>(hunk.before.size()));
  std::string text = "@@ -" + range + " +" + range + " @@\n";
  for (const std::string& row : hunk.before) text += "-" + row + "\n";
  for (const std::string& row : hunk.after) text += "+" + row + "\n";
  return text;
}

// The screen's title and, on a screen of several pages, the page with what its row numbers count.
std::string PageName(const ProgrammingScreen& screen, int page) {
  const ScreenDefinition& definition = ScreenOf(screen.screen);
  std::string name = definition.items.empty() || !definition.items[0].text ? "" : definition.items[0].text;
  if (screen.pages <= 1) return name;
  name += ", page " + std::to_string(page + 1);
  if (!screen.counted || screen.labels.empty()) return name;
  const RowLabels& labels = screen.labels[0];
  // With base 1 and 16 items to a page, page index 2 covers 33 to 48.
  int first = labels.base + page * labels.count;
  int last = first + labels.count - 1;
  name += std::string(" (") + screen.counted + " " + std::to_string(first);
  if (last != first) name += "-" + std::to_string(last);
  return name + ")";
}

// The text's lines, without their line ends.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  // A line end at the very end of the text adds no empty line, and a last line without one is
  // still kept.
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

PageComparison ComparePrintOuts(std::span<const PrintedPage> a, std::span<const PrintedPage> b) {
  std::map<std::pair<int, int>, const PrintedPage*> others;
  for (const PrintedPage& page : b) others[{page.screen, page.page}] = &page;
  PageComparison result;
  std::set<int> screens;
  for (const PrintedPage& page : a) {
    auto other = others.find({page.screen, page.page});
    // A page that only one side has is passed over and counts as no difference.
    if (other == others.end()) continue;
    std::vector<RowHunk> hunks = RowHunks(page, *other->second);
    if (hunks.empty()) continue;
    result.text += page.name + "\n";
    for (const RowHunk& hunk : hunks) result.text += HunkText(hunk);
    result.differences.push_back({page.screen, page.page, page.name, std::move(hunks)});
    ++result.pages;
    screens.insert(page.screen);
  }
  result.screens = static_cast<int>(screens.size());
  return result;
}

std::vector<PrintedPage> RenderPrintOut() {
  std::vector<PrintedPage> pages;
  for (size_t s = 0; s < ProgrammingScreens.size(); ++s) {
    const ProgrammingScreen& screen = *ProgrammingScreens[s];
    // With one unit present a screen prints that unit's pages only; they keep their numbers.
    int page = PagesOf(screen).first;
    PrintProgrammingScreen(screen, [&](const PageImage& image) {
      // The secrets are read inside the callback, while SystemData still holds the data this page
      // was drawn from. The name and secrets rely on the page count moving on by one with each
      // image.
      pages.push_back({static_cast<int>(s), page, PageName(screen, page), image, SecretsOf(screen, page)});
      ++page;
      return 1;
    });
  }
  return pages;
}

std::vector<PrintedPage> RenderPrintOutOf(const SystemDataImage& image) {
  // SystemData, the current page and the edit buffers are shared with the screens, so all three
  // are kept here and restored below; a caller in the middle of an edit finds them as they were.
  auto kept = std::make_unique<SystemDataImage>(SystemData);
  const int keptPage = CurrentPage;
  std::vector<std::vector<char>> buffers;
  for (int screen = 0; screen < ScreenCount; ++screen) {
    const EditBufferBinding& binding = BindingOf(screen);
    // A screen without a buffer still adds an empty entry, so that the index in buffers stays the
    // screen number.
    buffers.emplace_back(binding.buffer, binding.buffer ? binding.buffer + binding.size : nullptr);
  }
  SystemData = image;
  std::vector<PrintedPage> pages = RenderPrintOut();
  SystemData = *kept;
  CurrentPage = keptPage;
  for (int screen = 0; screen < ScreenCount; ++screen) {
    const EditBufferBinding& binding = BindingOf(screen);
    if (binding.buffer) std::copy(buffers[screen].begin(), buffers[screen].end(), binding.buffer);
  }
  return pages;
}

namespace {

const char* UnitsText(int units) {
  switch (units) {
    case MasterUnitOnly: return "the master unit only";
    case SlaveUnitOnly: return "the slave unit only";
    case BothUnits: return "both units";
    default: return "no unit";
  }
}

std::string Counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

DataComparison CompareSystemData(const SystemDataImage& a, std::string_view nameA, const SystemDataImage& b,
                                 std::string_view nameB) {
  std::vector<PrintedPage> pagesA = RenderPrintOutOf(a);
  std::vector<PrintedPage> pagesB = RenderPrintOutOf(b);
  PageComparison comparison = ComparePrintOuts(pagesA, pagesB);
  DataComparison result;
  result.pages = comparison.pages;
  result.screens = comparison.screens;
  // The units can differ while every page both sides have is alike; the data then counts as
  // different although the page count is 0.
  result.differs = a.UnitConfiguration != b.UnitConfiguration || comparison.pages > 0;
  std::string na(nameA), nb(nameB);
  if (result.differs) result.text = "--- " + na + "\n+++ " + nb + "\n";
  if (a.UnitConfiguration != b.UnitConfiguration)
    result.text += na + " has " + UnitsText(a.UnitConfiguration) + ", " + nb + " " + UnitsText(b.UnitConfiguration) +
                   ": the pages both have are compared\n";
  result.text += comparison.text;
  // The verb follows the page count: "1 page on 1 screen differs", but "0 pages on 0 screens
  // differ" for data that is alike.
  result.summary = Counted(comparison.pages, "page", "pages") + " on " +
                   Counted(comparison.screens, "screen", "screens") + (comparison.pages == 1 ? " differs" : " differ");
  result.text += result.summary + "\n";
  return result;
}

// The page diff marks a changed system password itself, masked.
std::vector<std::string> ChangedScreenRows(const SystemDataImage& before, const SystemDataImage& after) {
  std::vector<PrintedPage> pagesBefore = RenderPrintOutOf(before);
  std::vector<PrintedPage> pagesAfter = RenderPrintOutOf(after);
  // The list is empty when the pages are alike; a change of the units alone is not reported here.
  return Lines(ComparePrintOuts(pagesBefore, pagesAfter).text);
}

std::vector<std::string> ChangedPageRows(const std::string& name, const PageImage& before, const PageImage& after) {
  // Both pages get the same screen and page number, or the comparison would not pair them. They
  // carry no secret words, so a change hidden by the masking does not show.
  PrintedPage a{0, 0, name, before};
  PrintedPage b{0, 0, name, after};
  return Lines(ComparePrintOuts(std::span(&a, 1), std::span(&b, 1)).text);
}

}  // namespace velx
