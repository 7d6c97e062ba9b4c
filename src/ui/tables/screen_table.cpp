#include "ui/tables/screens.h"

#include "ui/tables/key_sets.h"

namespace velx {

const FieldDescriptor DummyField[1] = {TextField(FieldType::BracketedText, 0, 0, 0, nullptr, 0, 0)};

constinit const ScreenDefinition* const ScreenTable[ScreenCount] = {
    &MainMenuDefinition,
    &ProgrammingMenuDefinition,
    &LineMenuDefinition,
    &CoLineSettingDefinition,
    &CoLineGroupsDefinition,
    &StationMenuDefinition,
    &StationSetting1Definition,
    &StationSetting2Definition,
    &StationSetting3Definition,
    &FlexibleKeys1Definition,
    &FlexibleKeys2Definition,
    &DssDefinition,
    &SystemMenuDefinition,
    &DayNightDefinition,
    &ClassOfServiceDefinition,
    &SpeedDialDefinition,
    &AbsentMessageDefinition,
    &FlexibleNumberingDefinition,
    &AccountCodeDefinition,
    &TimerDefinition,
    &VoiceMailDefinition,
    &MiscellaneousDefinition,
    &SystemTimeDefinition,
    &VersionDefinition,
    &TollRestrictionMenuDefinition,
    &TrsDenyDefinition,
    &TrsExceptionDefinition,
    &ArsMenuDefinition,
    &ArsModeTimeDefinition,
    &ArsRoutingPlanDefinition,
    &ArsLeadingDigitDefinition,
    &AuxPortsMenuDefinition,
    &MusicPagingDefinition,
    &AdministrationDefinition,
    &DisaDefinition,
    &AdditionalFunctionDefinition,
    &CallerIdDefinition,
    &DiskFileManagementDefinition,
    &ManagementMenuDefinition,
    &SystemDataSaveDefinition,
    &SystemDataLoadDefinition,
    &ConnectMenuDefinition,
    &Rs232cConnectDefinition,
    &ModemConnectDefinition,
    &DisconnectDefinition,
    &OtherFunctionDefinition,
    &MemoryReadWriteDefinition,
    &MemoryMonitorDefinition,
    &OptionDefinition,
    &AddressSettingDefinition,
    &TswResourceDefinition,
    &CLevelTswDefinition,
    &MajorAlarmDefinition,
    &MinorAlarmDefinition,
    &DbErrorCounterDefinition,
    &TestEntryDefinition,
    &SystemSelectionDefinition,
    &TestMenuDefinition,
    &DtmfTestDefinition,
    &ExtCardTestDefinition,
    &CoCardTestDefinition,
    &DisaCardTestDefinition,
    &DphTestDefinition,
    &CallerIdTestDefinition,
    &SicTestDefinition,
    &PtTestDefinition,
};

char* SlotOf(const EditBufferBinding& binding, int field) {
  if (binding.buffer == nullptr || binding.slotWidth == 0 || field < 0) return nullptr;
  size_t start = static_cast<size_t>(field) * binding.slotWidth;
  if (start + binding.slotWidth > binding.size) return nullptr;
  return binding.buffer + start;
}

namespace {
constexpr ScreenItem NoItems[1] = {};
constexpr ScreenDefinition NoScreen{std::span<const ScreenItem>(NoItems, 0), KeySetNone, {}};
}  // namespace

const ScreenDefinition& ScreenOf(int screen) {
  if (screen < 0 || screen >= ScreenCount) return NoScreen;
  return *ScreenTable[screen];
}

std::span<const FieldDescriptor> FieldsOf(int screen) { return ScreenOf(screen).fields; }

const EditBufferBinding& BindingOf(int screen) {
  // Every menu, and every screen without fields, shares this one; no menu reads it.
  static char menuBytes[2] = {};
  static constexpr EditBufferBinding menus{2, menuBytes, sizeof menuBytes};
  static constexpr EditBufferBinding none{};
  if (screen < 0 || screen >= ScreenCount) return none;
  const EditBufferBinding& own = ScreenTable[screen]->buffer;
  return own.buffer ? own : menus;
}

}  // namespace velx
