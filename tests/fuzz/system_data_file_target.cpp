// Any file as a system data file: read by the tool (whole, or refused with PC
// memory untouched), by the file list's comment reader, and by the simulated
// exchange's --data.
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "exchange.h"
#include "fuzz/fuzz_rig.h"
#include "fuzz/fuzz_targets.h"
#include "model/system_data.h"
#include "transfer/system_data_file.h"

namespace velx::fuzz {

namespace {

// write may take fewer bytes than asked, so the loop goes on from where the last call stopped. An
// empty input skips the loop and leaves an empty file, since O_TRUNC has already cleared the old
// one.
void PutFile(const std::string& path, const uint8_t* data, size_t size) {
  int handle = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  Require(handle >= 0, "the scratch file can be written");
  for (size_t at = 0; at < size;) {
    ssize_t n = write(handle, data + at, size - at);
    Require(n > 0, "the scratch file takes the input");
    at += static_cast<size_t>(n);
  }
  close(handle);
}

}  // namespace

int SystemDataFile(const uint8_t* data, size_t size) {
  const std::string path = ScratchDirectory() + "/FUZZ.DBD";
  PutFile(path, data, size);

  static SystemDataImage before;
  // The multiplier is odd, so no two words within 65536 of each other are equal after the cut to
  // 16 bits; word 9 gets 71271 - 65536 = 5735. A partly applied file therefore shows up.
  for (int i = 0; i < BlockAreaWords; ++i) SystemData.Words[i] = static_cast<uint16_t>(i * 7919u);
  SystemData.UnitConfiguration = BothUnits;
  SystemDataLoaded = 0;
  // Taken after the setup and with memcpy, because the later memcmp compares every byte of the
  // object, padding included.
  std::memcpy(&before, &SystemData, sizeof before);

  const int result = ReadSystemDataFile(path);
  if (result != 0) {
    Require(result == -1, "ReadSystemDataFile gives 0 or -1");
    Require(std::memcmp(&SystemData, &before, sizeof before) == 0, "a refused file leaves PC memory alone");
    Require(SystemDataLoaded == 0, "a refused file loads nothing");
  } else {
    Require(size >= static_cast<size_t>(SystemDataFileBytes), "only a complete file is read");
    Require(SystemDataLoaded == 1, "a file read sets SystemDataLoaded");
    // The unit configuration follows the comment, low byte first: 02 00 gives 2, and FF FF becomes
    // -1 through the signed cast.
    const int16_t unit = static_cast<int16_t>(data[FileCommentLength] | data[FileCommentLength + 1] << 8);
    Require(SystemData.UnitConfiguration == unit && unit >= NoUnit && unit <= BothUnits,
            "the unit configuration is the file's and a possible one");
    // The blocks start after the unit configuration and lie end to end in BlockTable order, so the
    // offset grows by each block's size.
    size_t at = FileCommentLength + 2;
    for (int index = 0; index < BlockCount; ++index) {
      static uint8_t bytes[SystemDataFileBytes];
      const int n = BlockToBytes(SystemData, index, bytes);
      Require(n == BlockTable[index].Size && std::memcmp(bytes, data + at, static_cast<size_t>(n)) == 0,
              "every block is the file's, byte for byte");
      at += static_cast<size_t>(n);
    }
  }

  char comment[FileCommentLength + 1];
  // The filler makes the terminator check meaningful: a zero after the comment can only have been
  // put there by ReadFileComment.
  std::memset(comment, '#', sizeof comment);
  const int read = ReadFileComment(path, comment);
  // The comment needs only its own bytes, so a file too short to load as system data can still
  // yield one.
  Require(read == (size >= FileCommentLength ? 0 : -1), "the comment is read from a file that holds one");
  if (read == 0)
    Require(comment[FileCommentLength] == 0 && std::memcmp(comment, data, FileCommentLength) == 0,
            "the comment is the file's first 30 bytes");

  static sim::Exchange exchange;
  std::string reason;
  // The result is ignored, as the exchange may accept or refuse the file; the call only has to
  // return.
  exchange.LoadDataFile(path, &reason);
  return 0;
}

}  // namespace velx::fuzz
