/*
 * Runs a whole backup: the sites file is checked, one child save per chosen site writes into the
 * archive's stage directory, each result is judged against the archived file, and the changed and
 * new files go into one commit. RunBackup drives this and collects the outcomes in a BackupReport,
 * from which the JSON and the table are made at the end. Files are compared through the shared
 * SystemData, so each image is copied out before the next read.
 */
#include "cli/backup_run.h"

#include <sys/stat.h>

#include <ctime>
#include <memory>
#include <filesystem>
#include <set>

#include "cli/backup_archive.h"
#include "cli/backup_report.h"
#include "cli/backup_sites.h"
#include "cli/exit_codes.h"
#include "model/system_data.h"
#include "platform/child_jobs.h"
#include "platform/file_handle.h"
#include "screens/page_diff.h"
#include "transfer/system_data_file.h"

namespace velx {

namespace {

using cli::ExitDone;
using cli::ExitLine;
constexpr int ExitRefused = cli::ExitUsage;

// Two names of one device (a link under /dev/serial/by-id and its tty) are one line.
std::string LineOf(const std::string& port) {
  std::error_code error;
  std::filesystem::path real = std::filesystem::canonical(port, error);
  // A port that is no path on this machine, such as a tcp: address, cannot be resolved and stands
  // for itself.
  return error ? port : real.string();
}

// Returns 1 on success, where ReadSystemDataFile returns 0. The copy is needed because the next
// read fills the same SystemData again.
int ReadImage(const std::string& path, SystemDataImage& image) {
  if (ReadSystemDataFile(path) != 0) return 0;
  image = SystemData;
  return 1;
}

const char* UnitsText(int units) {
  switch (units) {
    case MasterUnitOnly: return "the master unit only";
    case SlaveUnitOnly: return "the slave unit only";
    case BothUnits: return "both units";
    default: return "no unit";
  }
}

// Whether the file at path exists at all (a refused one still counts: it is replaced).
bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

void Judge(SiteOutcome& outcome, const ChildResult& result, const std::string& staged, const std::string& archived) {
  outcome.exitCode = result.exitCode;
  outcome.seconds = result.seconds;
  // Exit code 0 is not enough: without a staged file the site fails as a transfer error, while
  // outcome.exitCode keeps the child's 0.
  if (result.exitCode != 0 || !Exists(staged)) {
    outcome.result = SiteResult::Failed;
    outcome.reason = FailureReason(result.exitCode == 0 ? cli::ExitTransfer : result.exitCode,
                                   result.exitCode == 0 ? "the save wrote no file" : result.errorText);
    outcome.summary = outcome.reason;
    return;
  }
  if (!Exists(archived)) {
    outcome.result = SiteResult::New;
    outcome.summary = "new";
    return;
  }
  FileComparison comparison = CompareSystemDataFiles(archived, staged);
  // readable is 0 when either file was refused, so the staged one is read alone: if that fails the
  // site fails, otherwise the archived file was the bad one.
  auto check = std::make_unique<SystemDataImage>();
  if (!ReadImage(staged, *check)) {
    outcome.result = SiteResult::Failed;
    outcome.reason = FailureReason(cli::ExitTransfer, "the saved file is refused");
    outcome.summary = outcome.reason;
    return;
  }
  if (!comparison.readable) {
    // The archive's own file is broken: the good new one replaces it.
    outcome.result = SiteResult::Changed;
    outcome.summary = "replaces an archived file that could not be read";
    return;
  }
  outcome.result = comparison.differs ? SiteResult::Changed : SiteResult::Unchanged;
  outcome.pagesChanged = comparison.pages;
  outcome.screensChanged = comparison.screens;
  outcome.summary = comparison.differs ? comparison.summary : "no change";
}

int WriteReport(const std::string& path, const std::string& json) {
  std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(json.data()), json.size());
  return ReplaceWholeFile(path, bytes);
}

}  // namespace

FileComparison CompareSystemDataFiles(const std::string& before, const std::string& after) {
  FileComparison comparison;
  auto a = std::make_unique<SystemDataImage>();
  auto b = std::make_unique<SystemDataImage>();
  // On a refused file readable stays 0 and differs stays false, so callers must look at readable
  // first.
  if (!ReadImage(before, *a) || !ReadImage(after, *b)) return comparison;
  comparison.readable = 1;
  DataComparison data = CompareSystemData(*a, before, *b, after);
  comparison.differs = data.differs;
  comparison.pages = data.pages;
  comparison.screens = data.screens;
  comparison.summary = data.summary;
  if (a->UnitConfiguration != b->UnitConfiguration)
    comparison.summary = std::string("now ") + UnitsText(b->UnitConfiguration) + "; " + comparison.summary;
  return comparison;
}

