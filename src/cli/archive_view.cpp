/*
 * Answers web requests about a backup archive with HTML pages, JSON documents, a style sheet or a
 * stored file's bytes. Handle checks the password, then holds the mutex while Route matches the
 * path and builds the whole answer. Facts come from two places: the git history, and the JSON
 * report of the last run, which is optional. Pages of a version pass through shared state:
 * PagesOfVersion loads the file into the global SystemData and RenderPrintOut draws from it, so
 * the two steps must not be interleaved with another request's.
 */
#include "cli/archive_view.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <regex>
#include <vector>

#include "cli/web_view.h"
#include "model/system_data.h"
#include "platform/cp437.h"
#include "platform/file_handle.h"
#include "screens/page_diff.h"
#include "transfer/system_data_file.h"

namespace velx {

namespace {

using Json = nlohmann::json;

// A report larger than this is not one the backup wrote.
constexpr long LongestReport = 8 << 20;

WebResponse Html(std::string body, int status = 200) {
  return {status, "text/html; charset=utf-8", std::move(body), {}};
}

WebResponse NotFound(std::string_view what) { return Html(NotFoundPage(what), 404); }

// Commit messages and paths are bytes, not always UTF-8: what is not shows as U+FFFD, never as a failed page.
WebResponse JsonResponse(const Json& document) {
  // The replace handler matters because dump's default, strict, throws on bytes that are not valid
  // UTF-8.
  return {200, "application/json", document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n", {}};
}

// The newest run's report, or null when there is none or it cannot be read.
Json ReadLastRun(const std::string& archiveDir) {
  std::string path = archiveDir + "/" + LastRunFileName;
  if (!IsRegularFile(path)) return nullptr;
  int handle = OpenFile(path, "RB");
  if (handle < 0) return nullptr;
  std::string text;
  uint8_t chunk[65536];
  long got;
  // The size is tested before each append, so the text can pass the limit by at most one chunk. A
  // report cut off inside its object then fails to parse and counts as no report.
  while ((got = ReadFromFile(handle, chunk)) > 0 && static_cast<long>(text.size()) <= LongestReport)
    text.append(reinterpret_cast<const char*>(chunk), got);
  CloseFile(handle);
  // With exceptions turned off, broken text gives a discarded value. That is no object either, so
  // it ends as null together with arrays and plain numbers.
  Json report = Json::parse(text, nullptr, false);
  return report.is_object() ? report : Json(nullptr);
}

// The report's entry for the site, or null.
Json SiteRun(const Json& report, const std::string& site) {
  // operator[] on a const Json must not be given a missing key, so contains() has to come before
  // each lookup.
  if (!report.is_object() || !report.contains("sites") || !report["sites"].is_array()) return nullptr;
  for (const Json& entry : report["sites"])
    if (entry.is_object() && entry.value("name", "") == site) return entry;
  return nullptr;
}

// Gives "" for a null object, a missing key or a value of another type, so the null that SiteRun
// returns can be passed straight in.
std::string Text(const Json& object, const char* key) {
  if (!object.is_object() || !object.contains(key) || !object[key].is_string()) return "";
  return object[key].get<std::string>();
}

// Both JSON documents build their commits here, so "last_change" and the entries of "commits" have
// the same shape.
Json CommitJson(const ArchiveCommit& commit, const std::string& site) {
  return {{"id", commit.id},
          {"time", CommitIsoTime(commit)},
          {"subject", CommitSubject(commit)},
          {"summary", SiteLineOf(commit, site)}};
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Each character adds six bits, and a byte is taken out as soon as eight are there. "QTo=" has the
// values 16, 19 and 40: the first two give 65 ("A") with four bits left, the third gives 58 (":"),
// and the last two bits are dropped at "=".
std::string Base64Decode(std::string_view text) {
  std::string out;
  int bits = 0, value = 0;
  for (char c : text) {
    if (c == '=') break;
    int v = Base64Value(c);
    // One foreign character, a blank included, voids the whole text. Authorized then finds no
    // colon and refuses.
    if (v < 0) return "";
    value = value << 6 | v;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((value >> bits) & 0xFF);
    }
  }
  return out;
}

// Compares every byte whatever the first difference, so the time taken tells nothing.
bool SameSecret(const std::string& given, const std::string& secret) {
  // The lengths go into the result because the index into secret wraps round: "abab" against "ab"
  // matches at every byte, and only 4 ^ 2 = 6 makes it fail. The secret must not be empty, or the
  // remainder would divide by zero; Authorized returns early in that case.
  size_t differ = given.size() ^ secret.size();
  for (size_t i = 0; i < given.size(); ++i)
    differ |= static_cast<unsigned char>(given[i]) ^ static_cast<unsigned char>(secret[i % secret.size()]);
  return differ == 0;
}

}  // namespace

ArchiveView::ArchiveView(std::unique_ptr<ArchiveHistory> history, std::string archiveDir, std::string password)
    : history_(std::move(history)), archiveDir_(std::move(archiveDir)), password_(std::move(password)) {}

bool ArchiveView::Authorized(const WebRequest& request) const {
  if (password_.empty()) return true;
  constexpr std::string_view scheme = "Basic ";
  // A header that passes holds at least the scheme's six characters, so the substr below cannot
  // throw.
  if (request.authorization.compare(0, scheme.size(), scheme) != 0) return false;
  std::string credentials = Base64Decode(std::string_view(request.authorization).substr(scheme.size()));
  // Only the first colon separates, so a password may hold colons itself: "u:a:b" gives "a:b".
  size_t colon = credentials.find(':');
  // Any user name: the password file holds one password for the view.
  return colon != std::string::npos && SameSecret(credentials.substr(colon + 1), password_);
}

WebResponse ArchiveView::Handle(const WebRequest& request) {
  // Refused before the mutex is taken, so a request without the password does not wait for a page
  // being built.
  if (!Authorized(request))
    return {401,
            "text/plain; charset=utf-8",
            "Authentication required\n",
            {{"WWW-Authenticate", "Basic realm=\"e4870 backups\", charset=\"UTF-8\""}}};
  std::lock_guard<std::mutex> lock(mutex_);
  WebResponse response = Route(request);
  response.headers.emplace_back("X-Content-Type-Options", "nosniff");
  // Lets the browser load style sheets from this server and nothing else. A page that came to need
  // a script, an image or an inline style would have it blocked until this line changes.
  response.headers.emplace_back("Content-Security-Policy", "default-src 'none'; style-src 'self'");
  return response;
}

namespace {

// Every page of the version's print-out; empty when the file is refused by the reader.
std::optional<std::vector<PrintedPage>> PagesOfVersion(const ArchiveHistory& history, const std::string& site,
                                                       const std::string& id, std::string* comment = nullptr,
                                                       int* units = nullptr) {
  std::optional<std::vector<uint8_t>> bytes = history.FileAt(site, id);
  // A commit without the file and a file the reader refuses end alike, as no pages. A successful
  // read also leaves the version in SystemData for the lines below.
  if (!bytes || ReadSystemDataBytes(*bytes) != 0) return std::nullopt;
  // Must be read before the next version is loaded, which replaces the image.
  if (units) *units = SystemData.UnitConfiguration;
  if (comment) {
    // The comment is the first FileCommentLength bytes, padded with blanks. When all are blank,
    // find_last_not_of gives npos, and npos + 1 is 0, so the result is empty.
    comment->assign(bytes->begin(), bytes->begin() + FileCommentLength);
    *comment = Cp437ToUtf8(comment->substr(0, comment->find_last_not_of(' ') + 1));
  }
  return RenderPrintOut();
}

std::optional<ArchiveCommit> CommitNamed(const ArchiveHistory& history, const std::string& site,
                                         const std::string& id) {
  // Compares whole ids, so the caller has to pass the full one that Resolve gives, not a shortened
  // one.
  for (const ArchiveCommit& commit : history.CommitsOf(site))
    if (commit.id == id) return commit;
  return std::nullopt;
}

// The commit as its history lists it, or (a version that left the file as it was) with its own facts.
std::optional<ArchiveCommit> VersionCommit(const ArchiveHistory& history, const std::string& site,
                                           const std::string& rev) {
  // Resolve ties the revision to this site. Describe takes a commit id alone and would also
  // describe a commit that has nothing to do with the site.
  std::optional<std::string> id = history.Resolve(site, rev);
  if (!id) return std::nullopt;
  if (std::optional<ArchiveCommit> listed = CommitNamed(history, site, *id)) return listed;
  return history.Describe(*id);
}

}  // namespace

WebResponse ArchiveView::Route(const WebRequest& request) {
  // regex_match needs the whole path to fit, so the patterns do not overlap: "diff" holds an "i",
  // which is no hexadecimal digit, and ".DBD" has a dot that versionPath does not take. Being
  // static, they are compiled once.
  static const std::regex sitePath("/site/([A-Za-z0-9_-]+)/?");
  static const std::regex versionPath("/site/([A-Za-z0-9_-]+)/([0-9a-f]{4,40})");
  static const std::regex filePath("/site/([A-Za-z0-9_-]+)/([0-9a-f]{4,40})\\.DBD");
  static const std::regex diffPath("/site/([A-Za-z0-9_-]+)/diff");
  static const std::regex apiSitePath("/api/site/([A-Za-z0-9_-]+)");
  std::smatch match;
  const std::string& path = request.path;
  std::vector<std::string> sites = history_->Sites();
  // The patterns check only how a name is spelled. Each site branch asks here whether the archive
  // holds it before it looks into the history.
  auto known = [&](const std::string& site) { return std::find(sites.begin(), sites.end(), site) != sites.end(); };
  Json report = ReadLastRun(archiveDir_);

  if (path == "/style.css") return {200, "text/css; charset=utf-8", StyleSheet, {}};
  if (path == "/") {
    std::vector<SiteSummary> summaries;
    for (const std::string& site : sites) {
      Json run = SiteRun(report, site);
      std::vector<ArchiveCommit> commits = history_->CommitsOf(site);
      // The run's finish time is given only when the report has an entry for this site; otherwise
      // a site the run left out would seem to have been part of it.
      SiteSummary summary{site, Text(run, "result"), Text(run, "reason"), run.is_null() ? "" : Text(report, "finished"),
                          std::nullopt};
      if (!commits.empty()) summary.lastChange = commits.front();
      summaries.push_back(summary);
    }
    // A site the last run failed on before it ever saved has no file yet: it is listed all the same.
    if (report.is_object() && report.contains("sites") && report["sites"].is_array())
      for (const Json& entry : report["sites"]) {
        // This name comes from the report and not from git, so its spelling is checked first.
        // known() keeps a site already listed above from appearing a second time.
        std::string name = Text(entry, "name");
        if (IsSiteName(name) && !known(name))
          summaries.push_back({name, Text(entry, "result"), Text(entry, "reason"), Text(report, "finished"), {}});
      }
    return Html(SitesPage(summaries, archiveDir_));
  }
  if (path == "/api/sites") {
    // The explicit array makes an archive without sites give [] and not null.
    Json document = {{"archive", archiveDir_}, {"sites", Json::array()}};
    // A field the report lacks becomes null, so a reader of the document finds the three keys
    // whenever there is a report.
    document["last_run"] = report.is_object() ? Json{{"started", report.value("started", Json())},
                                                     {"finished", report.value("finished", Json())},
                                                     {"commit", report.value("commit", Json())}}
                                              : Json();
    for (const std::string& site : sites) {
      std::vector<ArchiveCommit> commits = history_->CommitsOf(site);
      document["sites"].push_back({{"name", site},
                                   {"last_run", SiteRun(report, site)},
                                   {"last_change", commits.empty() ? Json() : CommitJson(commits.front(), site)}});
    }
    return JsonResponse(document);
  }
  if (std::regex_match(path, match, apiSitePath)) {
    std::string site = match[1];
    if (!known(site)) return NotFound("No site " + site + " in the archive");
    Json document = {{"name", site}, {"last_run", SiteRun(report, site)}, {"commits", Json::array()}};
    for (const ArchiveCommit& commit : history_->CommitsOf(site))
      document["commits"].push_back(CommitJson(commit, site));
    return JsonResponse(document);
  }
  if (std::regex_match(path, match, sitePath)) {
    std::string site = match[1];
    if (!known(site)) return NotFound("No site " + site + " in the archive");
    return Html(HistoryPage(site, history_->CommitsOf(site)));
  }
  if (std::regex_match(path, match, diffPath)) {
    std::string site = match[1];
    auto from = request.query.find("from");
    auto to = request.query.find("to");
    if (!known(site) || from == request.query.end() || to == request.query.end())
      return NotFound("Give two versions of a site: diff?from=REV&to=REV");
    std::optional<ArchiveCommit> a = VersionCommit(*history_, site, from->second);
    std::optional<ArchiveCommit> b = VersionCommit(*history_, site, to->second);
    if (!a || !b) return NotFound("No such version of " + site);
    int unitsA = 0, unitsB = 0;
    // Each call overwrites SystemData, but the pages come back as values, so those of the first
    // version outlast the loading of the second.
    std::optional<std::vector<PrintedPage>> pagesA = PagesOfVersion(*history_, site, a->id, nullptr, &unitsA);
    std::optional<std::vector<PrintedPage>> pagesB = PagesOfVersion(*history_, site, b->id, nullptr, &unitsB);
    if (!pagesA || !pagesB) return NotFound("A version of " + site + " is no system data file");
    return Html(DiffPage(site, *a, *b, ComparePrintOuts(*pagesA, *pagesB), unitsA != unitsB));
  }
  if (std::regex_match(path, match, filePath)) {
    std::string site = match[1];
    // Each step runs only when the one before gave something, so the failures share one answer.
    // The bytes skip the reader, so a version that cannot be shown as pages can still be
    // downloaded.
    std::optional<std::string> id = known(site) ? history_->Resolve(site, match[2]) : std::nullopt;
    std::optional<std::vector<uint8_t>> bytes = id ? history_->FileAt(site, *id) : std::nullopt;
    if (!bytes) return NotFound("No such version of " + site);
    // The name needs no escaping: the pattern limits the site to letters, digits, "-" and "_", and
    // the id is hexadecimal. Ten digits are there even when the request gave four, because Resolve
    // returns the full id.
    return {200,
            "application/octet-stream",
            std::string(bytes->begin(), bytes->end()),
            {{"Content-Disposition", "attachment; filename=\"" + site + "-" + id->substr(0, 10) + ".DBD\""}}};
  }
  if (std::regex_match(path, match, versionPath)) {
    std::string site = match[1];
    std::optional<ArchiveCommit> commit = known(site) ? VersionCommit(*history_, site, match[2]) : std::nullopt;
    if (!commit) return NotFound("No such version of " + site);
    std::string comment;
    std::optional<std::vector<PrintedPage>> pages = PagesOfVersion(*history_, site, commit->id, &comment);
    if (!pages) return NotFound("This version of " + site + " is no system data file");
    return Html(VersionPage(site, *commit, comment, *pages));
  }
  // Paths that nearly fit land here too, such as a revision of three digits or one in capitals.
  return NotFound("No page " + path);
}

}  // namespace velx
