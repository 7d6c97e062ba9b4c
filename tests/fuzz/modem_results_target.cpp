// Any bytes from the modem against its command answers and the dial's result
// lines: ModemSetup's "OK" waits and ModemAwaitConnect. The oracles: a command
// counts as answered only when a line that is exactly "OK" came, a connection
// only when a line began with "CONNECT", and no wait runs past its end.
#include <string>

#include "fuzz/fuzz_rig.h"
#include "fuzz/fuzz_targets.h"
#include "link/modem.h"
#include "link/serial_port.h"
#include "link/session.h"

namespace velx::fuzz {

namespace {

// The modem's lines as it sent them: up to CR, LF dropped, at most 39 characters.
bool SentLine(const std::deque<PeerPiece>& pieces, bool (*matches)(const std::string&)) {
  std::string line;
  for (const PeerPiece& piece : pieces) {
    for (uint8_t byte : piece.bytes) {
      if (byte == '\n') continue;
      if (byte != '\r') line += static_cast<char>(byte);
      if (byte != '\r' && line.size() < static_cast<size_t>(ModemLineLimit)) continue;
      if (matches(line)) return true;
      line.clear();
    }
  }
  return false;
}

}  // namespace

int ModemResults(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  const uint8_t option = in.Byte();
  Rig rig;
  rig.peer.pieces = PiecesFrom(in);
  Require(OpenPort(0, 1200, 0, 1, 8) == 0, "the peer's port opens");
  // What came before the open was flushed by it; the rest is what the modem said.
  std::deque<PeerPiece> sent = rig.peer.pieces;
  sent.push_front({false, 0, {rig.peer.toPc.begin(), rig.peer.toPc.end()}});
  LinkWaits = {};
  const uint64_t start = rig.console.NowMs();
  if (mode & 1) {
    const int connected = ModemAwaitConnect(0, 1 + option % 4);
    Require(connected == 0 || SentLine(sent, [](const std::string& l) { return l.rfind("CONNECT", 0) == 0; }),
            "a connection only on a line that begins with CONNECT");
    Require(rig.console.NowMs() - start <= (1 + option % 4) * 1000u + 2000u, "the dial's wait has an end");
  } else {
    const int configured = ModemSetup(0, option % 4, (option >> 2) & 1, (option & 8) ? "AT&F" : "");
    Require(configured == 0 || SentLine(sent, [](const std::string& l) { return l == "OK"; }),
            "a set-up only on lines that are exactly OK");
  }
  Require(LinkWaits.overruns == 0, "no wait of the link runs past its deadline");
  return 0;
}

}  // namespace velx::fuzz
