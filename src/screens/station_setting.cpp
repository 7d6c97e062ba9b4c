// Station Setting 1, 2 and 3: the settings of the 128 ports, eight jacks a
// page, the main port of each jack on one row and its extra device port on the next.
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/codecs.h"
#include "model/system_data.h"
#include "model/value_formats.h"
#include "screens/floating_numbers.h"
#include "screens/key_columns.h"
#include "screens/station_screens.h"
#include "screens/registry.h"
#include "ui/tables/range_prompts.h"
#include "ui/text_utils.h"

namespace velx {

namespace {

constexpr int JacksPerPage = 8;
constexpr int PortsPerPage = 2 * JacksPerPage;
constexpr int FirstPortRow = 7;

constexpr RowLabels JackPorts[] = {{NumberFormat::TwoDash, 15, FirstPortRow, JacksPerPage, 1}};
constexpr RowLabels JackPortsAt12[] = {{NumberFormat::TwoDash, 12, FirstPortRow, JacksPerPage, 1}};

// F2 copies whole jacks: the cursor's row and its partner are the source.
constexpr CopyRule JackCopy{.startPrompt = RangeStartJack,
                            .endPrompt = RangeEndJack,
                            .firstRow = FirstPortRow,
                            .rowsPerEntity = 2,
                            .highlight = 2};
// The same, within the jacks of the units present.
constexpr CopyRule PresentJackCopy{.startPrompt = RangeStartJack,
                                   .endPrompt = RangeEndJack,
                                   .firstRow = FirstPortRow,
                                   .rowsPerEntity = 2,
                                   .highlight = 2,
                                   .half = HalfOfPresentUnits};

PageRange PagesOfPresentJacks() { return PagesOfPresentUnits(8); }

// Station Setting 1.

constexpr uint16_t Station1Fetch[] = {0x03, 0x04, 0x05, 0x08, 0x16, 0x1C, 0x21, 0x22};
constexpr uint16_t Station1Send[] = {0x03, 0x05, 0x16, 0x1C, 0x21, 0x22};

constexpr int Station1Fields = 12;
constexpr int ExtColumn = 0;
constexpr int ExgColumn = 3;

// Blanks inside the number are dropped, as the check of the number drops them.
uint16_t ExtensionWord(const char* text) {
  char digits[ExtensionNumberWidth + 1];
  ExtensionNumberOf(text, digits);
  uint16_t word = NoPortCode;
  ParseExtensionNumber(digits, word);
  return word;
}

// Block 16 holds one bit per jack; only the main port's row shows it.
void FormatExtraDevicePort(const Column& column, int port, char* text) {
  if (port % 2 == 0)
    std::snprintf(text, ColumnTextBytes, "%d", MaskBit(ItemWords(SystemData, column.at.block, 0), port / 2));
}

void ParseExtraDevicePort(const Column& column, int port, const char* text) {
  if (port % 2 == 0) SetMaskBit(ItemWords(SystemData, column.at.block, 0), port / 2, DecimalValue(text) == 1);
}

constexpr ColumnCodec ExtraDevicePort{FormatExtraDevicePort, ParseExtraDevicePort};

const Column Station1Columns[] = {
    {"EXT", FieldType::BracketedText, {0x03}, ExtensionNumberText, nullptr, NeverCopied},
    {"Name", FieldType::BracketedText, {0x05, EntityItem, 0, 0xFFFF, 0, 5}, CharString, nullptr, NeverCopied},
    {"XDP", FieldType::Choice, {0x16}, ExtraDevicePort},
    {"EXG", FieldType::BracketedText, {0x1C}, GroupMembership},
    {"Doorphone Day 1", FieldType::Choice, {0x21, 0}, EntityMaskBit},
    {"Doorphone Day 2", FieldType::Choice, {0x21, 1}, EntityMaskBit},
    {"Doorphone Day 3", FieldType::Choice, {0x21, 2}, EntityMaskBit},
    {"Doorphone Day 4", FieldType::Choice, {0x21, 3}, EntityMaskBit},
    {"Doorphone Night 1", FieldType::Choice, {0x22, 0}, EntityMaskBit},
    {"Doorphone Night 2", FieldType::Choice, {0x22, 1}, EntityMaskBit},
    {"Doorphone Night 3", FieldType::Choice, {0x22, 2}, EntityMaskBit},
    {"Doorphone Night 4", FieldType::Choice, {0x22, 3}, EntityMaskBit},
};

// "the same number as" or "clashes with", the other's number and what holds it.
std::string ClashText(uint16_t number, uint16_t other, const std::string& holder) {
  char text[ExtensionNumberWidth + 1];
  FormatExtensionNumber(text, other);
  std::string digits(text);
  digits.erase(digits.find_last_not_of(' ') + 1);
  return std::string(number == other ? "the same number as " : "clashes with ") + digits + " of " + holder;
}

// The numbers are checked against each other with the whole page's edits in
// place, so two rows of the page that clash are found as well.
int ValidateStationSetting1(int page, int& field) {
  std::array<uint16_t, PortCount> numbers;
  for (int port = 0; port < PortCount; ++port) numbers[port] = ImageWord(SystemData, 0x03, port, 0);
  for (int r = 0; r < PortsPerPage; ++r)
    numbers[page * PortsPerPage + r] = ExtensionWord(FieldText(StationSetting1, r * Station1Fields + ExtColumn));
  for (int r = 0; r < PortsPerPage; ++r) {
    int port = page * PortsPerPage + r;
    int ext = r * Station1Fields + ExtColumn;
    if (!IsValidExtensionNumber(FieldText(StationSetting1, ext)))
      return Refuse(field, ext, "no extension number of the numbering plan");
    for (int other = 0; other < PortCount; ++other)
      if (other != port && NumbersClash(numbers[port], numbers[other]))
        return Refuse(field, ext, ClashText(numbers[port], numbers[other], "jack " + PortName(other)));
    for (int f = 0; f < FloatingCount; ++f) {
      uint16_t floating = ImageWord(SystemData, 0x04, 0, f);
      if (NumbersClash(numbers[port], floating))
        return Refuse(field, ext, ClashText(numbers[port], floating, FloatingNames[f]));
    }
    if (IsBlank(FieldText(StationSetting1, r * Station1Fields + ExgColumn)))
      return Refuse(field, r * Station1Fields + ExgColumn, "no extension group chosen");
  }
  return 1;
}

// Station Setting 2.

constexpr uint16_t Station2Blocks[] = {0x45, 0x46, 0x47, 0x50, 0xC3};

constexpr int Station2Fields = 18;
constexpr int CosColumn = 0;
constexpr int MailboxColumn = 17;

// The six DIL 1:N ringing codes by choice: D, 0, 1, 3, 6, N. Any other code
// shows as the first choice.
constexpr unsigned DilCodes[] = {0, 8, 9, 11, 14, 15};

void FormatDilRinging(const Column& column, int port, char* text) {
  unsigned code = GetBits(ColumnWord(column, port), column.at.mask, column.at.shift);
  int choice = 0;
  for (int k = 0; k < static_cast<int>(std::size(DilCodes)); ++k)
    if (DilCodes[k] == code) choice = k;
  std::snprintf(text, ColumnTextBytes, "%d", choice);
}

void ParseDilRinging(const Column& column, int port, const char* text) {
  long k = DecimalValue(text);
  if (k < 0 || k >= static_cast<long>(std::size(DilCodes))) k = 0;
  SetBits(ColumnWord(column, port), column.at.mask, column.at.shift, DilCodes[k]);
}

constexpr ColumnCodec DilRinging{FormatDilRinging, ParseDilRinging};

// Position k (0-7) of the port's two words of DIL 1:N codes, the first in bits 15-12.
constexpr ImageField DilPosition(uint8_t block, int k) {
  return {block, EntityItem, static_cast<uint8_t>(k / 4), 0xF, static_cast<uint8_t>(12 - 4 * (k % 4))};
}

const Column Station2Columns[] = {
    {"COS", FieldType::BracketedText, {0x45, EntityItem, 0, 0x7, 0}, OneBasedBits},
    {"DIL 1:N Day 1", FieldType::Choice, DilPosition(0x46, 0), DilRinging},
    {"DIL 1:N Day 2", FieldType::Choice, DilPosition(0x46, 1), DilRinging},
    {"DIL 1:N Day 3", FieldType::Choice, DilPosition(0x46, 2), DilRinging},
    {"DIL 1:N Day 4", FieldType::Choice, DilPosition(0x46, 3), DilRinging},
    {"DIL 1:N Day 5", FieldType::Choice, DilPosition(0x46, 4), DilRinging},
    {"DIL 1:N Day 6", FieldType::Choice, DilPosition(0x46, 5), DilRinging},
    {"DIL 1:N Day 7", FieldType::Choice, DilPosition(0x46, 6), DilRinging},
    {"DIL 1:N Day 8", FieldType::Choice, DilPosition(0x46, 7), DilRinging},
    {"DIL 1:N Night 1", FieldType::Choice, DilPosition(0x47, 0), DilRinging},
    {"DIL 1:N Night 2", FieldType::Choice, DilPosition(0x47, 1), DilRinging},
    {"DIL 1:N Night 3", FieldType::Choice, DilPosition(0x47, 2), DilRinging},
    {"DIL 1:N Night 4", FieldType::Choice, DilPosition(0x47, 3), DilRinging},
    {"DIL 1:N Night 5", FieldType::Choice, DilPosition(0x47, 4), DilRinging},
    {"DIL 1:N Night 6", FieldType::Choice, DilPosition(0x47, 5), DilRinging},
    {"DIL 1:N Night 7", FieldType::Choice, DilPosition(0x47, 6), DilRinging},
    {"DIL 1:N Night 8", FieldType::Choice, DilPosition(0x47, 7), DilRinging},
    {"Mailbox ID", FieldType::BracketedText, {0x50}, DialNumber},
};

// A new Mailbox ID needs a free DialPool entry by the time its row is stored;
// the page's earlier rows may take or free entries before it.
int ValidateStationSetting2(int page, int& field) {
  PoolBudget pool;
  const Column& mailbox = Station2Columns[MailboxColumn];
  for (int r = 0; r < PortsPerPage; ++r) {
    int port = page * PortsPerPage + r;
    if (IsBlank(FieldText(StationSetting2, r * Station2Fields + CosColumn))) {
      field = r * Station2Fields + CosColumn;
      return 0;
    }
    bool number = !IsBlank(FieldText(StationSetting2, r * Station2Fields + MailboxColumn));
    if (!pool.Store(ColumnWord(mailbox, port), ColumnUnit(mailbox, port), number)) {
      field = r * Station2Fields + MailboxColumn;
      return 0;
    }
  }
  return 1;
}

// Station Setting 3: whether the port may seize CO line c, by day and by night.

constexpr uint16_t Station3Blocks[] = {0x51, 0x52};

const auto Station3Columns = [] {
  std::array<Column, 2 * CoLineCount> columns{};
  for (int c = 0; c < CoLineCount; ++c) {
    uint8_t word = static_cast<uint8_t>(c / 16);
    uint8_t bit = static_cast<uint8_t>(c % 16);
    columns[c] = {"CO line OG Day", FieldType::Choice, {0x51, EntityItem, word, 1, bit}, ChoiceBits};
    columns[CoLineCount + c] = {"CO line OG Night", FieldType::Choice, {0x52, EntityItem, word, 1, bit}, ChoiceBits};
  }
  return columns;
}();

}  // namespace

bool NumbersClash(uint16_t w, uint16_t v) {
  if (v == NoPortCode) return false;
  if (w == v) return true;
  return GetBits(w, 0xF, 12) == GetBits(v, 0xF, 12) && GetBits(w, 0xF, 8) != GetBits(v, 0xF, 8) &&
         GetBits(w, 0xF, 4) == GetBits(v, 0xF, 4);
}

std::string PortName(int port) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d-%d", (port / 2) % 100 + 1, port % 2 + 1);
  return text;
}

