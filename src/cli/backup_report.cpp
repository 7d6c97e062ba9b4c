/*
 * Turns the outcomes of one backup run into text: the reason for a failed save, the commit
 * message, a table for the terminal and a JSON document. Everything works from its arguments alone
 * and keeps no state between calls, but the report must be filled before it is printed. The totals
 * in the message, the table and the JSON all come from CountResults, so they agree with each
 * other.
 */
#include "cli/backup_report.h"

#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "cli/exit_codes.h"

namespace velx {

namespace {

// These words are the values of "result" in the JSON and, except for failures, the cells of the
// table, so a change here reaches whoever parses the report.
const char* ResultName(SiteResult result) {
  switch (result) {
    case SiteResult::Changed: return "changed";
    case SiteResult::Unchanged: return "unchanged";
    case SiteResult::New: return "new";
    default: return "failed";
  }
}

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1fs", seconds);
  return text;
}

// Keeps the JSON number as short as the table's text: 12.34 becomes 123.4, rounds to 123 and gives
// 12.3.
double Tenths(double seconds) { return std::round(seconds * 10) / 10; }

// Text as long as width or longer comes back whole; without that test the unsigned subtraction
// would wrap round to a huge count.
std::string Padded(const std::string& text, size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// The meanings of the exit codes every subcommand shares.
const char* ExitMeaning(int code) {
  switch (code) {
    case cli::ExitDiffers: return "differences found";
    case cli::ExitUsage: return "usage or file refused";
    case cli::ExitLine: return "port or line";
    case cli::ExitLogin: return "login refused or no password";
    case cli::ExitTransfer: return "transfer failed";
    case 127: return "cannot run the save";
    case cli::ExitSignalBase + SIGINT: return "interrupted";
    case cli::ExitSignalBase + SIGTERM: return "terminated";
    default: return code > cli::ExitSignalBase ? "ended by a signal" : "failed";
  }
}

}  // namespace

ResultCounts CountResults(const BackupReport& report) {
  ResultCounts counts;
  for (const SiteOutcome& site : report.sites) {
    switch (site.result) {
      case SiteResult::Changed: ++counts.changed; break;
      case SiteResult::Unchanged: ++counts.unchanged; break;
      case SiteResult::New: ++counts.fresh; break;
      case SiteResult::Failed: ++counts.failed; break;
    }
  }
  return counts;
}

// Keeps only the last line of errorText: exit code 3 with "dialling\ne4870: no answer\n" gives
// "port or line (exit 3): no answer". With no text the reason ends after the bracket.
std::string FailureReason(int exitCode, const std::string& errorText) {
  std::string reason = std::string(ExitMeaning(exitCode)) + " (exit " + std::to_string(exitCode) + ")";
  // Line ends and spaces at the end go first, or the last line found below would be empty.
  std::string text = errorText;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  size_t start = text.find_last_of('\n');
  std::string last = start == std::string::npos ? text : text.substr(start + 1);
  // A progress bar drawn with carriage returns keeps only its last state.
  if (size_t cr = last.find_last_of('\r'); cr != std::string::npos) last.erase(0, cr + 1);
  if (last.rfind("e4870: ", 0) == 0) last.erase(0, 7);
  if (!last.empty()) reason += ": " + last;
  return reason;
}

std::string CommitMessage(const BackupReport& report) {
  ResultCounts counts = CountResults(report);
  std::string message =
      "Backup: " + std::to_string(counts.changed) + " changed, " + std::to_string(counts.fresh) + " new\n\n";
  // Unchanged and failed sites get no line, as their files are not in the commit.
  for (const SiteOutcome& site : report.sites) {
    if (site.result == SiteResult::Changed) message += site.name + ": " + site.summary + "\n";
    if (site.result == SiteResult::New) message += site.name + ": new\n";
  }
  return message;
}

std::string ReportTable(const BackupReport& report) {
  // The starting widths are those of the headings, 4 for SITE and 6 for RESULT, so short names
  // still line up.
  size_t nameWidth = 4;
  for (const SiteOutcome& site : report.sites) nameWidth = std::max(nameWidth, site.name.size());
  std::vector<std::string> results;
  size_t resultWidth = 6;
  for (const SiteOutcome& site : report.sites) {
    // Built before any row, since the longest text sets the column width; results[i] belongs to
    // report.sites[i].
    results.push_back(site.result == SiteResult::Failed ? "FAILED: " + site.reason : ResultName(site.result));
    resultWidth = std::max(resultWidth, results.back().size());
  }
  std::string table =
      Padded("SITE", nameWidth) + "  " + Padded("RESULT", resultWidth) + "  " + Padded("TIME", 8) + "  PAGES\n";
  for (size_t i = 0; i < report.sites.size(); ++i) {
    const SiteOutcome& site = report.sites[i];
    // Only a comparison with an archived file gives a page count; new and failed sites show a
    // dash.
    std::string pages = site.result == SiteResult::Changed || site.result == SiteResult::Unchanged
                            ? std::to_string(site.pagesChanged)
                            : "-";
    table += Padded(site.name, nameWidth) + "  " + Padded(results[i], resultWidth) + "  " +
             Padded(Seconds(site.seconds), 8) + "  " + pages + "\n";
  }
  ResultCounts counts = CountResults(report);
  table += std::to_string(counts.changed) + " changed, " + std::to_string(counts.unchanged) + " unchanged, " +
           std::to_string(counts.fresh) + " new, " + std::to_string(counts.failed) + " failed; " +
           (report.commit.empty() ? std::string("no commit") : "commit " + report.commit) + "\n";
  return table;
}

std::string ReportJson(const BackupReport& report) {
  // ordered_json keeps the keys in the order they are set here; the plain json type would sort
  // them by name.
  nlohmann::ordered_json json;
  json["started"] = IsoTime(report.started);
  json["finished"] = IsoTime(report.finished);
  json["commit"] = report.commit.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(report.commit);
  nlohmann::ordered_json sites = nlohmann::ordered_json::array();
  for (const SiteOutcome& site : report.sites) {
    nlohmann::ordered_json entry;
    entry["name"] = site.name;
    entry["result"] = ResultName(site.result);
    if (site.result == SiteResult::Failed) entry["reason"] = site.reason;
    entry["exit_code"] = site.exitCode;
    entry["seconds"] = Tenths(site.seconds);
    entry["pages_changed"] = site.pagesChanged;
    entry["screens_changed"] = site.screensChanged;
    entry["summary"] = site.summary;
    sites.push_back(entry);
  }
  json["sites"] = sites;
  ResultCounts counts = CountResults(report);
  json["counts"] = {
      {"changed", counts.changed}, {"unchanged", counts.unchanged}, {"new", counts.fresh}, {"failed", counts.failed}};
  // Text from the exchange's side (an error line) may hold any byte: it is replaced, never refused.
  return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string IsoTime(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  // "2026-12-25T04:30:35+0100" has 24 characters, so the colon goes in at 22, before the last two
  // digits.
  std::string iso = text;
  // strftime gives +0100; ISO-8601 as JSON readers expect it writes +01:00.
  if (iso.size() >= 5) iso.insert(iso.size() - 2, ":");
  return iso;
}

}  // namespace velx
