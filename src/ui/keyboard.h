#pragma once
// The key reader of every prompt: type-ahead discarded, the link watched while
// the user is idle, the hot keys and the hidden maintenance sequence.
#include <cstdint>
#include <string>

#include "platform/keys.h"
#include "platform/services.h"

namespace velx {

// The serial kit's key form: the character alone, or scan code x 256 for keys
// without one, 0 for Ctrl+Break.
uint16_t KitKeyForm(KeyCode key);

extern int MaintenanceRequested;

// The hidden sequence: four Alt+letter keys, from E4870_MAINT_KEYS (default "MAIN").
void SetMaintenanceSequence(const std::string& letters);

// Filled in by the link layer and the print file; empty until then.
struct KeyReaderHooks {
  bool (*checkLink)() = nullptr;  // 1 while the link is there
  void (*dropLink)() = nullptr;
  void (*screenPrint)() = nullptr;  // Alt+P
};
extern KeyReaderHooks KeyHooks;

// Row 24 as it stands is shown in place of whatever the next ReadKey's prompt
// put there, until that ReadKey has its key (see HoldMessageLine).
void HoldRow24();

void FlushKeyboard();
KeyCode PollKey();
KeyCode ReadKey(uint8_t* scan = nullptr, uint8_t* ascii = nullptr);
KeyCode ReadKeyTimed(int seconds);
void WaitAnyKey();
void DelaySeconds(int n);
void DelayTicks(int n);
uint32_t Ticks();
void Beep();

}  // namespace velx
