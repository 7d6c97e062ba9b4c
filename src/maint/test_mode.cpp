/*
 * Runs the exchange's test mode as nested loops on the operator's answers: entry, system
 * selection, then the Test Menu for the chosen system. Entry ends programming, sends "DAG" and
 * asks with "F6" which system answers. SelectSystem switches systems if needed, and TestMenu reads
 * the cards once before showing its menu. F8 or a failed switch falls back to the selection. The
 * commands share ReplyBuffer, so each reply must be evaluated before the next command goes out.
 */
#include "maint/test_mode.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "link/packet.h"
#include "link/session.h"
#include "maint/card_tests.h"
#include "ui/field_editor.h"
#include "ui/keyboard.h"
#include "ui/message_line.h"
#include "ui/painter.h"
#include "ui/prompts.h"
#include "ui/recovery.h"
#include "ui/tables/messages.h"
#include "ui/tables/screens.h"
#include "ui/video.h"

namespace velx {

int16_t ModemSlot = -1;
int16_t ModemPort = -1;
int16_t ConnectedSystem = MasterSystem;
int16_t SelectedSystem = MasterSystem;
// Indexed by slot in the order of SlotNames and SlotQueries; refilled each time the Test Menu is
// entered.
int16_t CardConfiguration[CardSlotCount] = {};
// First index is the slot, second the position sent with "I1"; 0 means no unit was found there.
int16_t CallerIdUnits[CallerIdSlotCount][2] = {};

const char SlotNames[CardSlotCount][5] = {"BAC1", "BAC2", "BAC3", "EXP1", "EXP2", "EXP3", "OP1", "OP2", "OP3", "OP4"};
// The order must follow CardCode, because CardTypeName uses the code as the index.
const char CardTypeNames[CardCodeCount][5] = {"----", "CO1",  "CO2", "EXT1", "EXT2", "EXT3",
                                              "EXT4", "DISA", "RMT", "DPH",  "SIC"};

namespace {

constexpr int ReplyTimeoutRaise = 50;
constexpr const char* YesNoHint = "Enter Y(Yes) or N(No) , and hit ENTER key";
constexpr const char* SystemHint = "Enter M(Master) or S(Slave) or E(End), and hit ENTER Key";
constexpr const char* DiagStart = "DIAG Mode Start";

// How each slot is asked for its card. The OP3 card answers "1" when it is
// absent; every other slot answers "0". Slots 3-5 take a CO2 or an EXT card,
// which the reply's character 5 tells apart.
struct SlotQuery {
  char query[5];
  // Compared with character 3 of the reply, the first one after "OK" and its separator.
  char absent;
  int16_t code;  // CardNone: an expansion slot
};
constexpr SlotQuery SlotQueries[CardSlotCount] = {
    {"A0 0", '0', CardCo1},  {"A0 1", '0', CardExt1}, {"A0 2", '0', CardExt2}, {"A0 3", '0', CardNone},
    {"A0 4", '0', CardNone}, {"A0 5", '0', CardNone}, {"D1", '0', CardDisa},   {"R1", '0', CardRmt},
    {"H4", '1', CardDph},    {"N1", '0', CardSic},
};

bool IsYes(char c) { return c == 'Y' || c == 'y'; }
bool IsNo(char c) { return c == 'N' || c == 'n'; }

// The DIAG reply names the card port of the exchange's modem line as "S=" and
// two digits; only a modem link runs through it.
void NoteModemPort() {
  // Cleared first, so every early return below leaves both at -1.
  ModemSlot = -1;
  ModemPort = -1;
  const char* found = std::strstr(ReplyText(), "S=");
  if (LinkType != ModemLink || found == nullptr) return;
  // Testing found[2] first keeps a reply that ends right after "S=" from being read beyond its
  // NUL. "S=12" gives slot 1, port 2.
  if (!std::isdigit(static_cast<unsigned char>(found[2])) || !std::isdigit(static_cast<unsigned char>(found[3])))
    return;
  ModemSlot = static_cast<int16_t>(found[2] - '0');
  ModemPort = static_cast<int16_t>(found[3] - '0');
}

// May be noreturn only because ReturnToMainMenu does not come back; callers rely on that and have
// no error path after it.
[[noreturn]] void AbandonTestMode() {
  ShowError(ErrorCommunication);
  DropLink();
  ReturnToMainMenu();
}

// One of the answer letters, typed and confirmed with ENTER.
char ReadAnswer(int column, int row, const char* accepted, bool beepOnOtherKeys, bool clearFirst, char* answer) {
  if (clearFirst) std::strcpy(answer, " ");
  KeyCode key = InputLine(answer, 1, accepted, column, row, InputNoSpace);
  // Any key but ENTER gives 0, which matches no answer letter, so the callers' loops ask again.
  if (key == Key::Enter) return answer[0];
  if (beepOnOtherKeys) Beep();
  return 0;
}

// 1 when the operator confirms the end of the test.
int ConfirmEndOfTest() {
  ClearRow(24);
  PutText(YesNoHint, AttrNormal, 1, 24);
  char answer[2];
  for (;;) {
    char a = ReadAnswer(51, 17, "YyNn", false, true, answer);
    if (IsYes(a)) return 1;
    if (IsNo(a)) return 0;
  }
}

void QueryCallerIdUnit(int slot, int position) {
  char text[16];
  std::snprintf(text, sizeof text, "%s %d,%d", "I1", slot, position);
  // Otherwise the entry keeps the 0 that ReadCardConfiguration stored before asking.
  if (TestCommand(text) && ReplyChar(3) == '1') CallerIdUnits[slot][position] = CallerIdUnitPresent;
}

}  // namespace

const char* ReplyText() { return reinterpret_cast<const char*>(ReplyBuffer); }

char ReplyChar(int index) {
  if (index < 0) return 0;
  // The length is bounded by the buffer, so a reply that fills it without a NUL is not read past
  // its end.
  size_t length = strnlen(ReplyText(), sizeof ReplyBuffer);
  return static_cast<size_t>(index) < length ? ReplyText()[index] : 0;
}

// The 0 that ReplyChar gives past the end is no hex digit, so a bare "OK" yields false.
bool ReplyHasField(int index) { return std::isxdigit(static_cast<unsigned char>(ReplyChar(index))) != 0; }

int TestCommand(const char* text) { return CommandExpectEither(text, ReplyBuffer, "OK", "ER") == 1 ? 1 : 0; }

const char* CardTypeName(int code) {
  return code >= 0 && code < CardCodeCount ? CardTypeNames[code] : CardTypeNames[0];
}

int RunTestEntry() {
  PaintScreen(ScreenTestEntry, BindingOf(ScreenTestEntry), 0);
  const int oldTimeout = ReplyTimeout;
  // Raised before EndProgramming and the test commands are sent; declining puts the old value
  // back.
  ReplyTimeout = oldTimeout + ReplyTimeoutRaise;
  char answer[2] = " ";
  for (;;) {
    char a = ReadAnswer(51, 15, "YyNn", true, false, answer);
    if (IsNo(a)) {
      ReplyTimeout = oldTimeout;
      return 1;
    }
    if (!IsYes(a)) continue;
    // The exchange leaves programming mode before it takes the DIAG command.
    if (EndProgramming() == 1) break;
    // Back to the question: the operator can try again with Y or leave with N.
    ShowError(ErrorCommunication);
  }
  if (CommandExpect("DAG", ReplyBuffer, DiagStart) != 1) AbandonTestMode();
  // Must come before "F6", which reuses the buffer that still holds the DIAG reply.
  NoteModemPort();
  if (CommandExpect("F6", ReplyBuffer, "OK") != 1) AbandonTestMode();
  ConnectedSystem = ReplyChar(3) == '0' ? MasterSystem : SlaveSystem;
  SystemSelection();
  return 0;
}

void SystemSelection() {
  char answer[2];
  for (;;) {
    std::strcpy(answer, " ");
    // Painted on every pass, since the Test Menu or the end question has drawn over the screen.
    PaintScreen(ScreenSystemSelection, BindingOf(ScreenSystemSelection), 0);
    PutText(SystemHint, AttrNormal, 1, 24);
    switch (ReadAnswer(61, 8, "MmSsEe", true, false, answer)) {
      case 'M':
      case 'm': SelectSystem(MasterSystem); break;
      case 'S':
      case 's': SelectSystem(SlaveSystem); break;
      case 'E':
      case 'e':
        if (ConfirmEndOfTest()) {
          // Sent while the link still stands; no reply is awaited before it is dropped.
          SendCommand("SA");
          DropLink();
          ReturnToMainMenu();
        }
        break;
      default: break;
    }
  }
}

int SelectSystem(int wanted) {
  // F5 0 first and F5 1 after, whichever system is wanted: after the second
  // the exchange stands on the wanted one.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Asked again before each switch. If the slave is wanted and the reply says '0', "F5 0" goes
    // out; if the next reply says '1' the loop ends, otherwise "F5 1" follows.
    if (CommandExpect("F6", ReplyBuffer, "OK") != 1) {
      ShowError(ErrorCommunication);
      return 0;
    }
    char current = ReplyChar(3);
    if ((current == '0' && wanted == MasterSystem) || (current == '1' && wanted == SlaveSystem)) break;
    char text[16];
    std::snprintf(text, sizeof text, "%s %d", "F5", attempt);
    if (CommandExpect(text, ReplyBuffer, "OK") != 1) {
      ShowError(ErrorCommunication);
      return 0;
    }
  }
  // Set before TestMenu, whose label is drawn from it.
  SelectedSystem = static_cast<int16_t>(wanted);
  TestMenu();
  return 1;
}

