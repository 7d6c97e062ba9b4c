// The login dialogue against any lines the exchange may send, and when it
// succeeds, the text commands and the logout that follow on the same line.
#include <cstring>

#include "fuzz/fuzz_rig.h"
#include "fuzz/fuzz_targets.h"
#include "link/packet.h"
#include "link/serial_port.h"
#include "link/session.h"
#include "ui/recovery.h"
#include "ui/video.h"

namespace velx::fuzz {

// The option byte drives both stages, and its bits overlap: 0x2C gives nlCode 0, bannerPending 0,
// a third Login argument of 1 + 11 % 10 = 2 and, once connected, a ReplyTimeout of 1 + 2 % 3 = 3.
int LoginDialogue(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const uint8_t option = in.Byte();
  const int nlCode = option & 1;
  const int bannerPending = (option >> 1) & 1;
  Rig rig;
  rig.peer.pieces = PiecesFrom(in);
  // The filler is the letter U with no NUL, so an id that Login left unwritten cannot pass the
  // VB-M check below.
  std::memset(ExchangeId, 0x55, sizeof ExchangeId);
  Require(OpenPort(0, 9600, 0, 1, 8) == 0, "the peer's port opens");

  const int result = Login(0, nlCode, 1 + (option >> 2) % 10, "1234", bannerPending);
  Require(result == LinkConnected || result == LinkNoDialogue || result == LinkBadPassword || result == LinkAborted ||
              result == LinkOtherTerminal,
          "Login gives one of its results");
  Require(strnlen(LineBuffer, LineBufferSize) < LineBufferSize, "LineBuffer keeps its terminator");
  // Any other result is a valid end; the rig's destructor closes the port.
  if (result != LinkConnected) return 0;
  Require(strnlen(ExchangeId, sizeof ExchangeId) <= ExchangeIdSize, "ExchangeId ends within its room");
  Require(std::strncmp(ExchangeId, "VB-M", 4) == 0, "ExchangeId is a word of the welcome line");

  // The text commands run on the link these globals describe, which the rig had left at type 0.
  LinkType = 1;
  LinkPort = 0;
  LinkNlCode = nlCode;
  ReplyTimeout = 1 + (option >> 4) % 3;
  // Losing the link midway is an accepted outcome, signalled by an exception that skips the
  // remaining commands.
  try {
    char reply[40];
    const int either = CommandExpectEither("F6", reply, "OK", "ER", sizeof reply);
    Require(either == 1 || either == 2 || either == -1 || either == -2 || either == -3,
            "CommandExpectEither gives one of its results");
    Require(strnlen(reply, sizeof reply) < sizeof reply, "a reply ends inside its buffer");
    CommandExpect("D1", ReplyBuffer, "OK");
    Logout(0, nlCode, 1);
  } catch (const ReturnToMainMenuSignal&) {
    Require(LinkType == 0, "a lost link is dropped before the main menu resumes");
  }
  return 0;
}

}  // namespace velx::fuzz
