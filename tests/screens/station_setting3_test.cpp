// Station Setting 3 in BATCH mode: the outgoing CO line masks by day and by
// night, the jack copy and the pages of the units present.
#include "screens/station_fixture.h"
#include "screens/station_screens.h"
#include "screens/registry.h"

namespace velx::testing {
namespace {

// Checks the masks that say which CO lines a port may use for outgoing calls, one by day and one
// by night, as shown, toggled, copied and stored. Each port has two words in each block, with line
// n at bit n - 1. Images are prepared before the Tool opens the screen, and the results are read
// from SystemData after F7 or a copy.
constexpr unsigned OutgoingDay = 0x51;
constexpr unsigned OutgoingNight = 0x52;

void OpenStationSetting3(Tool& t) { OpenBatch(t, {"2", "3"}); }

int May(unsigned block, int port, int line) { return MaskBit(ItemWords(SystemData, block, port), line - 1); }

void SomeLines(SystemDataImage& image) {
  StationImage(image);
  SetMaskBit(ItemWords(image, OutgoingDay, 0), 0, 1);
  SetMaskBit(ItemWords(image, OutgoingDay, 0), 12, 1);
  SetMaskBit(ItemWords(image, OutgoingDay, 0), 23, 1);
  SetMaskBit(ItemWords(image, OutgoingNight, 1), 11, 1);
  // The 24 lines take bits 0-23, so the high byte of word 1 belongs to no line. A save has to
  // carry it over unchanged.
  ImageWord(image, OutgoingNight, 1, 1) |= 0xFF00;  // bits of no CO line
}

TEST(StationSetting3, ShowsAndStoresEachLineByDayAndNight) {
  Tool t(OnImage(SomeLines));
  OpenStationSetting3(t);
  EXPECT_EQ(t.Text(12, 7, 58), "01-1  YNNNNNNNNNNN YNNNNNNNNNNY  NNNNNNNNNNNN NNNNNNNNNNNN");
  EXPECT_EQ(t.Text(12, 8, 58), "01-2  NNNNNNNNNNNN NNNNNNNNNNNN  NNNNNNNNNNNY NNNNNNNNNNNN");
  // Left wraps from the first field to the last one of the page, on port 15.
  t.Type(Space, Left, Space);  // day line 1 off; the last field: jack 8, night line 24 on
  t.Press(F7);
  EXPECT_EQ(May(OutgoingDay, 0, 1), 0);
  EXPECT_EQ(May(OutgoingDay, 0, 13), 1);
  EXPECT_EQ(May(OutgoingNight, 15, 24), 1);
  EXPECT_EQ(May(OutgoingNight, 1, 12), 1);
  EXPECT_EQ(Word(OutgoingNight, 1, 1), 0xFF00);
}

TEST(StationSetting3, CopyTakesBothMasksOfBothPorts) {
  Tool t(OnImage(SomeLines));
  OpenStationSetting3(t);
  t.Type(F2, "2", Enter, "4", Enter);
  for (int port = 2; port < 8; ++port) {
    SCOPED_TRACE(port);
    // Main ports take the masks of port 0 and extra device ports those of port 1, hence port % 2.
    EXPECT_EQ(Word(OutgoingDay, port, 0), Word(OutgoingDay, port % 2, 0));
    EXPECT_EQ(Word(OutgoingDay, port, 1), Word(OutgoingDay, port % 2, 1));
    EXPECT_EQ(Word(OutgoingNight, port, 0), Word(OutgoingNight, port % 2, 0));
  }
  // Equal words could all be zero, so one line known to be on is checked too.
  EXPECT_EQ(May(OutgoingDay, 2, 24), 1);
  // Port 8 is jack 5, just past the copied range.
  EXPECT_EQ(Word(OutgoingDay, 8, 0), 0);
  EXPECT_EQ(t.Text(12, 11, 18), "03-1  YNNNNNNNNNNN");
}

TEST(StationSetting3, TheMasterUnitOnlyHasFourPages) {
  Tool t(OnImage([](SystemDataImage& image) {
    StationImage(image);
    image.UnitConfiguration = MasterUnitOnly;
  }));
  OpenStationSetting3(t);
  t.Press(F5);
  EXPECT_EQ(t.Text(12, 7, 4), "25-1");
  t.Press(F6);
  EXPECT_EQ(t.Text(12, 7, 4), "01-1");
  int beeps = t.Beeps();
  // Jack 33 is the first of the slave unit, so the copy prompt refuses it with a beep.
  t.Type(F2, "33", Enter);
  EXPECT_EQ(t.Beeps(), beeps + 1);
}

}  // namespace
}  // namespace velx::testing
