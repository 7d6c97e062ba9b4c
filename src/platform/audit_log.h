#pragma once
// The operating system's side of the audit trail: the log file, and who, where
// and when a record is made.
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velx {

// Where the log goes by default: $XDG_STATE_HOME/e4870/audit.jsonl, else
// ~/.local/state/e4870/audit.jsonl (the home from the environment, else from
// the user database). Empty when neither gives a home.
std::string DefaultAuditPath(const std::function<std::string(const char*)>& env);

// Appends one line (ending in "\n") to the file with a single write, so lines of
// concurrent writers never mix, and syncs it to disk before returning. The file
// is created with mode 0600 and its folder with 0700. Empty on success, else
// what went wrong ("/path: Permission denied").
std::string AppendLogLine(const std::string& path, std::string_view line);

// The login name of the effective user (its number when the user database has none).
std::string LoginName();
std::string HostName();

// "2026-12-25T05:01:02+01:00": ISO 8601 in local time with its offset.
std::string LocalTimeText(std::time_t when);
std::time_t TimeNow();
// The reverse, for an ISO 8601 text with an offset ("Z" or +hh:mm) or a local
// date and time without one; a date alone is its local midnight.
std::optional<std::time_t> ParseTimeText(const std::string& text);

}  // namespace velx
