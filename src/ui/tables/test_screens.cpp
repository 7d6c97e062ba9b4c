// The screens of the diagnostic test mode. Each has its title and KeySet; the
// rest comes with the test mode's own module.
#include "ui/tables/screens.h"

namespace velx {

namespace {

constexpr ScreenItem TestEntryItems[] = {TextItem(1, 1, "Test Entry")};
constexpr ScreenItem SystemSelectionItems[] = {TextItem(1, 1, "System Selection")};
constexpr const char* TestMenuChoices[] = {
    "1. DTMF G/R Test",  "2. EXT card Test",  "3. CO card Test", "4. DISA card Test",
    "5. DPH,RMT,CONF Test", "6. Caller ID Test", "7. SIC Test",     "8. PT Test",
};
constexpr FieldDescriptor TestMenuFields[] = {MenuField(TestMenuChoices, 28, 5, 2, 50, 21, 1, 21, 0, 0)};
constexpr ScreenItem TestMenuItems[] = {
    TextItem(1, 1, "Test Menu"), TextItem(30, 21, "Select the number: [ ]"), FieldsItem()};
// A grid of four columns and two bands: the lines join the box and cross each other.
constexpr ScreenItem DtmfTestItems[] = {
    TextItem(1, 1, "DTMF G/R Test"),
    BoxCornerItem(24, 7),
    BoxCornerItem(56, 15),
    VerticalLineItem(32, 7, 15),
    VerticalLineItem(40, 7, 15),
    VerticalLineItem(48, 7, 15),
    HorizontalLineItem(24, 10, 56),
};
constexpr ScreenItem ExtCardTestItems[] = {TextItem(1, 1, "EXT card Test")};
constexpr ScreenItem CoCardTestItems[] = {TextItem(1, 1, "CO card Test")};
constexpr ScreenItem DisaCardTestItems[] = {TextItem(1, 1, "DISA card Test")};
constexpr ScreenItem DphTestItems[] = {TextItem(1, 1, "DPH,RMT,CONF Test")};
constexpr ScreenItem CallerIdTestItems[] = {TextItem(1, 1, "Caller ID Test")};
constexpr ScreenItem SicTestItems[] = {TextItem(1, 1, "SIC Test")};
constexpr ScreenItem PtTestItems[] = {TextItem(1, 1, "PT Test")};

}  // namespace

constinit const ScreenDefinition TestEntryDefinition{TestEntryItems, 16, DummyField};
constinit const ScreenDefinition SystemSelectionDefinition{SystemSelectionItems, 16, DummyField};
constinit const ScreenDefinition TestMenuDefinition{TestMenuItems, 17, TestMenuFields};
constinit const ScreenDefinition DtmfTestDefinition{DtmfTestItems, 17, DummyField};
constinit const ScreenDefinition ExtCardTestDefinition{ExtCardTestItems, 17, DummyField};
constinit const ScreenDefinition CoCardTestDefinition{CoCardTestItems, 17, DummyField};
constinit const ScreenDefinition DisaCardTestDefinition{DisaCardTestItems, 17, DummyField};
constinit const ScreenDefinition DphTestDefinition{DphTestItems, 17, DummyField};
constinit const ScreenDefinition CallerIdTestDefinition{CallerIdTestItems, 17, DummyField};
constinit const ScreenDefinition SicTestDefinition{SicTestItems, 17, DummyField};
constinit const ScreenDefinition PtTestDefinition{PtTestItems, 17, DummyField};

}  // namespace velx
