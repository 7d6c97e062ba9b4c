/*
 * Turns each send operation into one line of JSON in the audit log, and keeps an image of what the
 * exchange was last known to hold, so that block stores can be shown as changes. The transfer code
 * feeds that image through the Note and Forget functions. A record object takes its operation name
 * when it is made, collects what was sent, and writes itself in Finish or, failing that, in its
 * destructor. The settings, the operation name and the notice state are shared by the whole file,
 * and nothing is written before ConfigureAuditTrail has run.
 */
#include "transfer/audit_trail.h"

#include <algorithm>
#include <exception>
#include <memory>

#include <nlohmann/json.hpp>

#include "link/exchange_identity.h"
#include "link/session.h"
#include "model/block_table.h"
#include "model/system_data.h"
#include "platform/audit_log.h"
#include "platform/cp437.h"
#include "platform/services.h"
#include "ui/message_line.h"
#include "ui/tables/messages.h"
#include "ui/tables/screens.h"
#include "ui/video.h"

namespace velx {

namespace {

bool Configured = false;
// Empty means the trail is off; "?" means it is on but no path was found, which WriteAuditRecord
// reports as a fault.
std::string LogPath;
std::string OperationName;
std::function<void(const std::string&)> Notice;
bool NoticeShown = false;
std::string PendingNotice;

// The exchange's blocks as last read or written, valid for one login.
struct ExchangeKnowledge {
  SystemDataImage image;
  bool known[BlockCount] = {};
  uint32_t generation = 0;
};
ExchangeKnowledge& Knowledge() {
  static auto knowledge = std::make_unique<ExchangeKnowledge>();
  // A changed LinkGeneration makes every block unknown again. The old words stay in the image, so
  // they must not be used without checking the flag.
  if (knowledge->generation != LinkGeneration) {
    std::fill(std::begin(knowledge->known), std::end(knowledge->known), false);
    knowledge->generation = LinkGeneration;
  }
  return *knowledge;
}

std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

std::string PortText() {
  std::string device = Svc().ports ? Svc().ports->DeviceName(LinkPort) : "";
  // LinkPort counts from 0, so port 0 is written as COM1.
  return "COM" + std::to_string(LinkPort + 1) + (device.empty() ? "" : " " + device);
}

nlohmann::ordered_json ExchangeFacts() {
  nlohmann::ordered_json exchange = nlohmann::ordered_json::object();
  // Facts not known yet are left out rather than written as empty strings.
  if (ExchangeId[0]) exchange["id"] = ExchangeId;
  const char* units[] = {"master", "slave"};
  for (int unit = 0; unit < 2; ++unit)
    if (std::string text = KnownVersionText(unit); !text.empty()) exchange[units[unit]] = text;
  return exchange;
}

void ShowNoticeOnce(const std::string& fault) {
  if (NoticeShown) return;
  std::string line = "Audit log not written: " + fault;
  // A notice cannot be shown while the stack unwinds (a lost link, the end of
  // the run); the next record shows it.
  if (std::uncaught_exceptions() > 0) {
    PendingNotice = line;
    return;
  }
  // Set only when the notice is really shown; a postponed one must not use up the single showing.
  NoticeShown = true;
  PendingNotice.clear();
  if (Notice)
    Notice(line);
  else
    ShowNotice(line.c_str());
}

std::string WordsText(const std::vector<uint16_t>& words) {
  std::string text;
  for (uint16_t word : words) text += (text.empty() ? "" : " ") + Hex(word, 4);
  return text;
}

}  // namespace

std::vector<std::string> (*RenderChangedRows)(const SystemDataImage& before, const SystemDataImage& after) = nullptr;

void ConfigureAuditTrail(const std::function<std::string(const char*)>& env) {
  std::string setting = env("E4870_AUDIT");
  Configured = true;
  // Configuring again allows a new notice for the new path.
  NoticeShown = false;
  PendingNotice.clear();
  if (setting == "off")
    LogPath.clear();
  else if (!setting.empty())
    LogPath = setting;
  else
    LogPath = DefaultAuditPath(env);
  // No home at all: the first record says so.
  if (setting != "off" && LogPath.empty()) LogPath = "?";
}

const std::string& AuditLogPath() {
  static const std::string none;
  // The "?" marker is kept from callers, who get an empty path for it.
  return Configured && LogPath != "?" ? LogPath : none;
}

void SetAuditNotice(std::function<void(const std::string&)> notice) { Notice = std::move(notice); }

// The outer name is moved aside before the body replaces it, so scopes must end in reverse order:
// with B opened inside A, the end of B puts A back in force.
AuditOperation::AuditOperation(std::string name) : previous_(std::move(OperationName)) {
  OperationName = std::move(name);
}
AuditOperation::~AuditOperation() { OperationName = std::move(previous_); }

std::string AuditOperationName(const std::string& fallback) { return OperationName.empty() ? fallback : OperationName; }

// Copies from SystemData, so it must be called while the block there still equals what the
// exchange holds.
void NoteExchangeBlock(int index) {
  if (index < 0 || index >= BlockCount) return;
  ExchangeKnowledge& k = Knowledge();
  std::span<const uint16_t> words = BlockWords(SystemData, index);
  std::copy(words.begin(), words.end(), BlockWords(k.image, index).begin());
  k.known[index] = true;
}

void NoteExchangeWords(int index, size_t first, size_t count) {
  if (index < 0 || index >= BlockCount) return;
  std::span<const uint16_t> words = BlockWords(SystemData, index);
  std::span<uint16_t> known = BlockWords(Knowledge().image, index);
  // Checked before the subtraction below, which would otherwise wrap around. In a block of 40
  // words, first 30 and count 20 are cut to 10 words.
  if (first >= words.size()) return;
  count = std::min(count, words.size() - first);
  std::copy(words.begin() + first, words.begin() + first + count, known.begin() + first);
}

void ForgetExchangeBlock(int index) {
  if (index >= 0 && index < BlockCount) Knowledge().known[index] = false;
}

int WriteAuditRecord(const AuditEntry& entry) {
  // A trail that is off counts as success, so callers see 0 only for a failed write.
  if (!Configured || LogPath.empty()) return 1;
  // Shows a notice held back during an earlier unwinding. It uses up the single showing, so a
  // failure of this record stays silent.
  if (!PendingNotice.empty() && std::uncaught_exceptions() == 0) {
    std::string line = PendingNotice;
    NoticeShown = true;
    PendingNotice.clear();
    if (Notice)
      Notice(line);
    else
      ShowNotice(line.c_str());
  }
  nlohmann::ordered_json record;
  record["time"] = LocalTimeText(TimeNow());
  record["user"] = LoginName();
  record["host"] = HostName();
  record["port"] = PortText();
  record["exchange"] = ExchangeFacts();
  record["operation"] = entry.operation;
  if (!entry.blocks.empty()) {
    nlohmann::ordered_json blocks = nlohmann::ordered_json::array();
    for (int index : entry.blocks)
      if (index >= 0 && index < BlockCount) blocks.push_back(Hex(BlockTable[index].BlockId, 2));
    record["blocks"] = blocks;
  }
  if (!entry.memory.empty()) {
    nlohmann::ordered_json memory = nlohmann::ordered_json::array();
    for (const AuditMemoryWrite& write : entry.memory) {
      nlohmann::ordered_json w;
      w["system"] = write.mate ? "Mate" : "Self";
      w["address"] = Hex(write.address, 6);
      w["count"] = write.words.size();
      // A fill (CLEAR) is its value once, not hundreds of times.
      bool fill = write.words.size() > 1 && std::all_of(write.words.begin(), write.words.end(),
                                                        [&](uint16_t word) { return word == write.words[0]; });
      // A single word is never a fill: 0012 alone is listed under "words", while 0012 three times
      // gives count 3 and fill 0012.
      if (fill)
        w["fill"] = Hex(write.words[0], 4);
      else
        w["words"] = WordsText(write.words);
      if (!write.before.empty()) w["before"] = WordsText(write.before);
      memory.push_back(w);
    }
    record["memory"] = memory;
  }
  // A result of its own comes before the error text, so "interrupted" with error number 0 is not
  // reported as "done".
  record["result"] = !entry.result.empty()    ? entry.result
                     : entry.errorNumber == 0 ? "done"
                                              : ErrorText(entry.errorNumber);
  if (entry.errorNumber != 0) record["error"] = entry.errorNumber;
  if (!entry.rows.empty()) record["rows"] = entry.rows;
  if (!entry.unread.empty()) {
    nlohmann::ordered_json unread = nlohmann::ordered_json::array();
    for (int index : entry.unread) unread.push_back(Hex(BlockTable[index].BlockId, 2));
    record["unread"] = unread;
  }
  // An indent of -1 keeps the record on one line, and the replace handler substitutes invalid
  // UTF-8 where dump would otherwise throw.
  std::string fault;
  if (LogPath == "?")
    fault = "no home folder for the log (set E4870_AUDIT)";
  else
    fault =
        AppendLogLine(LogPath, record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
  if (fault.empty()) return 1;
  ShowNoticeOnce(fault);
  return 0;
}

PendingAuditRecord::PendingAuditRecord(std::string fallbackOperation) {
  // The name is fixed here, so the record keeps it even if the AuditOperation ends first.
  entry_.operation = AuditOperationName(fallbackOperation);
}

PendingAuditRecord::~PendingAuditRecord() {
  if (finished_) return;
  // An exception leaving a destructor would end the program, so a failure to write is dropped
  // here.
  try {
    if (LinkType == NotConnected)
      Finish(ErrorLineDisconnected);
    else
      Finish(0, "interrupted");
  } catch (...) {
  }
}

void PendingAuditRecord::Finish(int errorNumber, const std::string& result) {
  // Set before writing, so that the destructor does not write a second record if the write throws.
  finished_ = true;
  entry_.errorNumber = errorNumber;
  entry_.result = result;
  WriteAuditRecord(entry_);
}

// Must be made before the first store, because the stores themselves update the knowledge copied
// here.
BlockSendRecord::BlockSendRecord(std::string fallbackOperation) {
  entry_.operation = AuditOperationName(fallbackOperation);
  // What the exchange held before, as far as it is known; the rest is taken
  // from the image, so it shows no change.
  before_ = std::make_unique<SystemDataImage>(SystemData);
  ExchangeKnowledge& k = Knowledge();
  // A copy of the flags as they were: a completed store marks its block known, which would hide
  // that its former contents were never read.
  known_.assign(BlockCount, false);
  for (int index = 0; index < BlockCount; ++index) {
    known_[index] = k.known[index];
    if (!k.known[index]) continue;
    std::span<const uint16_t> words = BlockWords(k.image, index);
    std::copy(words.begin(), words.end(), BlockWords(*before_, index).begin());
  }
}

BlockSendRecord::~BlockSendRecord() {
  if (finished_) return;
  // Left half-way: the link was lost (error 11 shown) or the run was ended.
  try {
    if (LinkType == NotConnected)
      Finish(ErrorLineDisconnected);
    else
      Finish(0, "interrupted");
  } catch (...) {
  }
}

void BlockSendRecord::Sent(int index) { entry_.blocks.push_back(index); }

void BlockSendRecord::Failed(int index) {
  // Listed among the blocks sent, but also in failed_, so that Finish claims no new contents for
  // it.
  entry_.blocks.push_back(index);
  failed_.push_back(index);
}

void BlockSendRecord::Finish(int errorNumber, const std::string& result) {
  finished_ = true;
  entry_.errorNumber = errorNumber;
  entry_.result = result;
  if (Configured && !LogPath.empty()) {
    // Starts from the contents before, so blocks not sent show no change. If blocks 3 and 5 were
    // sent and 5 failed, only 3 is taken from SystemData, which must still hold what was sent.
    auto after = std::make_unique<SystemDataImage>(*before_);
    for (int index : entry_.blocks) {
      if (std::find(failed_.begin(), failed_.end(), index) != failed_.end()) continue;
      std::span<const uint16_t> words = BlockWords(SystemData, index);
      std::copy(words.begin(), words.end(), BlockWords(*after, index).begin());
      // The search keeps a block that was sent twice from being listed twice.
      if (!known_[index] && std::find(entry_.unread.begin(), entry_.unread.end(), index) == entry_.unread.end())
        entry_.unread.push_back(index);
    }
    if (RenderChangedRows) entry_.rows = RenderChangedRows(*before_, *after);
  }
  WriteAuditRecord(entry_);
}

}  // namespace velx
