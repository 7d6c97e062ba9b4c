// Replies of any shape to the Packets of a block transfer and of the other
// requests: the reply reader, CheckReply, the transaction's retries and the
// copy of a block's words into PC memory.
#include <cstring>

#include "fuzz/fuzz_rig.h"
#include "fuzz/fuzz_targets.h"
#include "link/packet.h"
#include "link/serial_port.h"
#include "link/session.h"
#include "model/system_data.h"
#include "transfer/block_transfer.h"
#include "ui/recovery.h"
#include "ui/video.h"

namespace velx::fuzz {

namespace {

// The count byte shapes the memory read: 200 gives address 0x410 + 400 = 0x5A0 and a last argument
// of 1 + 200 % 124 = 77, which stays within 1 to 124.
void BuildOtherRequest(uint8_t kind, uint8_t count) {
  switch (kind % 5) {
    case 0: return MakeReadMemory(SendBuffer, kind & 8, 0x000410u + 2u * count, 1 + count % 124);
    case 1: return MakeReadClock(SendBuffer);
    case 2: return MakeReadVersion(SendBuffer, count & 1);
    case 3: return MakeReadMaster(SendBuffer);
    default: return MakeEndProgramming(SendBuffer);
  }
}

}  // namespace

// The remainder of mode by 5 picks the operation and bit 3 its variant: 5 and 10 both fetch a
// block, with second argument 0 and 1.
int ReplyReader(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  const uint8_t which = in.Byte();
  const uint8_t option = in.Byte();
  Rig rig;
  rig.peer.pieces = PiecesFrom(in);
  rig.peer.dsr = (option & 0x80) == 0;

  static SystemDataImage before;
  // The multiplier is odd, so words less than 65536 apart differ, and a word copied to the wrong
  // place shows up. Word 2 holds 81006 - 65536 = 15470.
  for (int i = 0; i < BlockAreaWords; ++i) SystemData.Words[i] = static_cast<uint16_t>(i * 40503u);
  SystemData.UnitConfiguration = static_cast<int16_t>(option % 4) - 1;
  // The snapshot has to follow the fill and precede any traffic. Copying raw bytes carries padding
  // along too, which the whole-image memcmp after a store relies on.
  std::memcpy(&before, &SystemData, sizeof before);

  Require(OpenPort(0, 9600, 0, 1, 8) == 0, "the peer's port opens");
  LinkType = 1;
  ReplyTimeout = 1 + option % 3;
  const int index = which % BlockCount;
  try {
    switch (mode % 5) {
      case 0: {
        const int result = FetchBlock(index, mode & 8 ? 1 : 0);
        // Success is counted in words while Size is in bytes, hence the halving.
        Require(result == BlockTable[index].Size / 2 || result == TransferNoReply || result == TransferRefused,
                "FetchBlock gives the block's size or a failure");
        // The fetched block itself may hold anything, even after a failure, so it is left out of
        // the comparison.
        for (int other = 0; other < BlockCount; ++other) {
          if (other == index) continue;
          Require(std::memcmp(BlockWords(SystemData, other).data(), BlockWords(before, other).data(),
                              BlockTable[other].Size) == 0,
                  "a fetch writes only its own block");
        }
        // This holds for failed fetches as well as successful ones.
        Require(SystemDataLoaded == 0, "a fetch clears SystemDataLoaded");
        break;
      }
      case 1:
        StoreBlock(index, mode & 8 ? 1 : 0);
        Require(std::memcmp(&SystemData, &before, sizeof before) == 0, "a store leaves PC memory alone");
        break;
      case 2: {
        // Here which selects the kind of request and option serves as its count.
        BuildOtherRequest(which, option);
        const int result = PacketTransaction(SendBuffer, ReplyBuffer);
        if (result == PacketOk) {
          int code = 0;
          Require(CheckReply(ReplyBuffer, &code) == 1 && code == 0, "an accepted reply checks as accepted");
          // The first byte of the reply is its length, which must cover the payload this request
          // asks for plus three more bytes.
          Require(ReplyBuffer[0] >= 3 + ReplyPayloadSize(SendBuffer), "an accepted reply holds its payload");
        }
        break;
      }
      // The last two operations have no result checked here; they must return or raise the signal
      // caught below.
      case 3: ProbeUnits(); break;
      default: SystemDataSave(); break;
    }
  } catch (const ReturnToMainMenuSignal&) {
    Require(LinkType == 0, "a lost link is dropped before the main menu resumes");
  }
  return 0;
}

}  // namespace velx::fuzz
