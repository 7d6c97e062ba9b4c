// Address Setting of the Option menu, where the addresses of the exchange's
// tables can be changed by hand.
#include <cstring>

#include "maint/maint_functions.h"
#include "maint/memory_block.h"
#include "maint/memory_view.h"
#include "maint/option_engine.h"
#include "ui/field_editor.h"
#include "ui/keyboard.h"
#include "ui/message_line.h"
#include "ui/painter.h"
#include "ui/tables/messages.h"
#include "ui/tables/screens.h"

namespace velx {

namespace {

// Blank or odd texts keep their entries; every other one is taken over.
void TakeOverAddresses() {
  for (int k = 0; k < OptionAddressCount; ++k) {
    char text[7];
    std::memcpy(text, OptionAddressText(k), 6);
    text[6] = '\0';
    uint32_t address = 0;
    if (TakeEntryAddress(text, 6, address) != AddressAccepted)
      ShowError(ErrorIllegalAddress);
    else
      OptionAddressTable[k] = address;
  }
}

}  // namespace

int RunAddressSetting() {
  const EditBufferBinding& binding = BindingOf(ScreenAddressSetting);
  OptionAddressText(0);
  PaintScreen(ScreenAddressSetting, binding, 0);
  ShowSystemLabel(SystemSelf);
  int field = 0;
  while (FieldEditor(ScreenAddressSetting, binding, OptionAddressCount, 1, field) != Key::F8) {
  }
  TakeOverAddresses();
  return 1;
}

}  // namespace velx
