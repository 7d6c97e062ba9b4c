#pragma once
// The audit trail: one record for every operation that writes to an exchange,
// saying who sent what to which exchange, what came of it and, for programming
// data, the screen rows before and after. Records are made by the send paths
// themselves (the block stores, the memory writes, the clock), so every screen
// and every subcommand that sends is recorded by the same code. The rows come
// from the print-out renderer above, through RenderChangedRows.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace velx {

struct SystemDataImage;

// Where the records go: E4870_AUDIT=FILE, E4870_AUDIT=off, else the state
// folder of the user. Set at start-up; until then nothing is recorded.
void ConfigureAuditTrail(const std::function<std::string(const char*)>& env);
// The file in use; empty when the trail is off.
const std::string& AuditLogPath();

// Says once a run that the log could not be written; the work goes on. Row 24
// unless a subcommand hands over its standard error.
void SetAuditNotice(std::function<void(const std::string&)> notice);

// What the next sends are part of, for as long as it lives: the record's
// operation ("CO Line Setting: F7"). The innermost one counts.
class AuditOperation {
 public:
  explicit AuditOperation(std::string name);
  ~AuditOperation();
  AuditOperation(const AuditOperation&) = delete;
  AuditOperation& operator=(const AuditOperation&) = delete;

 private:
  std::string previous_;
};
// The operation in force, or fallback when none was named.
std::string AuditOperationName(const std::string& fallback);

// What the exchange holds as far as the tool has seen it: every block that a
// fetch read or a store wrote whole since the login, noted from SystemData.
void NoteExchangeBlock(int index);
// Words of a block the exchange took, from SystemData; the block stays as
// known or unknown as it was.
void NoteExchangeWords(int index, size_t first, size_t count);
// A block whose store failed half-way: its contents in the exchange are unknown.
void ForgetExchangeBlock(int index);

// Words written to exchange memory: one Packet's address and words, and the
// words they replaced where the screen had read them.
struct AuditMemoryWrite {
  int mate = 0;
  uint32_t address = 0;
  std::vector<uint16_t> words;
  std::vector<uint16_t> before;
};

struct AuditEntry {
  std::string operation;
  std::vector<int> blocks;  // BlockTable positions, as sent
  std::vector<AuditMemoryWrite> memory;
  int errorNumber = 0;            // 0: done; else the numbered error the operator saw
  std::string result;             // a result of its own ("interrupted"); empty: from errorNumber
  std::vector<std::string> rows;  // the page-diff renderer's lines
  std::vector<int> unread;        // blocks sent whose contents before were not read
};

// Appends the record and syncs it, before the operation is reported done.
// 1 written (or the trail is off), 0 when the log could not be written.
int WriteAuditRecord(const AuditEntry& entry);

// The rows that differ between the print-outs of two images, for the records of
// block stores (ChangedScreenRows). Set at start-up for every run, the
// subcommands' too; unset, such a record has no rows.
extern std::vector<std::string> (*RenderChangedRows)(const SystemDataImage& before, const SystemDataImage& after);

// A record that is written even when the operation never reaches its end:
// a lost link or the end of the run leaves it failed.
class PendingAuditRecord {
 public:
  explicit PendingAuditRecord(std::string fallbackOperation);
  ~PendingAuditRecord();
  PendingAuditRecord(const PendingAuditRecord&) = delete;
  PendingAuditRecord& operator=(const PendingAuditRecord&) = delete;

  AuditEntry& Entry() { return entry_; }
  void Wrote(const AuditMemoryWrite& write) { entry_.memory.push_back(write); }
  // 0 done, else the numbered error shown (or one the operator was not shown).
  void Finish(int errorNumber, const std::string& result = {});
  bool Finished() const { return finished_; }

 private:
  AuditEntry entry_;
  bool finished_ = false;
};

// One record of block stores, from the first store to the exchange's last
// answer. A record left without Finish (the link lost, the run ended) is still
// written, as failed.
class BlockSendRecord {
 public:
  explicit BlockSendRecord(std::string fallbackOperation);
  ~BlockSendRecord();
  BlockSendRecord(const BlockSendRecord&) = delete;
  BlockSendRecord& operator=(const BlockSendRecord&) = delete;

  // The exchange took the block whole.
  void Sent(int index);
  // A store that did not finish: the block counts as sent, its result unknown.
  void Failed(int index);
  // 0 done, else the numbered error shown.
  void Finish(int errorNumber, const std::string& result = {});

 private:
  AuditEntry entry_;
  std::unique_ptr<SystemDataImage> before_;
  std::vector<bool> known_;  // by BlockTable position
  std::vector<int> failed_;
  bool finished_ = false;
};

}  // namespace velx
