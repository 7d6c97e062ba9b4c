#pragma once
// What one backup run reports: a table for people, JSON for monitoring (the
// same JSON lands in the archive as last-run.json).
#include <ctime>
#include <string>
#include <vector>

namespace velx {

enum class SiteResult { Changed, Unchanged, New, Failed };

struct SiteOutcome {
  std::string name;
  SiteResult result = SiteResult::Failed;
  std::string reason;  // failed only: "port or line (exit 3): no answer from tcp:..."
  int exitCode = 0;    // the save's
  double seconds = 0;
  int pagesChanged = 0;
  int screensChanged = 0;
  std::string summary;  // "3 pages on 2 screens differ", "new", "no change", or the reason
};

struct BackupReport {
  std::time_t started = 0;
  std::time_t finished = 0;
  std::string commit;  // 40 hex digits, or "" when the run made none
  std::vector<SiteOutcome> sites;
};

struct ResultCounts {
  int changed = 0, unchanged = 0, fresh = 0, failed = 0;
};
ResultCounts CountResults(const BackupReport& report);

// What a save's exit code means, with the last line it wrote on standard error.
std::string FailureReason(int exitCode, const std::string& errorText);

// The first line of the commit and a line per changed or new site.
std::string CommitMessage(const BackupReport& report);

std::string ReportTable(const BackupReport& report);
std::string ReportJson(const BackupReport& report);

// Local time with its offset: 2026-12-25T04:30:35+01:00.
std::string IsoTime(std::time_t time);

}  // namespace velx
