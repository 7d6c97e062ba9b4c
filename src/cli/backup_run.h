#pragma once
// `e4870 backup`: every exchange of a sites file saved by a child `e4870 save`,
// the files that changed committed to a git archive in one commit.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velx {

struct BackupRequest {
  std::string sitesFile;
  std::string archiveDir;
  int jobs = 0;                    // 0: one per distinct port
  std::vector<std::string> sites;  // --site; empty: every site
  std::string jsonFile;            // --json; "-" standard output; empty: none
  std::string program;             // the e4870 to run the saves with (and to browse with)
};

struct BackupOutput {
  std::function<void(std::string_view)> out;
  std::function<void(std::string_view)> err;
  bool progress = false;  // a line on err as each site ends
};

// The exit code: 0 every site saved, 3 one or more failed, 2 a refused sites
// file, site name or archive, 130/143 interrupted (nothing committed).
int RunBackup(const BackupRequest& request, const BackupOutput& output);

// Whether the displayed data of two system data files differ, as `diff` compares them.
struct FileComparison {
  int readable = 0;  // 1 when both files were read
  bool differs = false;
  int pages = 0;
  int screens = 0;
  std::string summary;  // "3 pages on 2 screens differ"
};
FileComparison CompareSystemDataFiles(const std::string& before, const std::string& after);

}  // namespace velx
