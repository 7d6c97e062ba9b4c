/*
 * Unwinds by exception to ToolMain's loop, which then starts again.
 */
#include "app/recovery.h"

namespace velx {

void ReturnToMainMenu() { throw ReturnToMainMenuSignal{}; }

}  // namespace velx
