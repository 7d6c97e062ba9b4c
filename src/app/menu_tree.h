#pragma once
// The menu tree: one table-driven loop serves every menu of the tool.
#include <cstdint>
#include <span>

namespace velx {

// What an item needs before it runs, and the error shown when that is missing.
enum class Need : uint8_t {
  Nothing,
  SystemData,   // SystemDataLoaded = 1
  Link,         // LinkType != NotConnected
  Interactive,  // ProgrammingMode != 0
};

struct ProgrammingScreen;

// An item runs a function, or a programming screen from the screen list.
struct MenuItem {
  Need need;
  uint8_t error;  // ErrorNumber when the need is not met
  // 1: show the menu again; 0: leave the menu.
  int (*run)();
  const ProgrammingScreen* screen = nullptr;
};

// What the hidden maintenance sequence does in a menu.
enum class OnMaintenance : uint8_t {
  Repaint,
  Leave,          // like F8
  OtherFunction,  // the Main Menu: opens Other Function while connected
};

struct Menu {
  int screen;
  std::span<const MenuItem> items;
  OnMaintenance onMaintenance;
  bool f8Leaves;
};

extern const Menu MainMenuTable;
// Every menu of the tree, the Main Menu first.
extern const std::span<const Menu* const> Menus;

// Paints the menu, takes its number and runs the item until the menu is left.
// afterPaint runs after each painting (the Option menu shows its system label).
int RunMenu(const Menu& menu, void (*afterPaint)() = nullptr);

}  // namespace velx
