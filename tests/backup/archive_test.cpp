/*
 * Checks the backup archive as a git repository and the texts that report a backup run. The
 * archive tests open an archive, write files into its stage folder and commit them from there,
 * then ask the git program what the repository holds. An open archive is held by one run until
 * CloseArchive, so each test closes what it opened. The report tests need no archive: they fill a
 * BackupReport by hand and compare the commit message, table and JSON made from it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/backup_archive.h"
#include "cli/backup_report.h"
#include "support/scratch_dir.h"
#include "backup/archive_files.h"

namespace velx {
namespace {

// Gives each test a scratch folder of its own. The archive's folder inside it is only named, not
// created, so OpenArchive has to make it.
class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = scratch.Path().string();
    dir = root + "/backups";
  }

  // Needs an open archive, since closing it removes the stage folder. The stream is a temporary,
  // so the bytes are on disk before the result is handed to a commit.
  ArchivedFile Stage(const Archive& archive, const std::string& name, const std::string& bytes) {
    std::string path = archive.stageDir + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return {name, path};
  }

  velx::testing::ScratchDir scratch{"e4870-archive"};
  std::string root;
  std::string dir;
};

TEST_F(ArchiveTest, ANewArchiveIsARepositorySetForBrowsing) {
  Archive archive = OpenArchive(dir, "/opt/my tools/e4870");
  ASSERT_EQ(archive.fault, "");
  EXPECT_EQ(ReadAll(dir + "/.gitattributes"), "*.DBD diff=e4870\n");
  // The path has a space, hence the quotes. Git runs the command through a shell and adds the file
  // name at the end; "$1" already takes that name, and the # turns the added one into a comment.
  EXPECT_EQ(Git(dir, "config diff.e4870.textconv"), "'/opt/my tools/e4870' convert \"$1\" - #\n");
  EXPECT_NE(ReadAll(dir + "/.git/info/exclude").find("/last-run.json\n"), std::string::npos);
  // Staged files lie below .git, so git does not see them as untracked while a backup is under
  // way.
  EXPECT_EQ(archive.stageDir.rfind(dir + "/.git/", 0), 0u);

  // A second run meanwhile is refused; after the first, it opens.
  Archive second = OpenArchive(dir, "/opt/my tools/e4870");
  EXPECT_NE(second.fault.find("in use"), std::string::npos) << second.fault;
  std::string stage = archive.stageDir;
  // Closing removes the stage folder and also lets the next run in.
  CloseArchive(archive);
  EXPECT_FALSE(std::filesystem::exists(stage));
  second = OpenArchive(dir, "/opt/my tools/e4870");
  EXPECT_EQ(second.fault, "");
  EXPECT_EQ(ReadAll(dir + "/.gitattributes"), "*.DBD diff=e4870\n");  // not written twice
  CloseArchive(second);
}

TEST_F(ArchiveTest, OneCommitHoldsTheFilesAndTheAttributesAndPlacesThem) {
  Archive archive = OpenArchive(dir, "/usr/bin/e4870");
  ASSERT_EQ(archive.fault, "");
  std::string fault;
  std::string first = CommitToArchive(archive, {Stage(archive, "hq.DBD", "one"), Stage(archive, "branch.DBD", "two")},
                                      "Backup: 0 changed, 2 new\n\nhq: new\nbranch: new\n", fault);
  EXPECT_EQ(fault, "");
  ASSERT_EQ(first.size(), 40u);
  EXPECT_EQ(ReadAll(dir + "/hq.DBD"), "one");
  // The whole log is compared, so there is exactly one commit. The message ends in a line end and
  // git adds one more after each entry.
  EXPECT_EQ(Git(dir, "log --format=%H%n%B"), first + "\nBackup: 0 changed, 2 new\n\nhq: new\nbranch: new\n\n");
  EXPECT_EQ(Git(dir, "ls-tree --name-only HEAD"), ".gitattributes\nbranch.DBD\nhq.DBD\n");
  // The index agrees with the files: nothing shows as changed or untracked.
  std::ofstream(dir + "/last-run.json") << "{}";
  // The run's JSON file lies in the folder, but the exclude entry made on opening keeps it out of
  // the status.
  EXPECT_EQ(Git(dir, "status --porcelain"), "");

  // Only one file is staged this time. The other must be carried over from the commit before, not
  // dropped, and git must list hq.DBD alone as changed.
  std::string second =
      CommitToArchive(archive, {Stage(archive, "hq.DBD", "ONE")}, "Backup: 1 changed, 0 new\n\nhq: x\n", fault);
  EXPECT_EQ(Git(dir, "rev-parse HEAD~1"), first + "\n");
  EXPECT_EQ(Git(dir, "show --format= --name-only HEAD"), "hq.DBD\n");
  EXPECT_EQ(ReadAll(dir + "/branch.DBD"), "two");
  CloseArchive(archive);
}

TEST_F(ArchiveTest, WhatCannotBeAnArchiveIsRefused) {
  std::ofstream(root + "/plain") << "x";
  EXPECT_NE(OpenArchive(root + "/plain", "/e4870").fault.find("not a directory"), std::string::npos);
  ASSERT_EQ(Git(root, "init -q --bare bare.git"), "");
  EXPECT_NE(OpenArchive(root + "/bare.git", "/e4870").fault.find("bare"), std::string::npos);
  // A folder inside another repository is an archive of its own, not a part of that one.
  ASSERT_EQ(Git(root, "init -q outer"), "");
  Archive inner = OpenArchive(root + "/outer/backups", "/e4870");
  EXPECT_EQ(inner.fault, "");
  EXPECT_TRUE(std::filesystem::is_directory(root + "/outer/backups/.git"));
  CloseArchive(inner);
  // git opens a repository by its .git folder as well; the saves would land inside .git.
  for (std::string gitDir : {root + "/outer/.git", root + "/outer/.git/"}) {
    Archive inside = OpenArchive(gitDir, "/e4870");
    EXPECT_NE(inside.fault.find("the archive is " + root + "/outer"), std::string::npos) << inside.fault;
    EXPECT_EQ(inside.stageDir, "");
  }
  // The refusal comes before anything is written into the folder.
  EXPECT_FALSE(std::filesystem::exists(root + "/outer/.git/.gitattributes"));
}

TEST(BackupReportTest, TheMessageTableAndJsonSayTheSameRun) {
  BackupReport report;
  report.started = 1000;
  report.finished = 1060;
  report.commit = std::string(40, 'a');
  report.sites = {
      {"hq", SiteResult::Changed, "", 0, 58.14, 3, 2, "3 pages on 2 screens differ"},
      {"annex", SiteResult::Unchanged, "", 0, 57.0, 0, 0, "no change"},
      {"branch", SiteResult::New, "", 0, 59.0, 0, 0, "new"},
      {"depot", SiteResult::Failed, FailureReason(4, "e4870: login refused\n"), 4, 3.0, 0, 0, ""},
  };
  report.sites[3].summary = report.sites[3].reason;
  EXPECT_EQ(report.sites[3].reason, "login refused or no password (exit 4): login refused");
  // The message covers only what the commit holds: the unchanged and the failed site appear
  // neither in the counts nor in the list.
  EXPECT_EQ(CommitMessage(report), "Backup: 1 changed, 1 new\n\nhq: 3 pages on 2 screens differ\nbranch: new\n");

  std::string table = ReportTable(report);
  // Names are padded to the longest, "branch" with 6 letters, plus two spaces: "hq" is followed by
  // 6.
  EXPECT_NE(table.find("hq      changed  "), std::string::npos) << table;
  EXPECT_NE(table.find("FAILED: login refused or no password (exit 4): login refused  3.0s"), std::string::npos)
      << table;
  EXPECT_NE(table.find("\n1 changed, 1 unchanged, 1 new, 1 failed; commit " + report.commit + "\n"), std::string::npos);

  std::string json = ReportJson(report);
  EXPECT_NE(json.find("\"commit\": \"" + report.commit + "\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"seconds\": 58.1,"), std::string::npos) << json;
  EXPECT_NE(json.find("\"counts\": {\n    \"changed\": 1,\n    \"unchanged\": 1,\n    \"new\": 1,\n    \"failed\": 1"),
            std::string::npos)
      << json;
  // First and last place found are the same, so the key occurs once.
  EXPECT_EQ(json.find("\"reason\""), json.rfind("\"reason\""));  // the failed site alone has one
  report.commit.clear();
  EXPECT_NE(ReportJson(report).find("\"commit\": null"), std::string::npos);
  EXPECT_NE(ReportTable(report).find("; no commit\n"), std::string::npos);
}

TEST(BackupReportTest, TimesCarryTheirOffsetAndReasonsTheLastLine) {
  // The time zone is set for the whole process, so it is taken back before the test ends. The time
  // is 00:53:20 UTC, in winter one hour later in this zone.
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  EXPECT_EQ(IsoTime(1798160000), "2026-12-25T01:53:20+01:00");
  unsetenv("TZ");
  tzset();
  // Progress texts overwrite each other with carriage returns, so these divide lines too; only the
  // last piece is kept.
  EXPECT_EQ(FailureReason(3, "Saving 40%\rSaving 90%\re4870: line lost\n"), "port or line (exit 3): line lost");
  // 143 is 128 and signal 15, SIGTERM. Without any error text the meaning of the code stands
  // alone.
  EXPECT_EQ(FailureReason(143, ""), "terminated (exit 143)");
}

}  // namespace
}  // namespace velx
