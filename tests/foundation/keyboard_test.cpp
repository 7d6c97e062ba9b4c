#include "ui/keyboard.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "ui/recovery.h"
#include "ui/video.h"

namespace velx {
namespace {

constexpr KeyCode AltM = 0x3200, AltA = 0x1E00, AltI = 0x1700, AltN = 0x3100;

class KeyReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallServices({&console.Screen(), &console, &console, &console, nullptr});
    ClearScreen();
    SetMaintenanceSequence("MAIN");
    MaintenanceRequested = 0;
    LinkType = 0;
    KeyHooks = {};
  }
  void TearDown() override {
    LinkType = 0;
    KeyHooks = {};
  }
  HeadlessConsole console;
};

TEST_F(KeyReaderTest, ReadKeyDiscardsTypeAheadButReadKeyTimedSeesIt) {
  console.TypeAhead(KeyOfChar('x'));
  console.QueueKey(KeyOfChar('y'));
  EXPECT_EQ(ReadKey(), KeyOfChar('y'));

  console.TypeAhead(KeyOfChar('z'));
  EXPECT_EQ(ReadKeyTimed(3), KeyOfChar('z'));
}

TEST_F(KeyReaderTest, KeysThatArriveTogetherAreNotTypeAhead) {
  // "5" and Enter in one write: both are read, though the tool was busy in between.
  console.QueueTogether({KeyOfChar('5'), Key::Enter});
  EXPECT_EQ(ReadKey(), KeyOfChar('5'));
  EXPECT_EQ(ReadKey(), Key::Enter);

  // What is typed after the key taken, while the tool was busy, still goes, even
  // behind keys that came together with the last one.
  console.QueueTogether({KeyOfChar('1'), KeyOfChar('2')});
  EXPECT_EQ(ReadKey(), KeyOfChar('1'));
  console.TypeAhead(KeyOfChar('x'));
  console.QueueKey(KeyOfChar('y'));
  EXPECT_EQ(ReadKey(), KeyOfChar('2'));
  EXPECT_EQ(ReadKey(), KeyOfChar('y'));

  // A paste that arrives while the tool is busy is type-ahead as a whole.
  console.QueueTogether({KeyOfChar('a'), KeyOfChar('b')}, console.NowMs());
  console.QueueKey(KeyOfChar('c'));
  EXPECT_EQ(ReadKey(), KeyOfChar('c'));

  // ReadKeyTimed takes a key as ReadKey does: what came with it stays for the next prompt.
  console.QueueTogether({KeyOfChar('3'), Key::Enter});
  EXPECT_EQ(ReadKeyTimed(5), KeyOfChar('3'));
  EXPECT_EQ(ReadKey(), Key::Enter);
}

TEST_F(KeyReaderTest, ReadKeyHandsBackScanAndCharacter) {
  console.QueueKey(Key::F8);
  uint8_t scan = 0xFF, ascii = 0xFF;
  EXPECT_EQ(ReadKey(&scan, &ascii), Key::F8);
  EXPECT_EQ(scan, 0x42);
  EXPECT_EQ(ascii, 0);
}

TEST_F(KeyReaderTest, MaintenanceSequenceSurvivesHotKeys) {
  int prints = 0;
  static int* printCount;
  printCount = &prints;
  KeyHooks.screenPrint = [] { ++*printCount; };
  for (KeyCode k : {AltM, AltA, Key::AltP, AltI, Key::AltV, Key::Enter /* leaves the version notice */, AltN})
    console.QueueKey(k);
  EXPECT_EQ(ReadKey(), KeyMaintenance);
  EXPECT_EQ(MaintenanceRequested, 1);
  EXPECT_EQ(prints, 1);
  EXPECT_EQ(console.Beeps(), 6);  // four sequence keys, Alt+P, Alt+V
}

TEST_F(KeyReaderTest, BrokenSequenceSwallowsItsKeysAndReturnsTheOther) {
  console.QueueKey(AltM);
  console.QueueKey(KeyOfChar('1'));
  EXPECT_EQ(ReadKey(), KeyOfChar('1'));
  EXPECT_EQ(console.Beeps(), 1);
  EXPECT_EQ(MaintenanceRequested, 0);
  // Each call starts the sequence afresh.
  for (KeyCode k : {AltM, AltA, AltI}) console.QueueKey(k);
  console.QueueKey(Key::Esc);
  EXPECT_EQ(ReadKey(), Key::Esc);
  EXPECT_EQ(MaintenanceRequested, 0);
}

TEST_F(KeyReaderTest, SequenceComesFromTheSetting) {
  SetMaintenanceSequence("qwer");
  for (KeyCode k : {AltKeyOfLetter('Q'), AltKeyOfLetter('W'), AltKeyOfLetter('E'), AltKeyOfLetter('R')})
    console.QueueKey(k);
  EXPECT_EQ(ReadKey(), KeyMaintenance);
  // A setting that is not four letters keeps the default.
  SetMaintenanceSequence("ab1");
  for (KeyCode k : {AltM, AltA, AltI, AltN}) console.QueueKey(k);
  EXPECT_EQ(ReadKey(), KeyMaintenance);
}

