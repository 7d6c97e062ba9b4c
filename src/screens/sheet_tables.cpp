/*
 * Lays programming screens out as spreadsheet grids and converts single cells between the text
 * shown and the text of a field's slot. SheetOf builds a grid of row keys and field indexes but
 * holds no values. ShownFieldText reads a value through FieldText, so the page named by a row has
 * to be filled in before its fields are read. On the way back, FindSheetRow turns a key into a row
 * and SlotTextOf checks the cell and builds its slot text, which the caller must store.
 */
#include "screens/sheet_tables.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>

#include "screens/registry.h"
#include "screens/station_screens.h"
#include "screens/system_screens.h"
#include "ui/painter.h"
#include "ui/tables/screens.h"
#include "ui/text_utils.h"

namespace velx {

namespace {

constexpr const char* DisaUserHeadings[] = {"User Code", "COS"};

// Entries without form headings or a form label follow the screen's columns. "flexible-numbering"
// puts its whole form under the one label "Dial" with two-digit keys, and "disa" keeps just the
// two headings above.
const SheetTable Tables[] = {
    {"stations", "Station Setting 1: extension number, name, XDP, EXG and doorphones of each jack's ports",
     &StationSetting1, "Jack-Port"},
    {"speed-dial", "Speed Dial: the system speed dial numbers 00-99 and their names", &SpeedDial, "SPDN"},
    {"caller-id", "Caller ID: the 500 calling numbers and their names", &CallerId, "Entry"},
    {"absent-messages", "Absent Message: messages 1-9", &AbsentMessage, "MSGN"},
    {"flexible-numbering",
     "Flexible Numbering: the extension blocks and feature codes 01-53",
     &FlexibleNumbering,
     "No",
     2,
     {},
     "Dial"},
    {"account-codes", "Account Code/Special Carrier: codes 01-20", &AccountCode, "LOC"},
    {"trs-deny", "TRS Deny: the codes denied to levels 2-6, locations 01-20", &TrsDeny, "LOC"},
    {"trs-exception", "TRS Exception: the codes levels 2-6 may dial after all, locations 01-05", &TrsException, "LOC"},
    {"disa", "DISA: the codes and classes of the users 1-4", &Disa, "User", 1, DisaUserHeadings},
};

const FieldDescriptor* DescriptorOf(const ProgrammingScreen& s, int field) {
  std::span<const FieldDescriptor> fields = FieldsOf(s.screen);
  if (field < 0 || static_cast<size_t>(field) >= fields.size()) return nullptr;
  return &fields[static_cast<size_t>(field)];
}

bool IsTextField(const FieldDescriptor& f) {
  return f.type == FieldType::BracketedText || f.type == FieldType::PlainText;
}

bool IsChoiceField(const FieldDescriptor& f) {
  return f.type == FieldType::Choice || f.type == FieldType::MasterChoice || f.type == FieldType::SlaveChoice;
}

std::string Trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// The casts matter: code page 437 has characters above 127, which are negative where char is
// signed, and tolower is undefined for those.
bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The row label the screen writes beside entity e (its painter's formats);
// without one, entity + 1 in digits digits.
std::string RowKey(const ProgrammingScreen& s, bool labelled, int digits, int entity) {
  char text[16];
  if (s.labels.empty() || !labelled) {
    std::snprintf(text, sizeof text, "%0*d", digits, entity + 1);
    return text;
  }
  const RowLabels& labels = s.labels[0];
  switch (labels.format) {
    case NumberFormat::TwoDash:
      // Two entities share a jack. With base 1, entity 9 gives 1 + 9 / 2 = 5 and 9 % 2 + 1 = 2, so
      // "05-2".
      std::snprintf(text, sizeof text, "%02d-%d", labels.base + entity / 2, entity % 2 + 1);
      break;
    case NumberFormat::Two: std::snprintf(text, sizeof text, "%02d", labels.base + entity); break;
    case NumberFormat::Three: std::snprintf(text, sizeof text, "%d", labels.base + entity); break;
  }
  return text;
}

// The numbers of a key, for keys a spreadsheet rewrote: "05-2" and "5-2" alike.
std::vector<long> KeyNumbers(std::string_view key) {
  // Accepts digit groups joined by single dashes: "05-2" gives 5 and 2. A leading, doubled or
  // trailing dash, or any other character, gives an empty list, as does a blank key.
  std::vector<long> numbers;
  std::string text = Trimmed(key);
  size_t i = 0;
  while (i < text.size()) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return {};
    long n = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      // The cap keeps a long run of digits from overflowing n.
      n = std::min(n * 10 + (text[i] - '0'), 1000000L);
      ++i;
    }
    numbers.push_back(n);
    if (i < text.size() && (text[i] != '-' || i + 1 == text.size())) return {};
    if (i < text.size()) ++i;
  }
  return numbers;
}

}  // namespace

