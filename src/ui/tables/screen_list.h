#pragma once
// Every screen of the tool, once, in ScreenNumber order. From this one list
// come the ScreenNumber enum and ScreenTable (screens.h), the registry of the
// programming screens (screens/registry.h) and the items those screens have on
// their menus (app/menu_tree.cpp), in the order listed.
//
//   SCREEN(Name, number)             a menu, or a screen with code of its own;
//                                    its table is NameDefinition, in the file
//                                    of its group in src/ui/tables/
//   PROGRAMMING(Name, number, Menu)  a programming screen on the menu ScreenMenu:
//                                    NameDefinition as above, and the record
//                                    Name in its module in src/screens/
//
// A menu's drawn choices (its MenuField) list the same items in the same order.
#define VELX_SCREENS(SCREEN, PROGRAMMING)              \
  SCREEN(MainMenu, 0)                                  \
  SCREEN(ProgrammingMenu, 1)                           \
  SCREEN(LineMenu, 2)                                  \
  PROGRAMMING(CoLineSetting, 3, LineMenu)              \
  PROGRAMMING(CoLineGroups, 4, LineMenu)               \
  SCREEN(StationMenu, 5)                               \
  PROGRAMMING(StationSetting1, 6, StationMenu)         \
  PROGRAMMING(StationSetting2, 7, StationMenu)         \
  PROGRAMMING(StationSetting3, 8, StationMenu)         \
  PROGRAMMING(FlexibleKeys1, 9, StationMenu)           \
  PROGRAMMING(FlexibleKeys2, 10, StationMenu)          \
  PROGRAMMING(Dss, 11, StationMenu)                    \
  SCREEN(SystemMenu, 12)                               \
  PROGRAMMING(DayNight, 13, SystemMenu)                \
  PROGRAMMING(ClassOfService, 14, SystemMenu)          \
  PROGRAMMING(SpeedDial, 15, SystemMenu)               \
  PROGRAMMING(AbsentMessage, 16, SystemMenu)           \
  PROGRAMMING(FlexibleNumbering, 17, SystemMenu)       \
  PROGRAMMING(AccountCode, 18, SystemMenu)             \
  PROGRAMMING(Timer, 19, SystemMenu)                   \
  PROGRAMMING(VoiceMail, 20, SystemMenu)               \
  PROGRAMMING(Miscellaneous, 21, SystemMenu)           \
  SCREEN(SystemTime, 22)                               \
  SCREEN(Version, 23)                                  \
  SCREEN(TollRestrictionMenu, 24)                      \
  PROGRAMMING(TrsDeny, 25, TollRestrictionMenu)        \
  PROGRAMMING(TrsException, 26, TollRestrictionMenu)   \
  SCREEN(ArsMenu, 27)                                  \
  PROGRAMMING(ArsModeTime, 28, ArsMenu)                \
  PROGRAMMING(ArsRoutingPlan, 29, ArsMenu)             \
  PROGRAMMING(ArsLeadingDigit, 30, ArsMenu)            \
  SCREEN(AuxPortsMenu, 31)                             \
  PROGRAMMING(MusicPaging, 32, AuxPortsMenu)           \
  PROGRAMMING(Administration, 33, AuxPortsMenu)        \
  PROGRAMMING(Disa, 34, AuxPortsMenu)                  \
  PROGRAMMING(AdditionalFunction, 35, ProgrammingMenu) \
  PROGRAMMING(CallerId, 36, ProgrammingMenu)           \
  SCREEN(DiskFileManagement, 37)                       \
  SCREEN(ManagementMenu, 38)                           \
  SCREEN(SystemDataSave, 39)                           \
  SCREEN(SystemDataLoad, 40)                           \
  SCREEN(ConnectMenu, 41)                              \
  SCREEN(Rs232cConnect, 42)                            \
  SCREEN(ModemConnect, 43)                             \
  SCREEN(Disconnect, 44)                               \
  SCREEN(OtherFunction, 45)                            \
  SCREEN(MemoryReadWrite, 46)                          \
  SCREEN(MemoryMonitor, 47)                            \
  SCREEN(Option, 48)                                   \
  SCREEN(AddressSetting, 49)                           \
  SCREEN(TswResource, 50)                              \
  SCREEN(CLevelTsw, 51)                                \
  SCREEN(MajorAlarm, 52)                               \
  SCREEN(MinorAlarm, 53)                               \
  SCREEN(DbErrorCounter, 54)                           \
  SCREEN(TestEntry, 55)                                \
  SCREEN(SystemSelection, 56)                          \
  SCREEN(TestMenu, 57)                                 \
  SCREEN(DtmfTest, 58)                                 \
  SCREEN(ExtCardTest, 59)                              \
  SCREEN(CoCardTest, 60)                               \
  SCREEN(DisaCardTest, 61)                             \
  SCREEN(DphTest, 62)                                  \
  SCREEN(CallerIdTest, 63)                             \
  SCREEN(SicTest, 64)                                  \
  SCREEN(PtTest, 65)
