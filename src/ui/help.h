#pragma once
// Context help: F4 in a field opens the page of the help book for its item.

namespace velx {

// 0 when help was shown, -1 when not.
int ShowHelp(int topic, int item);

}  // namespace velx
