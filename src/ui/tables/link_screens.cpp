// The screens of Connect and disconnect. Each has its title, header and KeySet;
// the items and fields come with the screen's own module.
#include "ui/tables/screens.h"

namespace velx {

namespace {

constexpr ScreenItem Rs232cConnectItems[] = {TextItem(1, 1, "RS-232C Connect"), FieldsItem()};
constexpr ScreenItem ModemConnectItems[] = {TextItem(1, 1, "MODEM Connect"), FieldsItem()};
constexpr ScreenItem DisconnectItems[] = {TextItem(1, 1, "VELX Disconnect")};

}  // namespace

constinit const ScreenDefinition Rs232cConnectDefinition{Rs232cConnectItems, 9, DummyField};
constinit const ScreenDefinition ModemConnectDefinition{ModemConnectItems, 9, DummyField};
constinit const ScreenDefinition DisconnectDefinition{DisconnectItems, 17, DummyField};

}  // namespace velx
