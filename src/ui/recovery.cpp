/*
 * Throws an empty signal object whose type alone carries the request.
 */
#include "ui/recovery.h"

namespace velx {

void ReturnToMainMenu() { throw ReturnToMainMenuSignal{}; }

}  // namespace velx
