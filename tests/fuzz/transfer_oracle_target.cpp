// Block transfers against the simulated exchange with the line's faults the
// input chooses: replies late (the exchange answering one request at a time),
// sent twice, lost, spoilt, bursts, flips, noise before a reply or in a drip.
// The oracle: a fetch that says it is done holds exactly the exchange's words
// for that block, and a store that says it is done left exactly the image's
// words in the exchange; no wait of the link runs past its deadline.
#include <cstring>
#include <memory>

#include "app/sim_wiring.h"
#include "fuzz/fuzz_rig.h"
#include "fuzz/fuzz_targets.h"
#include "link/packet.h"
#include "link/serial_port.h"
#include "link/session.h"
#include "model/system_data.h"
#include "platform/headless.h"
#include "platform/port_directory.h"
#include "transfer/block_transfer.h"
#include "ui/recovery.h"
#include "ui/video.h"

namespace velx::fuzz {

namespace {

bool SameBlock(const SystemDataImage& a, const SystemDataImage& b, int index) {
  return std::memcmp(BlockWords(a, index).data(), BlockWords(b, index).data(), BlockTable[index].Size) == 0;
}

}  // namespace

int TransferOracle(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  const uint8_t first = in.Byte();
  const uint8_t count = in.Byte();

  HeadlessConsole console;
  PortDirectory directory("sim", "sim");
  SimSettings settings;
  WireSimulator(directory, settings);
  InstallServices({&console.Screen(), &console, &console, &console, &directory});
  sim::Exchange& exchange = BuiltInSimulator()->exchange;
  Require(ConnectDirect(0, 9600, 0, 1, 8, 0, "1234") == LinkConnected, "the built-in exchange logs in");
  LinkType = 1;
  LinkPort = 0;
  LinkNlCode = 0;
  ReplyTimeout = 1 + in.Byte() % 5;

  sim::Faults& f = exchange.Fault();
  f.paceBaud = in.Byte() & 1 ? 9600 : 0;
  f.lateReplyAfter = in.Byte() % 48 - 8;
  f.lateReplyMs = static_cast<uint32_t>(in.Byte()) * 60;
  f.duplicateReplyAfter = in.Byte() % 48 - 8;
  f.dropReplies = in.Byte() % 4;
  f.corruptReplies = in.Byte() % 4;
  f.burstToPc = in.Byte() % 16;
  f.burstFromPc = in.Byte() % 16;
  f.garbageBytes = in.Byte() % 32;
  f.flipPercent = in.Byte() % 8;
  f.noiseDripMs = in.Byte() & 0x80 ? 500u + (in.Byte() * 40u) : 0u;
  f.seed = 1 + in.Byte();

  static SystemDataImage image;
  for (int i = 0; i < BlockAreaWords; ++i) image.Words[i] = static_cast<uint16_t>(i * 40503u + mode);
  for (int i = 0; i < BlockAreaWords; ++i) exchange.Data().Words[i] = static_cast<uint16_t>(i * 7919u + first);
  // Block 14 keeps the factory password, so the tool can log in again.
  std::memcpy(BlockWords(image, FindBlock(0x14)).data(), BlockWords(exchange.Data(), FindBlock(0x14)).data(),
              BlockTable[FindBlock(0x14)].Size);
  SystemData = image;
  SystemData.UnitConfiguration = BothUnits;
  LinkWaits = {};

  const bool store = mode & 1;
  const int from = first % BlockCount;
  const int blocks = 1 + count % 6;
  try {
    for (int index = from; index < from + blocks && index < BlockCount; ++index) {
      const int result = store ? StoreBlock(index, 0) : FetchBlock(index, 0);
      if (result < 0) break;
      Require(result == BlockTable[index].Size / 2, "a transfer gives the block's size");
      Require(SameBlock(SystemData, exchange.Data(), index),
              store ? "a completed store left the image's words in the exchange"
                    : "a completed fetch holds the exchange's words");
    }
  } catch (const ReturnToMainMenuSignal&) {
    Require(LinkType == 0, "a lost link is dropped before the main menu resumes");
  }
  Require(LinkWaits.overruns == 0, "no wait of the link runs past its deadline");
  ClosePort(0);
  LinkType = 0;
  InstallServices({});
  return 0;
}

}  // namespace velx::fuzz
