#pragma once
// Disk File Management (screen 37): the system data files and ASCII converted
// files of a directory with their comments and dates; LOAD, SAVE, ASCII, DELETE.
#include <string>

#include "ui/tables/transfer_screens.h"

namespace velx {

// The directory typed on the screen, kept for the whole run; starts as "./".
extern char DirectoryText[DirectoryTextLength + 1];

// The ASCII conversion of the print-out, given the directory to write into;
// until it is set, the ASCII key only beeps.
extern int (*ConvertToAscii)(const std::string& directory);

// The screen; returns to the main menu.
int DiskFileManagement();

// The directory text without its spaces, "\" as "/", ending in "/".
std::string DirectoryInUse(const char* directoryText);
// Where the directory in use is on this machine: a leading "~/" is the home directory.
std::string HostDirectory(const std::string& directoryInUse);
// 1 when the name ends in ".DB" and one more character, in any case.
int MatchesFilePattern(const std::string& name);

}  // namespace velx