void TestMenu() {
  // Read once per entry, not per repaint: the box is redrawn from the stored codes without using
  // the link.
  ReadCardConfiguration();
  for (;;) {
    PaintScreen(ScreenTestMenu, BindingOf(ScreenTestMenu), 0);
    DrawConfigurationBox();
    ShowSystemLabel();
    int number = 0;
    KeyCode key = PromptMenuNumber(ScreenTestMenu, number);
    if (key == Key::F8) return;
    if (key == Key::Enter) RunCardTest(number);
  }
}

void ReadCardConfiguration() {
  // Cleared up front because QueryCallerIdUnit only ever sets entries.
  for (auto& units : CallerIdUnits) units[0] = units[1] = 0;
  bool extInExpansion = false;
  for (int slot = 0; slot < CardSlotCount; ++slot) {
    CardConfiguration[slot] = CardNone;
    const SlotQuery& q = SlotQueries[slot];
    if (!TestCommand(q.query)) continue;
    char c3 = ReplyChar(3);
    // "OK" without its data says nothing about the slot.
    if (c3 == 0 || c3 == q.absent) continue;
    if (q.code != CardNone) {
      CardConfiguration[slot] = q.code;
      // Of the slots with a fixed card only BAC1 is asked for Caller ID units, at both positions;
      // a CO2 card is asked for position 0 only.
      if (slot == 0) {
        QueryCallerIdUnit(0, 0);
        QueryCallerIdUnit(0, 1);
      }
    } else if (ReplyChar(5) == '1') {
      CardConfiguration[slot] = CardCo2;
      QueryCallerIdUnit(slot, 0);
    } else {
      // Numbered by order of appearance, not by slot: EXT, CO2, EXT in EXP1-3 become EXT3, CO2,
      // EXT4. A third EXT card would also be EXT4.
      CardConfiguration[slot] = extInExpansion ? CardExt4 : CardExt3;
      extInExpansion = true;
    }
  }
}

void ShowSystemLabel() {
  char text[16];
  // "Slave " is padded to the length of "Master", so either label covers the other completely.
  std::snprintf(text, sizeof text, "(%s)", SelectedSystem == SlaveSystem ? "Slave " : "Master");
  PutText(text, AttrNormal, 40, 1);
}

void DrawConfigurationBox() {
  DrawBox(AttrNormal, 64, 3, 80, 16);
  DrawHorizontalLine(AttrNormal, 64, 5, 80);
  DrawVerticalLine(AttrNormal, 72, 5, 16);
  PutText("Configuration", AttrNormal, 65, 4);
  for (int slot = 0; slot < CardSlotCount; ++slot) {
    // The ten slots fill rows 6 to 15, exactly between the line at row 5 and the border at row 16;
    // another slot needs a taller box.
    PutText(SlotNames[slot], AttrNormal, 66, 6 + slot);
    PutText(CardTypeName(CardConfiguration[slot]), AttrNormal, 74, 6 + slot);
  }
}

}  // namespace velx
