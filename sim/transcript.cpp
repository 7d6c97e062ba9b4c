/*
 * Keeps a running log in memory and, once OpenFile has succeeded, in a file as well. Add writes
 * the file line first and then stores the entry, dropping the oldest when the deque is full.
 */
#include "transcript.h"

#include "frame.h"

namespace velx::sim {

Transcript::~Transcript() {
  if (file_) std::fclose(file_);
}

bool Transcript::OpenFile(const std::string& path) {
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "a");
  return file_ != nullptr;
}

const char* SourceName(Source source) {
  // Names are padded to five characters so that the texts line up in the file.
  switch (source) {
    case Source::Pc: return "PC   ";
    case Source::Exchange: return "VELX ";
    case Source::Modem: return "MODEM";
    case Source::Note: return "--   ";
  }
  return "?";
}

void Transcript::Add(uint64_t ms, Source source, std::string text, std::vector<uint8_t> bytes) {
  if (file_) {
    // 12345 ms prints as 12.345. This must come before the moves below, which empty text and
    // bytes.
    std::fprintf(file_, "%8llu.%03llu %s %s", static_cast<unsigned long long>(ms / 1000),
                 static_cast<unsigned long long>(ms % 1000), SourceName(source), text.c_str());
    if (!bytes.empty()) std::fprintf(file_, "  [%s]", HexBytes(bytes).c_str());
    std::fputc('\n', file_);
    std::fflush(file_);
  }
  if (entries_.size() >= Capacity) entries_.pop_front();
  entries_.push_back({ms, source, std::move(text), std::move(bytes)});
}

// The pointers lead into entries_ and hold until their entry is dropped by Add or Clear.
std::vector<const TranscriptEntry*> Transcript::Find(std::string_view prefix) const {
  std::vector<const TranscriptEntry*> found;
  for (const auto& e : entries_)
    if (std::string_view(e.text).substr(0, prefix.size()) == prefix) found.push_back(&e);
  return found;
}

std::string Printable(std::string_view line) {
  std::string text;
  char hex[8];
  // Unsigned, so that a byte such as 0xFF prints as <FF> and is not sign-extended.
  for (unsigned char c : line) {
    if (c >= 0x20 && c < 0x7F) {
      text += static_cast<char>(c);
    } else {
      std::snprintf(hex, sizeof hex, "<%02X>", c);
      text += hex;
    }
  }
  return text;
}

}  // namespace velx::sim
