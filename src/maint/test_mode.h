#pragma once
// The exchange's diagnostic test mode: the way in (Test Entry and "DAG"), the
// choice of master or slave, the card configuration of the chosen system and
// the Test Menu that starts the card tests. Leaving it always ends the link.
#include <cstdint>

namespace velx {

constexpr int CardSlotCount = 10;     // BAC1-3, EXP1-3, OP1-4
constexpr int CallerIdSlotCount = 6;  // the BAC and EXP slots
constexpr int CallerIdUnitPresent = 11;

// Card type codes of CardConfiguration.
enum CardCode : int16_t {
  CardNone = 0,
  CardCo1 = 1,
  CardCo2 = 2,
  CardExt1 = 3,
  CardExt2 = 4,
  CardExt3 = 5,
  CardExt4 = 6,
  CardDisa = 7,
  CardRmt = 8,
  CardDph = 9,
  CardSic = 10,
};
constexpr int CardCodeCount = 11;

// The slots named by the tests.
constexpr int SlotOp1 = 6;  // DISA
constexpr int SlotOp2 = 7;  // RMT
constexpr int SlotOp3 = 8;  // DPH
constexpr int SlotOp4 = 9;  // SIC

// 0 master, 1 slave.
constexpr int MasterSystem = 0;
constexpr int SlaveSystem = 1;

// -1 unless the link runs through a modem on a port of the exchange's cards.
extern int16_t ModemSlot;
extern int16_t ModemPort;
extern int16_t ConnectedSystem;
extern int16_t SelectedSystem;
extern int16_t CardConfiguration[CardSlotCount];
extern int16_t CallerIdUnits[CallerIdSlotCount][2];

// Slot and card names as the screens show them, 5 bytes each.
extern const char SlotNames[CardSlotCount][5];
extern const char CardTypeNames[CardCodeCount][5];

// "3.Test" of VELX Management: 1 when the operator declines at once; every
// other way out drops the link and returns to the main menu.
int RunTestEntry();

void SystemSelection();
// 1 after the Test Menu was left with F8, 0 when a command failed.
int SelectSystem(int wanted);
void TestMenu();
void ReadCardConfiguration();
void ShowSystemLabel();
void DrawConfigurationBox();

// The name of a card code; "----" for none.
const char* CardTypeName(int code);

// Test-mode commands: CommandExpectEither with "OK" and "ER"; only "OK" counts,
// and its data start at index 3. 1 for "OK", else 0.
int TestCommand(const char* text);
// Character i of the last reply; 0 past its end.
char ReplyChar(int index);
// Whether a reply field starts at index: "OK" alone carries no result.
bool ReplyHasField(int index);
const char* ReplyText();

}  // namespace velx