const std::span<const SheetTable> SheetTables = Tables;

const SheetTable* FindSheetTable(std::string_view name) {
  for (const SheetTable& t : SheetTables)
    if (name == t.name) return &t;
  return nullptr;
}

Sheet SheetOf(const SheetTable& table) {
  const ProgrammingScreen& s = *table.screen;
  Sheet sheet;
  sheet.screen = &s;
  sheet.labels.push_back(table.keyLabel);
  PageRange pages = PagesOf(s);
  if (table.formHeadings.empty() && !table.formLabel) {
    for (const Column& column : s.columns) sheet.labels.push_back(column.heading);
    for (int page = pages.first; page <= pages.last; ++page) {
      for (int r = 0; r < s.rows; ++r) {
        // Entities count on across the pages: on Speed Dial, page 2 and row 3 make entity 2 * 20 +
        // 3 = 43, key "43".
        SheetRow row{RowKey(s, true, table.keyDigits, page * s.rows + r), page, {}};
        for (size_t c = 0; c < s.columns.size(); ++c) {
          // The index is relative to the page, so it repeats on each one; SheetRow::page tells
          // them apart.
          int field = r * s.fieldsPerRow + static_cast<int>(c);
          const FieldDescriptor* f = DescriptorOf(s, field);
          row.fields.push_back(f && (IsTextField(*f) || IsChoiceField(*f)) ? field : -1);
        }
        sheet.rows.push_back(std::move(row));
      }
    }
    return sheet;
  }
  // A form: the entities in the order of their first field, a column per heading.
  std::map<int, size_t> rowOfEntity;
  // Maps a label to its index in SheetRow::fields. That index is one less than in sheet.labels,
  // whose first entry is the key's label.
  std::map<std::string, size_t> columnOfLabel;
  for (const FormField& f : s.form) {
    std::string label = table.formLabel ? table.formLabel : f.column.heading;
    if (!table.formHeadings.empty() &&
        std::none_of(table.formHeadings.begin(), table.formHeadings.end(), [&](const char* h) { return label == h; }))
      continue;
    auto [column, newColumn] = columnOfLabel.try_emplace(label, sheet.labels.size() - 1);
    if (newColumn) {
      sheet.labels.push_back(label);
      // Rows made before this column appeared are widened too, so each row keeps one field per
      // label after the key's.
      for (SheetRow& row : sheet.rows) row.fields.push_back(-1);
    }
    auto [row, newRow] = rowOfEntity.try_emplace(f.entity, sheet.rows.size());
    if (newRow)
      sheet.rows.push_back(
          {RowKey(s, false, table.keyDigits, f.entity), pages.first, std::vector<int>(sheet.labels.size() - 1, -1)});
    sheet.rows[row->second].fields[column->second] = f.field;
  }
  return sheet;
}

int FindSheetRow(const Sheet& sheet, std::string_view key) {
  std::string text = Trimmed(key);
  for (size_t i = 0; i < sheet.rows.size(); ++i)
    if (sheet.rows[i].key == text) return static_cast<int>(i);
  std::vector<long> numbers = KeyNumbers(text);
  // Without this stop, a key that is not numeric would equal any row key that also yields no
  // numbers.
  if (numbers.empty()) return -1;
  for (size_t i = 0; i < sheet.rows.size(); ++i)
    if (KeyNumbers(sheet.rows[i].key) == numbers) return static_cast<int>(i);
  return -1;
}

