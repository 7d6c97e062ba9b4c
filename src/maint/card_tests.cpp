#include "maint/card_tests.h"

#include <cstdio>
#include <cstring>

#include "maint/test_mode.h"
#include "ui/field_editor.h"
#include "ui/keyboard.h"
#include "ui/message_line.h"
#include "ui/painter.h"
#include "ui/tables/messages.h"
#include "ui/tables/screens.h"
#include "ui/text_utils.h"
#include "ui/video.h"

namespace velx {

namespace {

constexpr const char* MarkOk = "OK";
constexpr const char* MarkNg = "NG";
constexpr const char* MarkNone = "--";

constexpr int FirstPortRow = 10;
constexpr int PortsPerCard = 8;

void PutMark(const char* mark, int column, int row) { PutText(mark, AttrNormal, column, row); }

// A bit of 0 passed, 1 failed.
void PutBit(uint32_t value, int bit, int column, int row) {
  PutMark(((value >> bit) & 1u) ? MarkNg : MarkOk, column, row);
}

// Bits 0..count-1 down a column, then "--" down to row lastRow.
void ShowBits(uint32_t value, int count, int column, int firstRow, int lastRow) {
  for (int k = 0; firstRow + k <= lastRow; ++k) {
    if (k < count)
      PutBit(value, k, column, firstRow + k);
    else
      PutMark(MarkNone, column, firstRow + k);
  }
}

void ShowBits(uint32_t value, int count, int column, int firstRow) {
  ShowBits(value, count, column, firstRow, firstRow + count - 1);
}

void ShowDashes(int count, int column, int firstRow) {
  for (int k = 0; k < count; ++k) PutMark(MarkNone, column, firstRow + k);
}

// The port the tool's own modem line runs through cannot be tested while the
// test runs over it: on the system the link ends on, that card's port is
// shown as untested.
bool IsModemPort(int slot, int port) {
  return LinkType == ModemLink && slot == ModemSlot && SelectedSystem == ConnectedSystem && port == ModemPort;
}

void ApplyModemPortRule(int slot, int column) {
  if (ModemPort >= 0 && ModemPort < PortsPerCard && IsModemPort(slot, ModemPort))
    PutMark(MarkNone, column, FirstPortRow + ModemPort);
}

// A command and its reply's byte fields at 3, 6, 9 ...; false (nothing read)
// without an "OK" that carries them all.
bool ReadByteFields(const char* command, int count, uint32_t* values) {
  if (!TestCommand(command)) return false;
  for (int k = 0; k < count; ++k) {
    int index = 3 + 3 * k;
    if (!ReplyHasField(index)) return false;
    values[k] = ParseHexByte(ReplyText() + index);
  }
  return true;
}

// The hexadecimal digits from index 3 up to the first other character.
uint32_t ReplyValue32() {
  uint32_t value = 0;
  for (int i = 3; ReplyHasField(i); ++i) {
    char c = ReplyChar(i);
    uint32_t digit = c <= '9' ? static_cast<uint32_t>(c - '0') : static_cast<uint32_t>((c | 0x20) - 'a' + 10);
    value = (value << 4) | digit;
  }
  return value;
}

// The DTMF G/R and EXT card commands name the card's half: the base slots and
// EXT card 3 are half 0, the others half 1.
int SubUnitDigit(int slot, int card) { return slot < 3 || card == 3 ? 0 : 1; }

int RequireSlot(int slot) {
  if (slot < 0) ShowError(ErrorCardNotInstalled);
  return slot;
}

void DtmfTest(int card) {
  int slot = RequireSlot(FindExtCard(card));
  if (slot < 0) return;
  char command[16];
  std::snprintf(command, sizeof command, "%s %d,%d", "M1", slot, SubUnitDigit(slot, card));
  uint32_t value = 0;
  if (!ReadByteFields(command, 1, &value)) {
    ShowError(ErrorCommunication);
    return;
  }
  ShowBits(value, 4, 35 + 8 * card, 11);
}

void ExtCardTest(int card) {
  int slot = RequireSlot(FindExtCard(card));
  if (slot < 0) return;
  char command[16];
  // Two bits a port on the digital path: either one set fails the port.
  std::snprintf(command, sizeof command, "%s %d,%d", "M3", slot, SubUnitDigit(slot, card));
  int column = 14 + 10 * card;
  if (TestCommand(command) && ReplyHasField(3)) {
    uint16_t value = ParseHex16(ReplyText() + 3);
    for (int p = 0; p < PortsPerCard; ++p)
      PutMark(((value >> (2 * p)) & 3u) ? MarkNg : MarkOk, column, FirstPortRow + p);
    ApplyModemPortRule(slot, column);
  } else {
    ShowError(ErrorCommunication);
  }
  std::snprintf(command, sizeof command, "%s %d", "M4", slot);
  column = 19 + 10 * card;
  uint32_t value = 0;
  if (!ReadByteFields(command, 1, &value)) {
    ShowError(ErrorCommunication);
    return;
  }
  ShowBits(value, PortsPerCard, column, FirstPortRow);
  ApplyModemPortRule(slot, column);
}

// CO card 2 has four ports; its other four rows stay untested.
void CoCardTest(int card) {
  int slot = RequireSlot(FindCoCard(card));
  if (slot < 0) return;
  const int ports = card == 1 ? 8 : 4;
  const int firstColumn = card == 1 ? 15 : 45;
  const int lastRow = FirstPortRow + PortsPerCard - 1;
  char command[16];
  uint32_t values[5] = {};
  std::snprintf(command, sizeof command, "%s %d", "M5", slot);
  if (ReadByteFields(command, 1, values)) {
    ShowBits(values[0], ports, firstColumn, FirstPortRow, lastRow);
    ApplyModemPortRule(slot, firstColumn);
  } else {
    ShowError(ErrorCommunication);
  }
  std::snprintf(command, sizeof command, "%s %d", "M6", slot);
  if (!ReadByteFields(command, 5, values)) {
    ShowError(ErrorCommunication);
    return;
  }
  for (int k = 0; k < 5; ++k) {
    int column = firstColumn + 5 * (k + 1);
    ShowBits(values[k], ports, column, FirstPortRow, lastRow);
    ApplyModemPortRule(slot, column);
  }
}

// The DISA card: its reply field, the bit of it or -1 for "--", and the cell.
struct DisaCell {
  uint8_t field;
  int8_t bit;
  uint8_t column;
  uint8_t row;
};
constexpr DisaCell DisaCells[] = {
    {0, 0, 34, 10},  {0, 1, 34, 11},  {0, 2, 34, 12},  {0, 3, 34, 13},   // CO-CO path
    {1, 0, 41, 10},  {1, -1, 41, 11}, {1, 2, 41, 12},  {1, -1, 41, 13},  // DTMF repeater
    {2, -1, 49, 10}, {2, 1, 49, 11},  {2, -1, 49, 12}, {2, 3, 49, 13},   // OGM
    {3, 0, 55, 10},  {3, 1, 55, 11},  {3, 2, 55, 12},  {3, 3, 55, 13},   // tone detect
};

void DisaTest(int) {
  if (CardConfiguration[SlotOp1] != CardDisa) {
    ShowError(ErrorCardNotInstalled);
    return;
  }
  uint32_t values[4] = {};
  if (!ReadByteFields("M7", 4, values)) {
    ShowError(ErrorCommunication);
    return;
  }
  for (const DisaCell& cell : DisaCells) {
    if (cell.bit < 0)
      PutMark(MarkNone, cell.column, cell.row);
    else
      PutBit(values[cell.field], cell.bit, cell.column, cell.row);
  }
}

// Card 1 DPH, 2 RMT, 3 CONF: one command each, its bits down column 53.
struct LoopBackTest {
  int slot;  // -1: the conference trunks need no card
  int16_t code;
  const char* command;
  int firstRow;
  int bits;
};
constexpr LoopBackTest LoopBackTests[3] = {
    {SlotOp3, CardDph, "M9", 5, 2},
    {SlotOp2, CardRmt, "M8", 8, 2},
    {-1, CardNone, "MC", 11, 6},
};

void DphRmtConfTest(int card) {
  const LoopBackTest& test = LoopBackTests[card - 1];
  // The remote card carries the tool's own modem call on this system.
  if (test.code == CardRmt && LinkType == ModemLink && SelectedSystem == ConnectedSystem) {
    ShowError(ErrorCannotTest);
    return;
  }
  if (test.slot >= 0 && CardConfiguration[test.slot] != test.code) {
    ShowError(ErrorCardNotInstalled);
    return;
  }
  uint32_t value = 0;
  if (!ReadByteFields(test.command, 1, &value)) {
    ShowError(ErrorCommunication);
    return;
  }
  ShowBits(value, test.bits, 53, test.firstRow);
}

void CallerIdTest(int card) {
  int slot = -1;
  for (int s = 0; s < CallerIdSlotCount; ++s)
    if (CardConfiguration[s] == card &&
        (CallerIdUnits[s][0] == CallerIdUnitPresent || CallerIdUnits[s][1] == CallerIdUnitPresent))
      slot = s;
  if (RequireSlot(slot) < 0) return;
  const int column = 20 + 14 * card;
  for (int unit = 0; unit < 2; ++unit) {
    const int firstRow = 9 + 4 * unit;
    if (CallerIdUnits[slot][unit] != CallerIdUnitPresent) {
      ShowDashes(4, column, firstRow);
      continue;
    }
    char command[16];
    std::snprintf(command, sizeof command, "%s %d,%d", "I2", slot, unit);
    uint32_t value = 0;
    if (ReadByteFields(command, 1, &value))
      ShowBits(value, 4, column, firstRow);
    else
      ShowError(ErrorCommunication);
  }
}

// Channels 1-15 and 17-31; 0 and 16 are not paths.
void SicTest(int) {
  if (CardConfiguration[SlotOp4] != CardSic) {
    ShowError(ErrorCardNotInstalled);
    return;
  }
  if (!TestCommand("MB") || !ReplyHasField(3)) {
    ShowError(ErrorCommunication);
    return;
  }
  uint32_t value = ReplyValue32();
  for (int k = 1; k <= 15; ++k) {
    PutBit(value, k, 10 + 4 * k, 12);
    PutBit(value, 16 + k, 10 + 4 * k, 16);
  }
}

// The status of the PT on a port, or -1 for none; 0xFF means none too.
int PortStatus(const char* command, int slot, int port) {
  char text[16];
  std::snprintf(text, sizeof text, "%s %d,%d", command, slot, port);
  uint32_t value = 0;
  if (!ReadByteFields(text, 1, &value) || value == 0xFF) return -1;
  return static_cast<int>(value);
}

// A PT that answers with bit 0 clear is there: bit 1 is its normal path, bit 2
// its OHCA path unless bit 3 says it has none. Nothing here is an error.
void PtTest(int card) {
  int slot = RequireSlot(FindExtCard(card));
  if (slot < 0) return;
  const int normalColumn = 2 + 14 * card;
  const int ohcaColumn = 9 + 14 * card;
  for (int port = 0; port < PortsPerCard; ++port) {
    const int row = FirstPortRow + port;
    int status = -1;
    if (!IsModemPort(slot, port)) {
      status = PortStatus("MD", slot, port);
      if (status < 0) status = PortStatus("ME", slot, port);
    }
    if (status < 0 || (status & 1)) {
      PutMark(MarkNone, normalColumn, row);
      PutMark(MarkNone, ohcaColumn, row);
      continue;
    }
    PutBit(static_cast<uint32_t>(status), 1, normalColumn, row);
    if (status & 8)
      PutMark(MarkNone, ohcaColumn, row);
    else
      PutBit(static_cast<uint32_t>(status), 2, ohcaColumn, row);
  }
}

constexpr const char* ExtCardHint = "Enter the EXT card number, and hit ENTER key";
constexpr const char* CoCardHint = "Enter the CO card number, and hit ENTER key";
constexpr const char* EnterHint = "Hit ENTER key";

// A test screen: where the card number is typed (none: ENTER runs the test
// once), which answers it takes, and the card numbers "*" runs through.
struct CardTestScreen {
  int screen;
  const char* hint;
  int answerColumn;
  int answerRow;
  const char* accepted;  // null: no answer field
  int cards;
  void (*test)(int card);
};
constexpr CardTestScreen CardTestScreens[CardTestCount] = {
    {ScreenDtmfTest, ExtCardHint, 55, 17, "12*", 2, DtmfTest},
    {ScreenExtCardTest, ExtCardHint, 55, 21, "1234*", 4, ExtCardTest},
    {ScreenCoCardTest, CoCardHint, 54, 22, "12*", 2, CoCardTest},
    {ScreenDisaCardTest, EnterHint, 0, 0, nullptr, 1, DisaTest},
    {ScreenDphTest, "Enter the card number, and hit ENTER key", 55, 22, "123", 3, DphRmtConfTest},
    {ScreenCallerIdTest, CoCardHint, 54, 19, "12*", 2, CallerIdTest},
    {ScreenSicTest, EnterHint, 0, 0, nullptr, 1, SicTest},
    {ScreenPtTest, ExtCardHint, 45, 22, "1234*", 4, PtTest},
};

void RunTestScreen(const CardTestScreen& t) {
  PaintScreen(t.screen, BindingOf(t.screen), 0);
  ShowSystemLabel();
  char answer[2] = " ";
  for (;;) {
    PutText(t.hint, AttrNormal, 1, 24);
    if (t.accepted == nullptr) {
      KeyCode key = ReadKey();
      if (key == Key::F8) return;
      if (key == Key::Enter) {
        ClearRow(24);
        t.test(0);
      }
      continue;
    }
    KeyCode key = InputLine(answer, 1, t.accepted, t.answerColumn, t.answerRow, InputNoSpace);
    if (key == Key::F8) return;
    if (key != Key::Enter) continue;
    ClearRow(24);
    const char a = answer[0];
    if (a == '*' && std::strchr(t.accepted, '*')) {
      for (int card = 1; card <= t.cards; ++card) t.test(card);
    } else if (a >= '1' && a < '1' + t.cards) {
      t.test(a - '0');
    } else {
      Beep();
    }
  }
}

}  // namespace

// The slots are scanned upwards and the last match wins.
int FindExtCard(int n) {
  int slot = -1;
  for (int s = 1; s <= 5; ++s)
    if (CardConfiguration[s] == n + 2) slot = s;
  return slot;
}

int FindCoCard(int n) {
  int slot = -1;
  for (int s = 0; s <= 5; ++s)
    if (CardConfiguration[s] == n) slot = s;
  return slot;
}

void RunCardTest(int item) {
  if (item < 1 || item > CardTestCount) return;
  RunTestScreen(CardTestScreens[item - 1]);
}

}  // namespace velx
