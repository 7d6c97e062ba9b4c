#pragma once
// The ASCII converted file (".DBA"): the pages of every programming screen one
// after another, in the order of the registry, as plain text, for printing.
#include <string>

#include "screens/page_image.h"

namespace velx {

// The page as pageLength lines of text: rows 1-25 without their trailing blanks,
// then empty lines; each line ends in "\n".
std::string PageLines(const PageImage& page, int pageLength);

// Removes path, then appends every screen's pages to it. 1, or 0 when it could
// not be written; the pages written until then stay.
int WriteAsciiFile(const std::string& path, int pageLength);

// Disk File Management's ASCII key: asks for the file name and page length and
// writes the name with ".DBA" into directory. 1 written, 0 failed, -1 left with F8.
int ConvertToAsciiFile(const std::string& directory);

}  // namespace velx
