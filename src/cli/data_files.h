#pragma once
// Reading a system data file for a subcommand, with the reader's refusals.
#include <string>

#include "cli/cli.h"
#include "model/system_data.h"

namespace velx::cli {

// Reads the file into SystemData and copies it to *image: true, or false after
// "e4870: PATH: <the reader's error>" on standard error.
bool ReadDataFile(const std::string& path, const CommandLineHost& host, SystemDataImage* image = nullptr);

// Why ReadRegularFile failed, from its errno: "not a plain file", "too long", or the system's words.
std::string ReadFault(int error);

// "e4870: PATH: <error text of the numbered error>" on standard error.
void ComplainAbout(const CommandLineHost& host, const std::string& path, int error);

}  // namespace velx::cli
