// Any bytes as text lines: the line reader with every line end and buffer
// size, the prefix wait, the modem link's look for "NO CARRIER", and the
// communication mode's teletype writing what arrives on the screen.
#include <cstring>
#include <vector>

#include "fuzz/fuzz_rig.h"
#include "fuzz/fuzz_targets.h"
#include "link/communication_mode.h"
#include "link/serial_port.h"
#include "link/session.h"
#include "ui/video.h"

namespace velx::fuzz {

int LineReader(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  const uint8_t option = in.Byte();
  static constexpr size_t Sizes[] = {1, 2, 3, 8, 40, 255, 1024};
  const size_t bufferSize = Sizes[option % 7];
  const int nlCode = (option >> 3) & 1;
  const int seconds = (option >> 4) & 3;
  Rig rig;
  rig.peer.pieces = PiecesFrom(in);
  rig.peer.dcd = (mode & 0x40) == 0;
  Require(OpenPort(0, 9600, 0, 1, 8) == 0, "the peer's port opens");

  if (mode % 4 == 3) {
    SetCursor(1 + option % ScreenColumns, 1 + (mode >> 2) % ScreenRows);
    for (const PeerPiece& piece : rig.peer.pieces)
      for (uint8_t byte : piece.bytes) {
        TeletypeByte(byte);
        const Video& v = *Svc().video;
        Require(v.cursorColumn >= 0 && v.cursorColumn < ScreenColumns && v.cursorRow >= 0 && v.cursorRow < ScreenRows,
                "the teletype keeps the cursor on the screen");
      }
    return 0;
  }
  // A heap buffer of exactly the size given, so a byte past it is caught.
  std::vector<char> buffer(bufferSize);
  for (int line = 0; line < 8 && (!rig.peer.pieces.empty() || !rig.peer.toPc.empty()); ++line) {
    switch (mode % 4) {
      case 0: {
        const int got = ReadLine(0, seconds, buffer.data(), nlCode, bufferSize);
        const size_t length = strnlen(buffer.data(), bufferSize);
        Require(length < bufferSize, "a line ends inside its buffer");
        // A NUL received is stored like any byte, so only an empty read says no line.
        Require(got == 1 || length == 0, "a failed read leaves no text");
        break;
      }
      case 1:
        ExpectLine(0, seconds, "OK", nlCode);
        Require(strnlen(LineBuffer, LineBufferSize) < LineBufferSize, "LineBuffer keeps its terminator");
        break;
      default:
        LinkType = 2;
        LinkPort = 0;
        CheckLink();
        LinkType = 0;
        break;
    }
  }
  return 0;
}

}  // namespace velx::fuzz
