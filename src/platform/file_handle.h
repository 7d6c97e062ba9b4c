#pragma once
// Files as the tool uses them: opened by a two-letter mode, used and closed
// inside one operation. Handles are the system's file descriptors.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velx {

// Mode letters: R read only; W read and write, must exist; A read and write,
// appending, must exist; C read and write, created when missing, never
// shortened. Then B binary, T text (every LF written becomes CR LF), or nothing.
// Returns the handle, or -1 (also for a mode it does not know, before opening).
[[nodiscard]] int OpenFile(const std::string& path, const char* mode);
// open(2) of a regular file only: opened without blocking, so a FIFO or a
// device is refused (-1) instead of holding the tool; then blocking as usual.
int OpenRegularFile(const std::string& path, int flags, unsigned mode);

// Every byte or -1; a short write (disk full, size limit) counts as -1.
[[nodiscard]] long WriteToFile(int handle, std::span<const uint8_t> bytes);
[[nodiscard]] long WriteToFile(int handle, std::string_view text);
// Up to bytes.size() bytes, fewer only at the end of the file; -1 on an error.
long ReadFromFile(int handle, std::span<uint8_t> bytes);
// 0, or -1 when the system reports the close failed (data may not have reached the disk).
int CloseFile(int handle);

// The user's home directory: $HOME, or the password entry's when HOME is
// unset or empty; "" when neither is known.
std::string HomeDirectory();

// The whole of a regular file, opened as OpenRegularFile opens it (a FIFO, a
// device or a directory is refused, never waited on or read without end): 0,
// or -1 with errno set; EINVAL for what is not a regular file, EFBIG for a
// file longer than limit.
[[nodiscard]] int ReadRegularFile(const std::string& path, std::string& text, size_t limit);

// 1 when the path names an existing regular file (after symbolic links).
int IsRegularFile(const std::string& path);

// Makes path an empty file to append to: an old regular file is removed and
// made again, empty, with its mode; anything else at path is removed and
// nothing made. 1, or 0 when path cannot be removed or made, or is a file
// that may not be written (read-only).
[[nodiscard]] int StartFileAfresh(const std::string& path);

// Writes the bytes to a new file beside path and renames it over path only when
// all of them are written: a failure leaves the old file as it was. A symbolic
// link is followed, and the new file keeps the old one's mode; a file that did
// not exist gets newFileMode (less the umask). 0 or -1 (also for a read-only
// file, which stays as it was).
[[nodiscard]] int ReplaceWholeFile(const std::string& path, std::span<const uint8_t> bytes,
                                   unsigned newFileMode = 0666);

}  // namespace velx
