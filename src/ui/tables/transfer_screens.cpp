// The screens of Disk File Management and the whole-data transfers. Each has its title, header and KeySet;
// the items and fields come with the screen's own module.
#include "ui/tables/screens.h"

namespace velx {

namespace {

constexpr ScreenItem DiskFileManagementItems[] = {TextItem(1, 1, "Disk File Management"), FieldsItem()};
constexpr ScreenItem SystemDataSaveItems[] = {TextItem(1, 1, "System Data Save (VELX->PC Memory)")};
constexpr ScreenItem SystemDataLoadItems[] = {TextItem(1, 1, "System Data Load (PC Memory->VELX)")};

}  // namespace

constinit const ScreenDefinition DiskFileManagementDefinition{DiskFileManagementItems, 11, DummyField};
constinit const ScreenDefinition SystemDataSaveDefinition{SystemDataSaveItems, 17, DummyField};
constinit const ScreenDefinition SystemDataLoadDefinition{SystemDataLoadItems, 17, DummyField};

}  // namespace velx
