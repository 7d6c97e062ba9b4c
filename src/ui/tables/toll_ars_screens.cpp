// The screens of Toll Restriction and ARS. Each has its title, header and KeySet;
// the items and fields come with the screen's own module.
#include "ui/tables/screens.h"

namespace velx {

namespace {

constexpr ScreenItem TrsDenyItems[] = {TextItem(1, 1, "TRS Deny"), FieldsItem()};
constexpr ScreenItem TrsExceptionItems[] = {TextItem(1, 1, "TRS Exception"), FieldsItem()};
constexpr ScreenItem ArsModeTimeItems[] = {TextItem(1, 1, "ARS Mode/Time/Modify Data"), FieldsItem()};
constexpr ScreenItem ArsRoutingPlanItems[] = {TextItem(1, 1, "ARS Routing Plan"), FieldsItem()};
constexpr ScreenItem ArsLeadingDigitItems[] = {TextItem(1, 1, "ARS Leading Digit"), FieldsItem()};

}  // namespace

constinit const ScreenDefinition TrsDenyDefinition{TrsDenyItems, 8, DummyField};
constinit const ScreenDefinition TrsExceptionDefinition{TrsExceptionItems, 8, DummyField};
constinit const ScreenDefinition ArsModeTimeDefinition{ArsModeTimeItems, 8, DummyField};
constinit const ScreenDefinition ArsRoutingPlanDefinition{ArsRoutingPlanItems, 8, DummyField};
constinit const ScreenDefinition ArsLeadingDigitDefinition{ArsLeadingDigitItems, 4, DummyField};

}  // namespace velx
