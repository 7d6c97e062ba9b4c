// Walking the menu tree as an operator does: numbers, Enter, F8, the hidden
// sequence, and the numbered errors of the preconditions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/menu_tree.h"
#include "model/system_data.h"
#include "screens/registry.h"
#include "support/row24_log.h"
#include "support/tool.h"
#include "ui/tables/screens.h"
#include "ui/video.h"

namespace velx::testing {
namespace {

// The default {} means no data loaded, no link and no programming mode. The tests fill it by
// position, so the order of the fields matters: {1, 2, 0} is loaded data on link type 2.
struct State {
  int dataLoaded = 0;
  int linkType = 0;
  int programmingMode = 0;
};

// The whole tool with the flags the menus look at set before the first menu.
Tool::Setup With(State s) {
  Tool::Setup setup;
  // The state is captured by value, because the hook runs after With has returned. It sets all
  // three flags each time, so no test depends on what an earlier one left in these globals.
  setup.beforeMenu = [s] {
    SystemDataLoaded = s.dataLoaded;
    PretendConnected(s.linkType);
    ProgrammingMode = s.programmingMode;
  };
  return setup;
}

// Reads just as many characters as the expected title has, so this compares a prefix: for "DSS"
// only three columns are looked at, and a longer title with the same start would pass too.
std::string Title(const Tool& t, const char* expected) { return t.Text(1, 1, std::strlen(expected)); }

using Errors = Row24Log;

// Sends the hidden sequence as four separate Alt keys. What it leads to depends on the link and on
// the menu or screen that is open, which the Maintenance tests go through case by case.
void Maintenance(Tool& t) {
  t.Type(AltKeyOfLetter('M'), AltKeyOfLetter('A'), AltKeyOfLetter('I'), AltKeyOfLetter('N'));
}

TEST(MainMenu, ShowsItsFaceAndIgnoresF8) {
  Tool t(With({}));
  EXPECT_EQ(Title(t, "Main Menu"), "Main Menu");
  EXPECT_EQ(t.Text(55, 1, 24), "       Off-line         ");
  EXPECT_EQ(t.Text(1, 24, 35), "Enter the number, and hit ENTER key");
  EXPECT_EQ(t.Text(33, 25, 4), "HELP");
  // The place where Other Function shows EXIT is blank here, in line with F8 doing nothing in the
  // Main Menu.
  EXPECT_EQ(t.Text(73, 25, 4), "    ");
  t.Press(F8);
  EXPECT_EQ(Title(t, "Main Menu"), "Main Menu");
  EXPECT_FALSE(t.Finished());
  t.Type("6", Enter);
  EXPECT_TRUE(t.Finished());
  EXPECT_EQ(t.ExitCode(), 0);
}

TEST(MainMenu, SevenIsAnInputErrorAndStaysInTheInput) {
  Tool t(With({}));
  Errors errors(t);
  uint64_t start = t.NowMs();
  t.Type("7", Enter);
  EXPECT_EQ(errors.Last(), "Input error");
  // The message holds the tool for about three seconds of its own clock, and Type comes back only
  // after that. The number then still stands in its field at column 46, row 22, unlike after a
  // precondition error, where the menu is painted again and the field is blank.
  EXPECT_GE(t.NowMs() - start, 2900u);
  EXPECT_EQ(t.Text(46, 22, 1), "7");
  EXPECT_EQ(t.Text(1, 24, 35), "Enter the number, and hit ENTER key");
  EXPECT_EQ(t.Beeps(), 1);
}

TEST(MainMenu, ANumberAndEnterInOneWriteOpenTheItem) {
  Tool t(With({}));
  // Both keys arrive at once, so the Enter behind the digit must not get lost while the digit is
  // handled.
  t.Paste({"5", Enter});
  EXPECT_EQ(t.Text(1, 1, 33), "VELX Connect/Disconnect Main Menu");
}

TEST(MainMenu, PreconditionsGiveTheirErrors) {
  struct Case {
    const char* item;
    State state;
    const char* error;
  };
  // Item 1 depends on loaded data and a link does not replace it, as the second case shows. Items
  // 2 and 4 depend on the link, and loaded data does not replace that.
  for (const Case& c : {
           Case{"1", {}, "Please re-read with System Data by Disk File Management/VELX Management Screen"},
           Case{"1", {0, 1, 0}, "Please re-read with System Data by Disk File Management/VELX Management Screen"},
           Case{"2", {1, 0, 0}, "Please connect with VELX by VELX Connect/Disconnect Screen"},
           Case{"4", {1, 0, 0}, "Please connect with VELX by VELX Connect/Disconnect Screen"},
       }) {
    SCOPED_TRACE(c.item);
    Tool t(With(c.state));
    Errors errors(t);
    t.Type(c.item, Enter);
    EXPECT_EQ(errors.Last(), c.error);
    EXPECT_EQ(Title(t, "Main Menu"), "Main Menu");
    EXPECT_EQ(t.Text(46, 22, 1), " ");  // the menu was painted afresh
  }
}

// Item 2 copies the link type into ProgrammingMode, so 1 and 2 are both tried; item 1 sets it back
// to 0. Data has to be loaded here, or item 1 would be refused in the last step.
TEST(MainMenu, ProgrammingModeFollowsTheItemAndTheLink) {
  for (int link : {1, 2}) {
    Tool t(With({1, link, 0}));
    t.Type("2", Enter);
    EXPECT_EQ(Title(t, "System Data Programming Main Menu"), "System Data Programming Main Menu");
    EXPECT_EQ(ProgrammingMode, link);
    EXPECT_EQ(t.Text(55, 1, 24), LinkStatusLabels[link]);
    t.Type(F8, "1", Enter);
    EXPECT_EQ(ProgrammingMode, 0);
  }
}

TEST(MainMenu, InteractiveProgrammingNeedsNoLoadedData) {
  Tool t(With({0, 1, 0}));
  t.Type("2", Enter);
  EXPECT_EQ(Title(t, "System Data Programming Main Menu"), "System Data Programming Main Menu");
}

// Every leaf, reached from the Main Menu, opens with its title and F8 goes
// back one level at a time to the Main Menu.
struct Leaf {
  // The numbers typed from the Main Menu on, each followed by Enter. The entry "02" for Class of
  // Service checks that a leading zero is accepted.
  std::vector<const char*> path;
  const char* title;
  // The first entry is the menu right above the leaf, the next one the menu above that. A null
  // entry leaves the title at that level unchecked, but F8 is still pressed there.
  const char* menus[3];         // the menus F8 passes on the way back
  const char* leave = nullptr;  // the answer that leaves a leaf F8 does not leave
};

// The programming screens that exist are reached in BATCH mode: in INTERACTIVE
// mode they fetch first, and the pretended link has no exchange behind it.
// System Time and Version talk to the exchange at once, so their own tests
// open them on the built-in exchange.
const Leaf Leaves[] = {
    {{"1", "1", "1"}, "CO Line Setting", {"Line Menu", "System Data Programming Main Menu", nullptr}},
    {{"1", "1", "2"}, "CO Line Groups (TRG)", {"Line Menu", nullptr, nullptr}},
    {{"1", "2", "1"}, "Station Setting 1", {"Station Menu", nullptr, nullptr}},
    {{"1", "2", "2"}, "Station Setting 2", {"Station Menu", nullptr, nullptr}},
    {{"1", "2", "3"}, "Station Setting 3", {"Station Menu", nullptr, nullptr}},
    {{"1", "2", "4"}, "Flexible Keys 1", {"Station Menu", nullptr, nullptr}},
    {{"1", "2", "5"}, "Flexible Keys 2", {"Station Menu", nullptr, nullptr}},
    {{"1", "2", "6"}, "DSS", {"Station Menu", nullptr, nullptr}},
    {{"1", "3", "1"}, "Day/Night", {"System Menu", nullptr, nullptr}},
    {{"1", "3", "02"}, "Class of Service", {"System Menu", nullptr, nullptr}},
    {{"1", "3", "3"}, "Speed Dial", {"System Menu", nullptr, nullptr}},
    {{"1", "3", "4"}, "Absent Message", {"System Menu", nullptr, nullptr}},
    {{"1", "3", "5"}, "Flexible Numbering", {"System Menu", nullptr, nullptr}},
    {{"1", "3", "6"}, "Account Code/Special Carrier", {"System Menu", nullptr, nullptr}},
    {{"1", "3", "7"}, "Timer", {"System Menu", nullptr, nullptr}},
    {{"1", "3", "8"}, "Voice Mail", {"System Menu", nullptr, nullptr}},
    {{"1", "3", "9"}, "Miscellaneous", {"System Menu", nullptr, nullptr}},
    {{"1", "4", "1"}, "TRS Deny", {"Toll Restriction Menu", nullptr, nullptr}},
    {{"1", "4", "2"}, "TRS Exception", {"Toll Restriction Menu", nullptr, nullptr}},
    {{"1", "5", "1"}, "ARS Mode/Time/Modify Data", {"ARS Menu", nullptr, nullptr}},
    {{"1", "5", "2"}, "ARS Routing Plan", {"ARS Menu", nullptr, nullptr}},
    {{"1", "5", "3"}, "ARS Leading Digit", {"ARS Menu", nullptr, nullptr}},
    {{"1", "6", "1"}, "Music & Paging", {"Aux. Ports Menu", nullptr, nullptr}},
    {{"1", "6", "2"}, "Administration & SMDR & MODEM", {"Aux. Ports Menu", nullptr, nullptr}},
    {{"1", "6", "3"}, "DISA", {"Aux. Ports Menu", nullptr, nullptr}},
    {{"1", "7"}, "Additional Function", {"System Data Programming Main Menu", nullptr, nullptr}},
    {{"1", "8"}, "Caller ID", {"System Data Programming Main Menu", nullptr, nullptr}},
    {{"3"}, "Disk File Management", {nullptr, nullptr, nullptr}},
    {{"4", "2"}, "System Data Load (PC Memory->VELX)", {"VELX Management Main Menu", nullptr, nullptr}},
    {{"4", "3"}, "Test Entry", {"VELX Management Main Menu", nullptr, nullptr}, "N"},
    {{"5", "1"}, "RS-232C Connect", {"VELX Connect/Disconnect Main Menu", nullptr, nullptr}},
    {{"5", "2"}, "MODEM Connect", {"VELX Connect/Disconnect Main Menu", nullptr, nullptr}},
    {{"5", "3"}, "VELX Disconnect", {"VELX Connect/Disconnect Main Menu", nullptr, nullptr}},
};

// One tool walks all the leaves, so a leaf that does not lead back to the Main Menu also upsets
// those after it. Loaded data and link type 1 together satisfy the preconditions of each path in
// the table.
TEST(MenuTree, EveryLeafOpensAndF8GoesBackOneLevel) {
  Tool t(With({1, 1, 0}));
  for (const Leaf& leaf : Leaves) {
    SCOPED_TRACE(leaf.title);
    for (const char* number : leaf.path) t.Type(number, Enter);
    EXPECT_EQ(Title(t, leaf.title), leaf.title);
    if (leaf.leave)
      t.Type(leaf.leave, Enter);
    else
      t.Press(F8);
    // Leaving the leaf is one step, and the path has one menu fewer than it has numbers. For {"1",
    // "1", "1"} level 1 checks Line Menu and presses F8, level 2 does the same in System Data
    // Programming Main Menu, and the Main Menu follows.
    for (int level = 1; level < static_cast<int>(leaf.path.size()); ++level) {
      if (const char* menu = leaf.menus[level - 1]) {
        EXPECT_EQ(Title(t, menu), menu) << level;
      }
      t.Press(F8);
    }
    EXPECT_EQ(Title(t, "Main Menu"), "Main Menu");
  }
  // The count covers the whole walk, so a single rejected key in any leaf or menu fails here.
  EXPECT_EQ(t.Beeps(), 0);
}

// A menu runs as many items as it draws choices, and each programming screen of
// the screen list is an item of its own menu, once, in the list's order.
TEST(MenuTree, MenusMatchTheirDrawnChoicesAndTheScreenList) {
  int listed = 0;
  for (const Menu* menu : Menus) {
    SCOPED_TRACE(menu->screen);
    std::span<const FieldDescriptor> fields = FieldsOf(menu->screen);
    // These two checks must stop the test, because the lines below use fields[0] and its choices.
    ASSERT_EQ(fields.size(), 1u);
    ASSERT_EQ(fields[0].type, FieldType::MenuNumber);
    EXPECT_EQ(fields[0].choices.size(), menu->items.size());
    // Both lists hold pointers in order, so a screen that is missing, doubled, swapped or in the
    // wrong menu makes them differ. Items without a programming screen are left out of the
    // comparison.
    std::vector<const ProgrammingScreen*> expected, items;
    for (const ListedScreen& s : ListedProgrammingScreens)
      if (s.menu == menu->screen) expected.push_back(s.screen);
    for (const MenuItem& item : menu->items)
      if (item.screen) items.push_back(item.screen);
    EXPECT_EQ(items, expected);
    listed += static_cast<int>(items.size());
  }
  // The total catches what the comparison per menu cannot: a listed screen whose menu is not in
  // Menus would be absent from both lists there.
  EXPECT_EQ(listed, static_cast<int>(ProgrammingScreens.size()));
}

TEST(MenuTree, SubMenuPreconditions) {
  struct Case {
    State state;
    std::vector<const char*> path;
    const char* item;
    const char* error;
    const char* menu;
  };
  // The first two cases enter the System Menu through item 1, which is BATCH mode. Each refusal
  // must also leave the operator in the same menu, not one level up.
  for (const Case& c : {
           Case{{1, 1, 0}, {"1", "3"}, "10", "Cannot use in BATCH", "System Menu"},
           Case{{1, 1, 0}, {"1", "3"}, "11", "Cannot use in BATCH", "System Menu"},
           Case{{},
                {"5"},
                "3",
                "Please connect with VELX by VELX Connect/Disconnect Screen",
                "VELX Connect/Disconnect Main Menu"},
           Case{{0, 2, 0}, {"4"}, "2", "No Data Base error", "VELX Management Main Menu"},
       }) {
    SCOPED_TRACE(c.error);
    Tool t(With(c.state));
    Errors errors(t);
    for (const char* number : c.path) t.Type(number, Enter);
    t.Type(c.item, Enter);
    EXPECT_EQ(errors.Last(), c.error);
    EXPECT_EQ(Title(t, c.menu), c.menu);
  }
}

// With data loaded, saving asks before it replaces them. Esc and n both lead back to the menu,
// other keys leave the question standing, and only y opens the save screen. The answer is a single
// key without Enter.
TEST(MenuTree, SaveOverLoadedDataAsksFirst) {
  Tool t(With({1, 1, 0}));
  t.Type("4", Enter, "1", Enter);
  EXPECT_EQ(t.Text(1, 24, 44), "Old System Data will be cleared. OK?(Y/N) =>");
  t.Type("x", Tab);  // ignored, without a beep
  EXPECT_EQ(t.Beeps(), 0);
  EXPECT_EQ(t.Text(1, 24, 44), "Old System Data will be cleared. OK?(Y/N) =>");
  t.Press(Esc);
  EXPECT_EQ(Title(t, "VELX Management Main Menu"), "VELX Management Main Menu");
  t.Type("1", Enter, "n");
  EXPECT_EQ(Title(t, "VELX Management Main Menu"), "VELX Management Main Menu");
  t.Type("1", Enter, "y");
  EXPECT_EQ(Title(t, "System Data Save (VELX->PC Memory)"), "System Data Save (VELX->PC Memory)");
  t.Type(F8, "1", Enter, F8);
  EXPECT_EQ(Title(t, "Main Menu"), "Main Menu");
}

// With nothing loaded there is nothing to overwrite, so the question is skipped.
TEST(MenuTree, SaveWithoutLoadedDataRunsAtOnce) {
  Tool t(With({0, 1, 0}));
  t.Type("4", Enter, "1", Enter);
  EXPECT_EQ(Title(t, "System Data Save (VELX->PC Memory)"), "System Data Save (VELX->PC Memory)");
}

TEST(Maintenance, SequenceOffLineOpensNothing) {
  Tool t(With({1, 0, 0}));
  Maintenance(t);
  EXPECT_EQ(Title(t, "Main Menu"), "Main Menu");
  // One beep for each of the four keys: without a link the sequence is treated as wrong input, and
  // loaded data makes no difference.
  EXPECT_EQ(t.Beeps(), 4);
  EXPECT_EQ(MaintenanceRequested, 0);
}

TEST(Maintenance, SequenceWhileConnectedOpensOtherFunction) {
  Tool t(With({0, 1, 0}));
  Maintenance(t);
  EXPECT_EQ(Title(t, "Other Function"), "Other Function");
  EXPECT_EQ(t.Text(29, 8, 19), "1.Memory Read/Write");
  EXPECT_EQ(t.Text(29, 14, 17), "4.Option All Dump");
  // EXIT is shown and the place of HELP is blank, the reverse of the Main Menu.
  EXPECT_EQ(t.Text(73, 25, 4), "EXIT");
  EXPECT_EQ(t.Text(33, 25, 4), "    ");
  // The Option menu asks the exchange first; it is tried with one behind the link.
  t.Type("4", Enter);
  EXPECT_EQ(t.Text(1, 24, 23), "Are you ready ?(Y/N) =>");
  t.Type("n");
  EXPECT_EQ(Title(t, "Other Function"), "Other Function");
  t.Press(F8);
  EXPECT_EQ(Title(t, "Main Menu"), "Main Menu");
}

TEST(Maintenance, SequenceInASubMenuOnlyRepaintsAndIsForgotten) {
  Tool t(With({0, 1, 0}));
  t.Type("2", Enter, "1", Enter);
  Maintenance(t);
  EXPECT_EQ(Title(t, "Line Menu"), "Line Menu");
  // Two F8 lead from Line Menu through the programming menu to the Main Menu. The request must be
  // cleared by then, so that Other Function does not open on arrival.
  t.Type(F8, F8);
  EXPECT_EQ(Title(t, "Main Menu"), "Main Menu");
  EXPECT_EQ(MaintenanceRequested, 0);
}

// Unlike Line Menu, which stays open, this menu closes on the sequence and leads one level up.
TEST(Maintenance, TollRestrictionMenuLeavesOnTheSequence) {
  Tool t(With({0, 1, 0}));
  t.Type("2", Enter, "4", Enter);
  EXPECT_EQ(Title(t, "Toll Restriction Menu"), "Toll Restriction Menu");
  Maintenance(t);
  EXPECT_EQ(Title(t, "System Data Programming Main Menu"), "System Data Programming Main Menu");
}

TEST(Maintenance, SequenceInsideAScreenHasNoEffect) {
  Tool t(With({1, 1, 0}));
  t.Type("1", Enter, "1", Enter, "1", Enter);
  Maintenance(t);
  EXPECT_EQ(Title(t, "CO Line Setting"), "CO Line Setting");
  // One F8 each for the screen, Line Menu and the programming menu. Reaching the Main Menu, and
  // not Other Function, shows that the keys typed in the screen left no request behind.
  t.Type(F8, F8, F8);
  EXPECT_EQ(Title(t, "Main Menu"), "Main Menu");
}

TEST(MenuTree, F4InAMenuKeepsTheNumberInput) {
  Tool t(With({}));
  // The 5 is typed only once, so the last Enter must find it still in the field after the help
  // page. Item 5 needs neither data nor a link, which is why the empty state will do.
  t.Type("5", F4, F8, Enter);  // F8 leaves the help page
  EXPECT_EQ(Title(t, "VELX Connect/Disconnect Main Menu"), "VELX Connect/Disconnect Main Menu");
}

}  // namespace
}  // namespace velx::testing
