#include "cli/sheets.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <set>

#include "cli/csv.h"
#include "model/system_data.h"
#include "platform/cp437.h"
#include "screens/programming_screen.h"
#include "ui/tables/messages.h"

namespace velx {

namespace {

std::string Trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

bool SameLabel(std::string_view a, std::string_view b) {
  std::string x = Trimmed(a);
  std::string y = Trimmed(b);
  return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](char p, char q) {
           return std::tolower(static_cast<unsigned char>(p)) == std::tolower(static_cast<unsigned char>(q));
         });
}

void StartPage(const ProgrammingScreen& s, int page) {
  if (s.setsCurrentPage) CurrentPage = page;
  FillPage(s, page);
}

// The texts of the page's fields in the EditBuffer, to put back later.
std::vector<std::string> PageSlots(const ProgrammingScreen& s) {
  std::vector<std::string> slots;
  for (int field = 0; field < s.rows * s.fieldsPerRow; ++field) slots.push_back(std::string(FieldText(s, field)));
  return slots;
}

void RestoreSlots(const ProgrammingScreen& s, const std::vector<std::string>& slots) {
  for (size_t field = 0; field < slots.size(); ++field)
    WriteFieldText(s, static_cast<int>(field), slots[field].c_str());
}

std::string InputError(const std::string& why) {
  std::string text = ErrorText(ErrorInput);
  return why.empty() ? text : text + ": " + why;
}

// One value of the file for a field of a page.
struct Edit {
  int line;
  std::string column;
  int field;
  std::string before;  // the slot text the page was filled with
  std::string after;
  bool reverted = false;
};

struct PageEdits {
  std::vector<Edit> edits;
  std::vector<std::string> slots;  // the whole page as it was stored
};

class Importer {
 public:
  Importer(const SheetTable& table, const std::string& fileName)
      : sheet_(SheetOf(table)), s_(*sheet_.screen), file_(fileName) {}

  SheetImport Run(std::string_view text) {
    CsvTable csv = ReadCsv(text);
    if (!csv.fault.empty()) {
      Error(csv.faultLine, "", csv.fault);
      return result_;
    }
    if (csv.records.empty()) {
      Error(1, "", "no header");
      return result_;
    }
    std::vector<int> columns = Header(csv.records[0]);
    if (!result_.errors.empty()) return result_;
    std::map<int, std::vector<std::pair<const CsvRecord*, int>>> rowsByPage;  // record, sheet row
    std::map<int, int> lineOfRow;
    for (size_t i = 1; i < csv.records.size(); ++i) {
      const CsvRecord& record = csv.records[i];
      const std::string& key = record.cells[0];
      if (record.cells.size() != columns.size()) {
        Error(record.line, "",
              std::to_string(record.cells.size()) + " cells where the header has " + std::to_string(columns.size()));
        continue;
      }
      int row = FindSheetRow(sheet_, key);
      if (row < 0) {
        Error(record.line, sheet_.labels[0], "no row \"" + Trimmed(key) + "\"");
        continue;
      }
      auto [earlier, fresh] = lineOfRow.try_emplace(row, record.line);
      if (!fresh) {
        Error(record.line, sheet_.labels[0],
              "row " + sheet_.rows[row].key + " again (line " + std::to_string(earlier->second) + ")");
        continue;
      }
      rowsByPage[sheet_.rows[row].page].push_back({&record, row});
    }
    // Every page is stored as the file has it, then each is checked against the whole result.
    std::map<int, PageEdits> pages;
    for (auto& [page, rows] : rowsByPage) {
      PageEdits edits = Apply(page, rows, columns);
      if (edits.edits.empty()) continue;
      StorePage(s_, page);
      pages[page] = std::move(edits);
    }
    std::vector<int> deferred;
    for (auto& [page, edits] : pages)
      if (Check(page, edits, true)) deferred.push_back(page);
    for (int page : deferred) Check(page, pages[page], false);
    if (result_.errors.empty()) Count(pages);
    SortErrors();
    return result_;
  }

 private:
  void Error(int line, const std::string& column, const std::string& text) {
    std::string where = file_ + ":" + std::to_string(line) + ": ";
    if (!column.empty()) where += column + ": ";
    lines_.push_back(line);
    result_.errors.push_back(where + text);
  }

  // A fault of a page that no line of the file causes.
  void PageError(const std::string& text) {
    lines_.push_back(std::numeric_limits<int>::max());
    result_.errors.push_back(file_ + ": " + text);
  }

