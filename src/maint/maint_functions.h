#pragma once
// The entries of the maintenance functions that the menu tree runs. Each
// returns 1 when its menu is to be shown again.

namespace velx {

int RunMemoryReadWrite();
int RunMemoryMonitor();

// The Option menu after its entry queries; back at once when the exchange refuses them.
int RunOptionMenu();
int RunAddressSetting();
int RunOptionAllDump();

// The nine displays of the Option menu.
int RunTswResource();
int RunCmExtLink();
int RunCmExtCct();
int RunCmCoDoorLinkCct();
int RunGcm();
int RunCLevelTsw();
int RunMajorAlarm();
int RunMinorAlarm();
int RunDbErrorCounter();

}  // namespace velx
