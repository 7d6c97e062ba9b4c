#pragma once
// The entries of the maintenance functions that the menu tree runs. Each
// returns 1 when its menu is to be shown again.

namespace velx {

int RunMemoryReadWrite();
int RunMemoryMonitor();

int RunAddressSetting();
int RunOptionAllDump();

}  // namespace velx
