#pragma once

namespace velx {

// A check of the terminal: shows the KeyCode of every key pressed; Esc twice ends it.
void KeyTest();

}  // namespace velx