int RunBackup(const BackupRequest& request, const BackupOutput& output) {
  BackupReport report;
  report.started = std::time(nullptr);

  SitesFile file = ReadSitesFile(request.sitesFile, CheckWithSaveParser);
  if (!file.fault.empty()) {
    output.err("e4870: " + file.fault + "\n");
    return ExitRefused;
  }
  std::vector<Site> sites;
  for (const Site& site : file.sites) {
    // No names asked for means every site. Walking the file's list keeps its order and takes a
    // name given twice only once.
    bool chosen = request.sites.empty();
    for (const std::string& name : request.sites) chosen = chosen || name == site.name;
    if (chosen) sites.push_back(site);
  }
  // A misspelt name is refused before the archive is opened or any child started.
  for (const std::string& name : request.sites) {
    bool known = false;
    for (const Site& site : file.sites) known = known || site.name == name;
    if (!known) {
      output.err("e4870: " + request.sitesFile + ": no site " + name + "\n");
      return ExitRefused;
    }
  }

  // Once this succeeds the lock and the stage directory are held, so each way out below goes
  // through CloseArchive.
  Archive archive = OpenArchive(request.archiveDir, request.program);
  if (!archive.fault.empty()) {
    output.err("e4870: " + archive.fault + "\n");
    return ExitRefused;
  }

  std::vector<ChildJob> jobs;
  // Two sites behind one device count as one line: five sites on two modems give two entries, and
  // so a limit of two children unless request.jobs sets another.
  std::set<std::string> lines;
  for (const Site& site : sites) {
    std::vector<std::string> args = SaveArguments(site, archive.stageDir + "/" + site.name + ".DBD");
    args.push_back("--quiet");
    jobs.push_back({request.program, args, LineOf(site.Option("port"))});
    lines.insert(jobs.back().line);
    report.sites.push_back({site.name});
  }
  int limit = request.jobs > 0 ? request.jobs : static_cast<int>(lines.size());

  // job indexes jobs and report.sites alike, because the loop above adds to both in step.
  ChildRun run = RunChildJobs(jobs, limit, [&](size_t job, const ChildResult& result) {
    SiteOutcome& outcome = report.sites[job];
    std::string name = outcome.name + ".DBD";
    Judge(outcome, result, archive.stageDir + "/" + name, archive.dir + "/" + name);
    if (output.progress)
      output.err(outcome.name + ": " + (outcome.result == SiteResult::Failed ? "FAILED: " : "") + outcome.summary +
                 "\n");
  });
  if (run.interruptedBy) {
    CloseArchive(archive);
    output.err("e4870: backup interrupted; nothing committed\n");
    return 128 + run.interruptedBy;
  }

  std::vector<ArchivedFile> files;
  for (const SiteOutcome& site : report.sites)
    if (site.result == SiteResult::Changed || site.result == SiteResult::New)
      files.push_back({site.name + ".DBD", archive.stageDir + "/" + site.name + ".DBD"});
  // One failed site does not hold back the others: their files are still committed. A commit or
  // report that fails replaces this code with ExitRefused.
  int exitCode = CountResults(report).failed ? ExitLine : ExitDone;
  if (!files.empty()) {
    std::string fault;
    report.commit = CommitToArchive(archive, files, CommitMessage(report), fault);
    if (!fault.empty()) {
      output.err("e4870: " + archive.dir + ": " + fault + "\n");
      exitCode = ExitRefused;
    }
  }
  report.finished = std::time(nullptr);
  std::string json = ReportJson(report);
  // Written even after a failed commit, and before CloseArchive so that the lock still covers the
  // report.
  if (WriteReport(archive.dir + "/" + ArchiveReportName, json) != 0) {
    output.err("e4870: " + archive.dir + "/" + ArchiveReportName + ": cannot be written\n");
    exitCode = ExitRefused;
  }
  CloseArchive(archive);
  if (request.jsonFile == "-") {
    output.out(json);
  } else if (!request.jsonFile.empty() && WriteReport(request.jsonFile, json) != 0) {
    output.err("e4870: " + request.jsonFile + ": cannot be written\n");
    exitCode = ExitRefused;
  }
  // With "-" the JSON has standard output to itself, so that a program can parse it; otherwise the
  // table goes there.
  if (request.jsonFile != "-") output.out(ReportTable(report));
  return exitCode;
}

}  // namespace velx
