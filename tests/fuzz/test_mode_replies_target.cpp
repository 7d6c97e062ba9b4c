// Any reply lines to test mode's slot and Caller ID queries: the card
// configuration read from them names only cards of its table, and Caller ID
// units only as present or absent, whatever the exchange says.
#include "fuzz/fuzz_rig.h"
#include "fuzz/fuzz_targets.h"
#include "link/serial_port.h"
#include "link/session.h"
#include "maint/test_mode.h"
#include "ui/recovery.h"
#include "ui/video.h"

namespace velx::fuzz {

int TestModeReplies(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const uint8_t option = in.Byte();
  Rig rig;
  rig.peer.pieces = PiecesFrom(in);
  Require(OpenPort(0, 9600, 0, 1, 8) == 0, "the peer's port opens");
  LinkType = 1;
  LinkPort = 0;
  LinkNlCode = option & 1;
  ReplyTimeout = 1 + option % 3;
  try {
    ReadCardConfiguration();
    for (int slot = 0; slot < CardSlotCount; ++slot)
      Require(CardConfiguration[slot] >= CardNone && CardConfiguration[slot] < CardCodeCount,
              "a slot holds a card of the table");
    for (const auto& units : CallerIdUnits)
      for (int16_t unit : units)
        Require(unit == 0 || unit == CallerIdUnitPresent, "a Caller ID unit is present or absent");
  } catch (const ReturnToMainMenuSignal&) {
    Require(LinkType == 0, "a lost link is dropped before the main menu resumes");
  }
  return 0;
}

}  // namespace velx::fuzz
