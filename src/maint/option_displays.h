#pragma once
// The nine option displays, in the order of the Option menu (items 2..10),
// which is also the order of the Option All Dump.
#include "maint/option_engine.h"

namespace velx {

constexpr int OptionDisplayCount = 9;
extern const OptionDisplay* const OptionDisplays[OptionDisplayCount];

}  // namespace velx
