/*
 * Checks the built-in help pages as data, without opening the viewer. A table of topics and item
 * ranges fixes the page order, and the next tests walk all pages to see that lines stay on the
 * screen, claim no cell twice and carry headings that agree with the page's item range. Titles are
 * checked in both directions against the topics that own pages, and one page is compared line by
 * line with its full text. The tests only read the constant book, so they share no changing state
 * and can run in any order.
 */
#include "ui/tables/help_book.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace velx {
namespace {

// The item range is inclusive, and 0, 0 stands for a page without numbered items. Topics need not
// ascend, and several pages may repeat one range, as topic 20 does with item 2.
struct PageShape {
  int topic, first, last;
};

// The book's fixed order: topic and item range of every page.
constexpr PageShape BookShape[] = {
    {0, 1, 3},    {0, 4, 5},    {0, 6, 6},    {0, 7, 7},    {0, 8, 8},    {0, 9, 9},    {0, 0, 0},    {0, 0, 0},
    {0, 0, 0},    {1, 1, 1},    {1, 2, 2},    {1, 0, 0},    {1, 3, 3},    {1, 0, 0},    {1, 0, 0},    {1, 0, 0},
    {1, 4, 5},    {1, 6, 6},    {1, 0, 0},    {1, 7, 8},    {37, 1, 1},   {37, 0, 0},   {37, 0, 0},   {37, 0, 0},
    {38, 1, 1},   {38, 2, 3},   {41, 1, 1},   {42, 1, 1},   {42, 0, 0},   {42, 0, 0},   {43, 1, 1},   {43, 0, 0},
    {43, 0, 0},   {43, 0, 0},   {43, 0, 0},   {43, 0, 0},   {43, 0, 0},   {43, 0, 0},   {3, 1, 4},    {3, 5, 7},
    {3, 8, 9},    {4, 1, 3},    {4, 4, 5},    {6, 1, 3},    {6, 4, 5},    {7, 1, 3},    {8, 1, 1},    {9, 1, 1},
    {10, 1, 2},   {11, 1, 1},   {13, 1, 2},   {14, 1, 4},   {14, 5, 8},   {15, 1, 2},   {16, 1, 1},   {17, 1, 1},
    {18, 1, 2},   {19, 1, 4},   {19, 5, 7},   {19, 8, 9},   {19, 10, 12}, {19, 13, 15}, {20, 1, 1},   {20, 2, 2},
    {20, 2, 2},   {20, 2, 2},   {21, 1, 2},   {21, 3, 6},   {21, 7, 9},   {22, 1, 1},   {23, 1, 1},   {25, 1, 1},
    {26, 1, 1},   {28, 1, 3},   {29, 1, 1},   {30, 1, 1},   {32, 1, 3},   {32, 4, 5},   {33, 1, 3},   {33, 4, 7},
    {34, 1, 4},   {34, 5, 7},   {35, 1, 3},   {35, 4, 6},   {35, 7, 8},   {35, 9, 12},  {35, 13, 16}, {35, 17, 20},
    {35, 21, 23}, {35, 24, 25}, {35, 26, 26}, {35, 27, 27}, {36, 1, 2},
};
// The page loop indexes this table up to HelpPageCount, so a page added to or removed from the
// book stops the build until the table follows.
static_assert(std::size(BookShape) == HelpPageCount);

TEST(HelpBook, PagesComeInTheFixedOrderAndRanges) {
  for (int p = 0; p < HelpPageCount; ++p) {
    SCOPED_TRACE("page " + std::to_string(p));
    EXPECT_EQ(HelpBook[p].topic, BookShape[p].topic);
    EXPECT_EQ(HelpBook[p].firstItem, BookShape[p].first);
    EXPECT_EQ(HelpBook[p].lastItem, BookShape[p].last);
  }
}

TEST(HelpBook, EveryLineFitsTheScreenWithoutOverlap) {
  for (int p = 0; p < HelpPageCount; ++p) {
    SCOPED_TRACE("page " + std::to_string(p));
    const HelpPage& page = HelpBook[p];
    ASSERT_FALSE(page.lines.empty());
    EXPECT_LE(page.lines.size(), static_cast<size_t>(HelpLinesPerPage));
    // Holds the row and column of each character cell already used, starting afresh for every
    // page.
    std::set<std::pair<int, int>> cells;
    for (const HelpLine& line : page.lines) {
      ASSERT_NE(line.text, nullptr);
      std::string text = line.text;
      SCOPED_TRACE(text);
      EXPECT_GE(line.row, HelpFirstRow);
      EXPECT_LE(line.row, HelpLastRow);
      EXPECT_GE(line.column, 1);
      EXPECT_FALSE(text.empty());
      // Columns count from 1, so the last character sits at column + length - 1: 80 characters
      // from column 1 end exactly at 80.
      EXPECT_LE(line.column + static_cast<int>(text.size()) - 1, 80);
      // Printable ASCII only. Bytes from 0x80 up fail whether char is signed or not, being
      // negative in one case and above 0x7E in the other.
      for (char c : text) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "character " << int(c);
      // insert reports false for a cell already in the set, which catches two lines overlapping on
      // one row. Spaces inside a text claim their cells too.
      for (size_t i = 0; i < text.size(); ++i)
        EXPECT_TRUE(cells.insert({line.row, line.column + static_cast<int>(i)}).second)
            << "cell " << line.column + i << " of row " << int(line.row) << " written twice";
    }
  }
}

// The viewer counts headings from 0 to place the marker, so an item page holds one
// heading per item, in order, and leaves column 1 free for the marker.
TEST(HelpBook, HeadingsNumberTheItemsOfTheirPage) {
  for (int p = 0; p < HelpPageCount; ++p) {
    SCOPED_TRACE("page " + std::to_string(p));
    const HelpPage& page = HelpBook[p];
    std::vector<const HelpLine*> headings;
    for (const HelpLine& line : page.lines) {
      EXPECT_TRUE(line.kind == HelpText || line.kind == HelpHeading);
      if (line.kind == HelpHeading) headings.push_back(&line);
    }
    // Items 4 to 5 give 5 - 4 + 1 = 2 headings. A page whose first item is 0 is set apart, since
    // the same sum would give 1.
    int items = page.firstItem == 0 ? 0 : page.lastItem - page.firstItem + 1;
    // This must stop the test on a mismatch, because the loop below indexes headings by item.
    ASSERT_EQ(static_cast<int>(headings.size()), items);
    for (int k = 0; k < items; ++k) {
      // Numbers run on across the pages of a topic, so a page for items 5 to 7 starts with "5. ".
      // Including the point and space keeps "1. " from matching "10. ".
      std::string number = std::to_string(page.firstItem + k) + ". ";
      EXPECT_EQ(std::string(headings[k]->text).substr(0, number.size()), number) << headings[k]->text;
      EXPECT_GE(headings[k]->column, 3);
      if (k > 0) {
        // Headings were collected in line order, so rising rows show that this order is also the
        // order on the screen.
        EXPECT_GT(headings[k]->row, headings[k - 1]->row);
      }
    }
  }
}

TEST(HelpBook, EveryTopicWithPagesHasItsTitle) {
  std::set<int> topics;
  for (const HelpPage& page : HelpBook) topics.insert(page.topic);
  for (int topic = 0; topic < HelpTopicCount; ++topic) {
    std::string title = HelpTopicTitle(topic);
    // Holds both ways: a topic with pages needs a title, and one without pages must have none.
    // BookShape has no page for topic 2, for example, so its title has to be empty.
    EXPECT_EQ(title.empty(), topics.count(topic) == 0) << "topic " << topic;
    EXPECT_LE(title.size(), static_cast<size_t>(HelpTopicTitleWidth));
  }
  EXPECT_STREQ(HelpTopicTitle(3), "CO Line Setting");
  EXPECT_STREQ(HelpTopicTitle(28), "ARS Mode/Time Modify Data");
  // A topic outside the book yields an empty string and not a null pointer, which EXPECT_STREQ
  // would tell apart from "".
  EXPECT_STREQ(HelpTopicTitle(HelpTopicNone), "");
  EXPECT_STREQ(HelpTopicTitle(-1), "");
}

TEST(HelpBook, FirstPageOfCoLineSettingReadsAsTheOriginal) {
  struct Expected {
    // Kind 1 marks the numbered headings and 0 the text under them.
    int kind, column, row;
    const char* text;
  };
  constexpr Expected lines[] = {
      {1, 5, 3, "1. CON(CO Line Connection Assignment)"},
      {0, 8, 5, "Assigns connecting states of CO lines."},
      {0, 12, 6, "Y : Connect   N : Disconnect"},
      {1, 5, 8, "2. TRG(CO Line Group Assignment)"},
      {0, 8, 10, "Assigns individual CO lines to one CO line group."},
      {0, 12, 11, "1 through 8 "},
      {1, 5, 13, "3. DIAL(Dial Mode Selection)"},
      {0, 8, 15, "Assigns the dial mode to each CO line."},
      {0, 12, 16, "D : DTMF, P : Pulse Dial, C : Call Block"},
      {1, 5, 18, "4. DTMF(DTMF Time)"},
      {0, 8, 20, "Sets the DTMF time of CO lines."},
      {0, 8, 21, "It is available when the dial mode is assigned DTMF."},
      {0, 12, 22, "80 or 160"},
  };
  // Topic 3 has three pages; the search stops at the first, which holds items 1 to 4 and so the
  // four headings listed above.
  const HelpPage* page = nullptr;
  for (const HelpPage& p : HelpBook)
    if (p.topic == 3) {
      page = &p;
      break;
    }
  ASSERT_NE(page, nullptr);
  // Equal sizes are required before the loop, which uses one index for both lists.
  ASSERT_EQ(page->lines.size(), std::size(lines));
  for (size_t i = 0; i < std::size(lines); ++i) {
    EXPECT_EQ(page->lines[i].kind, lines[i].kind);
    EXPECT_EQ(page->lines[i].column, lines[i].column);
    EXPECT_EQ(page->lines[i].row, lines[i].row);
    EXPECT_STREQ(page->lines[i].text, lines[i].text);
  }
}

}  // namespace
}  // namespace velx
