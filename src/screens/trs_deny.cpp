// TRS Deny: the codes denied to each toll restriction level 2-6, 20 locations.
#include "screens/registry.h"
#include "screens/trs_code.h"

namespace velx {

namespace {

constexpr uint16_t Blocks[] = {0x0D};

constexpr int Locations = 20;

constexpr RowLabels LocationNumbers[] = {{NumberFormat::Two, 14, 4, Locations, 1}};

constexpr auto Columns = TrsLevelColumns(0x0D);

}  // namespace

const ProgrammingScreen TrsDeny{
    .screen = ScreenTrsDeny,
    .fetchList = Blocks,
    .sendList = Blocks,
    .rows = Locations,
    .fieldsPerRow = TrsLevels,
    .labels = LocationNumbers,
    .columns = Columns,
};

}  // namespace velx
