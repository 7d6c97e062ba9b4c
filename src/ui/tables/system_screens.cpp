// The screens of the System Menu's screens. Each has its title, header and KeySet;
// the items and fields come with the screen's own module.
#include "ui/tables/screens.h"

namespace velx {

namespace {

constexpr ScreenItem DayNightItems[] = {TextItem(1, 1, "Day/Night"), FieldsItem()};
constexpr ScreenItem ClassOfServiceItems[] = {TextItem(1, 1, "Class of Service"), FieldsItem()};
constexpr ScreenItem SpeedDialItems[] = {TextItem(1, 1, "Speed Dial"), FieldsItem()};
constexpr ScreenItem AbsentMessageItems[] = {TextItem(1, 1, "Absent Message"), FieldsItem()};
constexpr ScreenItem FlexibleNumberingItems[] = {TextItem(1, 1, "Flexible Numbering"), FieldsItem()};
constexpr ScreenItem AccountCodeItems[] = {TextItem(1, 1, "Account Code/Special Carrier"), FieldsItem()};
constexpr ScreenItem TimerItems[] = {TextItem(1, 1, "Timer"), FieldsItem()};
constexpr ScreenItem VoiceMailItems[] = {TextItem(1, 1, "Voice Mail"), FieldsItem()};
constexpr ScreenItem MiscellaneousItems[] = {TextItem(1, 1, "Miscellaneous"), FieldsItem()};
constexpr ScreenItem SystemTimeItems[] = {TextItem(1, 1, "System Time"), FieldsItem()};
constexpr ScreenItem VersionItems[] = {TextItem(1, 1, "Version")};

}  // namespace

constinit const ScreenDefinition DayNightDefinition{DayNightItems, 8, DummyField};
constinit const ScreenDefinition ClassOfServiceDefinition{ClassOfServiceItems, 3, DummyField};
constinit const ScreenDefinition SpeedDialDefinition{SpeedDialItems, 4, DummyField};
constinit const ScreenDefinition AbsentMessageDefinition{AbsentMessageItems, 8, DummyField};
constinit const ScreenDefinition FlexibleNumberingDefinition{FlexibleNumberingItems, 8, DummyField};
constinit const ScreenDefinition AccountCodeDefinition{AccountCodeItems, 8, DummyField};
constinit const ScreenDefinition TimerDefinition{TimerItems, 8, DummyField};
constinit const ScreenDefinition VoiceMailDefinition{VoiceMailItems, 8, DummyField};
constinit const ScreenDefinition MiscellaneousDefinition{MiscellaneousItems, 8, DummyField};
constinit const ScreenDefinition SystemTimeDefinition{SystemTimeItems, 8, DummyField};
constinit const ScreenDefinition VersionDefinition{VersionItems, 1, DummyField};

}  // namespace velx
