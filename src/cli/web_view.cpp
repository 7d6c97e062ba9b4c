/*
 * Builds the HTML of the archive's web view as strings and keeps nothing between calls. A page
 * function puts its markup together in a body string and ends by handing it to Page, which adds
 * the shared head, stylesheet link and header. Plain text goes through HtmlEscape where it joins
 * the markup, while the link helpers return finished markup that must not be escaped again. The
 * addresses written here have to match what the server answers.
 */
#include "cli/web_view.h"

#include <cstdio>
#include <set>

#include "platform/cp437.h"
#include "screens/registry.h"
#include "ui/tables/screens.h"

namespace velx {

namespace {

// The title is plain text and is escaped here; the body goes in as it stands, so its parts must be
// escaped already. A title escaped by the caller would show its entities as text.
std::string Page(std::string_view title, const std::string& body) {
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<title>" +
         HtmlEscape(title) +
         "</title><link rel=\"stylesheet\" href=\"/style.css\"></head>\n<body>\n"
         "<header><a href=\"/\">VELX backups</a></header>\n<main>\n" +
         body + "</main>\n</body></html>\n";
}

std::string SiteLink(const std::string& site) {
  return "<a href=\"/site/" + HtmlEscape(site) + "\">" + HtmlEscape(site) + "</a>";
}

std::string ShortId(const std::string& id) { return id.substr(0, 10); }

std::string VersionLink(const std::string& site, const ArchiveCommit& commit) {
  return "<a href=\"/site/" + HtmlEscape(site) + "/" + commit.id + "\">" + ShortId(commit.id) + "</a>";
}

// Returns a finished attribute value: the ampersand between the two parameters is already an
// entity, so a second escape would break the link.
std::string DiffHref(const std::string& site, const ArchiveCommit& from, const ArchiveCommit& to) {
  return "/site/" + HtmlEscape(site) + "/diff?from=" + from.id + "&amp;to=" + to.id;
}

// The screen's title as its first text shows it.
std::string ScreenTitle(int printIndex) {
  // The index counts the entries of ProgrammingScreens, not screen numbers, and is translated
  // through that entry. Out of range, or with no first text, the title is empty.
  if (printIndex < 0 || static_cast<size_t>(printIndex) >= ProgrammingScreens.size()) return "";
  const ScreenDefinition& definition = ScreenOf(ProgrammingScreens[printIndex]->screen);
  return definition.items.empty() || !definition.items[0].text ? "" : definition.items[0].text;
}

std::string TrimmedUtf8Row(const PageImage& image, int row) {
  std::string text = image.Row(row);
  // On a row of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // text goes. Trimming comes before the conversion, while a character is still one byte.
  text.erase(text.find_last_not_of(' ') + 1);
  return Cp437ToUtf8(text);
}

}  // namespace

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // One pass over the input, so an ampersand written as part of an entity is not escaped again.
    // Both quotes are covered, which lets the result stand inside an attribute value too.
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

namespace {

// The commit's time in its committer's own offset, in the layout given.
std::string FormatCommitTime(const ArchiveCommit& commit, bool iso) {
  // The offset is added first and gmtime_r then splits the sum, so the machine's own time zone
  // plays no part. A commit at 03:31 UTC with offset 60 reads 04:31 +01:00.
  time_t local = static_cast<time_t>(commit.time + commit.offsetMinutes * 60);
  struct tm parts;
  gmtime_r(&local, &parts);
  // The sign is split off so that division and remainder work on a positive number: -90 prints as
  // -01:30, where a negative remainder would bring a second minus.
  int offset = commit.offsetMinutes < 0 ? -commit.offsetMinutes : commit.offsetMinutes;
  char text[64];
  char sign = commit.offsetMinutes < 0 ? '-' : '+';
  if (iso) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, sign, offset / 60, offset % 60);
  } else {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d %c%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, sign, offset / 60, offset % 60);
  }
  return text;
}

}  // namespace

std::string CommitTimeText(const ArchiveCommit& commit) { return FormatCommitTime(commit, false); }
std::string CommitIsoTime(const ArchiveCommit& commit) { return FormatCommitTime(commit, true); }

std::string CommitSubject(const ArchiveCommit& commit) { return commit.message.substr(0, commit.message.find('\n')); }

