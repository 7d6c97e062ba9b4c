// A backup run over sites whose saves are played by a small script: each
// site's port names the file its exchange holds, or the failure it gives.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/backup_run.h"
#include "exchange.h"
#include "factory_data.h"
#include "model/codecs.h"
#include "model/system_data.h"
#include "support/scratch_dir.h"
#include "transfer/system_data_file.h"
#include "backup/archive_files.h"

namespace velx {
namespace {

// Stands in for `e4870 save OUT --port P ... --quiet`: "copy:FILE" saves FILE,
// "fail:N" fails with exit code N.
// Anything else goes to the real tool (git's textconv runs `convert`).
constexpr const char* FakeSave = R"(#!/bin/sh
[ "$1" = save ] || exec "$E4870" "$@"
out=$2
while [ $# -gt 0 ]; do
  if [ "$1" = --port ]; then port=$2; fi
  shift
done
case $port in
  copy:*) cp "${port#copy:}" "$out" ;;
  fail:*) echo "e4870: no answer from the exchange" >&2; exit "${port#fail:}" ;;
esac
)";

class BackupRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = scratch.Path().string();
    program = dir + "/fake-e4870";
    std::ofstream(program) << "#!/bin/sh\nE4870=" VELX_BINARY_DIR "/e4870\n" << std::string(FakeSave).substr(10);
    chmod(program.c_str(), 0755);
    archive = dir + "/backups";

    sim::BuildFactoryData(SystemData, sim::ExchangeSettings{});
    SystemData.UnitConfiguration = BothUnits;
    Write("A.DBD", "saved 2026-12-24 02:00");
    Write("A-later.DBD", "saved 2026-12-25 02:00");  // the same data, another comment
    ParseCharString("FRONT DESK", ItemWords(SystemData, 0x05, 2 * 19));
    Write("B.DBD", "saved 2026-12-25 02:00");
  }

  void Write(const std::string& name, const char* comment) {
    ASSERT_EQ(WriteSystemDataFile(dir + "/" + name, comment), 0);
  }

  // A sites file of three sites, hq, branch and depot, with these ports.
  int Run(const std::string& hq, const std::string& branch, const std::string& depot) {
    std::ofstream(dir + "/sites.toml") << "[site.hq]\nport = \"" << hq << "\"\n[site.branch]\nport = \"" << branch
                                       << "\"\n[site.depot]\nport = \"" << depot << "\"\n";
    out.clear();
    err.clear();
    BackupRequest request{dir + "/sites.toml", archive, 0, {}, "", program};
    return RunBackup(request, {[this](std::string_view t) { out += t; }, [this](std::string_view t) { err += t; }});
  }
  std::string Copy(const std::string& name) { return "copy:" + dir + "/" + name; }

  velx::testing::ScratchDir scratch{"e4870-backup"};
  std::string dir, program, archive, out, err;
};

