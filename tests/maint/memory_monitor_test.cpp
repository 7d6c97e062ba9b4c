// The Memory Online Monitor against the built-in exchange: windows started by
// an address entry, the refresh interval, stopping, and read failures.
#include <gtest/gtest.h>

#include "maint_fixture.h"

namespace velx::testing {
namespace {

// Drives the monitor by keys in the whole tool and checks both sides: the text in the four windows
// and the memory requests that reached the exchange. A test opens the monitor, starts windows and
// lets virtual time pass with Advance, during which the running windows are read again. The
// request log grows from the connection on, so ForgetRequests has to come just before the step
// whose reads are counted.
constexpr uint32_t Scratch = 0x120000;

struct Origin {
  int x;
  int y;
};
// Column and row, counted from 1, of the first address in each window. The Self or Mate label
// stands seven columns to the left, one row down.
constexpr Origin Origins[4] = {{10, 4}, {50, 4}, {10, 14}, {50, 14}};

void OpenMonitor(Tool& t) {
  OpenOtherFunction(t);
  t.Type("2", Enter);
}

// F1..F4, the address, then the system number behind Tab; Enter twice ends the entry.
void StartWindow(Tool& t, int window, const char* address, const char* system = "1") {
  // Function keys carry their number in the high byte, so the next key is 0x100 higher: window 2
  // gives F1 + 0x200, which is F3.
  t.Type(static_cast<KeyCode>(F1 + (window << 8)), address, Tab, system, Enter, Enter);
}

// Joins all the cells a window may write: 8 for the label and 8 rows of 27, 224 characters in all.
// Blank compares the same length, so the two must change together.
std::string Area(const Tool& t, int window) {
  const Origin& o = Origins[window];
  std::string area = t.Text(o.x - 7, o.y + 1, 8);
  for (int r = 0; r < 8; ++r) area += t.Text(o.x, o.y + r, 27);
  return area;
}

bool Blank(const Tool& t, int window) { return Area(t, window) == std::string(8 + 8 * 27, ' '); }

std::vector<uint32_t> ReadAddresses() {
  std::vector<uint32_t> addresses;
  for (const MemoryRequest& r : MemoryRequests()) addresses.push_back(r.address);
  return addresses;
}

TEST(MemoryMonitor, AWindowOnMateShowsEightRows) {
  Tool t(ConnectedToExchange());
  OpenMonitor(t);
  EXPECT_EQ(t.Text(43, 25, 7), "Wait 5 ");
  EXPECT_FALSE(t.Screen().CursorVisible());
  ForgetRequests();
  // System 2 is the other unit: its words come from Memory(1) and its reads have type 7. The short
  // address is shown filled up to 001000.
  StartWindow(t, 1, "1000", "2");
  EXPECT_EQ(t.Text(43, 5, 4), "Mate");
  // A row holds four words, or 8 bytes, so row 3 starts at 001018. Eight rows make the 32 words of
  // the single request below.
  for (int r = 0; r < 8; ++r) {
    char address[8];
    std::snprintf(address, sizeof address, "%06X", 0x1000 + 8 * r);
    EXPECT_EQ(t.Text(50, 4 + r, 6), address);
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(t.Text(58 + 5 * c, 4 + r, 4), Hex4(Exchange().Memory(1).Read(0x1000 + 8 * r + 2 * c)));
  }
  auto requests = MemoryRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].type, 7);
  EXPECT_EQ(requests[0].count, 32);
  EXPECT_TRUE(Blank(t, 0));
}

// The time from one read of a window to the next, once the cycle is under way.
uint64_t CycleMs() {
  auto requests = MemoryRequests();
  // The first read follows the entry and not a full wait, so the spacing is taken from the last
  // two of at least three. With fewer the result is 0, which fails the comparison.
  if (requests.size() < 3) return 0;
  return requests.back().ms - requests[requests.size() - 2].ms;
}

TEST(MemoryMonitor, TheIntervalDigit) {
  Tool t(ConnectedToExchange());
  OpenMonitor(t);
  StartWindow(t, 0, "120000");
  t.Advance(12000);
  EXPECT_NEAR(static_cast<double>(CycleMs()), 5000, 100);
  // Changed behind the tool's back: the new value can reach the screen only through another read.
  Exchange().Memory(0).Write(Scratch, 0x4242);
  t.Advance(5000);
  EXPECT_EQ(t.Text(18, 4, 4), "4242");

  t.Press(static_cast<KeyCode>(KeyOfChar('9')));
  EXPECT_EQ(t.Text(48, 25, 1), "9");
  // Zero is no interval, so the 9 stays.
  t.Press(static_cast<KeyCode>(KeyOfChar('0')));
  EXPECT_EQ(t.Text(48, 25, 1), "9");
  ForgetRequests();
  t.Advance(30000);
  EXPECT_NEAR(static_cast<double>(CycleMs()), 9000, 100);
}

TEST(MemoryMonitor, EscLeavesTheWindowAsItWas) {
  Tool t(ConnectedToExchange());
  OpenMonitor(t);
  StartWindow(t, 2, "120000");
  ForgetRequests();
  t.Type(F3, "130000", Esc);
  // The key's label is reversed while its entry is open; normal again means the entry has ended.
  EXPECT_EQ(t.Attr(23, 25), AttrNormal);
  t.Advance(5500);
  EXPECT_EQ(t.Text(10, 14, 6), "120000");
  // Both reads go to the old address, and the typed 130000 is never asked for.
  EXPECT_EQ(ReadAddresses(), (std::vector<uint32_t>{Scratch, Scratch}));
}

