// The screens of Aux. Ports, Additional Function and Caller ID. Each has its title, header and KeySet;
// the items and fields come with the screen's own module.
#include "ui/tables/screens.h"

namespace velx {

namespace {

constexpr ScreenItem MusicPagingItems[] = {TextItem(1, 1, "Music & Paging"), FieldsItem()};
constexpr ScreenItem AdministrationItems[] = {TextItem(1, 1, "Administration & SMDR & MODEM"), FieldsItem()};
constexpr ScreenItem DisaItems[] = {TextItem(1, 1, "DISA"), FieldsItem()};
constexpr ScreenItem AdditionalFunctionItems[] = {TextItem(1, 1, "Additional Function"), FieldsItem()};
constexpr ScreenItem CallerIdItems[] = {TextItem(1, 1, "Caller ID"), FieldsItem()};

}  // namespace

constinit const ScreenDefinition MusicPagingDefinition{MusicPagingItems, 8, DummyField};
constinit const ScreenDefinition AdministrationDefinition{AdministrationItems, 8, DummyField};
constinit const ScreenDefinition DisaDefinition{DisaItems, 8, DummyField};
constinit const ScreenDefinition AdditionalFunctionDefinition{AdditionalFunctionItems, 8, DummyField};
constinit const ScreenDefinition CallerIdDefinition{CallerIdItems, 2, DummyField};

}  // namespace velx
