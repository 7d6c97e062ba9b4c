// F4 in a field: the page of its item with the marker, paging through the whole
// book, and the screen given back exactly as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/system_data.h"
// screen_fixture.h relies on the video operations being declared before it.
#include "ui/video.h"
#include "screens/screen_fixture.h"
#include "support/tool.h"
#include "ui/help.h"
#include "ui/prompts.h"
#include "ui/tables/help_book.h"
#include "ui/tables/screens.h"
#include "ui/ui_fixture.h"

namespace velx::testing {
namespace {

constexpr uint8_t Marker = 0x10;

uint8_t CharAt(const Video& v, int column, int row) { return v.At(column, row).ch; }

// Everything the operator can see: cells, attributes, cursor place and shape.
struct Snapshot {
  explicit Snapshot(const Video& v)
      : cells(std::begin(v.cells), std::end(v.cells)),
        column(v.cursorColumn),
        row(v.cursorRow),
        start(v.cursorStart),
        end(v.cursorEnd) {}
  bool operator==(const Snapshot& o) const {
    if (cells.size() != o.cells.size() || column != o.column || row != o.row || start != o.start || end != o.end)
      return false;
    for (size_t i = 0; i < cells.size(); ++i)
      if (cells[i].ch != o.cells[i].ch || cells[i].attr != o.cells[i].attr) return false;
    return true;
  }
  std::vector<Cell> cells;
  int column, row, start, end;
};

Tool::Setup Connected(int dataLoaded) {
  Tool::Setup setup;
  setup.beforeMenu = [dataLoaded] {
    SystemDataLoaded = dataLoaded;
    PretendConnected(1);
  };
  return setup;
}

// --- the whole tool ------------------------------------------------------------

TEST(HelpViewer, MainMenuOpensTheFirstPageWithItsMarkerAndTheViewerKeys) {
  Tool t;
  t.Press(F4);
  EXPECT_EQ(t.Text(1, 1, 14), "Initial screen");
  EXPECT_EQ(t.Attr(1, 1), 112);
  EXPECT_EQ(t.Attr(15, 1), 7);
  EXPECT_EQ(t.Text(5, 3, 34), "1. System Data Programming (BATCH)");
  EXPECT_EQ(t.Attr(5, 3), 7);
  EXPECT_EQ(CharAt(t.Screen(), 1, 3), Marker);
  EXPECT_EQ(t.Text(1, 25, 80), "1         2         3         4         5 P-PAGE  6 N-PAGE  7         8 EXIT    ");
  EXPECT_EQ(t.Text(1, 24, 80), std::string(80, ' '));  // the menu prompt is gone while help is up
  EXPECT_EQ(t.Screen().cursorStart, 15);               // cursor hidden
  EXPECT_EQ(t.Beeps(), 0);
}

TEST(HelpViewer, PagesThroughTheWholeBookWithWrapAround) {
  Tool t;
  t.Press(F4);
  t.Press(F5);  // before page 0 comes page 92
  EXPECT_EQ(t.Text(1, 1, 14), "Caller ID     ");
  EXPECT_EQ(t.Text(5, 3, 17), "1. Caller ID Code");
  EXPECT_EQ(CharAt(t.Screen(), 1, 3), ' ');  // another topic: no marker
  t.Press(F6);                               // after page 92 comes page 0, marked again
  EXPECT_EQ(t.Text(1, 1, 14), "Initial screen");
  EXPECT_EQ(CharAt(t.Screen(), 1, 3), Marker);
  t.Press(PgDn);  // page 1 of the same topic does not hold item 1
  EXPECT_EQ(t.Text(5, 3, 18), "4. VELX Management");
  EXPECT_EQ(CharAt(t.Screen(), 1, 3), ' ');
  EXPECT_EQ(t.Text(5, 11, 26), "5. VELX Connect/Disconnect");
  std::string page1 = t.ScreenDump();
  t.Type("x", Enter, Up, F2, F7, Esc);  // ignored, silently
  EXPECT_EQ(t.ScreenDump(), page1);
  EXPECT_EQ(t.Beeps(), 0);
  t.Press(PgUp);
  EXPECT_EQ(t.Text(5, 3, 34), "1. System Data Programming (BATCH)");
  t.Press(F5);
  t.Press(F5);  // page 91: the last page of Additional Function
  EXPECT_EQ(t.Text(1, 1, 19), "Additional Function");
  EXPECT_EQ(t.Text(5, 3, 17), "27. Column Values");
}

TEST(HelpViewer, F8GivesBackTheScreenAndTheFieldStillTakesTheNumber) {
  Tool t;
  t.Type("4");  // a number typed but not yet entered
  Snapshot before(t.Screen());
  t.Press(F4);
  t.Press(F6);
  t.Press(F8);
  EXPECT_TRUE(Snapshot(t.Screen()) == before);
  EXPECT_EQ(t.Text(1, 25, 40), "1         2         3         4 HELP    ");
  // Still in the same input: the typed 4 is there, a 3 overtypes it at the cursor.
  t.Type(Left, "3", Enter);
  EXPECT_EQ(t.Text(1, 1, 20), "Disk File Management");
}

TEST(HelpViewer, TrgFieldOfCoLineSettingOpensItsPageAndEditingGoesOn) {
  Tool t(OnImage());
  OpenBatch(t, {"1", "1"});
  t.Press(Tab);  // line 1, TRG
  ASSERT_EQ(t.Text(1, 1, 15), "CO Line Setting");
  Snapshot editing(t.Screen());
  t.Press(F4);
  EXPECT_EQ(t.Text(1, 1, 16), "CO Line Setting ");
  EXPECT_EQ(t.Text(5, 3, 37), "1. CON(CO Line Connection Assignment)");
  EXPECT_EQ(t.Text(5, 8, 32), "2. TRG(CO Line Group Assignment)");
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(CharAt(t.Screen(), 1, row) == Marker, row == 8) << row;
  t.Press(F8);
  EXPECT_TRUE(Snapshot(t.Screen()) == editing);  // cells, key labels, prompt, cursor
  // Still in the TRG field, and F7 ends editing again: the screen's own keys are back.
  t.Type("4", F7);
  EXPECT_EQ(t.Text(21, 9, 1), "4");
  EXPECT_EQ(ImageWord(SystemData, 0x18, 3, 0) & 1, 1);
  EXPECT_EQ(ImageWord(SystemData, 0x18, 0, 0) & 1, 0);
}

TEST(HelpViewer, MenusOpenThePageOfTheirItem) {
  struct Case {
    std::vector<Keys> path;
    const char* title;
    int row;
    const char* heading;
  };
  for (const Case& c : {
           Case{{"1", Enter}, "System Data Programming Main Menu", 3, "1. Line"},
           Case{{"1", Enter, "1", Enter}, "System Data Programming Main Menu", 3, "1. Line"},
           Case{{"1", Enter, "3", Enter}, "System Data Programming Main Menu", 3, "3. System"},
           Case{{"1", Enter, "5", Enter}, "System Data Programming Main Menu", 11, "5. ARS"},
           Case{{"1", Enter, "6", Enter}, "System Data Programming Main Menu", 3, "6. Aux. Ports"},
           Case{{"4", Enter}, "VELX Management Main Menu", 3, "1. System Data Save (VELX->PC Memory)"},
           Case{{"5", Enter}, "VELX Connect/Disconnect", 3, "1. VELX Connect/Disconnect"},
       }) {
    SCOPED_TRACE(c.heading);
    Tool t(Connected(1));
    for (const Keys& k : c.path) t.Type({k});
    t.Press(F4);
    EXPECT_EQ(t.Text(1, 1, static_cast<int>(std::strlen(c.title))), c.title);
    EXPECT_EQ(t.Text(5, c.row, static_cast<int>(std::strlen(c.heading))), c.heading);
    EXPECT_EQ(CharAt(t.Screen(), 1, c.row), Marker);
  }
}

TEST(HelpViewer, OtherFunctionMenuHasNoHelp) {
  Tool t(Connected(0));
  t.Type(AltKeyOfLetter('M'), AltKeyOfLetter('A'), AltKeyOfLetter('I'), AltKeyOfLetter('N'));
  ASSERT_EQ(t.Text(1, 1, 14), "Other Function");
  std::string before = t.ScreenDump();
  int beeps = t.Beeps();
  t.Press(F4);
  EXPECT_EQ(t.ScreenDump(), before);
  EXPECT_EQ(t.Beeps(), beeps);
  t.Type("9", Enter);  // still in the number input: out of range is an input error
  EXPECT_EQ(t.Beeps(), beeps + 1);
}

// --- the viewer under a field of its own -----------------------------------------

using HelpFieldTest = UiTest;

// Each time the code under test waits for a key with nothing typed, the next step
// looks at the screen and types what comes next.
void OnEachWait(HeadlessConsole& console, std::vector<std::function<void()>> steps) {
  console.SetIdleHandler([&console, steps = std::move(steps), next = size_t{0}]() mutable {
    if (next == steps.size()) throw HeadlessStop{};
    steps[next++]();
  });
}

std::vector<int> MarkerRows(const HeadlessConsole& console) {
  std::vector<int> rows;
  for (int r = 1; r <= 25; ++r)
    if (console.Screen().At(1, r).ch == Marker) rows.push_back(r);
  return rows;
}

TEST_F(HelpFieldTest, TopicWithoutAPageForTheItemOpensPageZeroUnmarked) {
  struct Case {
    int topic, item;
  };
  for (Case c : {Case{3, 10}, Case{12, 1}, Case{44, 1}, Case{HelpTopicNone, 1}, Case{255, 255}}) {
    SCOPED_TRACE(std::to_string(c.topic) + "/" + std::to_string(c.item));
    ClearScreen();
    std::vector<int> marks{-1};
    std::string title;
    OnEachWait(console, {[&] {
                 marks = MarkerRows(console);
                 title = At(1, 1, 14);
                 Keys({F8});
               }});
    EXPECT_EQ(ShowHelp(c.topic, c.item), 0);
    EXPECT_EQ(title, "Initial screen");
    EXPECT_TRUE(marks.empty());
  }
}

TEST_F(HelpFieldTest, ItemZeroBeepsOnlyForTopicZero) {
  PutText("field", AttrReverse, 10, 10);
  std::string before = console.Row(10);
  EXPECT_EQ(ShowHelp(0, 0), -1);
  EXPECT_EQ(console.Beeps(), 1);
  EXPECT_EQ(ShowHelp(HelpTopicNone, 0), -1);
  EXPECT_EQ(console.Beeps(), 1);
  EXPECT_EQ(console.Row(10), before);
  EXPECT_EQ(Attr(10, 10), AttrReverse);
}

TEST_F(HelpFieldTest, TestMenuOnlyBeeps) {
  PaintScreen(ScreenTestMenu, BindingOf(ScreenTestMenu), 0);
  Snapshot before(console.Screen());
  Keys({F4, F8});
  int number = 0;
  EXPECT_EQ(PromptMenuNumber(ScreenTestMenu, number), F8);
  EXPECT_EQ(console.Beeps(), 1);
  Snapshot after(console.Screen());
  EXPECT_TRUE(std::equal(after.cells.begin(), after.cells.begin() + 23 * 80, before.cells.begin()));
}

// --- every field names a page of its own topic ------------------------------------

bool NamesNoHelpOnPurpose(int screen, const FieldDescriptor& f) {
  if (f.helpItem != 0) return false;
  if (f.type == FieldType::BracketedText && f.width == 0) return true;  // the dummy of self-drawn screens
  if (screen == ScreenOtherFunction || screen == ScreenOption) return f.helpTopic == HelpTopicNone;
  if (screen >= ScreenTestEntry && screen <= ScreenPtTest) return f.helpTopic == 0;
  return false;
}

TEST(HelpBookCoverage, EveryFieldNamesAPageOfItsOwnTopic) {
  int checked = 0;
  for (int screen = 0; screen < ScreenCount; ++screen) {
    std::span<const FieldDescriptor> fields = FieldsOf(screen);
    for (size_t i = 0; i < fields.size(); ++i) {
      const FieldDescriptor& f = fields[i];
      if (f.type == FieldType::None || f.type == FieldType::ReadOnly) continue;
      if (NamesNoHelpOnPurpose(screen, f)) continue;
      bool found = false;
      for (const HelpPage& page : HelpBook)
        found |= page.topic == f.helpTopic && page.firstItem <= f.helpItem && f.helpItem <= page.lastItem;
      EXPECT_TRUE(found) << "screen " << screen << " field " << i << " names topic " << int(f.helpTopic) << " item "
                         << int(f.helpItem);
      ++checked;
    }
  }
  EXPECT_GE(checked, 10);  // at least the menus
}

}  // namespace
}  // namespace velx::testing