std::string SiteLineOf(const ArchiveCommit& commit, const std::string& site) {
  // The colon and blank belong to the prefix, so site "A" does not pick up the line of a site
  // "AB". The first line that matches wins.
  std::string prefix = site + ": ";
  size_t at = 0;
  while (at < commit.message.size()) {
    size_t end = commit.message.find('\n', at);
    if (end == std::string::npos) end = commit.message.size();
    std::string_view line(commit.message.data() + at, end - at);
    if (line.substr(0, prefix.size()) == prefix) return std::string(line.substr(prefix.size()));
    // After a last line without a line break this lands one past the size, which ends the loop.
    at = end + 1;
  }
  return "";
}

std::string SitesPage(std::span<const SiteSummary> sites, const std::string& archive) {
  std::string body = "<h1>Sites</h1>\n<p class=\"note\">Archive " + HtmlEscape(archive) + "</p>\n";
  if (sites.empty()) return Page("Sites", body + "<p>The archive holds no site yet.</p>\n");
  body += "<table class=\"sites\">\n<tr><th>Site</th><th>Last run</th><th>Last change</th><th>Changed then</th></tr>\n";
  for (const SiteSummary& site : sites) {
    bool failed = site.result == "failed";
    body += failed ? "<tr class=\"failed\">" : "<tr>";
    body += "<td>" + SiteLink(site.name) + "</td><td>";
    if (site.result.empty()) {
      body += "<span class=\"note\">not in the last run</span>";
    } else {
      body += failed ? "<strong>FAILED</strong>" : HtmlEscape(site.result);
      if (!site.reason.empty()) body += ": " + HtmlEscape(site.reason);
      if (!site.runTime.empty()) body += " <span class=\"note\">" + HtmlEscape(site.runTime) + "</span>";
    }
    body += "</td><td>";
    if (site.lastChange) body += VersionLink(site.name, *site.lastChange) + " " + CommitTimeText(*site.lastChange);
    body += "</td><td>";
    // Read from the same commit as the version link, so the text tells what that change did, not
    // the last run.
    if (site.lastChange) body += HtmlEscape(SiteLineOf(*site.lastChange, site.name));
    body += "</td></tr>\n";
  }
  return Page("Sites", body + "</table>\n");
}

std::string HistoryPage(const std::string& site, std::span<const ArchiveCommit> commits) {
  std::string body = "<h1>" + HtmlEscape(site) + "</h1>\n";
  body += "<table class=\"history\">\n<tr><th>Version</th><th>Date</th><th>Message</th><th></th></tr>\n";
  for (size_t i = 0; i < commits.size(); ++i) {
    const ArchiveCommit& commit = commits[i];
    body += "<tr><td>" + VersionLink(site, commit) + "</td><td>" + CommitTimeText(commit) + "</td><td>" +
            HtmlEscape(CommitSubject(commit));
    std::string line = SiteLineOf(commit, site);
    if (!line.empty()) body += "<br><span class=\"note\">" + HtmlEscape(line) + "</span>";
    body += "</td><td>";
    // The commits have to come newest first: the next entry is taken as the older one and becomes
    // the from side. The last row has no entry after it and so no link.
    if (i + 1 < commits.size())
      body += "<a href=\"" + DiffHref(site, commits[i + 1], commit) + "\">compare with the one before</a>";
    body += "</td></tr>\n";
  }
  return Page(site, body + "</table>\n");
}

std::string VersionPage(const std::string& site, const ArchiveCommit& commit, const std::string& comment,
                        std::span<const PrintedPage> pages) {
  std::string body = "<h1>" + SiteLink(site) + " at " + ShortId(commit.id) + "</h1>\n<p>" + CommitTimeText(commit) +
                     " &mdash; " + HtmlEscape(CommitSubject(commit)) + " &mdash; <a href=\"/site/" + HtmlEscape(site) +
                     "/" + commit.id + ".DBD\">" + HtmlEscape(site) + ".DBD</a></p>\n<p>Comment: <q>" +
                     HtmlEscape(comment) + "</q></p>\n<nav class=\"index\"><h2>Screens</h2>\n<ol>\n";
  std::set<int> listed;
  for (const PrintedPage& page : pages) {
    if (!listed.insert(page.screen).second) continue;
    body += "<li><a href=\"#screen-" + std::to_string(page.screen) + "\">" + HtmlEscape(ScreenTitle(page.screen)) +
            "</a></li>\n";
  }
  body += "</ol></nav>\n";
  int shown = -1;
  for (const PrintedPage& page : pages) {
    // A heading is written when the screen changes, so the pages of one screen must stand
    // together; otherwise its id, the target of the index links, would appear twice.
    if (page.screen != shown) {
      shown = page.screen;
      body +=
          "<h2 id=\"screen-" + std::to_string(page.screen) + "\">" + HtmlEscape(ScreenTitle(page.screen)) + "</h2>\n";
    }
    body += "<section class=\"page\"><h3>" + HtmlEscape(page.name) + "</h3>\n<pre class=\"screen\">";
    // Rows count from 1. A blank row still writes its line break, which keeps the rows below it in
    // place.
    for (int row = 1; row <= ScreenRows; ++row) body += HtmlEscape(TrimmedUtf8Row(page.image, row)) + "\n";
    body += "</pre></section>\n";
  }
  return Page(site + " " + ShortId(commit.id), body);
}

