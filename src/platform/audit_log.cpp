/*
 * Appends records to a log file, finds the file's default place, and supplies the user, host and
 * time texts that go with a record. AppendLogLine tries to open the file first and creates folders
 * only when the path is missing, then checks, writes, syncs and closes the one descriptor. Its
 * faults come back as text, with an empty string for success. LocalTimeText and ParseTimeText
 * convert between time values and ISO 8601 text.
 */
#include "platform/audit_log.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace velx {

namespace {

// Reads errno, so it must be called before another system call can change it.
std::string Failure(const std::string& path) { return path + ": " + std::strerror(errno); }

// Creates the folders of path that are missing, each with mode 0700.
std::string MakeParents(const std::string& path) {
  // Starting at 1 skips the root slash, and the part after the last slash is left for open to
  // create: /a/b/log makes /a and /a/b. A folder that already exists is no fault, so concurrent
  // writers can both pass here.
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    std::string folder = path.substr(0, slash);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return Failure(folder);
  }
  return {};
}

std::string HomeFolder(const std::function<std::string(const char*)>& env) {
  std::string home = env("HOME");
  if (!home.empty()) return home;
  // The strings in entry point into this buffer, so the result is copied out as a std::string
  // before the buffer goes.
  std::vector<char> buffer(16384);
  passwd entry;
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return {};
}

}  // namespace

std::string DefaultAuditPath(const std::function<std::string(const char*)>& env) {
  std::string state = env("XDG_STATE_HOME");
  // The base directory rules ignore a relative path.
  if (state.empty() || state[0] != '/') {
    std::string home = HomeFolder(env);
    if (home.empty()) return {};
    state = home + "/.local/state";
  }
  return state + "/e4870/audit.jsonl";
}

std::string AppendLogLine(const std::string& path, std::string_view line) {
  if (path.empty()) return "no place for the log (no home folder)";
  // Non-blocking only so that a FIFO in the log's place fails at once.
  int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd < 0 && errno == ENOENT) {
    if (std::string fault = MakeParents(path); !fault.empty()) return fault;
    fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
  }
  if (fd < 0) return Failure(path);
  struct stat info;
  // Checks the opened descriptor, not the path, so the file examined is the file written. This
  // also refuses a FIFO that has a reader, which open accepts.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return path + ": not a plain file";
  }
  // One write: O_APPEND places the whole line at the end, past any other writer's.
  ssize_t written;
  // Repeats only when a signal came before anything was written. A short write is reported, not
  // continued, because another writer's line could land between the two parts.
  do written = write(fd, line.data(), line.size());
  while (written < 0 && errno == EINTR);
  std::string fault;
  if (written < 0)
    fault = Failure(path);
  else if (static_cast<size_t>(written) != line.size())
    fault = path + ": the disk took only part of the record";
  else if (fsync(fd) != 0)
    fault = Failure(path);
  // Closes on every outcome after the write, but an earlier fault is kept as the more telling one.
  if (close(fd) != 0 && fault.empty()) fault = Failure(path);
  return fault;
}

std::string LoginName() {
  std::vector<char> buffer(16384);
  passwd entry;
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
    return found->pw_name;
  return std::to_string(geteuid());
}

std::string HostName() {
  // The last byte stays zero, so a name that fills the buffer is still terminated.
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return "";
  return name;
}

std::time_t TimeNow() { return std::time(nullptr); }

std::string LocalTimeText(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[40];
  size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  // %z gives +0100; ISO 8601 as most readers want it has +01:00.
  if (n < 5) return std::string(text, n);
  // Puts a colon before the last two characters: +0100 becomes +01:00.
  return std::string(text, n - 2) + ":" + std::string(text + n - 2, 2);
}

std::optional<std::time_t> ParseTimeText(const std::string& text) {
  std::tm tm{};
  int used = 0;
  // The date must take exactly ten characters, so 2026-1-5, which takes eight, is refused.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &used) != 3 || used != 10)
    return std::nullopt;
  size_t at = 10;
  if (at < text.size()) {
    if (text[at] != 'T' && text[at] != ' ') return std::nullopt;
    // used is set after the minutes and again after the seconds if they are there: 05:01 leaves 5,
    // 05:01:02 leaves 8. What follows that point is taken as the zone.
    int fields =
        std::sscanf(text.c_str() + at + 1, "%2d:%2d%n:%2d%n", &tm.tm_hour, &tm.tm_min, &used, &tm.tm_sec, &used);
    if (fields < 2) return std::nullopt;
    at += 1 + static_cast<size_t>(used);
  }
  if (tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_hour > 23 || tm.tm_min > 59 || tm.tm_sec > 60)
    return std::nullopt;
  // A day the month does not have is refused, not carried into the next month.
  static constexpr int MonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (tm.tm_year % 4 == 0 && tm.tm_year % 100 != 0) || tm.tm_year % 400 == 0;
  if (tm.tm_mday > MonthDays[tm.tm_mon - 1] || (tm.tm_mon == 2 && tm.tm_mday == 29 && !leap)) return std::nullopt;
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  std::string zone = text.substr(at);
  if (zone.empty()) {
    // Lets mktime work out whether summer time applies on that date.
    tm.tm_isdst = -1;
    std::time_t t = mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return t;
  }
  long offset = 0;
  if (zone != "Z") {
    int hours = 0;
    int minutes = 0;
    char sign = zone[0];
    int n = 0;
    // Accepts +01:00 or +0100; the length check refuses anything left over after the minutes.
    if ((sign != '+' && sign != '-') ||
        (std::sscanf(zone.c_str() + 1, "%2d:%2d%n", &hours, &minutes, &n) != 2 &&
         std::sscanf(zone.c_str() + 1, "%2d%2d%n", &hours, &minutes, &n) != 2) ||
        static_cast<size_t>(n) + 1 != zone.size() || hours > 23 || minutes > 59)
      return std::nullopt;
    offset = (hours * 60L + minutes) * 60 * (sign == '-' ? -1 : 1);
  }
  // timegm reads the fields as UTC, so the offset is taken off: 05:01:02+01:00 is 04:01:02 UTC.
  return timegm(&tm) - offset;
}

}  // namespace velx
