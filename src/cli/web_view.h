#pragma once
// The pages of the web view of a backup archive, as HTML text. Everything that
// comes from a file (site names, comments, commit messages, screen rows) passes
// through HtmlEscape, the one helper that makes text safe in a page.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/archive_history.h"
#include "screens/page_diff.h"

namespace velx {

std::string HtmlEscape(std::string_view text);

// "2026-12-25 04:31 +01:00" in the committer's own offset.
std::string CommitTimeText(const ArchiveCommit& commit);
// "2026-12-25T04:31:00+01:00"
std::string CommitIsoTime(const ArchiveCommit& commit);
// The message's first line.
std::string CommitSubject(const ArchiveCommit& commit);
// What the backup commit's message says of the site ("3 pages on 2 screens differ", "new"), or empty.
std::string SiteLineOf(const ArchiveCommit& commit, const std::string& site);

// A site's row on the first page.
struct SiteSummary {
  std::string name;
  std::string result;   // the last run's: "changed", "unchanged", "new", "failed", or empty when unknown
  std::string reason;   // why it failed
  std::string runTime;  // when the last run finished
  std::optional<ArchiveCommit> lastChange;
};

std::string SitesPage(std::span<const SiteSummary> sites, const std::string& archive);
std::string HistoryPage(const std::string& site, std::span<const ArchiveCommit> commits);
// comment: the one the file was saved with.
std::string VersionPage(const std::string& site, const ArchiveCommit& commit, const std::string& comment,
                        std::span<const PrintedPage> pages);
// unitsDiffer: the versions hold different unit configurations, so only the pages both have are compared.
std::string DiffPage(const std::string& site, const ArchiveCommit& from, const ArchiveCommit& to,
                     const PageComparison& comparison, bool unitsDiffer = false);
std::string NotFoundPage(std::string_view what);

extern const char StyleSheet[];

}  // namespace velx
