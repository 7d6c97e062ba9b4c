#pragma once
// The archive of `e4870 backup`: an ordinary git repository with one NAME.DBD
// per site, browsed with the git program (its diff shows screen rows through
// `e4870 convert`).
#include <string>
#include <vector>

namespace velx {

constexpr const char* ArchiveReportName = "last-run.json";

struct Archive {
  std::string dir;       // absolute
  std::string stageDir;  // where this run's saves land first, inside .git: nothing there is ever committed
  int lockFd = -1;       // held while the run lasts: two runs never share an archive
  std::string fault;     // why the archive was refused; empty when it is open
};

// Opens dir as the archive, creating the directory and the repository when
// missing, and sets what browsing needs: .gitattributes (*.DBD diff=e4870),
// diff.e4870.textconv calling program, the report left out of git, a fresh
// stage directory. A bare repository, a file, or an archive in use is refused.
Archive OpenArchive(const std::string& dir, const std::string& program);

// Drops the stage directory and the lock.
void CloseArchive(Archive& archive);

struct ArchivedFile {
  std::string name;    // "hq.DBD"
  std::string staged;  // the new file in the stage directory
};

// One commit of the files (and .gitattributes) with the message, then each
// staged file moved over its place in the archive. Nothing moves when the
// commit fails. The commit id in hex, or "" with the reason in fault.
std::string CommitToArchive(const Archive& archive, const std::vector<ArchivedFile>& files, const std::string& message,
                            std::string& fault);

// The git config value that makes `git diff` show a system data file as `program convert FILE -` prints it.
std::string TextconvCommand(const std::string& program);

}  // namespace velx
