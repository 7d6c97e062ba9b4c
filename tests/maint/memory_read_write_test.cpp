// Memory Read/Write against the built-in exchange's memory: the entry rules,
// the page layout, the digit cursor, the writes and the page moves.
#include <gtest/gtest.h>

#include "maint_fixture.h"

namespace velx::testing {
namespace {

// Works the memory page by keys and compares three things: the cells on the screen, the requests
// on the link and the words in the exchange's memory. An accepted address is read as a page of 16
// rows of 8 words, in two requests of 64 words each. Typed digits change only the page until F4
// writes both halves back. Tests that prepare memory do so before the page is read, and clear the
// request log before the step they count.
constexpr uint32_t Scratch = 0x120000;  // RAM the exchange leaves alone

// Other Function, item 1: the entry line waits with the address field.
void OpenMemoryReadWrite(Tool& t) {
  OpenOtherFunction(t);
  t.Type("1", Enter);
}

// Row and word count from 0. A word takes four digits and a blank, so word 7 of row 0 starts at
// column 26 + 35 = 61.
std::string WordAt(const Tool& t, int row, int word) { return t.Text(26 + 5 * word, 7 + row, 4); }

TEST(MemoryReadWrite, EntryRules) {
  struct Case {
    const char* system;  // as remembered from an earlier visit
    const char* address;
    bool accepted;
  };
  const Case cases[] = {
      {"1", "1F0", true},
      {"1", "1F1", false},  // odd
      {"3", "100", false},
      {"1", "", false},  // all blank
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.system) + "/" + c.address);
    Tool::Setup setup = ConnectedToExchange();
    // The setup's own step is kept and run first: it clears the edit buffers and would otherwise
    // wipe the two fields filled in here.
    auto connect = setup.beforeMenu;
    setup.beforeMenu = [connect, c] {
      connect();
      std::strcpy(SlotOf(BindingOf(ScreenMemoryReadWrite), 0), c.system);
      // Six blanks fill the address field, so the last case really enters an empty address.
      std::strcpy(SlotOf(BindingOf(ScreenMemoryReadWrite), 1), "      ");
    };
    Tool t(setup);
    Errors errors(t);
    OpenMemoryReadWrite(t);
    ForgetRequests();
    t.Type(c.address, Enter);
    if (!c.accepted) {
      EXPECT_TRUE(errors.Saw("Illegal ADDRESS"));
      EXPECT_TRUE(MemoryRequests().empty());
      // After a refusal the entry line is back, waiting for another try.
      EXPECT_EQ(t.Text(1, 24, 23), "Enter  System Number = ");
      continue;
    }
    auto requests = MemoryRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].type, 5);
    EXPECT_EQ(requests[0].address, 0x1F0u);
    EXPECT_EQ(requests[0].count, 64);
    // The second half starts 64 words, or 128 bytes, further on: 1F0 + 80 = 270 in hex.
    EXPECT_EQ(requests[1].address, 0x270u);
    EXPECT_EQ(t.Text(12, 3, 4), "Self");
    EXPECT_EQ(t.Text(17, 7, 6), "0001F0");
    // The last row is 15 times 16 bytes behind the first, 1F0 + F0 = 2E0, and its last word is at
    // 2E0 + E = 2EE.
    EXPECT_EQ(t.Text(17, 22, 6), "0002E0");
    EXPECT_EQ(WordAt(t, 0, 0), Hex4(Exchange().Memory(0).Read(0x1F0)));
    EXPECT_EQ(WordAt(t, 15, 7), Hex4(Exchange().Memory(0).Read(0x2EE)));
    EXPECT_EQ(t.Attr(26, 7), AttrReverse);
  }
}

TEST(MemoryReadWrite, MateIsTheOtherUnitsMemory) {
  Tool t(ConnectedToExchange());
  Exchange().Memory(1).Write(Scratch, 0xBEEF);
  OpenMemoryReadWrite(t);
  // The entry starts in the address field, so Tab is needed to reach the system number. The first
  // Enter moves on from there and the second ends the entry.
  t.Type("120000", Tab, "2", Enter, Enter);
  EXPECT_EQ(t.Text(12, 3, 4), "Mate");
  EXPECT_EQ(WordAt(t, 0, 0), "BEEF");
  EXPECT_EQ(MemoryRequests().back().type, 7);
}

