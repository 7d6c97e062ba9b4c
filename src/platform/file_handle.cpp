/*
 * Opens, reads, writes and replaces regular files through plain descriptors. The opening functions
 * go through OpenRegularFile, which turns away anything that is not a regular file, except that
 * temporaries are created directly. Text mode is remembered per descriptor number in one shared
 * set, which OpenFile fills, WriteToFile consults and CloseFile clears, so a handle from OpenFile
 * must be closed with CloseFile. ReplaceWholeFile builds the new contents in a temporary file and
 * renames it into place as its last fallible step.
 */
#include "platform/file_handle.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>
#include <string_view>
#include <vector>

namespace velx {

namespace {

// Handles opened in text mode, whose line feeds are written as CR LF.
std::set<int>& TextHandles() {
  static std::set<int> handles;
  return handles;
}

long WriteAll(int handle, const uint8_t* bytes, size_t count) {
  size_t done = 0;
  while (done < count) {
    ssize_t n = write(handle, bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing counts as a failure, otherwise this loop could spin forever.
    if (n <= 0) return -1;
    done += static_cast<size_t>(n);
  }
  return static_cast<long>(count);
}

// Where the new file goes: through a symbolic link to the file it names, so the
// link itself survives the rename.
std::string ReplacedPath(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// A file nobody may write to, or that this process may not open for writing,
// is kept: replacing it through its directory would undo the protection.
bool WriteProtected(const std::string& path, const struct stat& info) {
  // The mode bits are tested as well because access() grants root write permission even on a file
  // with no write bit set.
  return (info.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0;
}

// Gives "." for "a.txt", "/" for "/a.txt" and "/x" for "/x/a.txt".
std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A new, empty file beside the target; -1 when the directory takes none.
int CreateTemporary(const std::string& directory, std::string& name, mode_t mode) {
  static std::atomic<unsigned> serial{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = directory + "/.e4870-" + std::to_string(getpid()) + "-" + std::to_string(serial++) + ".tmp";
    int handle = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    // Only a name already taken, such as a leftover from an earlier process with the same id, is
    // worth another serial number; other errors would just repeat.
    if (handle >= 0 || errno != EEXIST) return handle;
  }
  return -1;
}

int WriteTemporary(int handle, std::span<const uint8_t> bytes) {
  // The data is synced before the caller renames the file, so after a crash the target name does
  // not stand for contents that never reached the disk.
  int ok = WriteToFile(handle, bytes) >= 0 && fsync(handle) == 0;
  // CloseFile comes first in the condition so that the handle is closed even when writing failed.
  return CloseFile(handle) == 0 && ok ? 0 : -1;
}

// Makes the rename itself durable. Errors are ignored because the new file is already in place by
// then.
void SyncDirectory(const std::string& directory) {
  int handle = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  fsync(handle);
  close(handle);
}

}  // namespace

int OpenRegularFile(const std::string& path, int flags, unsigned mode) {
  int handle;
  // Without blocking: a FIFO or a device must not hold the tool in open().
  do {
    handle = open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, static_cast<mode_t>(mode));
  } while (handle < 0 && errno == EINTR);
  if (handle < 0) return -1;
  struct stat info;
  // The check is made on the open handle, not on the path, so it describes the very file that was
  // opened even if the path changes meanwhile.
  if (fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(handle);
    errno = EINVAL;
    return -1;
  }
  fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);
  return handle;
}

int OpenFile(const std::string& path, const char* mode) {
  if (mode == nullptr) return -1;
  int flags;
  switch (mode[0]) {
    case 'R':
    case 'r': flags = O_RDONLY; break;
    case 'W':
    case 'w': flags = O_RDWR; break;
    case 'A':
    case 'a': flags = O_RDWR | O_APPEND; break;
    case 'C':
    case 'c': flags = O_RDWR | O_CREAT; break;
    default: return -1;
  }
  bool text = false;
  if (mode[0] != '\0') {
    switch (mode[1]) {
      case 'T':
      case 't': text = true; break;
      case 'B':
      case 'b':
      case '\0': break;
      default: return -1;
    }
  }
  int handle = OpenRegularFile(path, flags, 0666);
  if (handle < 0) return -1;
  // The system reuses descriptor numbers, so the entry is set or cleared on each open rather than
  // trusting what an earlier handle left.
  if (text)
    TextHandles().insert(handle);
  else
    TextHandles().erase(handle);
  return handle;
}

// Text mode writes the stretches between line feeds as they are and CR LF for each line feed. The
// result counts the caller's bytes, not those written: "a\nb" puts 4 bytes in the file and returns
// 3.
long WriteToFile(int handle, std::span<const uint8_t> bytes) {
  if (!TextHandles().contains(handle)) return WriteAll(handle, bytes.data(), bytes.size());
  static constexpr uint8_t CrLf[] = {'\r', '\n'};
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n') continue;
    if (WriteAll(handle, bytes.data() + start, i - start) < 0 || WriteAll(handle, CrLf, 2) < 0) return -1;
    start = i + 1;
  }
  if (WriteAll(handle, bytes.data() + start, bytes.size() - start) < 0) return -1;
  return static_cast<long>(bytes.size());
}

long WriteToFile(int handle, std::string_view text) {
  return WriteToFile(handle, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

long ReadFromFile(int handle, std::span<uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = read(handle, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<long>(done);
}

int CloseFile(int handle) {
  // Forgotten before the close, since the number may be handed out again as soon as it is free.
  TextHandles().erase(handle);
  return close(handle) == 0 ? 0 : -1;
}

std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  std::vector<char> buffer(16384);
  passwd entry;
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return {};
}

int ReadRegularFile(const std::string& path, std::string& text, size_t limit) {
  text.clear();
  int handle = OpenRegularFile(path, O_RDONLY, 0);
  if (handle < 0) return -1;
  char chunk[65536];
  for (;;) {
    ssize_t n = read(handle, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    // The limit is checked before the chunk is appended, so text never grows past it; a file of
    // exactly limit bytes is accepted.
    if (n < 0 || (n > 0 && text.size() + static_cast<size_t>(n) > limit)) {
      // Kept aside because close() may overwrite errno.
      int fault = n < 0 ? errno : EFBIG;
      close(handle);
      text.clear();
      errno = fault;
      return -1;
    }
    if (n == 0) break;
    text.append(chunk, static_cast<size_t>(n));
  }
  close(handle);
  return 0;
}

int IsRegularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? 1 : 0;
}

int StartFileAfresh(const std::string& path) {
  struct stat old;
  const bool replacing = stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  // Must come before unlink, which asks for write permission on the directory only and would
  // remove a read-only file.
  if (replacing && WriteProtected(path, old)) return 0;
  if (unlink(path.c_str()) != 0 && errno != ENOENT) return 0;
  if (!replacing) return 1;
  // Created with no more than the owner's read and write bits, then given the full old mode by
  // fchmod, which the umask does not touch: 0644 starts as 0600 and ends as 0644.
  int handle = OpenRegularFile(path, O_WRONLY | O_CREAT | O_EXCL, old.st_mode & 0600);
  if (handle < 0) return 0;
  fchmod(handle, old.st_mode & 07777);
  return CloseFile(handle) == 0 ? 1 : 0;
}

int ReplaceWholeFile(const std::string& path, std::span<const uint8_t> bytes, unsigned newFileMode) {
  std::string target = ReplacedPath(path);
  struct stat old;
  bool replacing = stat(target.c_str(), &old) == 0;
  // Only a regular file is replaced, never a directory or a device.
  if (replacing && (!S_ISREG(old.st_mode) || WriteProtected(target, old))) return -1;

  // The temporary shares the target's directory so that the rename stays within one file system,
  // where it swaps the name in a single step.
  std::string directory = DirectoryOf(target);
  std::string temporary;
  int handle = CreateTemporary(directory, temporary, static_cast<mode_t>(newFileMode));
  if (handle < 0) return -1;
  if (replacing) {
    // The new file keeps the old one's permissions and, where allowed, its owner.
    fchmod(handle, old.st_mode & 07777);
    [[maybe_unused]] int owned = fchown(handle, old.st_uid, old.st_gid);
  }
  if (WriteTemporary(handle, bytes) != 0 || rename(temporary.c_str(), target.c_str()) != 0) {
    // Whether the write or the rename failed, the temporary is removed and the target has not been
    // touched.
    unlink(temporary.c_str());
    return -1;
  }
  SyncDirectory(directory);
  return 0;
}

}  // namespace velx
