#pragma once
// Runs shell commands for the package and completion tests.
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "support/scratch_dir.h"

namespace velx::test {

struct ShellResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A directory of its own under the system's temporary directory, removed at the end.
class ScratchDir {
 public:
  const std::string& Path() const { return path_; }

 private:
  velx::testing::ScratchDir dir_{"e4870-package"};
  std::string path_ = dir_.Path().string();
};

// Runs COMMAND with sh; standard error goes to a file beside the scratch directory's.
inline ShellResult Shell(const std::string& command, const ScratchDir& scratch) {
  ShellResult result;
  std::string errFile = scratch.Path() + "/.stderr";
  FILE* pipe = popen(("(" + command + ") 2>'" + errFile + "'").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
  int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.err = Slurp(errFile);
  return result;
}

}  // namespace velx::test
