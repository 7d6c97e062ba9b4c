// The screens of Disk File Management and the whole-data transfers. Each has its title, header and KeySet;
// the items and fields come with the screen's own module.
#include "ui/tables/key_sets.h"
#include "ui/tables/screens.h"
#include "ui/tables/transfer_screens.h"

namespace velx {

namespace {

// The rule under the headings comes before the column separators, so that
// these end in tees on it.
constexpr ScreenItem DiskFileManagementItems[] = {
    TextItem(1, 1, "Disk File Management"),
    TextItem(20, 3, "Directory"),
    FieldsItem(),
    BoxCornerItem(6, 4),
    BoxCornerItem(73, 22),
    HorizontalLineItem(6, 6, 73),
    VerticalLineItem(21, 4, 6),
    VerticalLineItem(58, 4, 6),
    TextItem(9, 5, "File Name"),
    TextItem(36, 5, "Comment"),
    TextItem(64, 5, "Date"),
};
constexpr ScreenItem SystemDataSaveItems[] = {TextItem(1, 1, "System Data Save (VELX->PC Memory)"),
                                              TextItem(1, 24, "Hit ENTER Key")};
constexpr ScreenItem SystemDataLoadItems[] = {TextItem(1, 1, "System Data Load (PC Memory->VELX)"),
                                              TextItem(1, 24, "Hit ENTER Key")};

constexpr FieldDescriptor DirectoryFieldOf() {
  FieldDescriptor f = TextField(FieldType::BracketedText, 31, 3, DirectoryTextLength, DirectoryAlphabet, 37, 1);
  f.prompt = AlphanumericPrompt;
  return f;
}

}  // namespace

const FieldDescriptor DirectoryField[1] = {DirectoryFieldOf()};

constinit const ScreenDefinition DiskFileManagementDefinition{DiskFileManagementItems, KeySetDiskFiles, DirectoryField,
                                                              EditBuffer<DirectoryField, 31>::Binding()};
constinit const ScreenDefinition SystemDataSaveDefinition{SystemDataSaveItems, KeySetExitOnly, DummyField};
constinit const ScreenDefinition SystemDataLoadDefinition{SystemDataLoadItems, KeySetExitOnly, DummyField};

}  // namespace velx
