#pragma once
// Reads the backup archive's history for the web view: which sites it keeps,
// the commits that changed a site's file, and the file as any of them holds it.
// Only git objects are read (never the working tree), so nothing a request
// names can reach a file outside the repository, and nothing is ever written.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velx {

struct ArchiveCommit {
  std::string id;         // 40 hexadecimal digits
  int64_t time = 0;       // seconds since the epoch
  int offsetMinutes = 0;  // the committer's offset from UTC
  std::string message;
};

// A site name as the archive files it: letters, digits, "-" and "_".
bool IsSiteName(std::string_view name);

class ArchiveHistory {
 public:
  // Null with the reason in error when dir is no git repository.
  static std::unique_ptr<ArchiveHistory> Open(const std::string& dir, std::string& error);
  ~ArchiveHistory();
  ArchiveHistory(const ArchiveHistory&) = delete;
  ArchiveHistory& operator=(const ArchiveHistory&) = delete;

  // Sites with a NAME.DBD at the newest commit, in name order.
  std::vector<std::string> Sites() const;
  // The commits that added or changed NAME.DBD, newest first.
  std::vector<ArchiveCommit> CommitsOf(const std::string& site) const;
  // The full id of the commit rev (hexadecimal, at least 4 digits) when it is one
  // of CommitsOf(site)'s history and holds NAME.DBD as a plain file.
  std::optional<std::string> Resolve(const std::string& site, const std::string& rev) const;
  // The commit with that full id.
  std::optional<ArchiveCommit> Describe(const std::string& commitId) const;
  // NAME.DBD as the commit with that full id holds it; empty when it holds none.
  std::optional<std::vector<uint8_t>> FileAt(const std::string& site, const std::string& commitId) const;

 private:
  struct Repo;
  explicit ArchiveHistory(std::unique_ptr<Repo> repo);
  std::unique_ptr<Repo> repo_;
};

}  // namespace velx
