// Screens 39 and 40: the whole system data from the exchange into PC memory,
// and back, with the progress bar.
#include "link/packet.h"
#include "model/system_data.h"
#include "transfer/block_transfer.h"
#include "ui/keyboard.h"
#include "ui/message_line.h"
#include "ui/painter.h"
#include "ui/tables/key_sets.h"
#include "ui/tables/messages.h"
#include "ui/tables/screens.h"
#include "ui/video.h"

namespace velx {

namespace {

constexpr int BlankKeySet = 16;

// Enter (1) or F8 (0); every other key beeps.
int WaitForEnter() {
  for (;;) {
    KeyCode key = ReadKey();
    if (key == Key::Enter) return 1;
    if (key == Key::F8) return 0;
    Beep();
  }
}

void WaitForExit() {
  while (ReadKey() != Key::F8) Beep();
  ShowCursor(true);
}

// 1 once the operator has hit Enter on the screen; 0 when F8 left it.
int OpenTransferScreen(int screen) {
  PaintScreen(screen, BindingOf(screen), 0);
  ShowCursor(false);
  if (WaitForEnter()) return 1;
  ShowCursor(true);
  return 0;
}

}  // namespace

int SystemDataSaveScreen() {
  if (!OpenTransferScreen(ScreenSystemDataSave)) return 1;
  ClearRow(24);
  ShowStatus(StatusSavingLarge);
  if (SystemDataSave() == 1) {
    SystemDataLoaded = 1;
    ShowStatus(StatusSavedLarge);
  } else {
    SystemDataLoaded = 0;
    ClearRow(8);
    ShowStatus(StatusSaveAborted);
  }
  WaitForExit();
  return 1;
}

int SystemDataLoadScreen() {
  if (!OpenTransferScreen(ScreenSystemDataLoad)) return 1;
  DrawFunctionKeyLabels(KeySetTable[BlankKeySet].labels);
  ClearRow(24);
  ShowStatus(StatusLoadingLarge);
  if (LoadIntoExchange() == 1) {
    ShowStatus(StatusLoadedLarge);
  } else {
    ShowStatus(StatusLoadAborted);
  }
  DrawFunctionKeyLabels(KeySetTable[KeySetExitOnly].labels);
  WaitForExit();
  return 1;
}

}  // namespace velx
