#include "transfer/system_data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/system_data.h"
#include "transfer/file_handle.h"

namespace velx {

namespace {

constexpr int UnitOffset = FileCommentLength;
constexpr int BlocksOffset = FileCommentLength + 2;

std::vector<uint8_t> EncodeFile(std::string_view comment) {
  std::vector<uint8_t> bytes(SystemDataFileBytes, ' ');
  size_t length = std::min<size_t>(comment.size(), FileCommentLength);
  if (size_t nul = comment.find('\0'); nul < length) length = nul;
  std::memcpy(bytes.data(), comment.data(), length);
  auto unit = static_cast<uint16_t>(SystemData.UnitConfiguration);
  bytes[UnitOffset] = static_cast<uint8_t>(unit);
  bytes[UnitOffset + 1] = static_cast<uint8_t>(unit >> 8);
  size_t at = BlocksOffset;
  for (int index = 0; index < BlockCount; ++index)
    at += BlockToBytes(SystemData, index, std::span(bytes).subspan(at));
  return bytes;
}

// Where the new file goes: through a symbolic link to the file it names, so the
// link itself survives the rename.
std::string ReplacedPath(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A new, empty file beside the target; -1 when the directory takes none.
int CreateTemporary(const std::string& directory, std::string& name) {
  static std::atomic<unsigned> serial{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = directory + "/.e4870-" + std::to_string(getpid()) + "-" + std::to_string(serial++) + ".tmp";
    int handle = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (handle >= 0 || errno != EEXIST) return handle;
  }
  return -1;
}

int WriteTemporary(int handle, std::span<const uint8_t> bytes) {
  int ok = WriteToFile(handle, bytes) >= 0 && fsync(handle) == 0;
  return CloseFile(handle) == 0 && ok ? 0 : -1;
}

void SyncDirectory(const std::string& directory) {
  int handle = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  fsync(handle);
  close(handle);
}

}  // namespace

int IsSystemDataPath(std::string_view path) {
  constexpr std::string_view Extension = ".DBD";
  // The directories on the way do not make a file a system data file.
  if (size_t slash = path.rfind('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
  for (size_t at = 0; at + Extension.size() <= path.size(); ++at) {
    size_t i = 0;
    while (i < Extension.size() && std::toupper(static_cast<unsigned char>(path[at + i])) == Extension[i]) ++i;
    if (i == Extension.size()) return 1;
  }
  return 0;
}

int ReplaceWholeFile(const std::string& path, std::span<const uint8_t> bytes) {
  std::string target = ReplacedPath(path);
  struct stat old;
  bool replacing = stat(target.c_str(), &old) == 0;
  // Only a system data file is replaced, never a directory or a device.
  if (replacing && !S_ISREG(old.st_mode)) return -1;

  std::string directory = DirectoryOf(target);
  std::string temporary;
  int handle = CreateTemporary(directory, temporary);
  if (handle < 0) return -1;
  if (replacing) {
    // The new file keeps the old one's permissions and, where allowed, its owner.
    fchmod(handle, old.st_mode & 07777);
    [[maybe_unused]] int owned = fchown(handle, old.st_uid, old.st_gid);
  }
  if (WriteTemporary(handle, bytes) != 0 || rename(temporary.c_str(), target.c_str()) != 0) {
    unlink(temporary.c_str());
    return -1;
  }
  SyncDirectory(directory);
  return 0;
}

int WriteSystemDataFile(const std::string& path, std::string_view comment) {
  if (!IsSystemDataPath(path)) return -1;
  return ReplaceWholeFile(path, EncodeFile(comment));
}

int ReadSystemDataFile(const std::string& path) {
  if (!IsSystemDataPath(path) || !IsRegularFile(path)) return -1;
  int handle = OpenFile(path, "RB");
  if (handle < 0) return -1;
  std::vector<uint8_t> bytes(SystemDataFileBytes);
  long got = ReadFromFile(handle, bytes);
  CloseFile(handle);
  if (got != SystemDataFileBytes) return -1;
  return ReadSystemDataBytes(bytes);
}

int ReadSystemDataBytes(std::span<const uint8_t> bytes) {
  if (bytes.size() < static_cast<size_t>(SystemDataFileBytes)) return -1;
  auto unit = static_cast<int16_t>(bytes[UnitOffset] | bytes[UnitOffset + 1] << 8);
  if (unit < NoUnit || unit > BothUnits) return -1;

  SystemData.UnitConfiguration = unit;
  size_t at = BlocksOffset;
  for (int index = 0; index < BlockCount; ++index)
    at += BlockFromBytes(SystemData, index, std::span<const uint8_t>(bytes).subspan(at));
  SystemDataLoaded = 1;
  return 0;
}

int ReadFileComment(const std::string& path, std::span<char, FileCommentLength + 1> buffer) {
  if (!IsSystemDataPath(path)) {
    std::memcpy(buffer.data(), AsciiFileComment, sizeof AsciiFileComment);
    return -1;
  }
  if (!IsRegularFile(path)) return -1;
  int handle = OpenFile(path, "RB");
  if (handle < 0) return -1;
  uint8_t comment[FileCommentLength];
  long got = ReadFromFile(handle, comment);
  CloseFile(handle);
  if (got != FileCommentLength) return -1;
  std::memcpy(buffer.data(), comment, FileCommentLength);
  buffer[FileCommentLength] = '\0';
  return 0;
}

}  // namespace velx
