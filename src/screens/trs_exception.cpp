// TRS Exception: the codes each toll restriction level 2-6 may dial although
// TRS Deny denies them, 5 locations.
#include "screens/registry.h"
#include "screens/trs_code.h"

namespace velx {

namespace {

constexpr uint16_t Blocks[] = {0x0E};

constexpr int Locations = 5;

constexpr RowLabels LocationNumbers[] = {{NumberFormat::Two, 14, 4, Locations, 1}};

constexpr auto Columns = TrsLevelColumns(0x0E);

}  // namespace

const ProgrammingScreen TrsException{
    .screen = ScreenTrsException,
    .fetchList = Blocks,
    .sendList = Blocks,
    .rows = Locations,
    .fieldsPerRow = TrsLevels,
    .labels = LocationNumbers,
    .columns = Columns,
};

}  // namespace velx
