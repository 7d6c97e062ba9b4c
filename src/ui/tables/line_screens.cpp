// The screens of CO Line Setting and CO Line Groups. Each has its title, header and KeySet;
// the items and fields come with the screen's own module.
#include "ui/tables/screens.h"

namespace velx {

namespace {

constexpr ScreenItem CoLineSettingItems[] = {TextItem(1, 1, "CO Line Setting"), FieldsItem()};
constexpr ScreenItem CoLineGroupsItems[] = {TextItem(1, 1, "CO Line Groups (TRG)"), FieldsItem()};

}  // namespace

constinit const ScreenDefinition CoLineSettingDefinition{CoLineSettingItems, 2, DummyField};
constinit const ScreenDefinition CoLineGroupsDefinition{CoLineGroupsItems, 3, DummyField};

}  // namespace velx
