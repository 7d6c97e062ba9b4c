#include "transfer/block_transfer.h"

#include <algorithm>

#include "link/packet.h"
#include "model/block_table.h"
#include "model/system_data.h"
#include "transfer/audit_trail.h"
#include "ui/keyboard.h"
#include "ui/message_line.h"
#include "ui/tables/messages.h"
#include "ui/video.h"

namespace velx {

TransferProgress Progress;

namespace {

constexpr int WordsOfRequest(const BlockDescriptor& block) { return block.ItemsPerPacket * block.WordsPerItem; }
constexpr int PassesOf(const BlockDescriptor& block) { return std::max<int>(1, block.Passes); }
constexpr int PositionsOf(const BlockDescriptor& block, int first, int end) {
  int positions = 1;
  for (int item = first + block.ItemsPerPacket; item < end; item += block.ItemsPerPacket) ++positions;
  return positions;
}

// Every request stays inside its block and inside one Packet, so the image
// is never written past a block and no request is built that the link refuses.
constexpr bool RequestsFitTheBlocks() {
  for (const auto& block : BlockTable) {
    int words = PositionsOf(block, 0, ItemsOf(block)) * PassesOf(block) * WordsOfRequest(block);
    if (words != block.Size / 2 || WordsOfRequest(block) > 100 || block.ItemsPerPacket == 0) return false;
    if (block.Split > 0 && block.Split * 2 != block.ItemCount) return false;
  }
  return true;
}
static_assert(RequestsFitTheBlocks());

constexpr int RequestsOfFullTransfer(bool bothUnits) {
  int requests = 0;
  for (const auto& block : BlockTable) {
    int end = block.Split > 0 && !bothUnits ? block.Split : ItemsOf(block);
    requests += PositionsOf(block, 0, end) * PassesOf(block);
  }
  return requests;
}
static_assert(RequestsOfFullTransfer(true) == 325 && RequestsOfFullTransfer(false) == 235);

void CountProgress(int words, int showProgress) {
  if (showProgress != 1) return;
  Progress.wordsDone += words;
  DrawProgressBar(Progress.totalWords, Progress.wordsDone, 1);
}

// A refusal with code 3 is the exchange saying these items are not in its
// configuration; 0 for any other refusal (ErrorNumber 16 shown).
bool RefusedAsAbsent() {
  int code = 0;
  if (CheckReply(ReplyBuffer, &code) != -1 && code == RefusedNoSuchItems) return true;
  ShowError(ErrorParameter);
  return false;
}

}  // namespace

int FetchBlock(int index, int showProgress) {
  if (index < 0 || index >= BlockCount) return TransferRefused;
  const BlockDescriptor& block = BlockTable[index];
  const int n = WordsOfRequest(block);
  std::span<uint16_t> words = BlockWords(SystemData, index);
  SystemDataLoaded = 0;
  int item = 0;
  size_t destination = 0;
  do {
    for (int pass = 0; pass < PassesOf(block);) {
      MakeReadBlock(SendBuffer, block.BlockId, item, pass * n, n);
      int result = PacketTransaction(SendBuffer, ReplyBuffer);
      if (result == PacketOk) {
        for (int i = 0; i < n; ++i)
          words[destination + i] = static_cast<uint16_t>(ReplyBuffer[3 + 2 * i] << 8 | ReplyBuffer[4 + 2 * i]);
        destination += n;
        CountProgress(n, showProgress);
        ++pass;
        continue;
      }
      // A reply still unusable after three attempts fails the block like no
      // reply at all: a finished transfer must have moved every word.
      if (result != PacketRefused) {
        ShowError(ErrorCommunication);
        return TransferNoReply;
      }
      if (!RefusedAsAbsent() || block.Split == 0) return TransferRefused;
      if (block.Split <= item) {
        SystemData.UnitConfiguration = MasterUnitOnly;
        NoteExchangeBlock(index);
        return block.Size / 2;
      }
      SystemData.UnitConfiguration = SlaveUnitOnly;
      item = block.Split;
      destination = static_cast<size_t>(block.Split) * block.WordsPerItem;
    }
    item += block.ItemsPerPacket;
  } while (item < block.ItemCount);
  NoteExchangeBlock(index);
  return block.Size / 2;
}

int StoreBlock(int index, int showProgress) {
  if (index < 0 || index >= BlockCount) return TransferRefused;
  const BlockDescriptor& block = BlockTable[index];
  const int n = WordsOfRequest(block);
  std::span<const uint16_t> words = BlockWords(SystemData, index);
  int units = SystemData.UnitConfiguration;
  int item = 0;
  int end = block.ItemCount;
  if (block.Split > 0 && units == MasterUnitOnly) end = block.ItemCount / 2;
  if (block.Split > 0 && units != MasterUnitOnly && units != BothUnits) item = block.Split;
  size_t source = static_cast<size_t>(item) * block.WordsPerItem;
  uint8_t bytes[2 * 100];
  do {
    for (int pass = 0; pass < PassesOf(block); ++pass) {
      for (int i = 0; i < n; ++i) {
        bytes[2 * i] = static_cast<uint8_t>(words[source + i]);
        bytes[2 * i + 1] = static_cast<uint8_t>(words[source + i] >> 8);
      }
      source += n;
      MakeWriteBlock(SendBuffer, block.BlockId, item, pass * n, n, bytes);
      int result = PacketTransaction(SendBuffer, ReplyBuffer);
      if (result != PacketOk && result != PacketRefused) {
        ForgetExchangeBlock(index);
        ShowError(ErrorCommunication);
        return TransferNoReply;
      }
      // Items this exchange does not have are passed over.
      if (result == PacketRefused && !RefusedAsAbsent()) {
        ForgetExchangeBlock(index);
        return TransferRefused;
      }
      CountProgress(n, showProgress);
    }
    item += block.ItemsPerPacket;
  } while (item < end);
  NoteExchangeBlock(index);
  return block.Size / 2;
}

int ProbeUnits() {
  bool present[2];
  for (int unit = 0; unit < 2; ++unit) {
    MakeReadVersion(SendBuffer, unit);
    present[unit] = PacketTransaction(SendBuffer, ReplyBuffer) == PacketOk;
  }
  if (present[0] && present[1]) return BothUnits;
  if (present[0]) return MasterUnitOnly;
  return present[1] ? SlaveUnitOnly : NoUnit;
}

int SystemDataSave() {
  DrawProgressBar(0, 0, 0);
  SystemData.UnitConfiguration = static_cast<int16_t>(ProbeUnits());
  Progress = {static_cast<int32_t>(TotalTransferWords(SystemData.UnitConfiguration)), 0};
  for (int index = 0; index < BlockCount; ++index) {
    if (FetchBlock(index, 1) < 0) return 0;
    if (PollKey() == Key::F8) return 0;
  }
  return 1;
}

namespace {

// The numbered error a failed block operation showed.
int ErrorOfTransfer(int result) { return result == TransferNoReply ? ErrorCommunication : ErrorParameter; }

// A store for the audit trail: 1 when the exchange took the block.
int StoreRecorded(int index, int showProgress, BlockSendRecord& record) {
  int result = StoreBlock(index, showProgress);
  if (result < 0) {
    record.Failed(index);
    record.Finish(ErrorOfTransfer(result));
    return 0;
  }
  record.Sent(index);
  return 1;
}

}  // namespace

int SystemDataLoad() {
  DrawProgressBar(0, 0, 0);
  Progress = {static_cast<int32_t>(TotalTransferWords(SystemData.UnitConfiguration)), 0};
  BlockSendRecord record("System Data Load");
  for (int index = 0; index < BlockCount; ++index)
    if (!StoreRecorded(index, 1, record)) return 0;
  record.Finish(0);
  return 1;
}

namespace {

// A store list is recorded as one operation, before its end is shown.
int TransferList(std::span<const uint16_t> list, int (*transfer)(int, int), int running, int aborted, int done,
                 BlockSendRecord* record = nullptr) {
  ShowStatus(running);
  for (uint16_t id : list) {
    if (id == 0) break;
    int index = FindBlock(id);
    if (index < 0) continue;
    if (record ? !StoreRecorded(index, 0, *record) : transfer(index, 0) < 0) {
      ShowStatus(aborted);
      return 0;
    }
  }
  if (record) record->Finish(0);
  ShowStatus(done);
  return 1;
}

}  // namespace

int FetchBlocks(std::span<const uint16_t> list) {
  // Each fetch lowers this when the exchange turns out to have one unit only.
  SystemData.UnitConfiguration = BothUnits;
  return TransferList(list, FetchBlock, StatusSaving, StatusSaveAborted, StatusSaved);
}

int StoreBlocks(std::span<const uint16_t> list) {
  BlockSendRecord record("Send blocks");
  return TransferList(list, StoreBlock, StatusLoading, StatusLoadAborted, StatusLoaded, &record);
}

int SendScreenBlocks(std::span<const uint16_t> list) {
  if (ProgrammingMode != ProgrammingBatch && StoreBlocks(list) == 0) return 0;
  ShowStatusTimed(StatusSaveCompleted, 1);
  return 1;
}

}  // namespace velx
