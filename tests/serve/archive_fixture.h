#pragma once
// A small archive as the backup keeps it (sites as NAME.DBD, one commit per
// run, the last run's report beside them), made with git in a scratch folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "exchange.h"
#include "factory_data.h"
#include "model/codecs.h"
#include "model/system_data.h"
#include "transfer/scratch_dir.h"
#include "transfer/system_data_file.h"

namespace velx::testing {

inline SystemDataImage Factory() {
  SystemDataImage image;
  sim::BuildFactoryData(image, sim::ExchangeSettings{});
  image.UnitConfiguration = BothUnits;
  return image;
}

inline void NameJack(SystemDataImage& image, int jack, const char* name) {
  ParseCharString(name, ItemWords(image, 0x05, 2 * (jack - 1)));
}

inline std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[256];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) out += buffer;
  if (pipe) pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

class Archive {
 public:
  Archive() { Git("init -q"); }
  std::string Dir() const { return dir_.Path().string(); }
  void Save(const std::string& site, const SystemDataImage& image, const char* comment = "saved") {
    SystemData = image;
    ASSERT_EQ(WriteSystemDataFile(dir_ / (site + ".DBD"), comment), 0);
  }
  std::string Commit(const std::string& message) {
    std::ofstream(dir_ / ".message") << message;
    Git("add -A -- . ':!.message'");
    Git("-c user.name=backup -c user.email=backup@localhost commit -q -F .message");
    return Output("git -C " + Dir() + " rev-parse HEAD");
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
  void Git(const std::string& args) {
    ASSERT_EQ(std::system(("git -C " + Dir() + " " + args + " >/dev/null 2>&1").c_str()), 0) << args;
  }

 private:
  ScratchDir dir_;
};

// Three runs over two sites (hq with a system password): both new; hq saved again with a new comment only;
// jack 20 of hq renamed. The last run's report has hq unchanged, branch
// failed, and annex failed before it ever saved.
struct SampleArchive {
  Archive archive;
  std::string first, changed;
  SampleArchive() {
    SystemDataImage hq = Factory();
    // The system password 7395162, as counted digits.
    ImageWord(hq, 0x14, 0, 0) = 0x7739;
    ImageWord(hq, 0x14, 0, 1) = 0x5162;
    archive.Save("hq", hq, "first <script>x</script>");
    archive.Save("branch", Factory());
    first = archive.Commit("Backup: 0 changed, 2 new\n\nbranch: new\nhq: new\n");
    archive.Save("hq", hq, "unchanged data");  // a new comment alone
    archive.Commit("Backup: 0 changed, 0 new\n");
    NameJack(hq, 20, "FRONT DESK");
    archive.Save("hq", hq);
    changed = archive.Commit("Backup: 1 changed, 0 new\n\nhq: 1 page on 1 screen differs\n");
    archive.Write("last-run.json", R"({"started":"2026-12-25T03:00:00+00:00","finished":"2026-12-25T03:01:00+00:00",
      "commit":null,"sites":[{"name":"hq","result":"unchanged","exit_code":0,"seconds":58.1,"pages_changed":0},
      {"name":"branch","result":"failed","reason":"line lost <b>","exit_code":3,"seconds":4.0},
      {"name":"annex","result":"failed","reason":"no answer","exit_code":3,"seconds":30.0}],
      "counts":{"changed":0,"unchanged":1,"new":0,"failed":2}})");
  }
};

}  // namespace velx::testing