  // In the order of the file's lines, those of one line as they were found.
  void SortErrors() {
    std::vector<size_t> order(result_.errors.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return lines_[x] < lines_[y]; });
    std::vector<std::string> sorted;
    for (size_t i : order) sorted.push_back(result_.errors[i]);
    result_.errors = std::move(sorted);
  }

  // The sheet column of each cell of the header (0: the key).
  std::vector<int> Header(const CsvRecord& header) {
    std::vector<int> columns;
    std::set<int> seen;
    for (size_t i = 0; i < header.cells.size(); ++i) {
      const std::string& cell = header.cells[i];
      int found = -1;
      for (size_t c = 0; c < sheet_.labels.size(); ++c)
        if (SameLabel(cell, sheet_.labels[c])) found = static_cast<int>(c);
      if (i == 0 && found != 0) {
        Error(header.line, Trimmed(cell), "the first column is the key, " + sheet_.labels[0]);
      } else if (found < 0) {
        Error(header.line, Trimmed(cell), "no such column");
      } else if (!seen.insert(found).second) {
        Error(header.line, Trimmed(cell), "the column again");
      }
      columns.push_back(found);
    }
    return columns;
  }

  PageEdits Apply(int page, const std::vector<std::pair<const CsvRecord*, int>>& rows,
                  const std::vector<int>& columns) {
    StartPage(s_, page);
    PageEdits page_edits;
    for (auto [record, row] : rows) {
      for (size_t i = 1; i < columns.size(); ++i) {
        const std::string& label = sheet_.labels[static_cast<size_t>(columns[i])];
        int field = sheet_.rows[row].fields[static_cast<size_t>(columns[i]) - 1];
        std::string value;
        std::string bad;
        if (!Utf8ToCp437(record->cells[i], value, bad)) {
          Error(record->line, label, bad + " has no code-page-437 form");
          continue;
        }
        if (field < 0) {
          if (!Trimmed(value).empty()) Error(record->line, label, "row " + sheet_.rows[row].key + " has no such field");
          continue;
        }
        if (value == ShownFieldText(s_, field)) continue;
        std::string slot;
        std::string refused = SlotTextOf(s_, field, value, slot);
        if (!refused.empty()) {
          Error(record->line, label, Cp437ToUtf8(refused));
          continue;
        }
        std::string before(FieldText(s_, field));
        if (slot == before) continue;
        WriteFieldText(s_, field, slot.c_str());
        page_edits.edits.push_back({record->line, label, field, before, std::string(FieldText(s_, field))});
      }
    }
    page_edits.slots = PageSlots(s_);
    return page_edits;
  }

  Edit* EditOf(PageEdits& page, int field) {
    for (Edit& e : page.edits)
      if (e.field == field && !e.reverted) return &e;
    return nullptr;
  }

  void Revert(Edit& e, bool reverted) {
    e.reverted = reverted;
    WriteFieldText(s_, e.field, (reverted ? e.before : e.after).c_str());
  }

  // The screen's check, as often as it finds a fault: each fault is named at
  // the value that causes it, which is then taken back to find the next. A
  // fault no value of the page causes may be another page's doing: with
  // mayDefer it is left for a second look once every page holds only the
  // values its check accepts. True when one is left so.
  bool Check(int page, PageEdits& page_edits, bool mayDefer) {
    StartPage(s_, page);
    RestoreSlots(s_, page_edits.slots);
    bool deferred = false;
    for (size_t round = 0; round <= page_edits.edits.size() + 1; ++round) {
      int field = 0;
      if (ValidatePage(s_, page, field)) break;
      std::string why = RefusalReason;
      if (Edit* e = EditOf(page_edits, field)) {
        Error(e->line, e->column, InputError(why));
        Revert(*e, true);
        continue;
      }
      // A value the file left as it is: take the file's values back one by
      // one until the fault goes; the last one taken back causes it.
      // Why the fault stands is taken from the check just before the culprit went.
      std::vector<Edit*> taken;
      Edit* culprit = nullptr;
      std::string culpritWhy = why;
      for (Edit& e : page_edits.edits) {
        if (e.reverted) continue;
        Revert(e, true);
        taken.push_back(&e);
        int other = 0;
        if (ValidatePage(s_, page, other) || other != field) {
          culprit = &e;
          break;
        }
        culpritWhy = RefusalReason;
      }
      for (Edit* e : taken)
        if (e != culprit) Revert(*e, false);
      std::string name = FieldName(s_, page, field);
      std::string value = Trimmed(ShownFieldText(s_, field));
      if (culprit) {
        Error(culprit->line, culprit->column,
              InputError(name + " (" + value + ")" + (culpritWhy.empty() ? "" : ": " + culpritWhy)));
        continue;
      }
      if (mayDefer) {
        deferred = true;
        break;
      }
      PageError(ScreenTitle(s_) + ", page " + std::to_string(page + 1) + ", " + name + ": " + InputError(why) + " (" +
                value + ")");
      break;
    }
    // The page as accepted so far goes into the image for the other pages' checks.
    page_edits.slots = PageSlots(s_);
    StorePage(s_, page);
    return deferred;
  }

  // The rows whose values now differ, and their pages.
  void Count(const std::map<int, PageEdits>& pages) {
    std::set<int> changedPages;
    for (const SheetRow& row : sheet_.rows) {
      auto page = pages.find(row.page);
      if (page == pages.end()) continue;
      bool changed = false;
      for (int field : row.fields)
        for (const Edit& e : page->second.edits) changed = changed || e.field == field;
      if (!changed) continue;
      ++result_.rowsChanged;
      changedPages.insert(row.page);
    }
    result_.pagesChanged = static_cast<int>(changedPages.size());
  }

  Sheet sheet_;
  const ProgrammingScreen& s_;
  std::string file_;
  SheetImport result_;
  std::vector<int> lines_;  // of each error
};

}  // namespace

std::string SheetTableList() {
  size_t width = 0;
  for (const SheetTable& t : SheetTables) width = std::max(width, std::string_view(t.name).size());
  std::string list;
  for (const SheetTable& t : SheetTables)
    list += std::string(t.name) + std::string(width + 3 - std::string_view(t.name).size(), ' ') + t.what + "\n";
  return list;
}

std::string ExportSheet(const SheetTable& table) {
  Sheet sheet = SheetOf(table);
  const ProgrammingScreen& s = *sheet.screen;
  std::string text = CsvLine(sheet.labels);
  int filled = -1;
  for (const SheetRow& row : sheet.rows) {
    if (row.page != filled) {
      StartPage(s, row.page);
      filled = row.page;
    }
    std::vector<std::string> cells{row.key};
    for (int field : row.fields) cells.push_back(field < 0 ? "" : Cp437ToUtf8(ShownFieldText(s, field)));
    text += CsvLine(cells);
  }
  return text;
}

SheetImport ImportSheet(const SheetTable& table, std::string_view csv, const std::string& fileName) {
  return Importer(table, fileName).Run(csv);
}

}  // namespace velx
