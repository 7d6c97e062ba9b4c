// The screens of the maintenance functions. Each has its title (the option
// displays their first reverse-video label, as they have no header) and KeySet;
// the rest comes with the function's own module.
#include "ui/tables/screens.h"

namespace velx {

namespace {

constexpr ScreenItem MemoryReadWriteItems[] = {TextItem(1, 1, "Memory Read/Write"), FieldsItem()};
constexpr ScreenItem MemoryMonitorItems[] = {
    TextItem(1, 1, "Memory Online Monitor"),
    BoxCornerItem(1, 3),   BoxCornerItem(40, 12),
    BoxCornerItem(41, 3),  BoxCornerItem(80, 12),
    BoxCornerItem(1, 13),  BoxCornerItem(40, 22),
    BoxCornerItem(41, 13), BoxCornerItem(80, 22),
    FieldsItem(),
};
constexpr ScreenItem AddressSettingItems[] = {TextItem(1, 1, "Address Setting"), FieldsItem()};
constexpr ScreenItem TswResourceItems[] = {ReverseTextItem(7, 1, "HW")};
constexpr ScreenItem CLevelTswItems[] = {ReverseTextItem(18, 1, "HW")};
constexpr ScreenItem MajorAlarmItems[] = {ReverseTextItem(1, 1, "Major Error Pointer")};
constexpr ScreenItem MinorAlarmItems[] = {ReverseTextItem(1, 1, "Minor Error Pointer")};
constexpr ScreenItem DbErrorCounterItems[] = {ReverseTextItem(1, 1, "DB ERROR COUNTER")};

}  // namespace

constinit const ScreenDefinition MemoryReadWriteDefinition{MemoryReadWriteItems, 10, DummyField};
constinit const ScreenDefinition MemoryMonitorDefinition{MemoryMonitorItems, 13, DummyField};
constinit const ScreenDefinition AddressSettingDefinition{AddressSettingItems, 17, DummyField};
constinit const ScreenDefinition TswResourceDefinition{TswResourceItems, 14, DummyField};
constinit const ScreenDefinition CLevelTswDefinition{CLevelTswItems, 14, DummyField};
constinit const ScreenDefinition MajorAlarmDefinition{MajorAlarmItems, 15, DummyField};
constinit const ScreenDefinition MinorAlarmDefinition{MinorAlarmItems, 14, DummyField};
constinit const ScreenDefinition DbErrorCounterDefinition{DbErrorCounterItems, 17, DummyField};

}  // namespace velx
