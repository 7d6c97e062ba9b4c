/*
 * Keeps backup files in a git repository through libgit2. OpenArchive finds or creates the
 * repository, takes a lock against other runs, sets up how git shows the files as text and makes a
 * stage directory. CommitToArchive then commits files from their staged copies and only afterwards
 * moves them into the work tree. CloseArchive removes the stage and gives up the lock, so it has
 * to follow the last commit.
 */
#include "cli/backup_archive.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <git2.h>

namespace velx {

namespace {

// The attribute names a diff driver and the key below defines it; git converts the files only
// while "e4870" is the same in both.
constexpr const char* AttributesLine = "*.DBD diff=e4870";
constexpr const char* DiffDriverKey = "diff.e4870.textconv";

// Reads libgit2's last error, so it has to be called before any clean-up or further libgit2 call
// can replace it.
std::string GitFault(const std::string& what) {
  const git_error* error = git_error_last();
  return what + ": " + (error && error->message ? error->message : "unknown git error");
}

// libgit2 is set up once per process and kept: its teardown is the process end.
void StartGit() {
  // A function-local static is initialised once, even when several threads arrive together.
  static const int started = git_libgit2_init();
  (void)started;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool HasLine(const std::string& text, const std::string& line) {
  std::istringstream lines(text);
  std::string each;
  while (std::getline(lines, each))
    if (each == line) return true;
  return false;
}

// Appends line to the file unless it holds it already; 0 or -1.
int EnsureLine(const std::string& path, const std::string& line) {
  // A file that does not exist reads as empty, so the first run creates it with this line.
  std::string text = ReadText(path);
  if (HasLine(text, line)) return 0;
  std::ofstream out(path, std::ios::binary | std::ios::app);
  // Without this, a last line that has no newline would run together with the new one and spoil
  // both.
  if (!text.empty() && text.back() != '\n') out << '\n';
  out << line << '\n';
  // Flushed before the state is tested, so a write that fails on a full disk is reported and not
  // lost in the destructor.
  out.flush();
  return out ? 0 : -1;
}

// Inside single quotes the shell takes everything literally except the quote itself, which has to
// close, be escaped and open again: it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

struct Repository {
  git_repository* repo = nullptr;
  ~Repository() { git_repository_free(repo); }
};

}  // namespace

// For /opt/e4870 the value is '/opt/e4870' convert "$1" - #, quoted so that a path with blanks
// stays one word.
std::string TextconvCommand(const std::string& program) {
  // git runs it as `sh -c 'VALUE "$@"' VALUE FILE`: the file is $1, and the
  // comment swallows the "$@" that git appends.
  return ShellQuoted(program) + " convert \"$1\" - #";
}

// On failure fault is set and neither lock nor stage is left behind. On success the caller owns
// both until CloseArchive.
Archive OpenArchive(const std::string& dir, const std::string& program) {
  StartGit();
  Archive archive;
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(dir, error).lexically_normal();
  // A path given as "/a/b/" keeps its last slash and so has no file name; its parent path is
  // "/a/b".
  if (!path.has_filename()) path = path.parent_path();
  archive.dir = path.string();
  struct stat info;
  if (stat(archive.dir.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
    archive.fault = archive.dir + ": not a directory";
    return archive;
  }

  Repository handle;
  // NO_SEARCH keeps git from walking up: a folder inside some other repository would otherwise
  // open that one and get the backups committed there.
  int opened = git_repository_open_ext(&handle.repo, archive.dir.c_str(), GIT_REPOSITORY_OPEN_NO_SEARCH, nullptr);
  if (opened == GIT_ENOTFOUND) {
    git_repository_init_options options = GIT_REPOSITORY_INIT_OPTIONS_INIT;
    options.flags = GIT_REPOSITORY_INIT_MKPATH | GIT_REPOSITORY_INIT_MKDIR;
    // Fixed here so that the branch name does not depend on the user's git settings.
    options.initial_head = "main";
    if (git_repository_init_ext(&handle.repo, archive.dir.c_str(), &options) != 0) {
      archive.fault = GitFault(archive.dir + ": cannot create the archive");
      return archive;
    }
  } else if (opened != 0) {
    archive.fault = GitFault(archive.dir + ": not an archive");
    return archive;
  }
  if (git_repository_is_bare(handle.repo)) {
    archive.fault = archive.dir + ": a bare git repository; the archive needs its files checked out";
    return archive;
  }
  // git opens a repository by its .git folder too; the files belong in its work tree, not in .git.
  const char* workdir = git_repository_workdir(handle.repo);
  // Compares the directories themselves and not their spelling, so a path through a symbolic link
  // is accepted.
  if (!workdir || !std::filesystem::equivalent(archive.dir, workdir, error)) {
    std::string tree = workdir ? std::filesystem::path(workdir).lexically_normal().parent_path().string() : "";
    archive.fault = archive.dir + ": the inside of a git repository; the archive is " + tree;
    return archive;
  }
  std::string gitDir = git_repository_path(handle.repo);  // ends in '/'

  // The lock is the flock and not the file, which stays on disk afterwards; it ends with the
  // descriptor, even when the process dies. O_CLOEXEC keeps programs started meanwhile from
  // inheriting it and holding it longer.
  archive.lockFd = open((gitDir + "e4870-backup.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (archive.lockFd < 0 || flock(archive.lockFd, LOCK_EX | LOCK_NB) != 0) {
    archive.fault = archive.dir + ": " + (archive.lockFd < 0 ? std::strerror(errno) : "in use by another backup run");
    CloseArchive(archive);
    return archive;
  }

  git_config* config = nullptr;
  git_config* local = nullptr;
  // Opened at the local level, so the key goes into this repository's settings and not the user's.
  // It is written at each opening and so follows the program when it moves.
  int configured = git_repository_config(&config, handle.repo) == 0 &&
                   git_config_open_level(&local, config, GIT_CONFIG_LEVEL_LOCAL) == 0 &&
                   git_config_set_string(local, DiffDriverKey, TextconvCommand(program).c_str()) == 0;
  git_config_free(local);
  git_config_free(config);
  if (!configured) {
    archive.fault = GitFault(archive.dir + ": cannot set " + DiffDriverKey);
    CloseArchive(archive);
    return archive;
  }

  std::filesystem::create_directories(gitDir + "info", error);
  if (EnsureLine(archive.dir + "/.gitattributes", AttributesLine) != 0 ||
      EnsureLine(gitDir + "info/exclude", std::string("/") + ArchiveReportName) != 0) {
    archive.fault = archive.dir + ": cannot write .gitattributes or .git/info/exclude";
    CloseArchive(archive);
    return archive;
  }

  // mkdtemp writes the final name into the string itself. Inside the git directory the staged
  // files do not show up as untracked.
  std::string stage = gitDir + "e4870-stage-XXXXXX";
  if (!mkdtemp(stage.data())) {
    archive.fault = archive.dir + ": cannot make a stage directory: " + std::strerror(errno);
    CloseArchive(archive);
    return archive;
  }
  archive.stageDir = stage;
  return archive;
}

// The stage goes first, while the lock still keeps other runs out. Both fields are reset, so a
// second call does nothing.
void CloseArchive(Archive& archive) {
  if (!archive.stageDir.empty()) {
    std::error_code error;
    std::filesystem::remove_all(archive.stageDir, error);
    archive.stageDir.clear();
  }
  if (archive.lockFd >= 0) close(archive.lockFd);
  archive.lockFd = -1;
}

// Returns the commit's id, or "" with fault set. An id and a fault can come together, when the
// commit stands but a file could not be moved, so the caller has to look at both.
std::string CommitToArchive(const Archive& archive, const std::vector<ArchivedFile>& files, const std::string& message,
                            std::string& fault) {
  StartGit();
  Repository handle;
  git_index* index = nullptr;
  git_tree* tree = nullptr;
  git_commit* parent = nullptr;
  git_signature* signature = nullptr;
  std::string id;
  auto cleanUp = [&] {
    git_signature_free(signature);
    git_commit_free(parent);
    git_tree_free(tree);
    git_index_free(index);
  };
  if (git_repository_open_ext(&handle.repo, archive.dir.c_str(), GIT_REPOSITORY_OPEN_NO_SEARCH, nullptr) != 0 ||
      git_repository_index(&index, handle.repo) != 0) {
    fault = GitFault(archive.dir);
    cleanUp();
    return "";
  }
  // The blobs go in from the staged files: the archive's own files change only once the commit stands.
  for (const ArchivedFile& file : files) {
    std::string bytes = ReadText(file.staged);
    git_index_entry entry{};
    entry.mode = GIT_FILEMODE_BLOB;
    entry.path = file.name.c_str();
    if (git_index_add_from_buffer(index, &entry, bytes.data(), bytes.size()) != 0) {
      fault = GitFault(file.name);
      cleanUp();
      return "";
    }
  }
  git_oid treeId, parentId, commitId;
  // The tree is built from the index in memory; the index file on disk is not written until the
  // commit has been made.
  if (git_index_add_bypath(index, ".gitattributes") != 0 || git_index_write_tree(&treeId, index) != 0 ||
      git_tree_lookup(&tree, handle.repo, &treeId) != 0) {
    fault = GitFault("cannot build the commit");
    cleanUp();
    return "";
  }
  // A new archive has no commit behind HEAD. That is no error: the first commit simply gets no
  // parent.
  int hasParent = git_reference_name_to_id(&parentId, handle.repo, "HEAD") == 0;
  if (hasParent && git_commit_lookup(&parent, handle.repo, &parentId) != 0) {
    fault = GitFault("cannot read HEAD");
    cleanUp();
    return "";
  }
  // Uses the name and address from the git settings when there are any, else a fixed pair, so a
  // machine without them can still commit.
  if (git_signature_default(&signature, handle.repo) != 0 &&
      git_signature_now(&signature, "e4870 backup", "e4870-backup@localhost") != 0) {
    fault = GitFault("cannot sign the commit");
    cleanUp();
    return "";
  }
  const git_commit* parents[] = {parent};
  if (git_commit_create(&commitId, handle.repo, "HEAD", signature, signature, nullptr, message.c_str(), tree,
                        hasParent ? 1 : 0, parents) != 0 ||
      git_index_write(index) != 0) {
    fault = GitFault("cannot commit");
    cleanUp();
    return "";
  }
  char hex[GIT_OID_HEXSZ + 1];
  git_oid_tostr(hex, sizeof hex, &commitId);
  id = hex;

  for (const ArchivedFile& file : files) {
    std::string target = archive.dir + "/" + file.name;
    // rename works only within one file system. One failure does not stop the others, and fault
    // keeps the last one.
    if (std::rename(file.staged.c_str(), target.c_str()) != 0) {
      fault = file.name + ": committed but not placed in the archive: " + std::strerror(errno);
      continue;
    }
    // With the file's own times in the index, git sees it clean without hashing it again.
    git_index_add_bypath(index, file.name.c_str());
  }
  git_index_write(index);
  cleanUp();
  return id;
}

}  // namespace velx
