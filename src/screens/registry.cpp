#include "screens/registry.h"

#include "screens/aux_screens.h"
#include "screens/line_screens.h"
#include "screens/station_screens.h"
#include "screens/system_screens.h"
#include "screens/toll_ars_screens.h"

namespace velx {

namespace {

constexpr const ProgrammingScreen* Registry[] = {
    &CoLineSetting,
    &CoLineGroups,
    &StationSetting1,
    &StationSetting2,
    &StationSetting3,
    &FlexibleKeys1,
    &FlexibleKeys2,
    &Dss,
    &DayNight,
    &ClassOfService,
    &SpeedDial,
    &AbsentMessage,
    &FlexibleNumbering,
    &AccountCode,
    &Timer,
    &VoiceMail,
    &Miscellaneous,
    &TrsDeny,
    &TrsException,
    &ArsModeTime,
    &ArsRoutingPlan,
    &ArsLeadingDigit,
    &MusicPaging,
    &Administration,
    &Disa,
    &AdditionalFunction,
    &CallerId,
};

}  // namespace

const std::span<const ProgrammingScreen* const> ProgrammingScreens = Registry;

const ProgrammingScreen* ProgrammingScreenOf(int screen) {
  for (const ProgrammingScreen* s : ProgrammingScreens)
    if (s->screen == screen) return s;
  return nullptr;
}

}  // namespace velx
