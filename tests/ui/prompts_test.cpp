/*
 * Exercises the prompts and messages of the user interface with scripted keys and virtual time.
 * Keys are queued before a prompt is called, because the call returns only once a key has ended
 * it. What is visible only during a call is captured from inside it, by a delay observer while a
 * message stands or by an idle handler while a prompt waits. After the call the tests compare the
 * result, the caller's buffers, the screen and the number of beeps.
 */
#include "ui/prompts.h"

#include <cstring>
#include <string>
#include <vector>

#include "ui/message_line.h"
#include "ui/tables/messages.h"
#include "ui/tables/screens.h"
#include "ui_fixture.h"

namespace velx::testing {
namespace {

using PromptTest = UiTest;

// The row is recorded during the delay because the old text is back by the time ShowError returns.
// A key that arrives one second into the message must be gone afterwards, so that it can't answer
// the next prompt. The time check allows 100 ms either side of three seconds.
TEST_F(PromptTest, ShowErrorStandsThreeSecondsThenGivesRow24Back) {
  PutText("Hit spacebar to select parameter", AttrNormal, 1, 24);
  std::vector<std::string> during;
  console.SetDelayObserver([&] { during.push_back(console.Row(24)); });
  console.QueueKey(KeyOfChar('5'), console.NowMs() + 1000);  // typed while the message stands
  uint64_t start = console.NowMs();
  ShowError(ErrorInput);
  ASSERT_FALSE(during.empty());
  EXPECT_EQ(during.front(), std::string("Input error").append(69, ' '));
  EXPECT_GE(console.NowMs() - start, 2900u);
  EXPECT_LE(console.NowMs() - start, 3100u);
  EXPECT_EQ(console.Beeps(), 1);
  EXPECT_EQ(At(1, 24, 33), "Hit spacebar to select parameter ");
  EXPECT_FALSE(console.KeyPending());
}

// Numbers with no message of their own, including a negative one, fall back to "Error".
// ErrorBatchMode then shows that a known number still gets its own text.
TEST_F(PromptTest, ErrorNumbersWithoutATextShowTheGeneralOne) {
  std::string shown;
  console.SetDelayObserver([&] { shown = At(1, 24, 12); });
  for (int n : {25, 28, -1}) {
    ShowError(n);
    EXPECT_EQ(shown, "Error       ") << n;
  }
  ShowError(ErrorBatchMode);
  EXPECT_EQ(shown, "Cannot use i");
}

// The loading message is 23 characters from column 28, and the blanks on both sides prove that the
// old text of row 8 is gone. Unlike ShowError, ShowStatusTimed leaves its message standing on row
// 24.
TEST_F(PromptTest, StatusMessagesClearTheirRow) {
  PutText("something long that was there before", AttrNormal, 1, 8);
  ShowStatus(StatusLoadingLarge);
  EXPECT_EQ(console.Row(8), std::string(27, ' ') + "Now loading system data" + std::string(30, ' '));
  EXPECT_EQ(Attr(28, 8), AttrBlink);
  uint64_t start = console.NowMs();
  ShowStatusTimed(StatusSaveCompleted, 1);
  EXPECT_EQ(At(1, 24, 15), "Save completed ");
  EXPECT_EQ(Attr(1, 24), AttrNormal);
  EXPECT_GE(console.NowMs() - start, 950u);
}

// The result is 0 for yes and 1 for no. Each of the three other keys beeps and the question goes
// on waiting, F8 included. A lower-case answer is shown as a capital, one blank after the
// 23-character question, at column 25.
TEST_F(PromptTest, AskYesNoTakesOnlyYAndN) {
  Keys({KeyOfChar('x'), Enter, F8, KeyOfChar('y')});
  EXPECT_EQ(AskYesNo("Are you ready ?(Y/N) =>"), 0);
  EXPECT_EQ(At(1, 24, 25), "Are you ready ?(Y/N) => Y");
  EXPECT_EQ(console.Beeps(), 3);
  Keys({KeyOfChar('n')});
  EXPECT_EQ(AskYesNo("Are you ready ?(Y/N) =>"), 1);
  EXPECT_EQ(At(25, 24, 1), "N");
  EXPECT_FALSE(console.Screen().CursorVisible());
}

// Here F8 is accepted and gives -1 with no letter shown, while Esc is still refused with a beep.
TEST_F(PromptTest, AskYesNoOrExitLeavesWithF8WithoutALetter) {
  Keys({Esc, F8});
  EXPECT_EQ(AskYesNoOrExit("Are you sure ?(Y/N) =>"), -1);
  EXPECT_EQ(At(24, 24, 1), " ");
  EXPECT_EQ(console.Beeps(), 1);
}

// The result runs opposite to AskYesNo: 1 means leave and 0 means stay. With no change it returns
// 1 at once and leaves row 24 untouched.
TEST_F(PromptTest, ConfirmLeaveUnsavedAsksOnlyAfterAChange) {
  EXPECT_EQ(ConfirmLeaveUnsaved(0), 1);
  EXPECT_EQ(console.Row(24), std::string(80, ' '));
  Keys({KeyOfChar('N')});
  EXPECT_EQ(ConfirmLeaveUnsaved(1), 0);
  EXPECT_EQ(At(1, 24, 58), "Screen will be change without SAVE new data. OK?(Y/N) => N");
  Keys({KeyOfChar('Y')});
  EXPECT_EQ(ConfirmLeaveUnsaved(1), 1);
}

TEST_F(PromptTest, MenuNumberOutsideTheItemsKeepsTheTypedText) {
  PaintScreen(ScreenMainMenu, BindingOf(ScreenMainMenu), 0);
  std::string shownInError;
  // Joins the message with the character in the menu's number field, so one string shows that the
  // refused 7 is still on screen while the error stands. The 3 typed afterwards replaces it.
  console.SetDelayObserver([&] { shownInError = At(1, 24, 11) + "|" + At(46, 22, 1); });
  Keys({KeyOfChar('7'), Enter, KeyOfChar('3'), Enter});
  int number = 0;
  EXPECT_EQ(PromptMenuNumber(ScreenMainMenu, number), Enter);
  EXPECT_EQ(number, 3);
  EXPECT_EQ(shownInError, "Input error|7");
  EXPECT_EQ(At(1, 24, 35), "Enter the number, and hit ENTER key");
}

// The return value is the key that ended the prompt, so F8 comes back as itself, after one beep
// for the empty Enter.
TEST_F(PromptTest, MenuNumberNothingTypedIsAnInputError) {
  PaintScreen(ScreenMainMenu, BindingOf(ScreenMainMenu), 0);
  Keys({Enter, F8});
  int number = 0;
  EXPECT_EQ(PromptMenuNumber(ScreenMainMenu, number), F8);
  EXPECT_EQ(console.Beeps(), 1);
}

// 12 lies beyond the menu and is refused with the single beep. CtrlHome returns to the start of
// the two-digit field, so that 11 overwrites it.
TEST_F(PromptTest, TwoDigitMenuNumbers) {
  PaintScreen(ScreenSystemMenu, BindingOf(ScreenSystemMenu), 0);
  Typed("12");
  Keys({Enter});
  Keys({CtrlHome});
  Typed("11");
  Keys({Enter});
  int number = 0;
  EXPECT_EQ(PromptMenuNumber(ScreenSystemMenu, number), Enter);
  EXPECT_EQ(number, 11);
  EXPECT_EQ(console.Beeps(), 1);
  EXPECT_EQ(At(50, 21, 2), "11");
}

TEST_F(PromptTest, PageLengthOutsideTwentyFiveToNinetyNineAsksFromTheName) {
  char name[9] = "        ";
  char length[3] = "25";
  // Enter on a blank name stays there; 24 and 100 (the third digit beeps) go
  // back to the name; 99 is taken.
  Keys({Enter});
  Typed("REPORT");
  Keys({Enter, CtrlHome});
  Typed("24");
  // The first Enter submits 24 and lands back on the name, the second passes the name, which still
  // holds REPORT, and CtrlHome goes to the start of the length for the next try.
  Keys({Enter, Enter, CtrlHome});
  Typed("100");
  // Only 10 fits in the field when 100 is typed, and 10 is below 25 as well. The one beep of this
  // test is the third digit; the refusals themselves are silent.
  Keys({Enter, Enter, CtrlHome});
  Typed("99");
  Keys({Enter});
  EXPECT_EQ(PromptFileNamePageLength(name, length), 0);
  EXPECT_STREQ(name, "REPORT  ");
  EXPECT_STREQ(length, "99");
  EXPECT_EQ(console.Beeps(), 1);
  EXPECT_EQ(console.Row(24), std::string(80, ' '));
}

TEST_F(PromptTest, FileNameAndCommentDialog) {
  char name[9] = "        ";
  char comment[31];
  std::memset(comment, ' ', 30);
  comment[30] = '\0';
  bool seen = false;
  // Runs while the prompt waits with no key queued. It must queue one that ends the prompt, here
  // F8, or the call would not return.
  console.SetIdleHandler([&] {
    seen = true;
    EXPECT_EQ(console.Row(24).substr(0, 69), "Enter  File Name [        ], Comment [                              ]");
    console.QueueKey(F8);
  });
  EXPECT_EQ(PromptFileNameComment(name, comment), -1);
  EXPECT_TRUE(seen);
  // The handler expects empty fields and would queue F8, so it is removed before the second dialog
  // is filled in.
  console.SetIdleHandler(nullptr);

  Typed("DATA1");
  Keys({Enter});
  Typed("Two words");  // the comment takes blanks
  Keys({Tab, Enter, Enter});
  EXPECT_EQ(PromptFileNameComment(name, comment), 0);
  EXPECT_STREQ(name, "DATA1   ");
  EXPECT_EQ(std::string(comment).substr(0, 10), "Two words ");
}

// Typing starts in the address, and Tab moves to the system digit. Enter ends with 0, Esc with 1
// and F8 with -1, also after cursor keys have been pressed.
TEST_F(PromptTest, SystemAndAddressSwitchWithTab) {
  char system[2] = "1";
  char address[7] = "      ";
  Typed("1F0");
  Keys({Tab});
  Keys({CtrlHome, KeyOfChar('3'), KeyOfChar('2'), Enter});  // 3 is refused: "12" only
  Keys({Enter});
  EXPECT_EQ(PromptSystemAndAddress(system, address), 0);
  EXPECT_STREQ(system, "2");
  EXPECT_STREQ(address, "1F0   ");
  EXPECT_EQ(console.Beeps(), 1);

  Keys({Left, Esc});
  EXPECT_EQ(PromptSystemAndAddress(system, address), 1);
  Keys({Right, Right, Right, Right, F8});
  EXPECT_EQ(PromptSystemAndAddress(system, address), -1);
  Keys({Esc});
  EXPECT_EQ(PromptSystemAndAddress(system, address), 1);
}

TEST_F(PromptTest, JackNumberHasAScreenOfItsOwn) {
  LinkType = 2;
  char number[3] = "  ";
  bool seen = false;
  // The checks run while the prompt is waiting, with its own screen up: the argument 2 selects the
  // title "Flexible Keys 2", and of the two key labels checked, key 8 reads EXIT and key 1 is
  // blank.
  console.SetIdleHandler([&] {
    seen = true;
    EXPECT_EQ(At(1, 1, 15), "Flexible Keys 2");
    EXPECT_EQ(At(55, 1, 24), LinkStatusLabels[2]);
    EXPECT_EQ(At(1, 24, 21), "Enter jack no. = [  ]");
    EXPECT_EQ(At(73, 25, 4), "EXIT");
    EXPECT_EQ(At(3, 25, 7), "       ");
    console.QueueKey(KeyOfChar('1'));
    console.QueueKey(KeyOfChar('7'));
    console.QueueKey(Enter);
  });
  EXPECT_EQ(PromptJackNumber(number, 2), 0);
  EXPECT_TRUE(seen);
  EXPECT_STREQ(number, "17");
  console.SetIdleHandler(nullptr);

  char dss[2] = " ";
  Keys({KeyOfChar('9'), KeyOfChar('8'), F2, F8});
  // The digit typed before F8 stays in the caller's buffer although the result is -1, so callers
  // have to go by the result.
  EXPECT_EQ(PromptDssNumber(dss), -1);
  EXPECT_EQ(At(1, 1, 4), "DSS ");
  EXPECT_STREQ(dss, "8");
  EXPECT_EQ(console.Beeps(), 1);
}

}  // namespace
}  // namespace velx::testing
