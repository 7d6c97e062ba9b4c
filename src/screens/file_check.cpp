/*
 * Runs the screens' own validation over the system data and turns each refusal into one line of
 * text, then looks for dialled numbers that get in each other's way. CheckSystemData loads a page,
 * validates it and reads the refused field back before it loads the next, so the order of those
 * calls matters. The clash pass works on the image instead: DialledNumbers gathers the numbers
 * with their places, and CheckClashes compares them and appends to the same list, after the page
 * faults.
 */
#include "screens/file_check.h"

#include <cstdio>

#include "model/codecs.h"
#include "model/system_data.h"
#include "model/value_formats.h"
#include "screens/registry.h"
#include "screens/sheet_tables.h"
#include "screens/station_screens.h"
#include "screens/system_screens.h"
#include "ui/tables/messages.h"

namespace velx {

namespace {

// An all-blank text gives npos in the first search, so everything is erased; the second search
// then also gives npos, and npos + 1 wraps to 0, which is valid on the empty string.
std::string Trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Pages count from 0 here and from 1 in the text: page 0 reads "page 1".
std::string Fault(const ProgrammingScreen& s, int page, const std::string& field, const std::string& why,
                  const std::string& value) {
  std::string text =
      ScreenTitle(s) + ", page " + std::to_string(page + 1) + ", " + field + ": " + ErrorText(ErrorInput);
  if (!why.empty()) text += ": " + why;
  return text + " (" + value + ")";
}

// A dialled number of the image and where it is shown.
struct Dialled {
  const ProgrammingScreen* screen;
  int page;
  std::string field;   // its name on the page
  std::string holder;  // how the other end names it
  std::string digits;
  uint16_t word = NoPortCode;  // an ExtensionNumberWord; none for a feature code
  // CheckClashes reports no fault on such an entry, but still compares the other numbers with it.
  bool port = false;
};

std::string NumberText(uint16_t word) {
  char text[ExtensionNumberWidth + 1];
  FormatExtensionNumber(text, word);
  return Trimmed(text);
}

std::vector<Dialled> DialledNumbers(std::span<const ProgrammingScreen* const> screens) {
  std::vector<Dialled> numbers;
  for (int port = 0; port < PortCount; ++port) {
    uint16_t word = ImageWord(SystemData, ExtensionNumberBlockId, port, 0);
    if (word == NoPortCode) continue;
    // Ports fill the pages row by row: with 16 rows a page, port 35 would lie on page 2, row 3,
    // both counted from 0.
    int page = port / StationSetting1.rows;
    int field = (port % StationSetting1.rows) * StationSetting1.fieldsPerRow;
    numbers.push_back({&StationSetting1, page, FieldName(StationSetting1, page, field), "jack " + PortName(port),
                       NumberText(word), word, true});
  }
  for (const ProgrammingScreen* s : screens) {
    for (const FormField& f : s->form) {
      const ImageField& at = f.column.at;
      if (at.block == FloatingNumberBlockId && at.word < FloatingCount) {
        uint16_t word = ImageWord(SystemData, FloatingNumberBlockId, 0, at.word);
        if (word == NoPortCode) continue;
        std::string name = FieldName(*s, 0, f.field);
        numbers.push_back({s, 0, name, name + " of " + ScreenTitle(*s), NumberText(word), word});
      } else if (s == &FlexibleNumbering && f.entity >= 16) {
        char text[ColumnTextBytes] = {};
        f.column.codec.format(f.column, f.entity, text);
        std::string digits;
        for (const char* c = text; *c; ++c)
          if (*c != ' ') digits += *c;
        // An empty string is a prefix of every number and would clash with them all.
        if (digits.empty()) continue;
        std::string name = FieldName(*s, 0, f.field);
        numbers.push_back({s, 0, name, name + " of " + ScreenTitle(*s), digits});
      }
    }
  }
  return numbers;
}

// "21" and "213" clash in either order, as do equal numbers; "21" and "31" do not.
bool Prefixed(const std::string& a, const std::string& b) {
  const std::string& shorter = a.size() <= b.size() ? a : b;
  const std::string& longer = a.size() <= b.size() ? b : a;
  return longer.compare(0, shorter.size(), shorter) == 0;
}

// Pairs of ports are Station Setting 1's own check; every other number is
// named with the first number it clashes with and how many more there are.
void CheckClashes(std::span<const ProgrammingScreen* const> screens, std::vector<std::string>& faults) {
  std::vector<Dialled> numbers = DialledNumbers(screens);
  for (size_t i = 0; i < numbers.size(); ++i) {
    const Dialled& a = numbers[i];
    if (a.port) continue;
    const Dialled* first = nullptr;
    int more = 0;
    for (size_t j = 0; j < numbers.size(); ++j) {
      const Dialled& b = numbers[j];
      // A pair of numbers outside the ports is named once, at the first of them.
      if (i == j || (!b.port && j < i)) continue;
      // A feature code has no word, so a pair with one in it is compared by digits.
      bool words = a.word != NoPortCode && b.word != NoPortCode;
      if (!(words ? NumbersClash(a.word, b.word) : Prefixed(a.digits, b.digits))) continue;
      if (first)
        ++more;
      else
        first = &b;
    }
    if (!first) continue;
    std::string how = a.digits == first->digits ? "the same number as " : "clashes with ";
    how += first->digits + " of " + first->holder;
    // Three clashes name the first and add " and 2 more numbers".
    if (more > 0) how += " and " + std::to_string(more) + (more == 1 ? " more" : " more numbers");
    faults.push_back(Fault(*a.screen, a.page, a.field, how, a.digits));
  }
}

}  // namespace

std::vector<std::string> CheckSystemData() {
  std::span<const ProgrammingScreen* const> screens = ProgrammingScreens;
  std::vector<std::string> faults;
  for (const ProgrammingScreen* s : screens) {
    PageRange pages = PagesOf(*s);
    for (int page = pages.first; page <= pages.last; ++page) {
      if (s->setsCurrentPage) CurrentPage = page;
      FillPage(*s, page);
      // ValidatePage sets this to the field it refuses, so a page yields at most one fault here.
      int field = 0;
      if (ValidatePage(*s, page, field)) continue;
      std::string why = RefusalReason;
      faults.push_back(Fault(*s, page, FieldName(*s, page, field), why, Trimmed(ShownFieldText(*s, field))));
    }
  }
  CheckClashes(screens, faults);
  return faults;
}

}  // namespace velx
