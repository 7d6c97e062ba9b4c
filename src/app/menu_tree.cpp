/*
 * Builds the menus as compile-time tables and runs them with one loop, RunMenu. A menu item holds
 * either a function or a programming screen, and its position in the table is the number the user
 * types. RunMenu calls itself through items such as OpenMenu, so the call stack is the path down
 * the tree. An item that returns 0 ends the menu it was chosen from, and 1 shows that menu again.
 * Needs are tested when an item is chosen, against the global link, data and programming mode.
 */
#include "app/menu_tree.h"

#include <algorithm>
#include <array>

#include "link/connect_screens.h"
#include "maint/maint_functions.h"
#include "maint/memory_block.h"
#include "maint/option_displays.h"
#include "maint/option_engine.h"
#include "maint/test_mode.h"
#include "model/system_data.h"
#include "screens/registry.h"
#include "screens/system_screens.h"
#include "transfer/block_transfer.h"
#include "transfer/disk_file_management.h"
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
    case Need::Link: return LinkType != NotConnected;
    case Need::Interactive: return ProgrammingMode != ProgrammingBatch;
    default: return true;
  }
}

// A leaf: the module's entry, after which its menu is shown again.
template <int (*Run)()>
int Open() {
  // The entry's result is dropped, so a leaf opened this way can't close its menu; an item that
  // has to do so needs its own function, as TestItem does.
  Run();
  return 1;
}

// The Option menu's displays, by their place in OptionDisplays.
template <int N>
int OpenDisplay() {
  // A place beyond OptionDisplays stops the build instead of reading past the array at run time.
  static_assert(N >= 0 && N < OptionDisplayCount);
  RunOptionDisplay(*OptionDisplays[N]);
  return 1;
}

template <const Menu& M>
int OpenMenu() {
  // RunMenu's 0 is not passed on, so leaving a submenu closes that one level and the parent is
  // shown again.
  RunMenu(M);
  return 1;
}

constexpr MenuItem Item(int (*run)()) { return {Need::Nothing, 0, run}; }
constexpr MenuItem Item(Need need, int error, int (*run)()) { return {need, static_cast<uint8_t>(error), run}; }

// The programming screens the screen list puts on menu M, in its order.
template <int M>
constexpr auto ListedItemsOf() {
  // The matches are counted first because an array's size must be known at compile time; the
  // second pass then fills exactly that many slots.
  constexpr size_t count = std::ranges::count(ListedProgrammingScreens, M, &ListedScreen::menu);
  std::array<MenuItem, count> items{};
  size_t i = 0;
  for (const ListedScreen& listed : ListedProgrammingScreens)
    if (listed.menu == M) items[i++] = {Need::Nothing, 0, nullptr, listed.screen};
  return items;
}

template <size_t A, size_t B>
constexpr std::array<MenuItem, A + B> Join(const std::array<MenuItem, A>& a, const std::array<MenuItem, B>& b) {
  std::array<MenuItem, A + B> items{};
  std::ranges::copy(a, items.begin());
  std::ranges::copy(b, items.begin() + A);
  return items;
}

constexpr auto LineItems = ListedItemsOf<ScreenLineMenu>();
constexpr Menu LineMenu{ScreenLineMenu, LineItems, OnMaintenance::Repaint, true};

constexpr auto StationItems = ListedItemsOf<ScreenStationMenu>();
constexpr Menu StationMenu{ScreenStationMenu, StationItems, OnMaintenance::Repaint, true};

// The clock and the version live in the exchange, not in the image.
constexpr std::array ExchangeItems{
    Item(Need::Interactive, ErrorBatchMode, Open<RunSystemTime>),
    Item(Need::Interactive, ErrorBatchMode, Open<RunVersion>),
};
// Join keeps the order of its arguments, so the two exchange items are numbered after the listed
// screens; swapping them would renumber the menu.
constexpr auto SystemItems = Join(ListedItemsOf<ScreenSystemMenu>(), ExchangeItems);
constexpr Menu SystemMenu{ScreenSystemMenu, SystemItems, OnMaintenance::Repaint, true};

constexpr auto TollRestrictionItems = ListedItemsOf<ScreenTollRestrictionMenu>();
// With Leave, the maintenance key closes this menu and returns to its parent, where the other
// submenus only repaint.
constexpr Menu TollRestrictionMenu{ScreenTollRestrictionMenu, TollRestrictionItems, OnMaintenance::Leave, true};

constexpr auto ArsItems = ListedItemsOf<ScreenArsMenu>();
constexpr Menu ArsMenu{ScreenArsMenu, ArsItems, OnMaintenance::Repaint, true};

constexpr auto AuxPortsItems = ListedItemsOf<ScreenAuxPortsMenu>();
constexpr Menu AuxPortsMenu{ScreenAuxPortsMenu, AuxPortsItems, OnMaintenance::Repaint, true};

constexpr std::array SubMenuItems{
    Item(OpenMenu<LineMenu>),   Item(OpenMenu<StationMenu>),
    Item(OpenMenu<SystemMenu>), Item(OpenMenu<TollRestrictionMenu>),
    Item(OpenMenu<ArsMenu>),    Item(OpenMenu<AuxPortsMenu>),
};
// The six submenus take numbers 1 to 6 and the listed screens follow from 7.
constexpr auto ProgrammingItems = Join(SubMenuItems, ListedItemsOf<ScreenProgrammingMenu>());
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
      // 0 makes RunMenu close the Management menu, while the 1 for N and Esc only shows it again.
      if (k == Key::F8) return 0;
    }
  }
  SystemDataSaveScreen();
  return 1;
}

