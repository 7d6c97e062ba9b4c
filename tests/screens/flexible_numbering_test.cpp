// Flexible Numbering: 53 entries down three columns, numbers that must not
// swallow one another, and ExtensionBlocks that numbers still use.
#include <vector>

#include "screens/screen_fixture.h"

namespace velx::testing {
namespace {

constexpr unsigned Numbering = 0x08;

void OpenFlexibleNumbering(Tool& t) { OpenBatch(t, {"3", "5"}); }

// Entry n (1-53) sits in column (n - 1) / 20, row (n - 1) % 20, fields at 24, 47 and 71.
constexpr int FieldColumns[] = {24, 47, 71};
int FieldColumn(int n) { return FieldColumns[(n - 1) / 20]; }
int FieldRow(int n) { return 4 + (n - 1) % 20; }

// Tab walks the entries in reading order, row by row.
int ReadingPlace(int n) { return ((n - 1) % 20) * 3 + (n - 1) / 20; }

// The Tabs from entry `from` to entry n.
std::vector<Keys> To(int n, int from = 1) {
  std::vector<Keys> keys;
  for (int e = 1; e <= 53; ++e) {
    int place = ReadingPlace(e);
    if (place > ReadingPlace(from) && place <= ReadingPlace(n)) keys.push_back(Tab);
  }
  return keys;
}

TEST(FlexibleNumbering, EntriesRunDownThreeColumns) {
  Tool t(OnImage([](SystemDataImage& image) {
    SetExtensionBlock(image, 15, "42");
    ImageWord(image, Numbering, 16, 0) = 0x2ABF;  // 17: "0" then "*"
    ImageWord(image, Numbering, 52, 0) = 0x3123;  // 53: "123"
  }));
  OpenFlexibleNumbering(t);
  EXPECT_EQ(t.Text(7, 3, 68), "No (Feature)    Dial    No (Feature)    Dial    No (Feature)    Dial");
  EXPECT_EQ(t.Text(7, 4, 20), "01(1-EXT BLK) =>[1 ]");
  EXPECT_EQ(t.Text(7, 19, 20), "16(16-EXT BLK)=>[42]");
  EXPECT_EQ(t.Text(7, 20, 21), "17(Oper Call)=> [0* ]");
  EXPECT_EQ(t.Text(55, 16, 20), "53(Extr BGM )=>[123]");
  EXPECT_EQ(t.Text(55, 17, 20), std::string(20, ' '));
  // Up from entry 41 passes over the empty places to entry 53.
  t.Type(Tab, Tab, Up);
  EXPECT_TRUE(Editing(t, 71, 16));
}

TEST(FlexibleNumbering, NumbersThatSwallowEachOtherAreRefusedOnTheFirst) {
  struct Case {
    const char* name;
    int first, second;  // entries, in reading order of their fields
    const char* a;
    const char* b;
    int fault;  // 0: accepted
  };
  // Entries 1-3 hold "1", "2" and "3". Entry 41 comes before entry 17 in
  // reading order (row 1 against row 17), entry 21 before entry 30.
  const Case cases[] = {
      {"45 and 456", 17, 41, "45", "456", 41}, {"456 and 45", 17, 41, "456", "45", 41},
      {"5 twice", 30, 21, "5", "5", 21},       {"a feature number under ExtensionBlock 1", 18, 20, "16", "7", 1},
      {"45 and 46", 17, 41, "45", "46", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tool t(OnImage());
    MessageLog log(t);
    OpenFlexibleNumbering(t);
    bool inOrder = ReadingPlace(c.first) < ReadingPlace(c.second);
    int first = inOrder ? c.first : c.second;
    int second = inOrder ? c.second : c.first;
    for (const Keys& k : To(first)) t.Type({k});
    t.Type(first == c.first ? c.a : c.b);
    for (const Keys& k : To(second, first)) t.Type({k});
    t.Type(second == c.second ? c.b : c.a, F7);
    EXPECT_EQ(log.Saw("Input error"), c.fault != 0);
    if (c.fault) {
      EXPECT_TRUE(Editing(t, FieldColumn(c.fault), FieldRow(c.fault)));
      EXPECT_EQ(Word(Numbering, c.first - 1), 0);
    } else {
      EXPECT_EQ(Word(Numbering, c.first - 1), 0x245F);
      EXPECT_EQ(Word(Numbering, c.second - 1), 0x246F);
    }
  }
}

TEST(FlexibleNumbering, AnExtensionBlockInUseCannotBeCleared) {
  struct Case {
    int entry;
    std::function<void(SystemDataImage&)> prepare;
    bool refused;
  };
  const Case cases[] = {
      {3, {}, true},  // ports 100-127 are 2xx, but 3xx are the floating numbers
      // Without floating numbers; a word without a number (0xFFFF) names no
      // ExtensionBlock, not even the blank 16th.
      {3,
       [](SystemDataImage& image) {
         for (int i = 0; i < FloatingCount; ++i) ImageWord(image, 0x04, 0, i) = 0xFFFF;
       },
       false},
      {2,
       [](SystemDataImage& image) {
         for (int port = 100; port < PortCount; ++port) SetPortNumber(image, port, "110");
       },
       false},
      {4, [](SystemDataImage& image) { SetExtensionBlock(image, 3, "4"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Tool t(OnImage(c.prepare));
    MessageLog log(t);
    OpenFlexibleNumbering(t);
    for (const Keys& k : To(c.entry)) t.Type({k});
    t.Type(CtrlHome, F7);
    EXPECT_EQ(log.Saw("Input error"), c.refused);
    EXPECT_EQ(Word(Numbering, c.entry - 1) >> 12, c.refused ? 1 : 0);
    if (c.refused) {
      EXPECT_TRUE(Editing(t, 24, FieldRow(c.entry)));
    }
  }
}

// A blank inside an entry is taken out, as the checks see the entry.
TEST(FlexibleNumbering, ABlankInsideAnEntryDoesNotCutItShort) {
  Tool t(OnImage());
  OpenFlexibleNumbering(t);
  for (const Keys& k : To(3)) t.Type({k});
  t.Type(CtrlHome, Right, "3", F7);
  EXPECT_EQ(Word(Numbering, 2), 0x13FF);
  EXPECT_EQ(t.Text(24, 6, 2), "3 ");
}

TEST(FlexibleNumbering, OnlyTheNumberingBlockIsSent) {
  Tool t(OnExchange());
  OpenInteractive(t, {"3", "5"});
  EXPECT_EQ(BlocksSent(BlockRead), std::vector<int>({0x03, 0x04, 0x08}));
  for (const Keys& k : To(17)) t.Type({k});
  t.Type("9", F7);
  EXPECT_EQ(BlocksSent(BlockWrite), std::vector<int>({0x08}));
  EXPECT_EQ(ImageWord(Exchange().Data(), Numbering, 16, 0), 0x19FF);
}

}  // namespace
}  // namespace velx::testing
