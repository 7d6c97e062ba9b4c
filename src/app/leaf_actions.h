#pragma once
// The leaves of the menu tree: what each menu item at the end of a branch runs.
#include <cstdint>

namespace velx {

enum class Leaf : uint8_t {
  CoLineSetting, CoLineGroups,
  StationSetting1, StationSetting2, StationSetting3, FlexibleKeys1, FlexibleKeys2, Dss,
  DayNight, ClassOfService, SpeedDial, AbsentMessage, FlexibleNumbering, AccountCode, Timer, VoiceMail,
  Miscellaneous, SystemTime, Version,
  TrsDeny, TrsException, ArsModeTime, ArsRoutingPlan, ArsLeadingDigit,
  MusicPaging, Administration, Disa, AdditionalFunction, CallerId,
  DiskFileManagement, SystemDataSave, SystemDataLoad, Test,
  Rs232cConnect, ModemConnect, Disconnect,
  MemoryReadWrite, MemoryMonitor, OptionMenu, OptionAllDump,
  AddressSetting, TswResource, CmExtLink, CmExtCct, CmCoDoorLinkCct, Gcm, CLevelTsw, MajorAlarm, MinorAlarm,
  DbErrorCounter,
  Count,
};
constexpr int LeafCount = static_cast<int>(Leaf::Count);

// A module's entry function, or none yet; then the leaf shows its screen
// (title, header and function keys) until F8, or only beeps without a screen.
struct LeafAction {
  Leaf leaf;
  int (*run)();
  int screen;   // ScreenNumber, -1 for none
};

extern const LeafAction LeafActions[LeafCount];

// The entry's result (the Test leaf: 0 when test mode ended); 1 from a stand-in.
int RunLeaf(Leaf leaf);

}  // namespace velx