std::string ShownFieldText(const ProgrammingScreen& s, int field) {
  const FieldDescriptor* f = DescriptorOf(s, field);
  FieldText text(s, field);
  if (!f) return {};
  if (IsChoiceField(*f)) {
    // A choice field's slot holds the index of the choice in digits, not its text; an index
    // outside the list shows as empty.
    long k = DecimalValue(text);
    if (k < 0 || k >= static_cast<long>(f->choices.size())) return {};
    return Trimmed(f->choices[static_cast<size_t>(k)]);
  }
  std::string shown(text);
  // For an all-blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
  // is erased. Leading blanks stay.
  shown.erase(shown.find_last_not_of(' ') + 1);
  return shown;
}

// Judges one field alone and does not call the screen's validate. slot is assigned just before a
// successful return, so a refusal leaves the caller's text as it was.
std::string SlotTextOf(const ProgrammingScreen& s, int field, const std::string& shown, std::string& slot) {
  const FieldDescriptor* f = DescriptorOf(s, field);
  if (!f) return "no such field";
  if (IsChoiceField(*f)) {
    std::string wanted = Trimmed(shown);
    std::string list;
    for (size_t k = 0; k < f->choices.size(); ++k) {
      std::string choice = Trimmed(f->choices[k]);
      if (SameLetters(choice, wanted)) {
        slot = std::to_string(k);
        return {};
      }
      // Builds the list for the refusal as it goes: three choices read "A, B or C".
      list += (k == 0 ? "" : k + 1 == f->choices.size() ? " or " : ", ") + choice;
    }
    return "not one of " + list;
  }
  if (!IsTextField(*f)) return "not a field that a spreadsheet can fill";
  // Checked before the resize below, which therefore only pads and never cuts: two characters in a
  // field of width 5 gain three blanks.
  if (shown.size() > f->width) return "longer than " + std::to_string(f->width) + " characters";
  for (char c : shown) {
    // A blank can always be left: the field editor deletes to blanks.
    if (c != ' ' && f->alphabet && std::strchr(f->alphabet, c) == nullptr)
      return std::string("\"") + c + "\" cannot be typed in this field";
  }
  slot = shown;
  slot.resize(f->width, ' ');
  return {};
}

std::string ScreenTitle(const ProgrammingScreen& s) {
  const ScreenDefinition& definition = ScreenOf(s.screen);
  // The title is the text of the screen's first item. The null test comes first because a
  // std::string must not be built from a null pointer.
  return definition.items.empty() || !definition.items[0].text ? "" : definition.items[0].text;
}

std::string FieldName(const ProgrammingScreen& s, int page, int field) {
  for (const FormField& f : s.form) {
    if (f.field != field) continue;
    // Fields of one heading are told apart by their entity, or by their place.
    int same = 0;
    int place = 0;
    // Turns false when another field with this heading has the same entity; the name then takes
    // the field's place among them, counted from 1 in form order.
    bool distinct = true;
    for (const FormField& g : s.form) {
      if (std::strcmp(g.column.heading, f.column.heading) != 0) continue;
      ++same;
      if (&g == &f) place = same;
      if (&g != &f && g.entity == f.entity) distinct = false;
    }
    if (same == 1) return f.column.heading;
    return std::string(f.column.heading) + " " + std::to_string(distinct ? f.entity + page + 1 : place);
  }
  // Also keeps the division below from dividing by zero.
  if (s.fieldsPerRow <= 0 || s.columns.empty()) return "field " + std::to_string(field + 1);
  int row = field / s.fieldsPerRow;
  size_t column = static_cast<size_t>(field % s.fieldsPerRow);
  if (column >= s.columns.size() || row >= s.rows) return "field " + std::to_string(field + 1);
  // On Station Setting 1, page 1, field 27 is row 2, column 3 of 12; entity 16 + 2 = 18 is
  // labelled "10-1", giving "EXG of 10-1".
  return std::string(s.columns[column].heading) + " of " + RowKey(s, true, 1, page * s.rows + row);
}

}  // namespace velx
