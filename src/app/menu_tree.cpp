#include "app/menu_tree.h"

#include "app/leaf_actions.h"
#include "model/system_data.h"
#include "ui/keyboard.h"
#include "ui/message_line.h"
#include "ui/painter.h"
#include "ui/prompts.h"
#include "ui/tables/messages.h"
#include "ui/tables/screens.h"
#include "ui/video.h"

namespace velx {

namespace {

bool NeedMet(Need need) {
  switch (need) {
    case Need::SystemData: return SystemDataLoaded == 1;
    case Need::Link: return LinkType != 0;
    case Need::Interactive: return ProgrammingMode != ProgrammingBatch;
    default: return true;
  }
}

template <Leaf L>
int Open() {
  RunLeaf(L);
  return 1;
}

template <const Menu& M>
int OpenMenu() {
  RunMenu(M);
  return 1;
}

constexpr MenuItem Item(int (*run)()) { return {Need::Nothing, 0, run}; }
constexpr MenuItem Item(Need need, int error, int (*run)()) { return {need, static_cast<uint8_t>(error), run}; }

constexpr MenuItem LineItems[] = {Item(Open<Leaf::CoLineSetting>), Item(Open<Leaf::CoLineGroups>)};
constexpr Menu LineMenu{ScreenLineMenu, LineItems, OnMaintenance::Repaint, true};

constexpr MenuItem StationItems[] = {
    Item(Open<Leaf::StationSetting1>), Item(Open<Leaf::StationSetting2>), Item(Open<Leaf::StationSetting3>),
    Item(Open<Leaf::FlexibleKeys1>),   Item(Open<Leaf::FlexibleKeys2>),   Item(Open<Leaf::Dss>),
};
constexpr Menu StationMenu{ScreenStationMenu, StationItems, OnMaintenance::Repaint, true};

constexpr MenuItem SystemItems[] = {
    Item(Open<Leaf::DayNight>),
    Item(Open<Leaf::ClassOfService>),
    Item(Open<Leaf::SpeedDial>),
    Item(Open<Leaf::AbsentMessage>),
    Item(Open<Leaf::FlexibleNumbering>),
    Item(Open<Leaf::AccountCode>),
    Item(Open<Leaf::Timer>),
    Item(Open<Leaf::VoiceMail>),
    Item(Open<Leaf::Miscellaneous>),
    // The clock and the version live in the exchange, not in the image.
    Item(Need::Interactive, ErrorBatchMode, Open<Leaf::SystemTime>),
    Item(Need::Interactive, ErrorBatchMode, Open<Leaf::Version>),
};
constexpr Menu SystemMenu{ScreenSystemMenu, SystemItems, OnMaintenance::Repaint, true};

constexpr MenuItem TollRestrictionItems[] = {Item(Open<Leaf::TrsDeny>), Item(Open<Leaf::TrsException>)};
constexpr Menu TollRestrictionMenu{ScreenTollRestrictionMenu, TollRestrictionItems, OnMaintenance::Leave, true};

constexpr MenuItem ArsItems[] = {
    Item(Open<Leaf::ArsModeTime>), Item(Open<Leaf::ArsRoutingPlan>), Item(Open<Leaf::ArsLeadingDigit>)};
constexpr Menu ArsMenu{ScreenArsMenu, ArsItems, OnMaintenance::Repaint, true};

constexpr MenuItem AuxPortsItems[] = {
    Item(Open<Leaf::MusicPaging>), Item(Open<Leaf::Administration>), Item(Open<Leaf::Disa>)};
constexpr Menu AuxPortsMenu{ScreenAuxPortsMenu, AuxPortsItems, OnMaintenance::Repaint, true};

constexpr MenuItem ProgrammingItems[] = {
    Item(OpenMenu<LineMenu>),   Item(OpenMenu<StationMenu>),         Item(OpenMenu<SystemMenu>),
    Item(OpenMenu<TollRestrictionMenu>), Item(OpenMenu<ArsMenu>),   Item(OpenMenu<AuxPortsMenu>),
    Item(Open<Leaf::AdditionalFunction>), Item(Open<Leaf::CallerId>),
};
constexpr Menu ProgrammingMenu{ScreenProgrammingMenu, ProgrammingItems, OnMaintenance::Repaint, true};

// Save asks first when it would overwrite loaded data: Y saves, N or Esc
// stays in this menu, F8 leaves it; other keys are ignored without a beep.
int SystemDataSaveItem() {
  if (SystemDataLoaded == 1) {
    ClearRow(24);
    PutText("Old System Data will be cleared. OK?(Y/N) =>", AttrNormal, 1, 24);
    for (;;) {
      KeyCode k = ReadKey();
      if (k == Key::UpperY || k == Key::LowerY) break;
      if (k == Key::UpperN || k == Key::LowerN || k == Key::Esc) return 1;
      if (k == Key::F8) return 0;
    }
  }
  RunLeaf(Leaf::SystemDataSave);
  return 1;
}

// Test mode that ended (0) has left the exchange: back to the Main Menu.
int TestItem() { return RunLeaf(Leaf::Test) == 0 ? 0 : 1; }

constexpr MenuItem ManagementItems[] = {
    Item(SystemDataSaveItem),
    Item(Need::SystemData, ErrorNoDataBase, Open<Leaf::SystemDataLoad>),
    Item(TestItem),
};
constexpr Menu ManagementMenu{ScreenManagementMenu, ManagementItems, OnMaintenance::Repaint, true};

constexpr MenuItem ConnectItems[] = {
    Item(Open<Leaf::Rs232cConnect>),
    Item(Open<Leaf::ModemConnect>),
    Item(Need::Link, ErrorNotConnected, Open<Leaf::Disconnect>),
};
constexpr Menu ConnectMenu{ScreenConnectMenu, ConnectItems, OnMaintenance::Repaint, true};

constexpr MenuItem OptionItems[] = {
    Item(Open<Leaf::AddressSetting>), Item(Open<Leaf::TswResource>),     Item(Open<Leaf::CmExtLink>),
    Item(Open<Leaf::CmExtCct>),       Item(Open<Leaf::CmCoDoorLinkCct>), Item(Open<Leaf::Gcm>),
    Item(Open<Leaf::CLevelTsw>),      Item(Open<Leaf::MajorAlarm>),      Item(Open<Leaf::MinorAlarm>),
    Item(Open<Leaf::DbErrorCounter>),
};

int OptionAllDumpItem() {
  if (AskYesNo("Are you ready ?(Y/N) =>") == 0) RunLeaf(Leaf::OptionAllDump);
  return 1;
}

constexpr MenuItem OtherFunctionItems[] = {
    Item(Open<Leaf::MemoryReadWrite>),
    Item(Open<Leaf::MemoryMonitor>),
    Item(Open<Leaf::OptionMenu>),
    Item(OptionAllDumpItem),
};
constexpr Menu OtherFunctionMenu{ScreenOtherFunction, OtherFunctionItems, OnMaintenance::Repaint, true};

int BatchProgramming() {
  ProgrammingMode = ProgrammingBatch;
  RunMenu(ProgrammingMenu);
  return 1;
}

int InteractiveProgramming() {
  ProgrammingMode = LinkType;
  RunMenu(ProgrammingMenu);
  return 1;
}

int Quit() { return 0; }

constexpr MenuItem MainItems[] = {
    Item(Need::SystemData, ErrorReread, BatchProgramming),
    Item(Need::Link, ErrorNotConnected, InteractiveProgramming),
    Item(Open<Leaf::DiskFileManagement>),
    Item(Need::Link, ErrorNotConnected, OpenMenu<ManagementMenu>),
    Item(OpenMenu<ConnectMenu>),
    Item(Quit),
};

}  // namespace

constinit const Menu MainMenuTable{ScreenMainMenu, MainItems, OnMaintenance::OtherFunction, false};
constinit const Menu OptionMenuTable{ScreenOption, OptionItems, OnMaintenance::Repaint, true};

int RunMenu(const Menu& menu, void (*afterPaint)()) {
  for (;;) {
    // The sequence counts only when typed at the Main Menu itself.
    if (menu.onMaintenance == OnMaintenance::OtherFunction) MaintenanceRequested = 0;
    PaintScreen(menu.screen, BindingOf(menu.screen), 0);
    if (afterPaint) afterPaint();
    int number = 0;
    KeyCode k = PromptMenuNumber(menu.screen, number);
    if (k == Key::Enter) {
      if (number < 1 || number > static_cast<int>(menu.items.size())) {
        Beep();
        continue;
      }
      const MenuItem& item = menu.items[static_cast<size_t>(number - 1)];
      if (!NeedMet(item.need)) {
        ShowError(item.error);
        continue;
      }
      if (item.run() == 0) return 0;
    } else if (k == Key::F8) {
      if (menu.f8Leaves) return 0;
    } else if (k == Key::Maintenance) {
      if (menu.onMaintenance == OnMaintenance::Leave) return 0;
      if (menu.onMaintenance == OnMaintenance::OtherFunction && MaintenanceRequested == 1 && LinkType != 0)
        RunMenu(OtherFunctionMenu);
    }
  }
}

}  // namespace velx