std::string DiffPage(const std::string& site, const ArchiveCommit& from, const ArchiveCommit& to,
                     const PageComparison& comparison, bool unitsDiffer) {
  std::string body = "<h1>" + SiteLink(site) + ": " + VersionLink(site, from) + " &rarr; " + VersionLink(site, to) +
                     "</h1>\n<p>" + CommitTimeText(from) + " &rarr; " + CommitTimeText(to) + "</p>\n";
  // The verb follows the count of pages, not of screens: 1 page on 1 screen differs, 3 pages on 1
  // screen differ.
  body += "<p class=\"summary\">" + std::to_string(comparison.pages) + (comparison.pages == 1 ? " page" : " pages") +
          " on " + std::to_string(comparison.screens) + (comparison.screens == 1 ? " screen" : " screens") +
          (comparison.pages == 1 ? " differs" : " differ") + "</p>\n";
  if (unitsDiffer)
    body +=
        "<p class=\"note\">The versions hold different unit configurations: the pages both have are compared.</p>\n";
  for (const PageDifference& page : comparison.differences) {
    body += "<section class=\"page\"><h2>" + HtmlEscape(page.name) + "</h2>\n<table class=\"diff\">\n";
    // Both sides are numbered from firstRow, so the old and new text of a row carry the same
    // number. The texts are escaped but not converted here, so they must be UTF-8 already.
    for (const RowHunk& hunk : page.hunks) {
      for (size_t i = 0; i < hunk.before.size(); ++i)
        body += "<tr class=\"before\"><td class=\"row\">" + std::to_string(hunk.firstRow + static_cast<int>(i)) +
                "</td><td class=\"mark\">-</td><td><pre>" + HtmlEscape(hunk.before[i]) + "</pre></td></tr>\n";
      for (size_t i = 0; i < hunk.after.size(); ++i)
        body += "<tr class=\"after changed\"><td class=\"row\">" + std::to_string(hunk.firstRow + static_cast<int>(i)) +
                "</td><td class=\"mark\">+</td><td><pre>" + HtmlEscape(hunk.after[i]) + "</pre></td></tr>\n";
    }
    body += "</table></section>\n";
  }
  return Page(site + " diff", body);
}

std::string NotFoundPage(std::string_view what) {
  return Page("Not found", "<h1>Not found</h1>\n<p>" + HtmlEscape(what) + "</p>\n");
}

// The class names are those the page functions write, so a rename has to be made on both sides.
// Order counts: tr.failed, tr.before and tr.after weigh the same as tr:nth-child(even), and only
// by coming later does their background win on even rows.
const char StyleSheet[] =
    "body{font-family:sans-serif;margin:0;color:#222;background:#fafafa}\n"
    "header{background:#234;padding:.5em 1em}header a{color:#fff;text-decoration:none;font-weight:bold}\n"
    "main{padding:1em}table{border-collapse:collapse}th,td{padding:.25em .6em;text-align:left;vertical-align:top}\n"
    "tr:nth-child(even){background:#eee}.note{color:#666;font-size:.9em}\n"
    "tr.failed{background:#fdd}tr.failed strong{color:#a00}\n"
    "pre{margin:0;font-family:monospace}pre.screen{display:inline-block;width:80ch;background:#fff;"
    "border:1px solid #ccc;padding:.3em}\n"
    "table.diff td{padding:0 .4em}tr.before{background:#fee}tr.after{background:#efe}td.row{color:#666}\n"
    "nav.index ol{columns:3}section.page{margin:1em 0}\n";

}  // namespace velx