TEST(MemoryReadWrite, PageMovesStopAtTheEndsOfMemory) {
  struct Case {
    const char* address;
    KeyCode key;
    uint32_t expected;
  };
  // A page is 0x100 bytes, so FFFF00 is the last full one. A move past either end stays on its
  // page but still reads it again, as F3 does on purpose, hence two requests in every case.
  const Case cases[] = {
      {"000000", PgUp, 0x000000}, {"000000", F5, 0x000000},   {"000000", PgDn, 0x000100}, {"FFFF00", PgDn, 0xFFFF00},
      {"FFFF00", F6, 0xFFFF00},   {"FFFF00", PgUp, 0xFFFE00}, {"000100", F3, 0x000100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    Tool t(ConnectedToExchange());
    OpenMemoryReadWrite(t);
    t.Type(c.address, Enter);
    ForgetRequests();
    t.Press(c.key);
    auto requests = MemoryRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].address, c.expected);
    EXPECT_EQ(requests[1].address, c.expected + 128);
  }
}

TEST(MemoryReadWrite, TheTopOfMemoryShowsOneRow) {
  Tool t(ConnectedToExchange());
  OpenMemoryReadWrite(t);
  ForgetRequests();
  t.Type("FFFFF0", Enter);
  // The second half would start past 24 bits; it is not asked for.
  EXPECT_EQ(MemoryRequests().size(), 1u);
  // Sixteen bytes are left up to the top of memory, exactly one row; the other fifteen must be
  // blank.
  EXPECT_EQ(t.Text(17, 7, 6), "FFFFF0");
  EXPECT_EQ(WordAt(t, 0, 7), Hex4(Exchange().Memory(0).Read(0xFFFFFE)));
  for (int row = 8; row <= 22; ++row) EXPECT_EQ(t.Row(row), std::string(80, ' ')) << row;
}

TEST(MemoryReadWrite, TypedDigitsAreWrittenWithF4) {
  Tool t(ConnectedToExchange());
  Exchange().Memory(0).Write(Scratch, 0x1234);
  // The last word of the page: 255 bytes would be odd, so it is at 15 * 16 + 14 = FE.
  Exchange().Memory(0).Write(Scratch + 0xFE, 0x5678);
  OpenMemoryReadWrite(t);
  t.Type("120000", Enter);
  t.Type("a");
  // A digit replaces the one under the cursor, here the highest of 1234, and the cursor moves to
  // the next column.
  EXPECT_EQ(WordAt(t, 0, 0), "A234");
  EXPECT_EQ(t.Attr(27, 7), AttrReverse);
  EXPECT_EQ(t.Attr(26, 7), AttrNormal);
  // Back over word 0 and round to the last digit of the page; typing there wraps to the first.
  t.Type(Left, Left, "b");
  EXPECT_EQ(WordAt(t, 15, 7), "567B");
  EXPECT_EQ(t.Attr(26, 7), AttrReverse);
  EXPECT_EQ(Exchange().Memory(0).Read(Scratch), 0x1234) << "nothing is written before F4";
  ForgetRequests();
  t.Press(F4);
  EXPECT_EQ(Exchange().Memory(0).Read(Scratch), 0xA234);
  EXPECT_EQ(Exchange().Memory(0).Read(Scratch + 0xFE), 0x567B);
  auto requests = MemoryRequests();
  // F4 writes the whole page, 64 words at a time, even though only two words were changed.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].type, 4);
  EXPECT_EQ(requests[1].address, Scratch + 128);
  EXPECT_EQ(requests[1].count, 64);
}

