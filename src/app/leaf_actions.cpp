/*
 * Maps each Leaf to the function that runs it and the screen that belongs to it, and runs a leaf
 * on request. RunLeaf uses the leaf's number as the index into LeafActions and hands back the
 * entry function's result. A row without a function falls back to showing its screen, or to a beep
 * when it has no screen either. The leaf field of a row isn't compared with the index, so the
 * order of the rows alone decides what runs.
 */
#include "app/leaf_actions.h"

#include "app/menu_tree.h"
#include "link/connect_screens.h"
#include "maint/maint_functions.h"
#include "maint/test_mode.h"
#include "screens/aux_screens.h"
#include "screens/line_screens.h"
#include "screens/station_screens.h"
#include "screens/system_screens.h"
#include "screens/toll_ars_screens.h"
#include "transfer/block_transfer.h"
#include "transfer/disk_file_management.h"
#include "ui/keyboard.h"
#include "ui/painter.h"
#include "ui/tables/screens.h"

namespace velx {

// In Leaf order. Each module puts its entry function in its row.
const LeafAction LeafActions[LeafCount] = {
    {Leaf::CoLineSetting, RunCoLineSetting, ScreenCoLineSetting},
    {Leaf::CoLineGroups, RunCoLineGroups, ScreenCoLineGroups},
    {Leaf::StationSetting1, RunStationSetting1, ScreenStationSetting1},
    {Leaf::StationSetting2, RunStationSetting2, ScreenStationSetting2},
    {Leaf::StationSetting3, RunStationSetting3, ScreenStationSetting3},
    {Leaf::FlexibleKeys1, RunFlexibleKeys1, ScreenFlexibleKeys1},
    {Leaf::FlexibleKeys2, RunFlexibleKeys2, ScreenFlexibleKeys2},
    {Leaf::Dss, RunDss, ScreenDss},
    {Leaf::DayNight, RunDayNight, ScreenDayNight},
    {Leaf::ClassOfService, RunClassOfService, ScreenClassOfService},
    {Leaf::SpeedDial, RunSpeedDial, ScreenSpeedDial},
    {Leaf::AbsentMessage, RunAbsentMessage, ScreenAbsentMessage},
    {Leaf::FlexibleNumbering, RunFlexibleNumbering, ScreenFlexibleNumbering},
    {Leaf::AccountCode, RunAccountCode, ScreenAccountCode},
    {Leaf::Timer, RunTimer, ScreenTimer},
    {Leaf::VoiceMail, RunVoiceMail, ScreenVoiceMail},
    {Leaf::Miscellaneous, RunMiscellaneous, ScreenMiscellaneous},
    {Leaf::SystemTime, RunSystemTime, ScreenSystemTime},
    {Leaf::Version, RunVersion, ScreenVersion},
    {Leaf::TrsDeny, RunTrsDeny, ScreenTrsDeny},
    {Leaf::TrsException, RunTrsException, ScreenTrsException},
    {Leaf::ArsModeTime, RunArsModeTime, ScreenArsModeTime},
    {Leaf::ArsRoutingPlan, RunArsRoutingPlan, ScreenArsRoutingPlan},
    {Leaf::ArsLeadingDigit, RunArsLeadingDigit, ScreenArsLeadingDigit},
    {Leaf::MusicPaging, RunMusicPaging, ScreenMusicPaging},
    {Leaf::Administration, RunAdministration, ScreenAdministration},
    {Leaf::Disa, RunDisa, ScreenDisa},
    {Leaf::AdditionalFunction, RunAdditionalFunction, ScreenAdditionalFunction},
    {Leaf::CallerId, RunCallerId, ScreenCallerId},
    {Leaf::DiskFileManagement, DiskFileManagement, ScreenDiskFileManagement},
    {Leaf::SystemDataSave, SystemDataSaveScreen, ScreenSystemDataSave},
    {Leaf::SystemDataLoad, SystemDataLoadScreen, ScreenSystemDataLoad},
    {Leaf::Test, RunTestEntry, ScreenTestEntry},
    {Leaf::Rs232cConnect, Rs232cConnectScreen, ScreenRs232cConnect},
    {Leaf::ModemConnect, ModemConnectScreen, ScreenModemConnect},
    {Leaf::Disconnect, DisconnectScreen, ScreenDisconnect},
    {Leaf::MemoryReadWrite, RunMemoryReadWrite, ScreenMemoryReadWrite},
    {Leaf::MemoryMonitor, RunMemoryMonitor, ScreenMemoryMonitor},
    {Leaf::OptionMenu, RunOptionMenu, ScreenOption},
    {Leaf::OptionAllDump, RunOptionAllDump, -1},
    {Leaf::AddressSetting, RunAddressSetting, ScreenAddressSetting},
    {Leaf::TswResource, RunTswResource, ScreenTswResource},
    {Leaf::CmExtLink, RunCmExtLink, -1},
    {Leaf::CmExtCct, RunCmExtCct, -1},
    {Leaf::CmCoDoorLinkCct, RunCmCoDoorLinkCct, -1},
    {Leaf::Gcm, RunGcm, -1},
    {Leaf::CLevelTsw, RunCLevelTsw, ScreenCLevelTsw},
    {Leaf::MajorAlarm, RunMajorAlarm, ScreenMajorAlarm},
    {Leaf::MinorAlarm, RunMinorAlarm, ScreenMinorAlarm},
    {Leaf::DbErrorCounter, RunDbErrorCounter, ScreenDbErrorCounter},
};

// Leaf::StationSetting1, for example, has the value 2 and so takes the third row, which calls
// RunStationSetting1. A row put in or left out in the middle of the table would shift the later
// leaves to wrong functions.
int RunLeaf(Leaf leaf) {
  int index = static_cast<int>(leaf);
  // Leaf::Count is no leaf and equals LeafCount, so it is turned away here with the other values
  // past the table.
  if (index < 0 || index >= LeafCount) return 1;
  const LeafAction& action = LeafActions[index];
  // The screen number plays no part once a row has a function, so rows such as OptionAllDump can
  // carry -1 and still run.
  if (action.run) return action.run();
  // Has to come before PaintScreen, because -1 is no screen number. A row missing at the end of
  // the table would be zero-filled and give screen 0, which passes this test.
  if (action.screen < 0) {
    Beep();
    return 1;
  }
  PaintScreen(action.screen, BindingOf(action.screen), HasNoHeader(action.screen) ? 1 : 0);
  // Keys other than F8 are read and dropped.
  while (ReadKey() != Key::F8) {
  }
  return 1;
}

}  // namespace velx