const ProgrammingScreen StationSetting1{
    .screen = ScreenStationSetting1,
    .fetchList = Station1Fetch,
    .sendList = Station1Send,
    .pages = 8,
    .rows = PortsPerPage,
    .fieldsPerRow = Station1Fields,
    .labels = JackPorts,
    .columns = Station1Columns,
    .validate = ValidateStationSetting1,
    .copy = JackCopy,
    .counted = "jacks",
};

const ProgrammingScreen StationSetting2{
    .screen = ScreenStationSetting2,
    .fetchList = Station2Blocks,
    .sendList = Station2Blocks,
    .sendRule = SendRule::OnLeave,
    .pages = 8,
    .rows = PortsPerPage,
    .fieldsPerRow = Station2Fields,
    .pageRange = PagesOfPresentJacks,
    .labels = JackPorts,
    .columns = Station2Columns,
    .validate = ValidateStationSetting2,
    .copy = PresentJackCopy,
    .counted = "jacks",
};

const ProgrammingScreen StationSetting3{
    .screen = ScreenStationSetting3,
    .fetchList = Station3Blocks,
    .sendList = Station3Blocks,
    .pages = 8,
    .rows = PortsPerPage,
    .fieldsPerRow = 2 * CoLineCount,
    .pageRange = PagesOfPresentJacks,
    .labels = JackPortsAt12,
    .columns = Station3Columns,
    .copy = PresentJackCopy,
    .counted = "jacks",
};

}  // namespace velx
