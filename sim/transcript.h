#pragma once
// What crossed the line, readable: text lines, decoded Packets, modem commands,
// each with its time. Kept in memory for tests and written to --log FILE.
// A password never appears in it.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace velx::sim {

enum class Source { Pc, Exchange, Modem, Note };

struct TranscriptEntry {
  uint64_t ms;
  Source source;
  std::string text;
  std::vector<uint8_t> bytes;  // the frame of a Packet, empty otherwise
};

class Transcript {
 public:
  ~Transcript();
  bool OpenFile(const std::string& path);  // appends; false when it cannot be opened
  void Add(uint64_t ms, Source source, std::string text, std::vector<uint8_t> bytes = {});
  const std::deque<TranscriptEntry>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }
  // Entries whose text begins with the prefix.
  std::vector<const TranscriptEntry*> Find(std::string_view prefix) const;

 private:
  static constexpr size_t Capacity = 20000;  // the latest entries; the file keeps everything
  std::deque<TranscriptEntry> entries_;
  std::FILE* file_ = nullptr;
};

const char* SourceName(Source source);

// A line as text for the transcript: printable characters as they are, the rest
// as <XX>.
std::string Printable(std::string_view line);

}  // namespace velx::sim
