/*
 * Reads files by way of the single global SystemData, so a later read replaces what an earlier one
 * left there, and words the refusals for standard error.
 */
#include "cli/data_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "cli/command.h"
#include "transfer/system_data_file.h"
#include "ui/tables/messages.h"

namespace velx::cli {

void ComplainAbout(const CommandLineHost& host, const std::string& path, int error) {
  Complain(host, path + ": " + ErrorText(error));
}

std::string ReadFault(int error) {
  if (error == EINVAL) return "not a plain file";
  if (error == EFBIG) return "too long";
  return std::strerror(error);
}

bool ReadDataFile(const std::string& path, const CommandLineHost& host, SystemDataImage* image) {
  if (ReadSystemDataFile(path) == 0) {
    if (image) *image = SystemData;
    return true;
  }
  struct stat info;
  // A path that stat cannot reach, a dangling link included, is reported as not found.
  ComplainAbout(host, path, stat(path.c_str(), &info) == 0 ? ErrorLoad : ErrorFileNotFound);
  return false;
}

}  // namespace velx::cli
