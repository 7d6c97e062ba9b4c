// The menus outside the screen groups (Main, Programming, Management, Connect,
// Other Function, Option): title, item list, "Select the number" and the number
// input. Each group's own menu is in the group's file.
#include "ui/tables/banner.h"
#include "ui/tables/key_sets.h"
#include "ui/tables/screens.h"

namespace velx {

namespace {

// The array's length becomes the field's count in MenuField, so adding a text here also adds a
// choice.
constexpr const char* MainMenuItems[] = {
    "1.System Data Programming (BATCH)",
    "2.System Data Programming (INTERACTIVE)",
    "3.Disk File Management",
    "4.VELX Management",
    "5.VELX Connect/Disconnect",
    "6.Quit",
};
// The six choices take rows 16 to 21, just above the prompt on row 22. The input column is the
// blank inside the prompt's brackets: SelectOne starts at column 26 and its blank is 20 characters
// further on, at 46. The choice width 40 is one more than the longest text, the INTERACTIVE line
// with 39 characters.
constexpr FieldDescriptor MainMenuFields[] = {MenuField(MainMenuItems, 24, 16, 1, 46, 22, 1, 40, 0, 1)};
// The choices themselves are not among these items; they belong to the menu field, for which
// FieldsItem stands.
constexpr ScreenItem MainMenuItemsDrawn[] = {
    TextItem(1, 1, "Main Menu"),
    BoxCornerItem(10, 4),
    BoxCornerItem(70, 14),
    TextItem(35, 6, "Quellmark"),
    TextItem(27, 8, "Velbrook"),
    TextItem(23, 10, "Operating & Maintenance Tool  Ver1.03"),
    TextItem(13, 12, MakerNotice),
    TextItem(26, 22, SelectOne),
    FieldsItem(),
};

// Choices 1 to 6 lead to menus of their own; 7 and 8 are the programming screens that the screen
// list puts directly on this menu, and their order must match it.
constexpr const char* ProgrammingMenuItems[] = {
    "1.Line",      "2.Station", "3.System", "4.Toll Restriction", "5.ARS", "6.Aux. Ports", "7.Additional Function",
    "8.Caller ID",
};
// With a row step of 2 the eight choices take rows 4 to 18. The prompt on row 21 leaves space for
// one more at this step, on row 20.
constexpr FieldDescriptor ProgrammingMenuFields[] = {MenuField(ProgrammingMenuItems, 31, 4, 2, 50, 21, 1, 22, 1, 1)};
constexpr ScreenItem ProgrammingMenuItemsDrawn[] = {TextItem(1, 1, "System Data Programming Main Menu"),
                                                    TextItem(30, 21, SelectOne), FieldsItem()};

constexpr const char* ManagementMenuItems[] = {"1.System Data Save (VELX->PC Memory)",
                                               "2.System Data Load (PC Memory->VELX)", "3.Test"};
// The help topic, 38, is the menu's own number in the screen list, as 41 is for the Connect menu.
constexpr FieldDescriptor ManagementMenuFields[] = {MenuField(ManagementMenuItems, 24, 7, 2, 50, 21, 1, 37, 38, 1)};
constexpr ScreenItem ManagementMenuItemsDrawn[] = {TextItem(1, 1, "VELX Management Main Menu"),
                                                   TextItem(30, 21, SelectOne), FieldsItem()};

constexpr const char* ConnectMenuItems[] = {"1.RS-232C Connect", "2.MODEM Connect", "3.Disconnect"};
constexpr FieldDescriptor ConnectMenuFields[] = {MenuField(ConnectMenuItems, 29, 8, 2, 50, 21, 1, 18, 41, 1)};
constexpr ScreenItem ConnectMenuItemsDrawn[] = {TextItem(1, 1, "VELX Connect/Disconnect Main Menu"),
                                                TextItem(30, 21, SelectOne), FieldsItem()};

constexpr const char* OtherFunctionItems[] = {"1.Memory Read/Write", "2.Memory Online Monitor", "3.Option",
                                              "4.Option All Dump"};
constexpr FieldDescriptor OtherFunctionFields[] = {MenuField(OtherFunctionItems, 29, 8, 2, 50, 21, 1, 24, 99, 0)};
constexpr ScreenItem OtherFunctionItemsDrawn[] = {TextItem(1, 1, "Other Function"), TextItem(30, 21, SelectOne),
                                                  FieldsItem()};

// The leading blank before the one-digit numbers lines their periods up with that of choice 10.
constexpr const char* OptionItems[] = {
    " 1.ADDRESS SETTING",     " 2.TSW,RESOUCE",
    " 3.CM EXT LINK",         " 4.CM EXT CCT",
    " 5.CM CO/DOOR LINK CCT", " 6.GCM",
    " 7.C LEVEL TSW",         " 8.MAJOR ALARM",
    " 9.MINOR ALARM",         "10.DB ERROR & NPR COUNTER",
};
// Ten choices need two digits, so the width of 2 and the SelectTwo prompt go together; a menu that
// grows past nine has to change both.
constexpr FieldDescriptor OptionFields[] = {MenuField(OptionItems, 31, 6, 1, 50, 22, 2, 29, 99, 0)};
constexpr ScreenItem OptionItemsDrawn[] = {TextItem(1, 1, "Option"), TextItem(30, 22, SelectTwo), FieldsItem()};

}  // namespace

// None of these menus names a buffer, so BindingOf gives them all the same shared one.
constinit const ScreenDefinition MainMenuDefinition{MainMenuItemsDrawn, KeySetHelp, MainMenuFields};
constinit const ScreenDefinition ProgrammingMenuDefinition{ProgrammingMenuItemsDrawn, KeySetMenu,
                                                           ProgrammingMenuFields};
constinit const ScreenDefinition ManagementMenuDefinition{ManagementMenuItemsDrawn, KeySetMenu, ManagementMenuFields};
constinit const ScreenDefinition ConnectMenuDefinition{ConnectMenuItemsDrawn, KeySetMenu, ConnectMenuFields};
constinit const ScreenDefinition OtherFunctionDefinition{OtherFunctionItemsDrawn, KeySetExitOnly, OtherFunctionFields};
constinit const ScreenDefinition OptionDefinition{OptionItemsDrawn, KeySetExitOnly, OptionFields};

}  // namespace velx
