#pragma once
// Every programming screen's own check over every page of SystemData, as F7
// would run it on each page left as it is, and the numbering clash rule of
// Station Setting 1 across everything that holds a dialled number.
#include <string>
#include <vector>

namespace velx {

// Each fault as "Screen, page N, field: error text (value)", in the order of
// the screens and their pages; empty when the data is clean.
std::vector<std::string> CheckSystemData();

}  // namespace velx
