// The screens of the maintenance functions. Each has its title (the option
// displays their first reverse-video label, as they have no header) and KeySet;
// the rest comes with the function's own module.
#include "ui/tables/key_sets.h"
#include "ui/tables/screens.h"

namespace velx {

namespace {

// One string serves both rules, so the lines above and below the ADDRESS and DATA headings on row
// 5 keep the same length.
constexpr char MemoryRule[] = "-------------------------------------------------";
constexpr ScreenItem MemoryReadWriteItems[] = {
    TextItem(1, 1, "Memory Read/Write"),
    TextItem(3, 3, "System = "),
    TextItem(16, 4, MemoryRule),
    TextItem(17, 5, "ADDRESS"),
    TextItem(43, 5, "DATA"),
    TextItem(16, 6, MemoryRule),
    FieldsItem(),
};
// The corners work in consecutive pairs, top-left and then bottom-right: (1,3) with (40,12) makes
// the first of four boxes, two across and two down. An item slipped between the two corners of a
// pair would break the box. The labels [1] to [4] sit one row below the top edge of their box.
constexpr ScreenItem MemoryMonitorItems[] = {
    TextItem(1, 1, "Memory Online Monitor"),
    BoxCornerItem(1, 3),
    BoxCornerItem(40, 12),
    BoxCornerItem(41, 3),
    BoxCornerItem(80, 12),
    BoxCornerItem(1, 13),
    BoxCornerItem(40, 22),
    BoxCornerItem(41, 13),
    BoxCornerItem(80, 22),
    TextItem(3, 4, "[1]"),
    TextItem(43, 4, "[2]"),
    TextItem(3, 14, "[3]"),
    TextItem(43, 14, "[4]"),
    FieldsItem(),
};
// The numbers from 10 on start one column further left, at 29 instead of 30, so that all the
// periods fall in column 31.
constexpr ScreenItem AddressSettingItems[] = {
    TextItem(1, 1, "Address Setting"),   TextItem(30, 6, "1.RSC TSW"),       TextItem(30, 7, "2.CM TOP"),
    TextItem(30, 8, "3.GCM EXT TOP"),    TextItem(30, 9, "4.GCM CO TOP"),    TextItem(30, 10, "5.MAIL MEMORY"),
    TextItem(30, 11, "6.POOL MEMORY"),   TextItem(30, 12, "7.PEAK MEMORY"),  TextItem(30, 13, "8.C LEVEL TSW"),
    TextItem(30, 14, "9.MAJOR ALARM"),   TextItem(29, 15, "10.MINOR ALARM"), TextItem(29, 16, "11.DB ERROR CNT"),
    TextItem(29, 17, "12.DB ERROR MAP"), TextItem(29, 18, "13.NPR COUNTER"), FieldsItem(),
};
// One address of 6 hexadecimal characters beside each name.
constexpr FieldDescriptor AddressField(int row) {
  // The column is fixed, so only the row ties an address to its name in AddressSettingItems.
  return TextField(FieldType::PlainText, 46, row, 6, HexAlphabet, 0, 0);
}
// Field i stands on row 6 + i, beside name i + 1. A new name needs its field at the same place in
// this list, because the place also picks the slot in the edit buffer: field 12, NPR COUNTER, has
// bytes 84 to 90.
constexpr FieldDescriptor AddressSettingFields[] = {
    AddressField(6),  AddressField(7),  AddressField(8),  AddressField(9),  AddressField(10),
    AddressField(11), AddressField(12), AddressField(13), AddressField(14), AddressField(15),
    AddressField(16), AddressField(17), AddressField(18),
};
constexpr ScreenItem TswResourceItems[] = {ReverseTextItem(7, 1, "HW")};
constexpr ScreenItem CLevelTswItems[] = {ReverseTextItem(18, 1, "HW")};
constexpr ScreenItem MajorAlarmItems[] = {ReverseTextItem(1, 1, "Major Error Pointer")};
constexpr ScreenItem MinorAlarmItems[] = {ReverseTextItem(1, 1, "Minor Error Pointer")};
constexpr ScreenItem DbErrorCounterItems[] = {ReverseTextItem(1, 1, "DB ERROR COUNTER")};

// Memory Read/Write draws its fields itself; its buffer keeps the system number
// and start address texts between visits.
char MemoryReadWriteTexts[2 * 7] = {};

}  // namespace

// The binding is written by hand because EditBuffer sizes itself by the field list, and DummyField
// would give it one slot. Here slot 0 is bytes 0 to 6 and slot 1 bytes 7 to 13.
constinit const ScreenDefinition MemoryReadWriteDefinition{
    MemoryReadWriteItems, KeySetMemoryReadWrite, DummyField, {7, MemoryReadWriteTexts, sizeof MemoryReadWriteTexts}};
constinit const ScreenDefinition MemoryMonitorDefinition{MemoryMonitorItems, KeySetMemoryMonitor, DummyField};
// Slots are 7 bytes for inputs of 6 characters, so the 13 fields take 91 bytes.
constinit const ScreenDefinition AddressSettingDefinition{AddressSettingItems, KeySetExitOnly, AddressSettingFields,
                                                          EditBuffer<AddressSettingFields, 7>::Binding()};
// The option displays have no FieldsItem and no buffer of their own, so BindingOf answers with the
// small shared one.
constinit const ScreenDefinition TswResourceDefinition{TswResourceItems, KeySetOptionDisplay, DummyField};
constinit const ScreenDefinition CLevelTswDefinition{CLevelTswItems, KeySetOptionDisplay, DummyField};
constinit const ScreenDefinition MajorAlarmDefinition{MajorAlarmItems, KeySetPagedOptionDisplay, DummyField};
constinit const ScreenDefinition MinorAlarmDefinition{MinorAlarmItems, KeySetOptionDisplay, DummyField};
constinit const ScreenDefinition DbErrorCounterDefinition{DbErrorCounterItems, KeySetExitOnly, DummyField};

}  // namespace velx
