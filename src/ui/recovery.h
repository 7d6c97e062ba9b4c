#pragma once
// The way back to the main menu after a lost link: an exception that only the
// main loop catches. Everything abandoned on the way is released by its owner.

namespace velx {

struct ReturnToMainMenuSignal {};

// Never returns. Callers drop the link first.
[[noreturn]] void ReturnToMainMenu();

}  // namespace velx
