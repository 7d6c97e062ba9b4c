// Flexible Numbering: the leading digits of the extension numbers (the 16
// ExtensionBlocks) and the dial codes of the features, 53 entries of block 08.
#include <array>
#include <string>

#include "model/codecs.h"
#include "model/value_formats.h"
#include "screens/system_screens.h"
#include "screens/registry.h"
#include "ui/text_utils.h"

namespace velx {

namespace {

constexpr uint16_t FetchList[] = {0x03, 0x04, 0x08};
constexpr uint16_t SendList[] = {0x08};

constexpr int EntryCount = 53;
constexpr int ExtensionBlockCount = 16;
constexpr int RowsPerColumn = 20;
constexpr int FieldsPerRow = 3;

// Entry n (0-52) lies down the columns; the fields are in reading order.
constexpr int FieldOfEntry(int n) { return (n % RowsPerColumn) * FieldsPerRow + n / RowsPerColumn; }

// The entry as the checks see it, and as it is stored: its digits with the
// blanks taken out, so that a blank inside it cannot cut it short.
std::string Digits(const char* text) {
  std::string digits;
  for (const char* c = text; *c; ++c)
    if (*c != ' ') digits += *c;
  return digits;
}

std::array<FormField, EntryCount> NumberingForm() {
  std::array<FormField, EntryCount> form{};
  for (int n = 0; n < EntryCount; ++n)
    form[static_cast<size_t>(n)] = {FieldOfEntry(n),
                                    n,
                                    {n < ExtensionBlockCount ? "EXT BLK" : "Feature",
                                     FieldType::BracketedText,
                                     {0x08, EntityItem},
                                     SqueezedDigits}};
  return form;
}
const auto Form = NumberingForm();

// An extension number or floating number that names the ExtensionBlock (0-15)
// needs its digits; a word without a number names none.
bool ExtensionBlockInUse(int index) {
  auto names = [index](uint16_t word) { return word != 0xFFFF && (word >> 12) == index; };
  for (int port = 0; port < PortCount; ++port)
    if (names(ImageWord(SystemData, ExtensionNumberBlockId, port, 0))) return true;
  for (int position = 0; position < FloatingCount; ++position)
    if (names(ImageWord(SystemData, FloatingNumberBlockId, 0, position))) return true;
  return false;
}

// One entry's number would swallow the other's when it is dialled first.
bool Clash(const std::string& a, const std::string& b) {
  const std::string& shorter = a.size() <= b.size() ? a : b;
  const std::string& longer = a.size() <= b.size() ? b : a;
  return longer.compare(0, shorter.size(), shorter) == 0;
}

// In reading order: an entry that clashes with a later one, or a blank
// ExtensionBlock that numbers still use, is the fault.
int ValidateNumbering(int, int& field) {
  constexpr int FieldCount = RowsPerColumn * FieldsPerRow;
  // By field; the empty places of the third column keep entry -1 and no digits.
  std::array<int, FieldCount> entry;
  entry.fill(-1);
  std::array<std::string, FieldCount> digits;
  for (int n = 0; n < EntryCount; ++n) {
    int f = FieldOfEntry(n);
    char text[ColumnTextBytes];
    ReadFieldText(FlexibleNumbering, f, text);
    entry[f] = n;
    digits[f] = Digits(text);
  }
  for (int f = 0; f < FieldCount; ++f) {
    if (entry[f] < 0) continue;
    if (digits[f].empty() && entry[f] < ExtensionBlockCount && ExtensionBlockInUse(entry[f]))
      return Refuse(field, f, "blank, while extension numbers use this block");
    for (int later = f + 1; later < FieldCount; ++later)
      if (!digits[f].empty() && !digits[later].empty() && Clash(digits[f], digits[later]))
        return Refuse(field, f, "clashes with " + digits[later] + " of entry " + std::to_string(entry[later] + 1));
  }
  return 1;
}

}  // namespace

const ProgrammingScreen FlexibleNumbering{
    .screen = ScreenFlexibleNumbering,
    .fetchList = FetchList,
    .sendList = SendList,
    .rows = RowsPerColumn,
    .fieldsPerRow = FieldsPerRow,
    .form = Form,
    .validate = ValidateNumbering,
};

}  // namespace velx