// Test mode that ended (0) has left the exchange: back to the Main Menu.
int TestItem() { return RunTestEntry() == 0 ? 0 : 1; }

constexpr MenuItem ManagementItems[] = {
    Item(SystemDataSaveItem),
    Item(Need::SystemData, ErrorNoDataBase, Open<SystemDataLoadScreen>),
    Item(TestItem),
};
constexpr Menu ManagementMenu{ScreenManagementMenu, ManagementItems, OnMaintenance::Repaint, true};

constexpr MenuItem ConnectItems[] = {
    Item(Open<Rs232cConnectScreen>),
    Item(Open<ModemConnectScreen>),
    Item(Need::Link, ErrorNotConnected, Open<DisconnectScreen>),
};
constexpr Menu ConnectMenu{ScreenConnectMenu, ConnectItems, OnMaintenance::Repaint, true};

constexpr MenuItem OptionItems[] = {
    Item(Open<RunAddressSetting>), Item(OpenDisplay<0>), Item(OpenDisplay<1>), Item(OpenDisplay<2>),
    Item(OpenDisplay<3>),          Item(OpenDisplay<4>), Item(OpenDisplay<5>), Item(OpenDisplay<6>),
    Item(OpenDisplay<7>),          Item(OpenDisplay<8>),
};
constexpr Menu OptionMenu{ScreenOption, OptionItems, OnMaintenance::Repaint, true};

// The Option menu after its entry queries; back at once when the exchange refuses them.
int OptionMenuItem() {
  if (ReadOptionSetUp() < 0) return 1;
  RunMenu(OptionMenu, [] { ShowSystemLabel(SystemSelf); });
  return 1;
}

int OptionAllDumpItem() {
  if (AskYesNo("Are you ready ?(Y/N) =>") == 0) RunOptionAllDump();
  return 1;
}

constexpr MenuItem OtherFunctionItems[] = {
    Item(Open<RunMemoryReadWrite>),
    Item(Open<RunMemoryMonitor>),
    Item(OptionMenuItem),
    Item(OptionAllDumpItem),
};
constexpr Menu OtherFunctionMenu{ScreenOtherFunction, OtherFunctionItems, OnMaintenance::Repaint, true};

int BatchProgramming() {
  // Set before the menu opens, because NeedMet reads it there: in this mode the two exchange items
  // answer with ErrorBatchMode.
  ProgrammingMode = ProgrammingBatch;
  RunMenu(ProgrammingMenu);
  return 1;
}

int InteractiveProgramming() {
  // Need::Link on the Main Menu item lets this run only while LinkType isn't NotConnected.
  ProgrammingMode = LinkType;
  RunMenu(ProgrammingMenu);
  return 1;
}

int Quit() { return 0; }

constexpr MenuItem MainItems[] = {
    Item(Need::SystemData, ErrorReread, BatchProgramming),
    Item(Need::Link, ErrorNotConnected, InteractiveProgramming),
    Item(Open<DiskFileManagement>),
    Item(Need::Link, ErrorNotConnected, OpenMenu<ManagementMenu>),
    Item(OpenMenu<ConnectMenu>),
    Item(Quit),
};

}  // namespace

// constinit rejects a table that would need code at start-up to fill it, so it is ready before any
// such code runs.
constinit const Menu MainMenuTable{ScreenMainMenu, MainItems, OnMaintenance::OtherFunction, false};

namespace {
constexpr const Menu* AllMenus[] = {
    &MainMenuTable, &ProgrammingMenu, &LineMenu,       &StationMenu, &SystemMenu,        &TollRestrictionMenu,
    &ArsMenu,       &AuxPortsMenu,    &ManagementMenu, &ConnectMenu, &OtherFunctionMenu, &OptionMenu,
};
}  // namespace

// AllMenus is kept by hand: a new menu is missing from this list until it is added there.
const std::span<const Menu* const> Menus = AllMenus;

int RunMenu(const Menu& menu, void (*afterPaint)()) {
  for (;;) {
    // The sequence counts only when typed at the Main Menu itself.
    if (menu.onMaintenance == OnMaintenance::OtherFunction) MaintenanceRequested = 0;
    PaintScreen(menu.screen, BindingOf(menu.screen), 0);
    if (afterPaint) afterPaint();
    int number = 0;
    KeyCode k = PromptMenuNumber(menu.screen, number);
    if (k == Key::Enter) {
      // Numbers start at 1 and items at 0: with the Main Menu's six items, 6 picks items[5], Quit,
      // and 7 beeps. The check also keeps the index below in range.
      if (number < 1 || number > static_cast<int>(menu.items.size())) {
        Beep();
        continue;
      }
      const MenuItem& item = menu.items[static_cast<size_t>(number - 1)];
      if (!NeedMet(item.need)) {
        ShowError(item.error);
        continue;
      }
      // Stays 1 for a programming screen, so such an item can't close the menu.
      int stay = 1;
      if (item.screen)
        RunProgrammingScreen(*item.screen);
      else
        stay = item.run();
      if (stay == 0) return 0;
    } else if (k == Key::F8) {
      // Without f8Leaves, as in the Main Menu, F8 just paints the menu again.
      if (menu.f8Leaves) return 0;
    } else if (k == Key::Maintenance) {
      if (menu.onMaintenance == OnMaintenance::Leave) return 0;
      // The flag must have been set since the reset at the top of this loop, and a link must be
      // up. OtherFunctionMenu itself uses Repaint, so it neither clears the flag nor opens itself
      // again.
      if (menu.onMaintenance == OnMaintenance::OtherFunction && MaintenanceRequested == 1 && LinkType != NotConnected)
        RunMenu(OtherFunctionMenu);
    }
  }
}

}  // namespace velx
