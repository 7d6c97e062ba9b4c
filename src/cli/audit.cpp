// e4870 audit: the audit trail, oldest first, each record as its header lines
// and the changed screen rows in the diff command's row form.
#include <CLI/CLI.hpp>

#include <cerrno>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "cli/command.h"
#include "cli/data_files.h"
#include "platform/audit_log.h"
#include "platform/file_handle.h"
#include "transfer/audit_trail.h"

namespace velx::cli {

namespace {

using Json = nlohmann::json;

// An empty since or port means that this filter is off.
struct AuditArgs {
  std::string since;
  std::string port;
  bool json = false;
};

// find() on a value that is no object gives end(), so a record of an unexpected shape yields ""
// and does not throw.
std::string Text(const Json& record, const char* key) {
  auto value = record.find(key);
  return value != record.end() && value->is_string() ? value->get<std::string>() : std::string();
}

// The port text is "COM1 DEVICE": either names it.
bool OnPort(const Json& record, const std::string& port) {
  // For "COM1 /dev/ttyUSB0" the whole text, "COM1" and "/dev/ttyUSB0" all match; a part of either
  // name does not.
  std::string text = Text(record, "port");
  if (text == port) return true;
  size_t space = text.find(' ');
  return space != std::string::npos && (text.substr(0, space) == port || text.substr(space + 1) == port);
}

// An id X with master 1 and slave 2 gives "X (master 1, slave 2)". Parts that are missing take
// their blanks, commas and brackets with them.
std::string ExchangeLine(const Json& record) {
  auto exchange = record.find("exchange");
  if (exchange == record.end() || !exchange->is_object()) return "";
  std::string text = Text(*exchange, "id");
  std::string versions;
  for (const char* unit : {"master", "slave"})
    if (std::string version = Text(*exchange, unit); !version.empty())
      versions += (versions.empty() ? "" : ", ") + std::string(unit) + " " + version;
  if (!versions.empty()) text += (text.empty() ? "" : " ") + std::string("(") + versions + ")";
  return text;
}

// Each field is checked for its type before use and left out when it does not fit, so a record
// that lacks some still prints.
std::string Readable(const Json& record) {
  std::string text =
      Text(record, "time") + "  " + Text(record, "user") + "@" + Text(record, "host") + "  " + Text(record, "port");
  if (std::string exchange = ExchangeLine(record); !exchange.empty()) text += "  " + exchange;
  text += "\n" + Text(record, "operation") + ": " + Text(record, "result");
  if (auto error = record.find("error"); error != record.end() && error->is_number_integer())
    text += " (error " + std::to_string(error->get<int>()) + ")";
  text += "\n";
  if (auto blocks = record.find("blocks"); blocks != record.end() && blocks->is_array()) {
    text += "blocks";
    for (const Json& block : *blocks)
      if (block.is_string()) text += " " + block.get<std::string>();
    text += "\n";
  }
  if (auto memory = record.find("memory"); memory != record.end() && memory->is_array()) {
    for (const Json& write : *memory) {
      if (!write.is_object()) continue;
      auto count = write.find("count");
      std::string words = count != write.end() && count->is_number() ? std::to_string(count->get<long>()) : "?";
      // A fill text wins over a word list. A list of up to 40 characters is printed whole, and
      // from 41 on only the count is shown.
      text += Text(write, "system") + " " + Text(write, "address") + ": ";
      // A few words read best as they are; a page's changes show in its rows.
      if (std::string fill = Text(write, "fill"); !fill.empty())
        text += words + " words of " + fill;
      else if (std::string listed = Text(write, "words"); listed.size() <= 8 * 5)
        text += listed;
      else
        text += words + " words";
      text += "\n";
    }
  }
  if (auto unread = record.find("unread"); unread != record.end() && unread->is_array() && !unread->empty())
    text += std::to_string(unread->size()) + " blocks were not read before: their rows cannot show\n";
  if (auto rows = record.find("rows"); rows != record.end() && rows->is_array())
    for (const Json& row : *rows)
      if (row.is_string()) text += row.get<std::string>() + "\n";
  return text;
}

int RunAudit(const AuditArgs& args, const CommandLineHost& host) {
  std::optional<std::time_t> since;
  if (!args.since.empty()) {
    // Checked before the log is opened, so a mistyped date fails even when there is no log.
    since = ParseTimeText(args.since);
    if (!since) {
      Complain(host, "--since takes a date (2026-12-25) or a time (2026-12-25T08:30), not \"" + args.since + "\"");
      return ExitUsage;
    }
  }
  const std::string& path = AuditLogPath();
  if (path.empty()) {
    Complain(host, "the audit trail is off or has no home folder (E4870_AUDIT)");
    return ExitUsage;
  }
  // Opened as a plain file only: a FIFO or a device in the log's place is refused, not waited on.
  int handle = OpenFile(path, "RB");
  if (handle < 0) {
    // No log yet is no fault: nothing was sent.
    if (errno == ENOENT) {
      Complain(host, "no audit log at " + path);
      return ExitDone;
    }
    Complain(host, path + ": cannot be read (" + ReadFault(errno) + ")");
    return ExitUsage;
  }
  // Puts a blank line between readable records but none before the first one shown; records that
  // were filtered out do not count.
  bool first = true;
  int lineNumber = 0;
  auto show = [&](std::string line) {
    // Empty lines are counted as well, so the number in a complaint is the line's place in the
    // file.
    ++lineNumber;
    if (line.empty()) return;
    Json record = Json::parse(line, nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
      Complain(host, path + ":" + std::to_string(lineNumber) + ": not a record, passed over");
      // A record cut short (a full disk) has the next one appended to its line; every
      // record begins so, and inside a record's texts the quotes are escaped.
      size_t next = line.rfind(R"({"time":)");
      // The last beginning is taken. In {"time":"A","us{"time":"B"} it is found at 15, and the
      // text from there on is the whole second record. At 0 the line holds only its own broken
      // start, so there is nothing to save.
      if (next == 0 || next == std::string::npos) return;
      line.erase(0, next);
      record = Json::parse(line, nullptr, false);
      if (record.is_discarded() || !record.is_object()) return;
    }
    if (since) {
      // With --since, a record whose time cannot be read is left out; one at exactly the given
      // moment is kept.
      std::optional<std::time_t> when = ParseTimeText(Text(record, "time"));
      if (!when || *when < *since) return;
    }
    if (!args.port.empty() && !OnPort(record, args.port)) return;
    if (args.json) {
      // Prints the stored text and not a new dump, which would sort the keys. After a rescue, line
      // holds only the rescued record.
      host.out(line + "\n");
      return;
    }
    host.out((first ? "" : "\n") + Readable(record));
    first = false;
  };
  // Line by line, however long the log has grown.
  std::string pending;
  uint8_t chunk[65536];
  long got;
  while ((got = ReadFromFile(handle, chunk)) > 0) {
    // pending carries an unfinished line over to the next chunk: from "ab\ncd" the line "ab" is
    // shown and "cd" waits. The shown part is erased once a chunk, not once a line.
    pending.append(reinterpret_cast<const char*>(chunk), static_cast<size_t>(got));
    size_t start = 0;
    for (size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1)
      show(pending.substr(start, end - start));
    pending.erase(0, start);
  }
  // errno is kept here because closing the file and printing the last line may change it before it
  // is reported.
  int readError = got < 0 ? errno : 0;
  CloseFile(handle);
  // The last line may lack its newline. After a read error this is the piece that was still read,
  // and the error is reported after it.
  if (!pending.empty()) show(pending);
  if (readError) {
    Complain(host, path + ": cannot be read (" + ReadFault(readError) + ")");
    return ExitUsage;
  }
  return ExitDone;
}

}  // namespace

CommandRunner DefineAudit(CLI::App& command) {
  // CLI11 stores references to these fields and fills them when it parses, after this function has
  // returned. The runner's copy of the pointer keeps them alive until then.
  auto args = std::make_shared<AuditArgs>();
  command.add_option("--since", args->since, "only records from this date or time on")->option_text("DATE");
  command.add_option("--port", args->port, "only records of this port (COM1, /dev/ttyUSB0, tcp:host:port)")
      ->option_text("DEV");
  command.add_flag("--json", args->json, "the records as they are stored, one JSON object a line");
  command.footer(
      "The log: E4870_AUDIT, else $XDG_STATE_HOME/e4870/audit.jsonl, else ~/.local/state/e4870/audit.jsonl.");
  return [args](const CommandLineHost& host) { return RunAudit(*args, host); };
}

}  // namespace velx::cli