TEST(MemoryMonitor, StoppingWindows) {
  Tool t(ConnectedToExchange());
  OpenMonitor(t);
  for (int w = 0; w < 4; ++w) StartWindow(t, w, "120000");
  for (int w = 0; w < 4; ++w) EXPECT_FALSE(Blank(t, w)) << w;
  t.Press(static_cast<KeyCode>(0x5400));  // Shift+F1
  EXPECT_TRUE(Blank(t, 0));
  EXPECT_FALSE(Blank(t, 1));
  ForgetRequests();
  t.Advance(5500);
  // One cycle passes in this time, with one read for each of the three windows still running.
  EXPECT_EQ(ReadAddresses().size(), 3u);
  t.Press(F7);
  for (int w = 0; w < 4; ++w) EXPECT_TRUE(Blank(t, w)) << w;
  ForgetRequests();
  t.Advance(5500);
  EXPECT_TRUE(MemoryRequests().empty());
}

TEST(MemoryMonitor, TheTopOfMemoryShowsTwoRows) {
  Tool t(ConnectedToExchange());
  OpenMonitor(t);
  // Eight rows are shown first, so that the blank rows checked below must have been erased and
  // were not just never written.
  StartWindow(t, 3, "0");
  StartWindow(t, 3, "FFFFF0");
  EXPECT_EQ(t.Text(50, 14, 6), "FFFFF0");
  // From FFFFF0 only 16 bytes remain, which is two rows of 8. The last word, at column 73, is
  // FFFFF8 + 6 = FFFFFE.
  EXPECT_EQ(t.Text(50, 15, 6), "FFFFF8");
  EXPECT_EQ(t.Text(73, 15, 4), Hex4(Exchange().Memory(0).Read(0xFFFFFE)));
  for (int r = 2; r < 8; ++r) EXPECT_EQ(t.Text(50, 14 + r, 27), std::string(27, ' ')) << r;
}

TEST(MemoryMonitor, EntriesThatAreRefused) {
  Tool t(ConnectedToExchange());
  Errors errors(t);
  OpenMonitor(t);
  // The window must be running already, so that the refused entries have something to leave
  // unchanged.
  StartWindow(t, 0, "120000");
  // An empty address asks again without a message; Esc then gives up.
  t.Type(F1, Enter);
  EXPECT_EQ(t.Text(1, 24, 23), "Enter  System Number = ");
  EXPECT_EQ(t.Attr(3, 25), AttrReverse);
  t.Press(Esc);
  EXPECT_FALSE(errors.Saw("Illegal ADDRESS"));
  // Odd: the window keeps its address.
  t.Type(F1, "130001", Enter);
  EXPECT_TRUE(errors.Saw("Illegal ADDRESS"));
  EXPECT_EQ(t.Attr(3, 25), AttrNormal);
  EXPECT_EQ(t.Text(10, 4, 6), "120000");
}

TEST(MemoryMonitor, AFailedReadShowsInItsWindowOnly) {
  SimSettings settings;
  // Unit 1 is absent, so reads for system 2 fail while those for system 1 go on.
  settings.exchange.units = sim::Units::MasterOnly;
  Tool t(ConnectedToExchange(settings));
  Errors errors(t);
  OpenMonitor(t);
  StartWindow(t, 0, "120000");
  StartWindow(t, 1, "120000", "2");
  EXPECT_EQ(t.Text(50, 7, 19), "Communication error");
  EXPECT_EQ(t.Text(10, 4, 6), "120000");
  // The monitor reports a failed read inside the window and keeps row 24 free of it.
  EXPECT_FALSE(errors.Saw("Communication error"));
  // The mate comes up: the next turn blanks the error and reads again.
  Exchange().SetUnits(sim::Units::Both);
  t.Advance(5500);
  EXPECT_EQ(t.Text(50, 4, 6), "120000");
  EXPECT_EQ(t.Text(43, 5, 4), "Mate");
}

TEST(MemoryMonitor, KeysTypedDuringACycleActBeforeItsNextWindow) {
  Tool t(ConnectedToExchange());
  OpenMonitor(t);
  for (int w = 0; w < 4; ++w) StartWindow(t, w, "120000");
  // Every reply takes at least 100 ms, so a key queued 50 ms into the cycle falls within the first
  // read.
  Exchange().Fault().replyDelayMs = 100;
  ForgetRequests();
  // The wait ends at the fifth change of the seconds; Shift+F4 arrives while
  // window 1 is being read.
  uint64_t cycleStart = t.NowMs() / 1000 * 1000 + 5000;
  t.Console().QueueKey(static_cast<KeyCode>(0x5700), cycleStart + 50);
  t.Advance(cycleStart + 1000 - t.NowMs());
  // Windows 1 to 3 are read; the fourth was stopped before its turn came.
  EXPECT_EQ(ReadAddresses().size(), 3u);
  EXPECT_TRUE(Blank(t, 3));
}

TEST(MemoryMonitor, F8LeavesFromTheWaitAndFromAnEntry) {
  Tool t(ConnectedToExchange());
  OpenMonitor(t);
  t.Press(F8);
  EXPECT_EQ(t.Text(1, 1, 14), "Other Function");
  // F8 in an open entry leaves the monitor at once, where Esc would only end the entry.
  t.Type("2", Enter, F2, F8);
  EXPECT_EQ(t.Text(1, 1, 14), "Other Function");
}

}  // namespace
}  // namespace velx::testing
