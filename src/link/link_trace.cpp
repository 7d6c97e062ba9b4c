/*
 * Writes a readable log of the link traffic, one line per entry. TraceLine, TraceEvent and
 * TracePacket return at once while TraceFile is null, so callers need not ask first. Each of them
 * puts the time first through Stamp, then appends its text and ends the line. Text is masked when
 * the caller marks it secret; for packet replies PasswordBytesOfReply works out which bytes to
 * hide.
 */
#include "link/link_trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/file_handle.h"
#include "platform/services.h"

namespace velx {

namespace {

FILE* TraceFile = nullptr;
// Set by the first entry: the trace may be opened before the clock exists.
std::optional<uint64_t> TraceStartMs;

// Gives 0 as long as there is no clock, so entries can be written that early.
uint64_t ClockMs() { return Svc().clock ? Svc().clock->NowMs() : 0; }

// Which layout of the request bytes DescribeRequest prints after the packet's name.
enum class Fields { None, Block, Clock, Memory, Unit };

struct PacketName {
  const char* name;
  Fields fields;
};

// Indexed by packet type, so the order must match the type numbers: 0 is WriteBlock, 1 ReadBlock,
// 8 ReadVersion. DescribeRequest also relies on 4 and 6 being the memory writes.
constexpr PacketName PacketNames[] = {
    {"WriteBlock", Fields::Block},        {"ReadBlock", Fields::Block},         {"SetClock", Fields::Clock},
    {"ReadClock", Fields::None},          {"WriteMemory Self", Fields::Memory}, {"ReadMemory Self", Fields::Memory},
    {"WriteMemory Mate", Fields::Memory}, {"ReadMemory Mate", Fields::Memory},  {"ReadVersion", Fields::Unit},
    {"ReadMaster", Fields::None},         {"DataChanged", Fields::None},        {"EndProgramming", Fields::None},
};

// Seconds since the first entry.
void Stamp() {
  const uint64_t now = ClockMs();
  if (!TraceStartMs) TraceStartMs = now;
  // A clock reading below the start counts as 0, since the unsigned difference would wrap to a
  // huge number. 12345 ms prints as 12.345.
  const uint64_t ms = now >= *TraceStartMs ? now - *TraceStartMs : 0;
  std::fprintf(TraceFile, "%6llu.%03llu ", static_cast<unsigned long long>(ms / 1000),
               static_cast<unsigned long long>(ms % 1000));
}

// Bytes from secretFrom up to but not including secretTo print as stars; the defaults mask
// nothing.
void Hex(const uint8_t* bytes, int count, int secretFrom = 0, int secretTo = 0) {
  for (int i = 0; i < count; ++i) {
    if (i >= secretFrom && i < secretTo)
      std::fputs(" **", TraceFile);
    else
      std::fprintf(TraceFile, " %02X", bytes[i]);
  }
}

// The system password lies in the first two words of block 14; in a reply to
// a read of them those bytes are masked, as the login password is.
constexpr int PasswordBlock = 0x14;
constexpr int PasswordWords = 2;

// Counts the leading data bytes to mask, two per word: a read from offset 0 gives 4, from offset 1
// gives 2, and from offset 2 on gives 0. Another block or item gives 0 as well.
int PasswordBytesOfReply(const uint8_t* request) {
  if (request[0] < 7 || request[1] != 1 || request[2] != PasswordBlock) return 0;
  const int item = request[3] << 8 | request[4];
  const int offset = request[5];
  if (item != 0 || offset >= PasswordWords) return 0;
  return 2 * (PasswordWords - offset);
}

// The length in byte 0 is tested before each group of fields, so a short request prints fewer
// details and bytes beyond its length are not read as fields.
void DescribeRequest(const uint8_t* request) {
  const int length = request[0];
  const int type = request[1];
  if (length < 2 || type >= static_cast<int>(sizeof PacketNames / sizeof PacketNames[0])) {
    std::fprintf(TraceFile, "packet type %d length %d", type, length);
    return;
  }
  const PacketName& p = PacketNames[type];
  std::fprintf(TraceFile, "packet %s", p.name);
  switch (p.fields) {
    case Fields::Block:
      if (length >= 6)
        std::fprintf(TraceFile, " block %02X item %d offset %d", request[2], request[3] << 8 | request[4], request[5]);
      if (type == 1 && length >= 7) std::fprintf(TraceFile, " words %d", request[6]);
      // A write carries no word count; it follows from the length after six leading bytes, so
      // length 10 means 2 words.
      if (type == 0 && length >= 6) std::fprintf(TraceFile, " words %d", (length - 6) / 2);
      break;
    case Fields::Clock:
      if (length >= 10) std::fprintf(TraceFile, " clock"), Hex(request + 2, 8);
      break;
    case Fields::Memory:
      if (length >= 6) {
        // The top byte is widened before the shift, because shifting it by 24 as an int could
        // reach the sign bit.
        unsigned long address =
            static_cast<unsigned long>(request[2]) << 24 | request[3] << 16 | request[4] << 8 | request[5];
        int words = type == 4 || type == 6 ? (length - 6) / 2 : (length >= 7 ? request[6] : 0);
        std::fprintf(TraceFile, " address %06lX words %d", address, words);
      }
      break;
    case Fields::Unit:
      if (length >= 3) std::fprintf(TraceFile, " unit %d", request[2]);
      break;
    case Fields::None: break;
  }
}

}  // namespace

int OpenLinkTrace(const char* path) {
  CloseLinkTrace();
  // The trace can hold the exchange's data: a new one is its owner's alone.
  const int handle = OpenRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (handle < 0) return 0;
  TraceFile = fdopen(handle, "w");
  if (!TraceFile) {
    // Only a successful fdopen takes over the descriptor, so on failure it must be closed here.
    close(handle);
    return 0;
  }
  // Line buffering hands each finished line to the system, so the log is readable while the
  // program runs and survives a crash.
  std::setvbuf(TraceFile, nullptr, _IOLBF, 0);
  // The first entry of the new trace sets the zero of its times again.
  TraceStartMs.reset();
  return 1;
}

void CloseLinkTrace() {
  if (TraceFile) std::fclose(TraceFile);
  TraceFile = nullptr;
}

bool LinkTraceOn() { return TraceFile != nullptr; }

void TraceLine(char direction, const char* text, bool secret) {
  if (!TraceFile) return;
  Stamp();
  std::fprintf(TraceFile, "%c \"", direction);
  for (const char* c = text; *c; ++c) {
    unsigned char ch = static_cast<unsigned char>(*c);
    // Quotes and backslashes are escaped too, so a closing quote cannot be mistaken for part of
    // the text: a quote prints as \x22.
    if (secret)
      std::fputc('*', TraceFile);
    else if (ch < 0x20 || ch >= 0x7F || ch == '"' || ch == '\\')
      std::fprintf(TraceFile, "\\x%02X", ch);
    else
      std::fputc(ch, TraceFile);
  }
  std::fputs("\"\n", TraceFile);
}

void TraceEvent(const char* format, ...) {
  if (!TraceFile) return;
  Stamp();
  va_list args;
  va_start(args, format);
  std::vfprintf(TraceFile, format, args);
  va_end(args);
  std::fputc('\n', TraceFile);
}

void TracePacket(const uint8_t* request, const uint8_t* reply, int result) {
  if (!TraceFile) return;
  Stamp();
  DescribeRequest(request);
  if (reply) {
    const int length = reply[0];
    std::fprintf(TraceFile, " -> reply L %d", length);
    if (length >= 3) {
      std::fprintf(TraceFile, " status %d", reply[2]);
      // The data begins at byte 3 and at most 16 bytes are shown: a reply of length 25 has 22, so
      // 16 are printed, followed by dots.
      int shown = length - 3 < 16 ? length - 3 : 16;
      if (shown > 0) std::fputs(" data", TraceFile), Hex(reply + 3, shown, 0, PasswordBytesOfReply(request));
      if (length - 3 > shown) std::fputs(" ...", TraceFile);
    }
  }
  std::fprintf(TraceFile, " result %d\n", result);
}

}  // namespace velx