TEST(MemoryReadWrite, CursorMovesWrapAroundThePage) {
  Tool t(ConnectedToExchange());
  OpenMemoryReadWrite(t);
  t.Type("120000", Enter);
  struct Step {
    KeyCode key;
    int column;
    int row;
  };
  // Each step starts where the one before ended. Column 64 is the last digit of word 7, 61 + 3.
  // Going right from 29 skips the blank at 30 and lands on 31, and going left skips it again.
  const Step steps[] = {
      {Up, 26, 22},   {Down, 26, 7},  {ShiftTab, 64, 22}, {Tab, 26, 7},  {Right, 27, 7},
      {Enter, 28, 7}, {Right, 29, 7}, {Right, 31, 7},     {Left, 29, 7}, {Down, 29, 8},
  };
  for (const Step& s : steps) {
    t.Press(s.key);
    EXPECT_EQ(t.Attr(s.column, s.row), AttrReverse) << std::hex << s.key;
  }
}

TEST(MemoryReadWrite, AFailedFirstWriteSkipsTheSecond) {
  Tool t(ConnectedToExchange());
  Errors errors(t);
  OpenMemoryReadWrite(t);
  t.Type("120000", Enter, "f");
  // Three refusals use up the attempts of one write and no more, so the second F4 below finds the
  // exchange willing again.
  Exchange().Fault().refuseRequests = 3;
  Exchange().Fault().refuseType = 4;
  ForgetRequests();
  t.Press(F4);
  EXPECT_TRUE(errors.Saw("Communication error"));
  auto requests = MemoryRequests();
  ASSERT_EQ(requests.size(), 3u);  // three attempts at the first half
  for (const MemoryRequest& r : requests) EXPECT_EQ(r.address, Scratch);
  // The page stays as typed, so the write can be repeated.
  EXPECT_EQ(WordAt(t, 0, 0)[0], 'F');
  t.Press(F4);
  EXPECT_EQ(Exchange().Memory(0).Read(Scratch) >> 12, 0xF);
}

TEST(MemoryReadWrite, AFailedReadAsksForTheAddressAgain) {
  Tool t(ConnectedToExchange());
  Errors errors(t);
  OpenMemoryReadWrite(t);
  // Set only after the screen is open, so that the lost replies are those to the page read.
  Exchange().Fault().dropReplies = 3;
  t.Type("120000", Enter);
  EXPECT_TRUE(errors.Saw("Communication error"));
  EXPECT_EQ(t.Text(1, 24, 23), "Enter  System Number = ");
  // Esc with no page shown asks again.
  t.Press(Esc);
  EXPECT_EQ(t.Text(1, 24, 23), "Enter  System Number = ");
  // The typed address is still in its field, so Enter alone repeats the read.
  t.Press(Enter);
  EXPECT_EQ(t.Text(17, 7, 6), "120000");
}

TEST(MemoryReadWrite, F1AsksAgainAndEscGoesBackToThePage) {
  Tool t(ConnectedToExchange());
  OpenMemoryReadWrite(t);
  // The cursor is moved off the first digit on purpose: after Esc it must be back at column 26.
  t.Type("120000", Enter, Right);
  ForgetRequests();
  t.Type(F1, "4", Esc);
  // Going back to the page shows what was already read, without asking the exchange.
  EXPECT_TRUE(MemoryRequests().empty());
  EXPECT_EQ(t.Text(17, 7, 6), "120000");
  EXPECT_EQ(t.Attr(26, 7), AttrReverse);
  t.Type(F1, "130000", Enter);
  EXPECT_EQ(t.Text(17, 7, 6), "130000");
}

TEST(MemoryReadWrite, TheLastAcceptedEntryIsOfferedNextTime) {
  Tool t(ConnectedToExchange());
  OpenMemoryReadWrite(t);
  EXPECT_EQ(t.Text(1, 24, 52), "Enter  System Number = [1], Start Address = [      ]");
  t.Type("1F0", Tab, "2", Enter, Enter);
  // The 222 is given up with Esc, so it must not replace the remembered 1F0.
  t.Type(F1, "222", Esc, F8);
  EXPECT_EQ(t.Text(1, 1, 14), "Other Function");
  t.Type("1", Enter);
  EXPECT_EQ(t.Text(1, 24, 52), "Enter  System Number = [2], Start Address = [1F0   ]");
}

}  // namespace
}  // namespace velx::testing
