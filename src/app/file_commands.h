#pragma once
// The commands that work on system data files alone, for scripts: compare two
// files screen by screen, and write a file's ASCII converted file. They need no
// terminal and never open a port.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velx {

struct FileCommandOutput {
  std::function<void(std::string_view)> out;
  std::function<void(std::string_view)> err;
};

constexpr int FileCommandAlike = 0;      // also: converted
constexpr int FileCommandDiffers = 1;
constexpr int FileCommandTrouble = 2;    // a file refused, unreadable or unwritable, or a wrong command line

// 1 when the command line asks for --diff or --convert.
int IsFileCommand(const std::vector<std::string>& args);

// Runs the command; returns the exit code.
int RunFileCommand(const std::vector<std::string>& args, const FileCommandOutput& output);

std::string FileCommandUsage();

}  // namespace velx
