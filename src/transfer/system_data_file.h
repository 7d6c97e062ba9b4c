#pragma once
// The system data file (".DBD"): a 30-character comment, UnitConfiguration and
// the 58 blocks in table order, all low byte first, 51,502 bytes in all.
#include <span>
#include <string>
#include <string_view>

#include "model/block_table.h"

namespace velx {

constexpr int FileCommentLength = 30;
constexpr int SystemDataFileBytes = FileCommentLength + 2 + BlockAreaBytes;
constexpr char AsciiFileComment[] = "ASCII CONVERTED FILE";

// 1 when the file name contains ".DBD" (any case): the only files taken as system data files.
int IsSystemDataPath(std::string_view path);

// Writes SystemData with the comment (cut or padded with spaces to 30). The file
// is first written whole beside the target and then renamed over it, so a
// failed write leaves the old file as it was and no partial file behind.
// 0 written / -1 failed.
[[nodiscard]] int WriteSystemDataFile(const std::string& path, std::string_view comment);

// Reads a whole file into SystemData and sets SystemDataLoaded. A file shorter
// than 51,502 bytes, or one whose UnitConfiguration is outside -1..2, is refused
// and SystemData, UnitConfiguration and SystemDataLoaded stay as they were.
// 0 read / -1 failed.
[[nodiscard]] int ReadSystemDataFile(const std::string& path);
// The same for a file's bytes already in memory (a version kept in the backup
// archive): the same refusals, bytes after the 51,502nd ignored. 0 or -1.
int ReadSystemDataBytes(std::span<const uint8_t> bytes);

// The 30-character comment of a system data file with its terminator: 0. For
// any other path the fixed comment of an ASCII converted file and -1; -1 with
// the buffer untouched when the file cannot be read.
int ReadFileComment(const std::string& path, std::span<char, FileCommentLength + 1> buffer);

}  // namespace velx
