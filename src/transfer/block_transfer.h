#pragma once
// Moving the SystemDataImage between the exchange and PC memory, block by
// block over the Packet link: "Save" copies the exchange into PC memory,
// "Load" copies PC memory into the exchange.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace velx {

// The progress bar's counters of the whole-image transfers, in words.
struct TransferProgress {
  int32_t totalWords = 0;
  int32_t wordsDone = 0;
};
extern TransferProgress Progress;

// Results of the block operations besides the block's size in words.
constexpr int TransferNoReply = -1;  // ErrorNumber 12 shown
constexpr int TransferRefused = -3;  // ErrorNumber 16 shown, or a block the exchange does not have
constexpr int TransferAborted = -4;  // F8 during a Save, inside a wait, or TransferHooks.stop before a request

// What a run without a screen (the command line's save and load) plugs into
// the block transfers; empty members change nothing.
struct BlockTransferHooks {
  // After the progress counters have moved.
  std::function<void(const TransferProgress&)> progress;
  // Asked before each request; true ends the transfer there, as F8 ends a Save.
  std::function<bool()> stop;
  // Asked before each write request with the place of its words in the block:
  // false passes the request over, as though the exchange had taken it.
  std::function<bool(int index, size_t firstWord, size_t count)> send;
};
extern BlockTransferHooks TransferHooks;

// One block by its BlockTable position; with showProgress 1 the progress bar
// moves. A fetch finds out which units the exchange has and lowers
// UnitConfiguration to match; a store sends the halves UnitConfiguration names.
int FetchBlock(int index, int showProgress);
int StoreBlock(int index, int showProgress);

// 2 both units answer, 0 only the master, 1 only the slave, -1 neither; a unit
// counts as absent only when the exchange refuses it with code 3. ProbeFailed
// when a unit got no definite answer (its error shown).
int ProbeUnits();
constexpr int ProbeFailed = -2;

// The whole image with the progress bar: 1 complete, 0 failed (or F8 during a Save).
int SystemDataSave();
int SystemDataLoad();
// SystemDataLoad and, when it is complete, the data-changed notice on which the
// exchange takes the new data into use. 1 / 0.
int LoadIntoExchange();

// The blocks of a programming screen, by BlockId; the list ends at a 0 (or
// with the span). Ids not in the BlockTable are passed over. 1 / 0.
int FetchBlocks(std::span<const uint16_t> list);
int StoreBlocks(std::span<const uint16_t> list);
// F7 of a programming screen: sends the list in INTERACTIVE mode, then "Save completed".
int SendScreenBlocks(std::span<const uint16_t> list);

// Screens 39 and 40 under the VELX Management menu.
int SystemDataSaveScreen();
int SystemDataLoadScreen();

}  // namespace velx
