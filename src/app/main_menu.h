#pragma once

namespace velx {

// Runs the Main Menu until the user chooses Quit.
void MainMenu();

}  // namespace velx
