// Station Setting 2 in BATCH mode: classes of service, DIL 1:N ringing codes,
// mailbox IDs in the DialPool, the pages of the units present and the copy.
#include <vector>

#include "screens/station_fixture.h"
#include "screens/station_screens.h"
#include "screens/registry.h"

namespace velx::testing {
namespace {

constexpr unsigned Classes = 0x45;
constexpr unsigned DilDay = 0x46;
constexpr unsigned DilNight = 0x47;
constexpr unsigned Mailboxes = 0x50;

void OpenStationSetting2(Tool& t) { OpenBatch(t, {"2", "2"}); }

// From the page's first field to the Mailbox ID of row r (0-15): back to the
// last field, then up.
void ToMailbox(Tool& t, int r) {
  t.Type(Left);
  for (int i = r; i < 15; ++i) t.Type(Up);
}

TEST(StationSetting2, RingingCodesShowByTheirChoiceAndAnyOtherAsD) {
  Tool t(OnImage([](SystemDataImage& image) {
    StationImage(image);
    ImageWord(image, Classes, 0, 0) = 0xFFF8 | 4;  // class 5, the other bits kept
    ImageWord(image, DilDay, 0, 0) = 0x089B;       // D 0 1 3
    ImageWord(image, DilDay, 0, 1) = 0xEFA3;       // 6 N and two codes of no choice
    ImageWord(image, DilNight, 1, 1) = 0x000F;
  }));
  MessageLog log(t);
  OpenStationSetting2(t);
  EXPECT_EQ(t.Text(15, 3, 28), "Jack   C             DIL 1:N");
  EXPECT_EQ(t.Text(15, 7, 63), "01-1  [5]  D 0 1 3 6 N D D  D D D D D D D D  [                ]");
  EXPECT_EQ(t.Text(43, 8, 15), "D D D D D D D N");
  t.Press(F7);
  EXPECT_TRUE(log.Saw("Save completed"));
  EXPECT_EQ(Word(Classes, 0), 0xFFF8 | 4);
  EXPECT_EQ(Word(DilDay, 0, 0), 0x089B);
  EXPECT_EQ(Word(DilDay, 0, 1), 0xEF00);
  EXPECT_EQ(Word(DilNight, 1, 1), 0x000F);
}

TEST(StationSetting2, EditsAreStoredAsCodes) {
  Tool t(OnImage(StationImage));
  OpenStationSetting2(t);
  t.Type("8", Tab, Space, Space, Tab, Backspace);  // COS 8, day 1 "1", day 2 "N"
  t.Press(F7);
  EXPECT_EQ(Word(Classes, 0), 7);
  EXPECT_EQ(Word(DilDay, 0, 0), 0x9F00);
  EXPECT_EQ(t.Text(22, 7, 8), "8]  1 N ");
}

// Port 0 has its mailbox in entry 5; an entry below it comes free before the
// page is stored, so the number moves there.
TEST(StationSetting2, MailboxIdsMoveToTheFirstFreeEntry) {
  Tool t(OnImage([](SystemDataImage& image) {
    StationImage(image);
    for (int i = 0; i < 5; ++i) PoolNumber(image, 0, "7");
    ImageWord(image, Mailboxes, 0, 0) = PoolNumber(image, 0, "1234");
    ReleasePoolEntry(image, 2);
    ImageWord(image, Mailboxes, 70, 0) = PoolNumber(image, 1, "55");
  }));
  OpenStationSetting2(t);
  EXPECT_EQ(t.Text(60, 7, 18), "[1234            ]");
  t.Press(F7);
  EXPECT_EQ(Word(Mailboxes, 0), 0x2002);
  EXPECT_EQ(NumberOf(Word(Mailboxes, 0), 0), "1234");
  EXPECT_EQ(PoolByte(SystemData, 5, 0), 0x60);
  EXPECT_EQ(t.Text(60, 7, 18), "[1234            ]");
  ToMailbox(t, 2);
  t.Type("*9", F7);  // port 2: a new mailbox in the next free entry
  EXPECT_EQ(Word(Mailboxes, 2), 0x2005);
  EXPECT_EQ(Word(Mailboxes, 1), EmptyNumberKey);
  EXPECT_EQ(NumberOf(Word(Mailboxes, 70), 1), "55");
}

TEST(StationSetting2, ANewMailboxNeedsAFreeEntryByTheTimeItsRowIsStored) {
  struct Case {
    const char* name;
    int freeEntries;
    std::vector<Keys> keys;  // from the Mailbox ID of port 0
    int faultRow;            // 0: the page is stored
  };
  const std::vector<Case> cases = {
      {"a full pool", 0, {Down, "1"}, 8},
      {"one entry for two new numbers", 1, {Down, "1", Down, "2"}, 9},
      {"a changed number keeps its own entry", 0, {"4"}, 0},
      {"a number cleared above frees its entry", 0, {CtrlHome, Down, "3"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tool t(OnImage([&](SystemDataImage& image) {
      StationImage(image);
      ImageWord(image, Mailboxes, 0, 0) = PoolNumber(image, 0, "100");
      FillPool(image, 0, c.freeEntries);
    }));
    MessageLog log(t);
    OpenStationSetting2(t);
    ToMailbox(t, 0);
    for (const Keys& k : c.keys) t.Type({k});
    t.Press(F7);
    if (c.faultRow) {
      EXPECT_EQ(log.Last(), "Input error");
      EXPECT_TRUE(CursorAt(t, 61, c.faultRow));
      EXPECT_EQ(NumberOf(Word(Mailboxes, 0), 0), "100");
    } else {
      EXPECT_TRUE(log.Saw("Save completed"));
    }
  }
}

TEST(StationSetting2, ABlankClassIsRefused) {
  Tool t(OnImage(StationImage));
  MessageLog log(t);
  OpenStationSetting2(t);
  t.Type(Down, CtrlHome, F7);
  EXPECT_EQ(log.Last(), "Input error");
  EXPECT_TRUE(CursorAt(t, 22, 8));
}

TEST(StationSetting2, OnlyTheSlaveUnitsPagesWithTheSlaveUnitOnly) {
  Tool t(OnImage([](SystemDataImage& image) {
    StationImage(image);
    image.UnitConfiguration = SlaveUnitOnly;
  }));
  OpenStationSetting2(t);
  EXPECT_EQ(t.Text(15, 7, 4), "33-1");
  t.Press(F5);
  EXPECT_EQ(t.Text(15, 7, 4), "57-1");
  t.Press(F6);
  EXPECT_EQ(t.Text(15, 7, 4), "33-1");
  int beeps = t.Beeps();
  t.Type(F2, "10", Enter);
  EXPECT_EQ(t.Beeps(), beeps + 1);
  EXPECT_EQ(t.Text(1, 24, 33), "Enter start range jack no. = [  ]");
}

TEST(StationSetting2, CopyGivesEachTargetPortItsOwnMailboxEntry) {
  Tool t(OnImage([](SystemDataImage& image) {
    StationImage(image);
    ImageWord(image, Classes, 0, 0) = 3;
    ImageWord(image, DilNight, 1, 0) = 0xE000;
    ImageWord(image, Mailboxes, 0, 0) = PoolNumber(image, 0, "700");
    ImageWord(image, Mailboxes, 1, 0) = PoolNumber(image, 0, "701");
  }));
  OpenStationSetting2(t);
  t.Type(F2, "2", Enter, "3", Enter);
  std::vector<uint16_t> entries;
  for (int port = 0; port < 6; ++port) {
    SCOPED_TRACE(port);
    EXPECT_EQ(Word(Classes, port), port % 2 ? 0 : 3);
    EXPECT_EQ(Word(DilNight, port, 0), port % 2 ? 0xE000 : 0);
    EXPECT_EQ(NumberOf(Word(Mailboxes, port), 0), port % 2 ? "701" : "700");
    // Jack by jack, the main port before the extra device port.
    EXPECT_EQ(Word(Mailboxes, port), 0x2000 + port);
    entries.push_back(Word(Mailboxes, port));
  }
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(std::unique(entries.begin(), entries.end()), entries.end());
  EXPECT_EQ(CountFreePoolEntries(0), PoolEntriesPerUnit - 6);
}

}  // namespace
}  // namespace velx::testing
