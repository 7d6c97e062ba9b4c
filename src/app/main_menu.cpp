/*
 * Hands MainMenuTable to RunMenu and returns when that menu ends.
 */
#include "app/main_menu.h"

#include "app/menu_tree.h"

namespace velx {

void MainMenu() { RunMenu(MainMenuTable); }

}  // namespace velx
