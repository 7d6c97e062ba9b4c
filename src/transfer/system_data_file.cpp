/*
 * Turns SystemData into the bytes of a system data file and back, and fetches a file's comment for
 * the directory list. Writing and reading walk the blocks in the same order, each block's byte
 * count giving the offset of the next, so the two directions must change together. Reading checks
 * name, size and unit before it touches SystemData, and sets SystemDataLoaded last.
 */
#include "transfer/system_data_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "model/system_data.h"
#include "platform/file_handle.h"

namespace velx {

namespace {

constexpr int UnitOffset = FileCommentLength;
constexpr int BlocksOffset = FileCommentLength + 2;

std::vector<uint8_t> EncodeFile(std::string_view comment) {
  std::vector<uint8_t> bytes(SystemDataFileBytes, ' ');
  size_t length = std::min<size_t>(comment.size(), FileCommentLength);
  // A NUL ends the comment early; the spaces the buffer was filled with pad it to 30.
  if (size_t nul = comment.find('\0'); nul < length) length = nul;
  std::memcpy(bytes.data(), comment.data(), length);
  auto unit = static_cast<uint16_t>(SystemData.UnitConfiguration);
  bytes[UnitOffset] = static_cast<uint8_t>(unit);
  bytes[UnitOffset + 1] = static_cast<uint8_t>(unit >> 8);
  size_t at = BlocksOffset;
  for (int index = 0; index < BlockCount; ++index) at += BlockToBytes(SystemData, index, std::span(bytes).subspan(at));
  return bytes;
}

}  // namespace

int IsSystemDataPath(std::string_view path) {
  constexpr std::string_view Extension = ".DBD";
  // The directories on the way do not make a file a system data file.
  if (size_t slash = path.rfind('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
  // The extension may stand anywhere in the name: "A.DBD.BAK" passes.
  for (size_t at = 0; at + Extension.size() <= path.size(); ++at) {
    size_t i = 0;
    while (i < Extension.size() && std::toupper(static_cast<unsigned char>(path[at + i])) == Extension[i]) ++i;
    if (i == Extension.size()) return 1;
  }
  return 0;
}

int WriteSystemDataFile(const std::string& path, std::string_view comment) {
  if (!IsSystemDataPath(path)) return -1;
  // The file carries the system password (block 14): readable by its owner only.
  return ReplaceWholeFile(path, EncodeFile(comment), 0600);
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
  // The cast restores the sign: -1 is stored as FF FF, which without it would read as 65535 and be
  // refused.
  auto unit = static_cast<int16_t>(bytes[UnitOffset] | bytes[UnitOffset + 1] << 8);
  // The last check before SystemData changes; a refusal after this point would leave it half
  // overwritten.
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
    // The buffer is filled here although the result is -1, so a caller must not take -1 to mean an
    // untouched buffer.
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
