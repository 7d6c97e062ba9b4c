// e4870 load IN.DBD: the Load screen's System Data Load of a file read as
// Disk File Management reads it, with a look at the exchange first: its
// units, and with --preview what would change.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "cli/command.h"
#include "cli/data_files.h"
#include "cli/exchange_link.h"
#include "model/block_table.h"
#include "model/system_data.h"
#include "screens/file_check.h"
#include "screens/page_diff.h"
#include "transfer/block_transfer.h"

namespace velx::cli {

namespace {

// dryRun brings preview with it, but only once RunLoad starts; the parser sets the two separately.
struct LoadArgs {
  std::string in;
  bool preview = false;
  bool dryRun = false;
  bool verify = false;
  bool yes = false;
  bool force = false;
  ConnectionChoice connection;
};

// BothUnits answers for either unit, so a plain comparison of the two values would miss it.
bool HasUnit(int units, int unit) { return units == BothUnits || units == unit; }

// The units a file's data is for that the exchange does not have; empty when it has them all.
std::string MissingUnits(int fileUnits, int exchangeUnits) {
  // A file for both units against an exchange with only the master gives "the slave unit"; against
  // one with no unit it gives "the master unit and the slave unit".
  std::string missing;
  for (int unit : {MasterUnitOnly, SlaveUnitOnly}) {
    if (!HasUnit(fileUnits, unit) || HasUnit(exchangeUnits, unit)) continue;
    if (!missing.empty()) missing += " and ";
    missing += unit == MasterUnitOnly ? "the master unit" : "the slave unit";
  }
  return missing;
}

// The words of a block that a store with these units sends, as StoreBlock picks them.
std::pair<size_t, size_t> StoredWords(const BlockDescriptor& block, int units) {
  // The result is a range of words with its end excluded. An unsplit block goes whole. For a split
  // block of ItemCount 8 with 3 words an item, a master-only store covers items 0 to 3, which is
  // words 0 up to 12; a slave-only store starts at item Split instead.
  int first = 0, end = ItemsOf(block);
  if (block.Split > 0 && units == MasterUnitOnly) end = block.ItemCount / 2;
  if (block.Split > 0 && units != MasterUnitOnly && units != BothUnits) first = block.Split;
  return {static_cast<size_t>(first) * block.WordsPerItem, static_cast<size_t>(end) * block.WordsPerItem};
}

// A range that runs past the block's end counts as different, so the request is sent rather than
// passed over.
bool WordsAlike(const SystemDataImage& a, const SystemDataImage& b, int index, size_t first, size_t count) {
  std::span<const uint16_t> x = BlockWords(a, index), y = BlockWords(b, index);
  if (first + count > x.size()) return false;
  return std::equal(x.begin() + first, x.begin() + first + count, y.begin() + first);
}

// The id is written in hexadecimal with at least two digits: an id of 10 gives "block 0A".
std::string BlockName(int index) {
  char name[16];
  std::snprintf(name, sizeof name, "block %02X", BlockTable[index].BlockId);
  return name;
}

// On a terminal: y or yes goes on.
bool Confirmed(const CommandLineHost& host, const std::string& in) {
  // No reader, no answer and an empty line all mean no; only the four spellings below go on.
  if (!host.readLine) return false;
  std::optional<std::string> answer = host.readLine("Load " + in + " into the exchange? [y/N] ");
  return answer && (*answer == "y" || *answer == "Y" || *answer == "yes" || *answer == "YES");
}

// The arguments come by value because the first step changes them; the parser's own copy stays as
// it was given.
int RunLoad(LoadArgs args, const CommandLineHost& host) {
  if (args.dryRun) args.preview = true;
  // A copy of the file's data of its own is needed because a fetch from the exchange lands in
  // SystemData and replaces what was read there.
  auto file = std::make_unique<SystemDataImage>();
  if (!ReadDataFile(args.in, host, file.get())) return ExitUsage;
  // What a screen would refuse never goes to the exchange by mistake.
  if (!args.force) {
    // This looks at SystemData, which still holds the file here; after the fetch further down it
    // would judge the exchange's data instead.
    std::vector<std::string> faults = CheckSystemData();
    if (!faults.empty()) {
      std::string text;
      for (const std::string& fault : faults) text += fault + "\n";
      host.err(text);
      Complain(host, args.in + ": " + std::to_string(faults.size()) + (faults.size() == 1 ? " fault" : " faults") +
                         " that the screens refuse (e4870 check); nothing loaded; --force loads it as it is");
      return ExitUsage;
    }
  }
  // A dry run stores nothing, so it needs neither a question nor --yes.
  const bool askFirst = !args.yes && !args.dryRun;
  // Tested before the link is opened, so a script that forgot --yes fails without taking the line.
  if (askFirst && !host.stdinIsTerminal) {
    Complain(host, "loading without a terminal to confirm on needs --yes");
    return ExitUsage;
  }
  // Without a preview there is nothing more to see: ask before the line is taken.
  if (askFirst && !args.preview && !Confirmed(host, args.in)) {
    Complain(host, "not loaded");
    return ExitUsage;
  }

  // From here on each early return leaves through the link's destructor, which logs off and closes
  // the port.
  ExchangeLink link(host, args.connection, "load");
  if (int code = link.Open()) return code;

  auto exchange = std::make_unique<SystemDataImage>();
  int exchangeUnits;
  if (args.preview) {
    link.BeginProgress("fetching the exchange's data");
    int code = link.Run("fetch", [] { return SystemDataSave(); });
    link.EndProgress(code == ExitDone);
    if (code) return code;
    *exchange = SystemData;
    exchangeUnits = exchange->UnitConfiguration;
  } else {
    // Without a preview only the units are asked for, which spares a full fetch. A result below
    // NoUnit is a failed step; NoUnit itself is a valid answer and is dealt with by MissingUnits.
    int units = NoUnit;
    int code = link.Run("unit probe", [&units] {
      units = ProbeUnits();
      return units >= NoUnit ? 1 : 0;
    });
    if (code) return code;
    exchangeUnits = units;
  }
  // Checked before the first store, so a file for a unit that is absent does not end up half
  // loaded.
  std::string missing = MissingUnits(file->UnitConfiguration, exchangeUnits);
  if (!missing.empty()) {
    Complain(host, args.in + " holds data for " + missing + ", which the exchange does not have: nothing stored");
    return ExitUsage;
  }

  // What the store would send, request by request, against what the exchange holds.
  int requests = 0, differing = 0;
  if (args.preview) {
    // StoreBlock cuts its requests from SystemData, so the file's data has to be there, not the
    // exchange's just fetched.
    SystemData = *file;
    // Returning false passes the request over: this round walks through the same requests as a
    // real store but only counts them.
    TransferHooks.send = [&](int index, size_t first, size_t count) {
      ++requests;
      bool differs = !WordsAlike(*file, *exchange, index, first, count);
      differing += differs;
      return false;
    };
    for (int index = 0; index < BlockCount; ++index) StoreBlock(index, 0);
    // The hook must go before the real load, or it would go on holding back every request.
    TransferHooks.send = nullptr;
    DataComparison comparison = CompareSystemData(*exchange, "exchange", *file, args.in);
    // The comparison is shown only when some request differs; otherwise the count line stands
    // alone, as in "0 of 40 requests differ".
    std::string text = differing ? comparison.text : "";
    text += std::to_string(differing) + " of " + std::to_string(requests) + " requests differ\n";
    host.out(text);
    if (args.dryRun) return differing ? ExitDiffers : ExitDone;
    if (differing == 0) {
      host.out("nothing to load: the exchange holds " + args.in + "\n");
      return ExitDone;
    }
    // With a preview the question comes here, after the differences have been shown, and the line
    // stays open while it waits.
    if (askFirst && !Confirmed(host, args.in)) {
      Complain(host, "not loaded");
      return ExitUsage;
    }
  }

  // Both paths meet here, and the load sends from SystemData, so the file's data is put in place
  // whatever ran before.
  SystemData = *file;
  SystemDataLoaded = 1;
  int sent = 0;
  long sentBytes = 0;
  TransferHooks.send = [&](int index, size_t first, size_t count) {
    // Without a preview the exchange image was never filled, so it is not consulted and each
    // request is sent.
    bool go = !args.preview || !WordsAlike(*file, *exchange, index, first, count);
    sent += go;
    // A word is two bytes: a request of 64 words adds 128.
    if (go) sentBytes += 2 * static_cast<long>(count);
    return go;
  };
  link.BeginProgress(args.preview ? "storing the requests that differ" : "storing the system data");
  int code = link.Run("load", [] { return LoadIntoExchange(); });
  // The bar counts the requests passed over too; the end line what was sent.
  link.EndProgress(code == ExitDone, sentBytes);
  // Removed before the exit code is looked at: the hook refers to this function's locals and must
  // not outlive them when the load fails.
  TransferHooks.send = nullptr;
  if (code) return code;
  host.out("loaded " + args.in + ": " + std::to_string(sent) + (sent == 1 ? " request sent\n" : " requests sent\n"));

  if (args.verify) {
    link.BeginProgress("reading back");
    // The read-back overwrites SystemData, so the comparison below takes the wanted words from the
    // file's own copy.
    code = link.Run("read-back", [] { return SystemDataSave(); });
    link.EndProgress(code == ExitDone);
    if (code) return code;
    int differs = 0;
    for (int index = 0; index < BlockCount; ++index) {
      // Only the words that a store for the file's units sends are compared; the other unit's part
      // of a split block was not loaded and may rightly differ.
      auto [first, end] = StoredWords(BlockTable[index], file->UnitConfiguration);
      std::span<const uint16_t> want = BlockWords(*file, index), got = BlockWords(SystemData, index);
      int words = 0;
      for (size_t w = first; w < end && w < want.size(); ++w) words += want[w] != got[w];
      if (words == 0) continue;
      ++differs;
      host.out(BlockName(index) + ": " + std::to_string(words) + (words == 1 ? " word differs" : " words differ") +
               " after the load\n");
    }
    // Puts the file's data back in place of the read-back, on the failing path as well as the good
    // one.
    SystemData = *file;
    if (differs) {
      Complain(host, "the read-back differs in " + std::to_string(differs) + (differs == 1 ? " block" : " blocks"));
      return ExitTransfer;
    }
    host.out("verified: the exchange holds " + args.in + "\n");
  }
  link.Close();
  return ExitDone;
}

}  // namespace

CommandRunner DefineLoad(CLI::App& command) {
  // Shared with the runner, since the parser writes into these fields after this function has
  // returned.
  auto args = std::make_shared<LoadArgs>();
  command.add_option("IN", args->in, "the system data file to load")->required()->option_text("IN.DBD");
  command.add_flag("--preview", args->preview,
                   "fetch the exchange's data first, show what differs, then send only the requests that differ");
  command.add_flag("--dry-run", args->dryRun,
                   "as --preview, but stop after showing: exit 0 when the exchange holds the file's data, 1 when not");
  command.add_flag("--verify", args->verify, "read everything back after the load and name each block that differs");
  command.add_flag("--yes,-y", args->yes, "load without asking (needed without a terminal)");
  command.add_flag("--force", args->force, "load a file that e4870 check finds faults in");
  AddConnectionOptions(command, args->connection);
  return [args](const CommandLineHost& host) { return RunLoad(*args, host); };
}

}  // namespace velx::cli
