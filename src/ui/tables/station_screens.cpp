// The screens of Station Setting, Flexible Keys and DSS. Each has its title, header and KeySet;
// the items and fields come with the screen's own module.
#include "ui/tables/screens.h"

namespace velx {

namespace {

constexpr ScreenItem StationSetting1Items[] = {TextItem(1, 1, "Station Setting 1"), FieldsItem()};
constexpr ScreenItem StationSetting2Items[] = {TextItem(1, 1, "Station Setting 2"), FieldsItem()};
constexpr ScreenItem StationSetting3Items[] = {TextItem(1, 1, "Station Setting 3"), FieldsItem()};
constexpr ScreenItem FlexibleKeys1Items[] = {TextItem(1, 1, "Flexible Keys 1"), FieldsItem()};
constexpr ScreenItem FlexibleKeys2Items[] = {TextItem(1, 1, "Flexible Keys 2"), FieldsItem()};
constexpr ScreenItem DssItems[] = {TextItem(1, 1, "DSS"), FieldsItem()};

}  // namespace

constinit const ScreenDefinition StationSetting1Definition{StationSetting1Items, 2, DummyField};
constinit const ScreenDefinition StationSetting2Definition{StationSetting2Items, 2, DummyField};
constinit const ScreenDefinition StationSetting3Definition{StationSetting3Items, 2, DummyField};
constinit const ScreenDefinition FlexibleKeys1Definition{FlexibleKeys1Items, 5, DummyField};
constinit const ScreenDefinition FlexibleKeys2Definition{FlexibleKeys2Items, 5, DummyField};
constinit const ScreenDefinition DssDefinition{DssItems, 6, DummyField};

}  // namespace velx
