// Station Setting 1 in BATCH mode: the ports' numbers, names, extra device
// ports, extension groups and doorphones; the number checks; the jack copy.
#include <vector>

#include "screens/station_fixture.h"
#include "screens/station_screens.h"
#include "screens/registry.h"

namespace velx::testing {
namespace {

constexpr unsigned Names = 0x05;
constexpr unsigned ExtraDevice = 0x16;
constexpr unsigned ExtensionGroups = 0x1C;
constexpr unsigned DoorDay = 0x21;
constexpr unsigned DoorNight = 0x22;

void OpenStationSetting1(Tool& t) { OpenBatch(t, {"2", "1"}); }

int InGroup(int group, int port) { return MaskBit(ItemWords(SystemData, ExtensionGroups, group - 1), port); }

// Jack 1 with a value in every column: a name, its extra device port in use,
// the main port in group 3, the extra port in group 8, doorphones on both.
void FullJack(SystemDataImage& image) {
  StationImage(image);
  ParseCharString("ALICE", ItemWords(image, Names, 0));
  SetMaskBit(ItemWords(image, ExtraDevice, 0), 0, 1);
  SetPortGroup(image, 0, 3);
  SetPortGroup(image, 1, 8);
  SetMaskBit(ItemWords(image, DoorDay, 1), 0, 1);
  SetMaskBit(ItemWords(image, DoorNight, 3), 1, 1);
}

TEST(StationSetting1, ShowsEightJacksAPage) {
  Tool t(OnImage(FullJack));
  OpenStationSetting1(t);
  EXPECT_EQ(t.Text(1, 1, 17), "Station Setting 1");
  EXPECT_EQ(t.Text(43, 4, 23), "D   X     Day     Night");
  EXPECT_EQ(t.Text(15, 7, 52), "01-1  [100 ]  [ALICE     ]  Y  [3]  N Y N N  N N N N");
  EXPECT_EQ(t.Text(15, 8, 52), "01-2  [101 ]  [          ]  -  [8]  N N N N  N N N Y");
  EXPECT_EQ(t.Text(15, 22, 12), "08-2  [115 ]");
  t.Press(F6);
  EXPECT_EQ(t.Text(15, 7, 12), "09-1  [116 ]");
}

TEST(StationSetting1, SaveStoresEveryColumn) {
  Tool t(OnImage(FullJack));
  MessageLog log(t);
  OpenStationSetting1(t);
  t.Type("308", Tab, CtrlHome, "Bob", Tab, Space, Tab, "5", Tab, Backspace);  // jack 1's main port
  t.Type(Down, Right, Right, Right, Right, Right, Right, Space);              // extra port: night 3
  t.Press(F7);
  EXPECT_TRUE(log.Saw("Save completed"));
  char number[5];
  FormatExtensionNumber(number, Word(ExtensionNumberBlockId, 0));
  EXPECT_STREQ(number, "308 ");
  char name[11];
  FormatCharString(name, ItemWords(SystemData, Names, 0));
  EXPECT_STREQ(name, "Bob");
  EXPECT_EQ(MaskBit(ItemWords(SystemData, ExtraDevice, 0), 0), 0);
  EXPECT_EQ(InGroup(5, 0), 1);
  EXPECT_EQ(InGroup(3, 0), 0);
  EXPECT_EQ(MaskBit(ItemWords(SystemData, DoorDay, 0), 0), 1);
  EXPECT_EQ(MaskBit(ItemWords(SystemData, DoorNight, 2), 1), 1);
  EXPECT_EQ(InGroup(8, 1), 1);
  EXPECT_EQ(t.Text(15, 7, 29), "01-1  [308 ]  [Bob       ]  N");
}

TEST(StationSetting1, TheExtraDevicePortRowHasNoXdp) {
  Tool t(OnImage(FullJack));
  OpenStationSetting1(t);
  t.Type(Down, Tab, Tab);  // from the extra port's Name, past its XDP
  EXPECT_EQ(t.Text(1, 24, 18), "Enter numeric code");
  t.Type("2");
  EXPECT_EQ(t.Text(46, 8, 3), "[2]");
  EXPECT_EQ(t.Text(43, 8, 1), "-");
  t.Press(F7);
  EXPECT_EQ(MaskBit(ItemWords(SystemData, ExtraDevice, 0), 0), 1);
  EXPECT_EQ(InGroup(2, 1), 1);
}

// Numbers as the numbering plan has them, with an ExtensionBlock "12" beside "1".
void TwelveBlock(SystemDataImage& image) {
  StationImage(image);
  SetExtensionBlock(image, 3, "12");
  SetPortNumber(image, 40, "1234");
}

TEST(StationSetting1, EachFaultStopsTheSaveWithTheCursorOnItsField) {
  struct Case {
    const char* name;
    std::function<void(SystemDataImage&)> prepare;
    std::vector<Keys> keys;  // from the EXT field of jack 2's main port (row 9)
    int column, row;
  };
  const std::vector<Case> cases = {
      {"two ports of the page with one number: the first of the two",
       StationImage,
       {Down, Down, Down, CtrlHome, "102"},
       22,
       9},
      {"a port of another page", StationImage, {CtrlHome, "120"}, 22, 9},
      {"a floating number", StationImage, {CtrlHome, "301"}, 22, 9},
      {"one digit", StationImage, {CtrlHome, "1"}, 22, 9},
      {"no block begins it", StationImage, {CtrlHome, "9999"}, 22, 9},
      {"blank", StationImage, {CtrlHome}, 22, 9},
      {"123 with 1234 in block 12", TwelveBlock, {CtrlHome, "123"}, 22, 9},
      {"no extension group", StationImage, {Tab, Tab, Tab, CtrlHome}, 47, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tool t(OnImage(c.prepare));
    MessageLog log(t);
    OpenStationSetting1(t);
    t.Type(Tab, Tab, Space, Down, Left, Left);  // jack 1's XDP on, then to row 9's EXT
    for (const Keys& k : c.keys) t.Type({k});
    t.Press(F7);
    EXPECT_EQ(log.Last(), "Input error");
    EXPECT_FALSE(log.Saw("Save completed"));
    EXPECT_TRUE(CursorAt(t, c.column, c.row));
    EXPECT_EQ(MaskBit(ItemWords(SystemData, ExtraDevice, 0), 0), 0);
  }
}

TEST(StationSetting1, NumbersThatDoNotClash) {
  struct Case {
    const char* name;
    std::function<void(SystemDataImage&)> prepare;
    std::vector<Keys> keys;  // from the EXT field of jack 2's main port (row 9)
    const char* stored;      // port 2's number afterwards
  };
  const std::vector<Case> cases = {
      {"12 with 1234 in block 12", TwelveBlock, {CtrlHome, "12"}, "12  "},
      {"two ports of the page swap their numbers", StationImage, {"103", Down, "102"}, "103 "},
      {"a blank inside the number", StationImage, {CtrlHome, "308", Left, Left, Ins}, "308 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tool t(OnImage(c.prepare));
    MessageLog log(t);
    OpenStationSetting1(t);
    t.Type(Down, Down);
    for (const Keys& k : c.keys) t.Type({k});
    t.Press(F7);
    EXPECT_TRUE(log.Saw("Save completed"));
    char number[5];
    FormatExtensionNumber(number, Word(ExtensionNumberBlockId, 2));
    EXPECT_STREQ(number, c.stored);
  }
}

// Jack 2 with its extra device port in use, groups 4 and 6 and two doorphones;
// jacks 10-12 start with numbers, names and the base settings.
void SourceJack(SystemDataImage& image) {
  StationImage(image);
  SetMaskBit(ItemWords(image, ExtraDevice, 0), 1, 1);
  SetPortGroup(image, 2, 4);
  SetPortGroup(image, 3, 6);
  SetMaskBit(ItemWords(image, DoorDay, 0), 2, 1);
  SetMaskBit(ItemWords(image, DoorNight, 2), 3, 1);
  ParseCharString("JACK2", ItemWords(image, Names, 2));
}

TEST(StationSetting1, CopyTakesTheJacksSettingsButNotItsNumbersOrNames) {
  Tool t(OnImage(SourceJack));
  MessageLog log(t);
  OpenStationSetting1(t);
  t.Type(Down, Down, Down, F2);  // the cursor on jack 2's extra device port
  EXPECT_EQ(t.Text(1, 24, 33), "Enter start range jack no. = [  ]");
  EXPECT_EQ(t.Attr(1, 9), 112);
  EXPECT_EQ(t.Attr(80, 10), 112);
  t.Type("10", Enter, "12", Enter);
  EXPECT_TRUE(log.Saw("Save completed"));
  for (int jack = 10; jack <= 12; ++jack) {
    SCOPED_TRACE(jack);
    int port = 2 * (jack - 1);
    EXPECT_EQ(MaskBit(ItemWords(SystemData, ExtraDevice, 0), jack - 1), 1);
    EXPECT_EQ(InGroup(4, port), 1);
    EXPECT_EQ(InGroup(6, port + 1), 1);
    EXPECT_EQ(InGroup(1, port), 0);
    EXPECT_EQ(MaskBit(ItemWords(SystemData, DoorDay, 0), port), 1);
    EXPECT_EQ(MaskBit(ItemWords(SystemData, DoorNight, 2), port + 1), 1);
    EXPECT_EQ(Word(Names, port), 0);
    char number[5];
    FormatExtensionNumber(number, Word(ExtensionNumberBlockId, port));
    EXPECT_EQ(std::string(number), std::to_string(100 + port) + " ");
  }
  EXPECT_EQ(InGroup(1, 2 * 12), 1);
}

TEST(StationSetting1, AllEightPagesWhateverTheUnits) {
  Tool t(OnImage([](SystemDataImage& image) {
    StationImage(image);
    image.UnitConfiguration = MasterUnitOnly;
  }));
  OpenStationSetting1(t);
  t.Press(F5);
  EXPECT_EQ(t.Text(15, 7, 4), "57-1");
  t.Press(F6);
  EXPECT_EQ(t.Text(15, 7, 4), "01-1");
  for (int page = 1; page < 5; ++page) t.Press(PgDn);
  EXPECT_EQ(t.Text(15, 7, 4), "33-1");
  EXPECT_EQ(t.Text(22, 7, 3), "164");
}

}  // namespace
}  // namespace velx::testing
