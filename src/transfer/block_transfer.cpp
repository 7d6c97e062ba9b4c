#include "transfer/block_transfer.h"

#include <algorithm>

#include "link/packet.h"
#include "link/serial_port.h"
#include "model/block_table.h"
#include "model/system_data.h"
#include "transfer/audit_trail.h"
#include "ui/keyboard.h"
#include "ui/message_line.h"
#include "ui/tables/messages.h"
#include "ui/video.h"

namespace velx {

TransferProgress Progress;
BlockTransferHooks TransferHooks;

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
  if (TransferHooks.progress) TransferHooks.progress(Progress);
}

// A refusal with code 3, in a frame whose sum is right: the exchange saying
// these items (or this unit) are not in its configuration.
bool RefusalSaysAbsent() {
  int code = 0;
  return CheckReply(ReplyBuffer, &code) == 0 && code == RefusedNoSuchItems && ReplyBuffer[0] >= 4 &&
         ReplyBuffer[ReplyBuffer[0]] == PacketSum(ReplyBuffer);
}

// As above; any other refusal shows ErrorNumber 16.
bool RefusedAsAbsent() {
  if (RefusalSaysAbsent()) return true;
  ShowError(ErrorParameter);
  return false;
}

bool StopWanted() { return TransferHooks.stop && TransferHooks.stop(); }

// The error a failed request shows; -1 (no reply or no usable one) or -3 (refused).
int FailedRequest(int result) {
  if (result == PacketAborted) return TransferAborted;
  if (result == PacketRefused) {
    ShowError(ErrorParameter);
    return TransferRefused;
  }
  ShowError(ErrorCommunication);
  return TransferNoReply;
}

// What a Load has learnt of the exchange's units from its answers: a unit whose
// half was taken is there, one whose half was refused with code 3 is not.
struct UnitsSeen {
  bool present[2] = {false, false};
  bool absent[2] = {false, false};
};
UnitsSeen LoadUnits;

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
      if (StopWanted()) return TransferAborted;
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
      if (result != PacketRefused) return FailedRequest(result);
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

namespace {

// Write requests the exchange answered, for the audit trail's list of blocks.
int StoreRequestsAnswered = 0;

int StoreBlockRequests(int index, int showProgress) {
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
  bool passedOver = false;
  do {
    for (int pass = 0; pass < PassesOf(block); ++pass) {
      for (int i = 0; i < n; ++i) {
        bytes[2 * i] = static_cast<uint8_t>(words[source + i]);
        bytes[2 * i + 1] = static_cast<uint8_t>(words[source + i] >> 8);
      }
      if (StopWanted()) return TransferAborted;
      if (TransferHooks.send && !TransferHooks.send(index, source, static_cast<size_t>(n))) {
        source += n;
        passedOver = true;
        CountProgress(n, showProgress);
        continue;
      }
      source += n;
      MakeWriteBlock(SendBuffer, block.BlockId, item, pass * n, n, bytes);
      int result = PacketTransaction(SendBuffer, ReplyBuffer);
      if (result != PacketOk && result != PacketRefused) return FailedRequest(result);
      if (block.Split > 0) {
        const int unit = UnitOfItem(block, item);
        // Items this exchange does not have are passed over: only a unit's half
        // of a split block, and only a unit that never took its half.
        if (result == PacketRefused) {
          if (LoadUnits.present[unit] || !RefusalSaysAbsent()) return FailedRequest(result);
          LoadUnits.absent[unit] = true;
        } else if (LoadUnits.absent[unit]) {
          // Refused as absent before, taken now: the answers cannot both be true.
          ShowError(ErrorParameter);
          return TransferRefused;
        } else {
          LoadUnits.present[unit] = true;
        }
      } else if (result == PacketRefused) {
        return FailedRequest(result);
      }
      ++StoreRequestsAnswered;
      NoteExchangeWords(index, source - n, static_cast<size_t>(n));
      CountProgress(n, showProgress);
    }
    item += block.ItemsPerPacket;
  } while (item < end);
  // A block whose requests all went is known whole; one with requests passed
  // over keeps what was known of it, the words sent now included.
  if (!passedOver) NoteExchangeBlock(index);
  return block.Size / 2;
}

}  // namespace

int StoreBlock(int index, int showProgress) {
  int result = StoreBlockRequests(index, showProgress);
  // A request without a clear answer may or may not have been taken.
  if (result < 0) ForgetExchangeBlock(index);
  return result;
}

int ProbeUnits() {
  bool present[2];
  for (int unit = 0; unit < 2; ++unit) {
    MakeReadVersion(SendBuffer, unit);
    const int result = PacketTransaction(SendBuffer, ReplyBuffer);
    // Noise is no answer: a unit is there when it answers, and gone only when
    // the exchange says so.
    if (result != PacketOk && (result != PacketRefused || !RefusalSaysAbsent())) {
      FailedRequest(result);
      return ProbeFailed;
    }
    present[unit] = result == PacketOk;
  }
  if (present[0] && present[1]) return BothUnits;
  if (present[0]) return MasterUnitOnly;
  return present[1] ? SlaveUnitOnly : NoUnit;
}

int SystemDataSave() {
  // F8 ends the Save inside its waits too, not only between blocks.
  LinkAbortScope abortable;
  DrawProgressBar(0, 0, 0);
  const int units = ProbeUnits();
  if (units == ProbeFailed) return 0;
  SystemData.UnitConfiguration = static_cast<int16_t>(units);
  Progress = {static_cast<int32_t>(TotalTransferWords(SystemData.UnitConfiguration)), 0};
  for (int index = 0; index < BlockCount; ++index) {
    if (FetchBlock(index, 1) < 0 || LinkAbortRequested()) return 0;
    if (PollKey() == Key::F8) return 0;
  }
  return 1;
}

namespace {

// A store for the audit trail: 1 when the exchange took the block. A block
// whose requests were all passed over was not sent and is not listed.
int StoreRecorded(int index, int showProgress, BlockSendRecord& record) {
  const int answered = StoreRequestsAnswered;
  int result = StoreBlock(index, showProgress);
  if (result == TransferAborted) {
    if (StoreRequestsAnswered != answered) record.Sent(index);
    record.Finish(0, "interrupted");
    return 0;
  }
  if (result < 0) {
    record.Failed(index);
    record.Finish(result == TransferNoReply ? ErrorCommunication : ErrorParameter);
    return 0;
  }
  if (StoreRequestsAnswered != answered) record.Sent(index);
  return 1;
}

}  // namespace

int SystemDataLoad() {
  DrawProgressBar(0, 0, 0);
  Progress = {static_cast<int32_t>(TotalTransferWords(SystemData.UnitConfiguration)), 0};
  LoadUnits = {};
  BlockSendRecord record("System Data Load");
  for (int index = 0; index < BlockCount; ++index)
    if (!StoreRecorded(index, 1, record)) return 0;
  record.Finish(0);
  return 1;
}

int LoadIntoExchange() {
  if (SystemDataLoad() != 1) return 0;
  // The exchange takes the new data into use on this notice; it sends no reply.
  MakeDataChanged(SendBuffer);
  SendPacket(SendBuffer);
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
  LoadUnits = {};
  BlockSendRecord record("Send blocks");
  return TransferList(list, StoreBlock, StatusLoading, StatusLoadAborted, StatusLoaded, &record);
}

int SendScreenBlocks(std::span<const uint16_t> list) {
  if (ProgrammingMode != ProgrammingBatch && StoreBlocks(list) == 0) return 0;
  ShowStatusTimed(StatusSaveCompleted, 1);
  return 1;
}

}  // namespace velx
