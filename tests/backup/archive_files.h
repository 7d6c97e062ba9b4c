#pragma once
// What the backup tests read back: a file whole, and git's answer about the archive.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace velx {

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// What the git program prints: the archive is read with it, so it is the judge.
inline std::string Git(const std::string& dir, const std::string& args) {
  std::string out;
  FILE* pipe = popen(("git -C '" + dir + "' " + args + " 2>&1").c_str(), "r");
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

}  // namespace velx