TEST_F(KeyReaderTest, AltVShowsTheVersionAndRestoresTheScreen) {
  PutText("screen under", AttrReverse, 3, 5);
  SetCursor(7, 8);
  ShowCursor(true);
  Video before = console.Screen();
  console.QueueKey(Key::AltV);
  console.QueueKey(KeyOfChar('q'));  // leaves the notice
  console.QueueKey(KeyOfChar('w'));
  EXPECT_EQ(ReadKey(), KeyOfChar('w'));
  const Video& after = console.Screen();
  for (int i = 0; i < ScreenRows * ScreenColumns; ++i) ASSERT_EQ(after.cells[i], before.cells[i]) << i;
  EXPECT_EQ(after.cursorColumn, before.cursorColumn);
  EXPECT_EQ(after.cursorRow, before.cursorRow);
  EXPECT_TRUE(after.CursorVisible());
}

TEST_F(KeyReaderTest, VersionNoticeText) {
  // The script ends while the notice waits for its key.
  EXPECT_THROW(ShowVersion(), HeadlessStop);
  EXPECT_EQ(console.Row(10).substr(4, 66), "Quellmark VELX Operating & Maintenance Tool  Ver1.03  [9404281402]");
  EXPECT_EQ(console.Attribute(5, 10), AttrBright);
  EXPECT_EQ(console.Row(25).substr(0, 20), "Push any key to exit");
  EXPECT_EQ(console.Attribute(1, 25), AttrBlinkBright);
  EXPECT_FALSE(console.Screen().CursorVisible());
}

TEST_F(KeyReaderTest, ReadKeyTimedCountsChangesOfTheSeconds) {
  // Three seconds started at 12.99 s end at the third change, just after 15.0 s.
  console.SetTimeOfDay((10 * 3600 + 12) * 1000ull + 990);
  uint64_t start = console.NowMs();
  console.AllowTimeUntil(start + 60000);
  EXPECT_EQ(ReadKeyTimed(3), 0);
  EXPECT_EQ(console.NowMs() - start, 2010u);
  // 0 and 1 both end at the first change.
  start = console.NowMs();
  EXPECT_EQ(ReadKeyTimed(0), 0);
  EXPECT_EQ(console.NowMs() - start, 1000u);
  // A key ends the wait at once.
  console.QueueKey(Key::F3, console.NowMs() + 300);
  start = console.NowMs();
  EXPECT_EQ(ReadKeyTimed(5), Key::F3);
  EXPECT_EQ(console.NowMs() - start, 300u);
}

TEST_F(KeyReaderTest, LostLinkDuringAKeyWaitReturnsToTheMainMenu) {
  static int checks, drops;
  checks = drops = 0;
  KeyHooks.checkLink = [] { return ++checks < 5; };
  KeyHooks.dropLink = [] {
    ++drops;
    LinkType = 0;
  };
  LinkType = 1;
  console.AllowTimeUntil(10000);
  EXPECT_THROW(ReadKey(), ReturnToMainMenuSignal);
  EXPECT_EQ(checks, 5);
  EXPECT_EQ(drops, 1);
  // Watched once a tick, not once a spin.
  EXPECT_EQ(console.NowMs(), 4 * TickMs);
}

TEST_F(KeyReaderTest, NoLinkWatchWhileOffLine) {
  static int checks;
  checks = 0;
  KeyHooks.checkLink = [] {
    ++checks;
    return false;
  };
  console.QueueKey(KeyOfChar('a'), 5000);
  EXPECT_EQ(ReadKey(), KeyOfChar('a'));
  EXPECT_EQ(checks, 0);
}

TEST_F(KeyReaderTest, DelaysCountTicks) {
  console.AllowTimeUntil(100000);
  uint64_t start = console.NowMs();
  DelaySeconds(3);
  EXPECT_EQ(console.NowMs() - start, 54 * TickMs);
  // The first tick may be short.
  console.QueueKey(KeyOfChar('a'), console.NowMs() + 10);
  WaitAnyKey();
  start = console.NowMs();
  DelayTicks(1);
  EXPECT_LE(console.NowMs() - start, TickMs);
}

TEST_F(KeyReaderTest, WaitAnyKeyFlushesWhatWasTyped) {
  console.QueueKey(KeyOfChar('a'), 100);
  WaitAnyKey();
  EXPECT_FALSE(console.KeyPending());
  EXPECT_EQ(console.NowMs(), 100u);
}

TEST(KeyCodes, CharactersAsTheBiosGivesThem) {
  struct Case {
    char c;
    KeyCode key;
  } cases[] = {{'Y', Key::UpperY},     {'y', Key::LowerY}, {'N', Key::UpperN}, {'n', Key::LowerN},
               {' ', Key::Space},      {'\r', Key::Enter}, {'\t', Key::Tab},   {'\b', Key::Backspace},
               {0x7F, Key::Backspace}, {'1', 0x0231},      {'0', 0x0B30},      {0x03, Key::CtrlC}};
  for (const Case& c : cases) EXPECT_EQ(KeyOfChar(c.c), c.key) << int(c.c);
  EXPECT_EQ(AltKeyOfLetter('p'), Key::AltP);
  EXPECT_EQ(AltKeyOfLetter('V'), Key::AltV);
  EXPECT_EQ(KitKeyForm(Key::Enter), 0x000D);
  EXPECT_EQ(KitKeyForm(Key::F8), 0x4200);
  EXPECT_EQ(KitKeyForm(Key::AltP), 0x1900);
  EXPECT_EQ(KitKeyForm(Key::CtrlC), 0);
}

}  // namespace
}  // namespace velx
