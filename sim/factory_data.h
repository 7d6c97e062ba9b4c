#pragma once
// The programming of a plausible installed system, as the exchange leaves the
// factory and an installer's first visit leaves it.
#include "model/system_data.h"

namespace velx::sim {

struct ExchangeSettings;

void BuildFactoryData(SystemDataImage& image, const ExchangeSettings& settings);

}  // namespace velx::sim
