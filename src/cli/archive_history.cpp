/*
 * Reads the stored versions of a site's NAME.DBD file from a git repository through libgit2, and
 * writes nothing to it. Open makes the object that the other calls work on. CommitsOf lists the
 * commits that changed a site's file, and Resolve turns a shortened id into the full one that
 * Describe and FileAt require. Site names are checked before they become file names. Open explains
 * a failure in words; the others return an empty result.
 */
#include "cli/archive_history.h"

#include <git2.h>

#include <algorithm>

namespace velx {

namespace {

// libgit2's objects freed by their own functions when they go out of scope.
template <typename T, void (*Free)(T*)>
struct Owned {
  T* p = nullptr;
  Owned() = default;
  // A copy would free the same object twice.
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() {
    if (p) Free(p);
  }
  // Lets &tree serve as libgit2's output argument. It does not free what is already held, so each
  // object is filled once.
  T** operator&() { return &p; }
  T* get() const { return p; }
};
using Commit = Owned<git_commit, git_commit_free>;
using Tree = Owned<git_tree, git_tree_free>;
using Blob = Owned<git_blob, git_blob_free>;
using Walk = Owned<git_revwalk, git_revwalk_free>;
using Object = Owned<git_object, git_object_free>;

std::string FileName(const std::string& site) { return site + ".DBD"; }

// The blob id of the commit's NAME.DBD when it is a plain file there.
std::optional<git_oid> FileIdIn(git_commit* commit, const std::string& site) {
  Tree tree;
  if (git_commit_tree(&tree, commit) != 0) return std::nullopt;
  // The entry belongs to the tree and is gone with it, so the id is returned by value below.
  const git_tree_entry* entry = git_tree_entry_byname(tree.get(), FileName(site).c_str());
  // A link or a folder of that name is no site file: never followed.
  if (!entry || git_tree_entry_filemode(entry) != GIT_FILEMODE_BLOB) return std::nullopt;
  return *git_tree_entry_id(entry);
}

std::string IdText(const git_oid* id) {
  // One more than the hex digits, for the terminating zero.
  char text[GIT_OID_HEXSZ + 1];
  git_oid_tostr(text, sizeof text, id);
  return text;
}

ArchiveCommit CommitFacts(git_commit* commit) {
  // The offset that goes with the time is in minutes: 120 stands for UTC+2.
  const char* message = git_commit_message(commit);
  return {IdText(git_commit_id(commit)), git_commit_time(commit), git_commit_time_offset(commit),
          message ? message : ""};
}

// Takes 4 digits up to a full id, lower case only: "abc", "HEAD" and "ABCD" are refused, so branch
// and tag names with other letters never reach the lookup.
bool IsRevisionText(const std::string& rev) {
  return rev.size() >= 4 && rev.size() <= GIT_OID_HEXSZ &&
         std::all_of(rev.begin(), rev.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

// Without dots or slashes a name stays one entry at the top of the tree: "../x" is refused.
bool IsSiteName(std::string_view name) {
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

struct ArchiveHistory::Repo {
  git_repository* repo = nullptr;
  // Open's git_libgit2_init is balanced here, also when opening fails. The repository must be
  // freed before the library shuts down.
  ~Repo() {
    if (repo) git_repository_free(repo);
    git_libgit2_shutdown();
  }
  // The newest commit, or null in a repository without one.
  bool Head(Commit& head) const {
    git_oid id;
    return git_reference_name_to_id(&id, repo, "HEAD") == 0 && git_commit_lookup(&head, repo, &id) == 0;
  }
};

ArchiveHistory::ArchiveHistory(std::unique_ptr<Repo> repo) : repo_(std::move(repo)) {}
// Defined here, where Repo is a complete type, as unique_ptr needs to delete it.
ArchiveHistory::~ArchiveHistory() = default;

std::unique_ptr<ArchiveHistory> ArchiveHistory::Open(const std::string& dir, std::string& error) {
  git_libgit2_init();
  auto repo = std::make_unique<Repo>();
  // The folder itself must be the repository: never one found further up.
  if (git_repository_open_ext(&repo->repo, dir.c_str(), GIT_REPOSITORY_OPEN_NO_SEARCH, nullptr) != 0) {
    // The message is copied into error before the return destroys repo and with it may shut the
    // library down.
    const git_error* e = git_error_last();
    error = dir + ": not a backup archive (" + (e && e->message ? e->message : "no git repository") + ")";
    return nullptr;
  }
  return std::unique_ptr<ArchiveHistory>(new ArchiveHistory(std::move(repo)));
}

std::vector<std::string> ArchiveHistory::Sites() const {
  std::vector<std::string> sites;
  Commit head;
  if (!repo_->Head(head)) return sites;
  Tree tree;
  if (git_commit_tree(&tree, head.get()) != 0) return sites;
  for (size_t i = 0; i < git_tree_entrycount(tree.get()); ++i) {
    const git_tree_entry* entry = git_tree_entry_byindex(tree.get(), i);
    std::string name = git_tree_entry_name(entry);
    // Longer than the suffix, so that ".DBD" alone gives no empty site and the subtraction below
    // cannot wrap.
    if (git_tree_entry_filemode(entry) != GIT_FILEMODE_BLOB || name.size() <= 4) continue;
    // "SITE1.DBD" has 9 characters: the last 4 match from position 5, and cutting to 5 leaves
    // "SITE1".
    if (name.compare(name.size() - 4, 4, ".DBD") != 0) continue;
    name.resize(name.size() - 4);
    if (IsSiteName(name)) sites.push_back(name);
  }
  std::sort(sites.begin(), sites.end());
  return sites;
}

std::vector<ArchiveCommit> ArchiveHistory::CommitsOf(const std::string& site) const {
  std::vector<ArchiveCommit> commits;
  Walk walk;
  if (!IsSiteName(site) || git_revwalk_new(&walk, repo_->repo) != 0) return commits;
  // Children come before their parents, and newer commits first where that order leaves a choice.
  git_revwalk_sorting(walk.get(), GIT_SORT_TOPOLOGICAL | GIT_SORT_TIME);
  // Fails in a repository without a commit, which then has no versions.
  if (git_revwalk_push_head(walk.get()) != 0) return commits;
  git_oid id;
  while (git_revwalk_next(&id, walk.get()) == 0) {
    Commit commit;
    if (git_commit_lookup(&commit, repo_->repo, &id) != 0) continue;
    std::optional<git_oid> file = FileIdIn(commit.get(), site);
    // A commit that deletes the file is not listed; one that brings it back is, since its parent
    // has no such file.
    if (!file) continue;
    // A commit changed the file when no parent holds the same file.
    bool changed = true;
    // A first commit has no parents and counts as a change. A merge that keeps the file of either
    // parent does not.
    for (unsigned i = 0; i < git_commit_parentcount(commit.get()) && changed; ++i) {
      Commit parent;
      if (git_commit_parent(&parent, commit.get(), i) != 0) continue;
      std::optional<git_oid> before = FileIdIn(parent.get(), site);
      if (before && git_oid_equal(&*before, &*file)) changed = false;
    }
    if (!changed) continue;
    commits.push_back(CommitFacts(commit.get()));
  }
  return commits;
}

std::optional<std::string> ArchiveHistory::Resolve(const std::string& site, const std::string& rev) const {
  if (!IsSiteName(site) || !IsRevisionText(rev)) return std::nullopt;
  git_oid prefix;
  if (git_oid_fromstrn(&prefix, rev.c_str(), rev.size()) != 0) return std::nullopt;
  Object object;
  // A prefix that fits more than one object fails here as well as one that fits none.
  if (git_object_lookup_prefix(&object, repo_->repo, &prefix, rev.size(), GIT_OBJECT_COMMIT) != 0) return std::nullopt;
  const git_oid* id = git_object_id(object.get());
  // Only the archive's own history: a commit left over from elsewhere in the object store is not a version.
  Commit head;
  if (!repo_->Head(head)) return std::nullopt;
  const git_oid* headId = git_commit_id(head.get());
  // libgit2 does not count a commit as its own descendant, so HEAD is compared first. Anything but
  // 1 means no or an error.
  if (!git_oid_equal(id, headId) && git_graph_descendant_of(repo_->repo, headId, id) != 1) return std::nullopt;
  // The cast holds because the lookup asked for a commit.
  if (!FileIdIn(reinterpret_cast<git_commit*>(object.get()), site)) return std::nullopt;
  return IdText(id);
}

std::optional<ArchiveCommit> ArchiveHistory::Describe(const std::string& commitId) const {
  git_oid id;
  Commit commit;
  // The length is checked first because git_oid_fromstr expects a full id.
  if (commitId.size() != GIT_OID_HEXSZ || git_oid_fromstr(&id, commitId.c_str()) != 0 ||
      git_commit_lookup(&commit, repo_->repo, &id) != 0)
    return std::nullopt;
  return CommitFacts(commit.get());
}

std::optional<std::vector<uint8_t>> ArchiveHistory::FileAt(const std::string& site, const std::string& commitId) const {
  git_oid id;
  Commit commit;
  if (!IsSiteName(site) || commitId.size() != GIT_OID_HEXSZ || git_oid_fromstr(&id, commitId.c_str()) != 0 ||
      git_commit_lookup(&commit, repo_->repo, &id) != 0)
    return std::nullopt;
  std::optional<git_oid> file = FileIdIn(commit.get(), site);
  Blob blob;
  if (!file || git_blob_lookup(&blob, repo_->repo, &*file) != 0) return std::nullopt;
  const auto* bytes = static_cast<const uint8_t*>(git_blob_rawcontent(blob.get()));
  // The bytes belong to the blob, which is freed on return, so they are copied out.
  return std::vector<uint8_t>(bytes, bytes + git_blob_rawsize(blob.get()));
}

}  // namespace velx
