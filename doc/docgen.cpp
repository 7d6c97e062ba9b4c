// Writes the man pages and the bash completion from the programs' own option
// definitions, so that neither keeps a second list of commands or options.
//   docgen man-e4870 TEMPLATE OUT | man-velx-sim TEMPLATE OUT | completion TEMPLATE OUT
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "doc/doc_model.h"

namespace {

using namespace velx::doc;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A marker on a line of its own takes that whole line, so no empty line is left.
bool Replace(std::string& text, const std::string& marker, const std::string& with) {
  size_t at = text.find(marker);
  if (at == std::string::npos) return false;
  size_t length = marker.size();
  if (!with.empty() && with.back() == '\n' && text.compare(at + length, 1, "\n") == 0) ++length;
  text.replace(at, length, with);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: docgen man-e4870|man-velx-sim|completion TEMPLATE OUT\n");
    return 2;
  }
  std::string what = argv[1];
  std::string text = ReadFile(argv[2]);
  if (text.empty()) {
    std::fprintf(stderr, "docgen: cannot read %s\n", argv[2]);
    return 1;
  }
  bool ok = Replace(text, "@PACKAGE_VERSION@", PackageVersionText()) || what == "completion";
  if (what == "man-e4870") {
    Program tool = ToolProgram();
    ok = ok && Replace(text, "@COMMANDS@", ManCommands(tool)) && Replace(text, "@ENVIRONMENT@", ManEnvironment()) &&
         Replace(text, "@EXIT_CODES@", ManExitCodes());
  } else if (what == "man-velx-sim") {
    ok = ok && Replace(text, "@OPTIONS@", ManOptions(SimProgram()));
  } else if (what == "completion") {
    ok = Replace(text, "@DATA@", CompletionData({ToolProgram(), SimProgram()}));
  } else {
    std::fprintf(stderr, "docgen: unknown page %s\n", what.c_str());
    return 2;
  }
  if (!ok) {
    std::fprintf(stderr, "docgen: %s lacks a marker\n", argv[2]);
    return 1;
  }
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "docgen: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
