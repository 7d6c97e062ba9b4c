#include "ui/tables/screens.h"

namespace velx {

const FieldDescriptor DummyField[1] = {TextField(FieldType::BracketedText, 0, 0, 0, nullptr, 0, 0)};

constinit const ScreenDefinition* const ScreenTable[ScreenCount] = {
    &MainMenuDefinition,           &ProgrammingMenuDefinition,    &LineMenuDefinition,
    &CoLineSettingDefinition,      &CoLineGroupsDefinition,       &StationMenuDefinition,
    &StationSetting1Definition,    &StationSetting2Definition,    &StationSetting3Definition,
    &FlexibleKeys1Definition,      &FlexibleKeys2Definition,      &DssDefinition,
    &SystemMenuDefinition,         &DayNightDefinition,           &ClassOfServiceDefinition,
    &SpeedDialDefinition,          &AbsentMessageDefinition,      &FlexibleNumberingDefinition,
    &AccountCodeDefinition,        &TimerDefinition,              &VoiceMailDefinition,
    &MiscellaneousDefinition,      &SystemTimeDefinition,         &VersionDefinition,
    &TollRestrictionMenuDefinition, &TrsDenyDefinition,           &TrsExceptionDefinition,
    &ArsMenuDefinition,            &ArsModeTimeDefinition,        &ArsRoutingPlanDefinition,
    &ArsLeadingDigitDefinition,    &AuxPortsMenuDefinition,       &MusicPagingDefinition,
    &AdministrationDefinition,     &DisaDefinition,               &AdditionalFunctionDefinition,
    &CallerIdDefinition,           &DiskFileManagementDefinition, &ManagementMenuDefinition,
    &SystemDataSaveDefinition,     &SystemDataLoadDefinition,     &ConnectMenuDefinition,
    &Rs232cConnectDefinition,      &ModemConnectDefinition,       &DisconnectDefinition,
    &OtherFunctionDefinition,      &MemoryReadWriteDefinition,    &MemoryMonitorDefinition,
    &OptionDefinition,             &AddressSettingDefinition,     &TswResourceDefinition,
    &CLevelTswDefinition,          &MajorAlarmDefinition,         &MinorAlarmDefinition,
    &DbErrorCounterDefinition,     &TestEntryDefinition,          &SystemSelectionDefinition,
    &TestMenuDefinition,           &DtmfTestDefinition,           &ExtCardTestDefinition,
    &CoCardTestDefinition,         &DisaCardTestDefinition,       &DphTestDefinition,
    &CallerIdTestDefinition,       &SicTestDefinition,            &PtTestDefinition,
};

namespace {

// The EditBuffers: statically allocated, one per screen with fields of its own
// (fields x slot width), kept between visits.
// The ScreenNumber keeps two screens of the same shape from sharing one buffer.
template <int Screen, int Fields, int SlotWidth>
struct EditBuffer {
  static inline char bytes[Fields * SlotWidth] = {};
  static constexpr EditBufferBinding Binding() { return {SlotWidth, bytes, sizeof bytes}; }
};

// Every menu, and every screen without fields, shares this one; no menu reads it.
using MenuBuffer = EditBuffer<-1, 1, 2>;

}  // namespace

constinit const EditBufferBinding EditBufferBindings[ScreenCount] = {
    /* 0 */ MenuBuffer::Binding(),
    /* 1 */ MenuBuffer::Binding(),
    /* 2 */ MenuBuffer::Binding(),
    /* 3 */ EditBuffer<3, 120, 7>::Binding(),
    /* 4 */ EditBuffer<4, 72, 7>::Binding(),
    /* 5 */ MenuBuffer::Binding(),
    /* 6 */ EditBuffer<6, 192, 11>::Binding(),
    /* 7 */ EditBuffer<7, 288, 18>::Binding(),
    /* 8 */ EditBuffer<8, 768, 2>::Binding(),
    /* 9 */ EditBuffer<9, 24, 22>::Binding(),
    /* 10 */ EditBuffer<10, 48, 22>::Binding(),
    /* 11 */ EditBuffer<11, 54, 22>::Binding(),
    /* 12 */ MenuBuffer::Binding(),
    /* 13 */ EditBuffer<13, 16, 10>::Binding(),
    /* 14 */ EditBuffer<14, 72, 2>::Binding(),
    /* 15 */ EditBuffer<15, 40, 25>::Binding(),
    /* 16 */ EditBuffer<16, 9, 17>::Binding(),
    /* 17 */ EditBuffer<17, 60, 4>::Binding(),
    /* 18 */ EditBuffer<18, 40, 11>::Binding(),
    /* 19 */ EditBuffer<19, 15, 4>::Binding(),
    /* 20 */ EditBuffer<20, 14, 17>::Binding(),
    /* 21 */ EditBuffer<21, 88, 8>::Binding(),
    /* 22 */ EditBuffer<22, 7, 3>::Binding(),
    /* 23 */ EditBuffer<23, 1, 17>::Binding(),
    /* 24 */ MenuBuffer::Binding(),
    /* 25 */ EditBuffer<25, 100, 8>::Binding(),
    /* 26 */ EditBuffer<26, 25, 8>::Binding(),
    /* 27 */ MenuBuffer::Binding(),
    /* 28 */ EditBuffer<28, 26, 21>::Binding(),
    /* 29 */ EditBuffer<29, 192, 2>::Binding(),
    /* 30 */ EditBuffer<30, 112, 8>::Binding(),
    /* 31 */ MenuBuffer::Binding(),
    /* 32 */ EditBuffer<32, 14, 5>::Binding(),
    /* 33 */ EditBuffer<33, 22, 5>::Binding(),
    /* 34 */ EditBuffer<34, 28, 5>::Binding(),
    /* 35 */ EditBuffer<35, 320, 2>::Binding(),
    /* 36 */ EditBuffer<36, 20, 16>::Binding(),
    /* 37 */ EditBuffer<37, 1, 31>::Binding(),
    /* 38 */ MenuBuffer::Binding(),
    /* 39 */ MenuBuffer::Binding(),
    /* 40 */ MenuBuffer::Binding(),
    /* 41 */ MenuBuffer::Binding(),
    /* 42 */ EditBuffer<42, 7, 8>::Binding(),
    /* 43 */ EditBuffer<43, 8, 31>::Binding(),
    /* 44 */ MenuBuffer::Binding(),
    /* 45 */ MenuBuffer::Binding(),
    // Memory Read/Write keeps its system number and start address texts here.
    /* 46 */ EditBuffer<46, 2, 7>::Binding(),
    /* 47 */ MenuBuffer::Binding(),
    /* 48 */ MenuBuffer::Binding(),
    /* 49 */ EditBuffer<49, 13, 7>::Binding(),
    /* 50 */ MenuBuffer::Binding(),
    /* 51 */ MenuBuffer::Binding(),
    /* 52 */ MenuBuffer::Binding(),
    /* 53 */ MenuBuffer::Binding(),
    /* 54 */ MenuBuffer::Binding(),
    /* 55 */ MenuBuffer::Binding(),
    /* 56 */ MenuBuffer::Binding(),
    /* 57 */ MenuBuffer::Binding(),
    /* 58 */ MenuBuffer::Binding(),
    /* 59 */ MenuBuffer::Binding(),
    /* 60 */ MenuBuffer::Binding(),
    /* 61 */ MenuBuffer::Binding(),
    /* 62 */ MenuBuffer::Binding(),
    /* 63 */ MenuBuffer::Binding(),
    /* 64 */ MenuBuffer::Binding(),
    /* 65 */ MenuBuffer::Binding(),
};

char* SlotOf(const EditBufferBinding& binding, int field) {
  if (binding.buffer == nullptr || binding.slotWidth == 0 || field < 0) return nullptr;
  size_t start = static_cast<size_t>(field) * binding.slotWidth;
  if (start + binding.slotWidth > binding.size) return nullptr;
  return binding.buffer + start;
}

namespace {
constexpr ScreenItem NoItems[1] = {};
constexpr ScreenDefinition NoScreen{std::span<const ScreenItem>(NoItems, 0), 16, {}};
}  // namespace

const ScreenDefinition& ScreenOf(int screen) {
  if (screen < 0 || screen >= ScreenCount) return NoScreen;
  return *ScreenTable[screen];
}

std::span<const FieldDescriptor> FieldsOf(int screen) { return ScreenOf(screen).fields; }

const EditBufferBinding& BindingOf(int screen) {
  static constexpr EditBufferBinding none{};
  if (screen < 0 || screen >= ScreenCount) return none;
  return EditBufferBindings[screen];
}

}  // namespace velx