TEST_F(BackupRunTest, NewThenUnchangedThenChangedWithAFailureKeepingItsLastFile) {
  // First run: two new, one failed.
  EXPECT_EQ(Run(Copy("A.DBD"), Copy("A.DBD"), "fail:3"), 3) << err;
  EXPECT_EQ(Git(archive, "log --format=%B"), "Backup: 0 changed, 2 new\n\nhq: new\nbranch: new\n\n");
  EXPECT_EQ(ReadAll(archive + "/hq.DBD"), ReadAll(dir + "/A.DBD"));
  EXPECT_FALSE(std::filesystem::exists(archive + "/depot.DBD"));
  EXPECT_NE(out.find("depot   FAILED: port or line (exit 3): no answer from the exchange"), std::string::npos) << out;
  EXPECT_NE(out.find("0 changed, 0 unchanged, 2 new, 1 failed; commit "), std::string::npos) << out;
  std::string head = Git(archive, "rev-parse HEAD");

  // A new save date alone is no change: no commit, and the archived file stays as it was.
  EXPECT_EQ(Run(Copy("A-later.DBD"), Copy("A.DBD"), Copy("A.DBD")), 0) << err;
  EXPECT_EQ(Git(archive, "rev-parse HEAD~1"), head);
  EXPECT_EQ(Git(archive, "log -1 --format=%B"), "Backup: 0 changed, 1 new\n\ndepot: new\n\n");
  EXPECT_EQ(ReadAll(archive + "/hq.DBD"), ReadAll(dir + "/A.DBD"));
  head = Git(archive, "rev-parse HEAD");
  EXPECT_EQ(Run(Copy("A-later.DBD"), Copy("A.DBD"), Copy("A.DBD")), 0) << err;
  EXPECT_EQ(Git(archive, "rev-parse HEAD"), head);
  EXPECT_NE(out.find("0 changed, 3 unchanged, 0 new, 0 failed; no commit"), std::string::npos) << out;
  std::string report = ReadAll(archive + "/last-run.json");
  EXPECT_NE(report.find("\"commit\": null"), std::string::npos) << report;
  EXPECT_EQ(Git(archive, "status --porcelain"), "");

  // A change on hq while branch fails: hq's commit names its page; branch keeps its file.
  EXPECT_EQ(Run(Copy("B.DBD"), "fail:4", Copy("A.DBD")), 3) << err;
  EXPECT_EQ(Git(archive, "log -1 --format=%B"), "Backup: 1 changed, 0 new\n\nhq: 1 page on 1 screen differs\n\n");
  EXPECT_EQ(Git(archive, "show --format= --name-only HEAD"), "hq.DBD\n");
  EXPECT_EQ(ReadAll(archive + "/branch.DBD"), ReadAll(dir + "/A.DBD"));
  report = ReadAll(archive + "/last-run.json");
  EXPECT_NE(report.find("\"commit\": \"" + Git(archive, "rev-parse HEAD").substr(0, 40) + "\""), std::string::npos);
  EXPECT_NE(report.find("\"result\": \"failed\",\n      \"reason\": \"login refused or no password (exit 4)"),
            std::string::npos)
      << report;
  EXPECT_NE(
      report.find(
          "\"pages_changed\": 1,\n      \"screens_changed\": 1,\n      \"summary\": \"1 page on 1 screen differs\""),
      std::string::npos)
      << report;
  // git shows the change as the screen's rows.
  std::string patch = Git(archive, "log -p -1 -- hq.DBD");
  EXPECT_NE(patch.find("\n-              20-1  [120 ]  [LOBBY     ]"), std::string::npos) << patch.substr(0, 3000);
  EXPECT_NE(patch.find("\n+              20-1  [120 ]  [FRONT DESK]"), std::string::npos) << patch.substr(0, 3000);
  EXPECT_EQ(patch.find("Binary files"), std::string::npos);

  // Nothing of the run is left in the stage.
  for (const auto& entry : std::filesystem::directory_iterator(archive + "/.git"))
    EXPECT_EQ(entry.path().filename().string().rfind("e4870-stage-", 0), std::string::npos) << entry.path();
}

TEST_F(BackupRunTest, ARefusedSitesFileSiteOrArchiveConnectsNothing) {
  std::ofstream(dir + "/sites.toml") << "[site.hq]\nport = \"" << Copy("A.DBD") << "\"\nbaud = 12\n";
  BackupRequest request{dir + "/sites.toml", archive, 0, {}, "", program};
  auto sink = BackupOutput{[this](std::string_view t) { out += t; }, [this](std::string_view t) { err += t; }};
  EXPECT_EQ(RunBackup(request, sink), 2);
  EXPECT_NE(err.find("sites.toml:3: key `site.hq.baud`"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(archive));

  std::ofstream(dir + "/sites.toml") << "[site.hq]\nport = \"" << Copy("A.DBD") << "\"\n";
  request.sites = {"hq", "nowhere"};
  EXPECT_EQ(RunBackup(request, sink), 2);
  EXPECT_NE(err.find("no site nowhere"), std::string::npos) << err;

  request.sites = {};
  std::ofstream(archive) << "a file";
  EXPECT_EQ(RunBackup(request, sink), 2);
  EXPECT_NE(err.find("not a directory"), std::string::npos) << err;
}

TEST_F(BackupRunTest, OnlyTheChosenSitesRunAndTheJsonGoesWhereAsked) {
  std::ofstream(dir + "/sites.toml") << "[site.hq]\nport = \"" << Copy("A.DBD")
                                     << "\"\n[site.branch]\nport = \"fail:3\"\n";
  BackupRequest request{dir + "/sites.toml", archive, 0, {"hq"}, dir + "/run.json", program};
  EXPECT_EQ(RunBackup(request, {[this](std::string_view t) { out += t; }, [this](std::string_view t) { err += t; }}), 0)
      << err;
  std::string json = ReadAll(dir + "/run.json");
  EXPECT_EQ(json, ReadAll(archive + "/last-run.json"));
  EXPECT_EQ(json.find("branch"), std::string::npos);
  EXPECT_NE(json.find("\"counts\": {\n    \"changed\": 0,\n    \"unchanged\": 0,\n    \"new\": 1,"), std::string::npos)
      << json;
}

}  // namespace
}  // namespace velx
