#pragma once
// Files of the transfer tests: their bytes, today's date as listed, a patterned image.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/system_data.h"
#include "support/scratch_dir.h"

namespace velx::testing {

inline std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void PutFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Today's date as the file list shows it.
inline std::string TodayAsListed() {
  char today[16];
  time_t now = time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  std::strftime(today, sizeof today, "%m.%d.%y", &local);
  return today;
}

// Every word of the image different and not symmetric in its bytes.
inline void FillPattern(SystemDataImage& image, uint16_t seed) {
  uint32_t x = seed * 2654435761u + 1;
  for (auto& word : image.Words) {
    x = x * 1103515245u + 12345u;
    word = static_cast<uint16_t>(x >> 8);
  }
}

}  // namespace velx::testing
