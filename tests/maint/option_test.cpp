// The Option menu, Address Setting and the option displays against the
// built-in exchange: the entry queries, the address table, the display loop
// with its keys, the reads by display table, the layouts and CLEAR.
#include <gtest/gtest.h>

#include "maint_fixture.h"

namespace velx::testing {
namespace {

// Checks the option displays by comparing what they show with the very words the exchange sent,
// and their requests with the simulator's own table addresses. Opening the Option menu reads the
// address table once; each display then takes its base addresses from it, as changed in Address
// Setting. A display reads nothing until F6 or F7, and ReadOnce lets enough virtual time pass for
// a whole reading. Requests are logged from the connection on, so the log is cleared before each
// step that is counted.
uint32_t TableAt(sim::OptionTable k) { return sim::OptionTableAddress[k]; }

void OpenOptionMenu(Tool& t) {
  OpenOtherFunction(t);
  t.Type("3", Enter);
}

void OpenDisplay(Tool& t, const char* item) {
  OpenOptionMenu(t);
  t.Type(item, Enter);
}

// A reading runs through its key waits while virtual time goes on.
void ReadOnce(Tool& t) {
  t.Press(F7);
  t.Advance(60000);
}

// Circuit labels run downwards, one character to a row, so they are gathered along a column.
std::string DownText(const Tool& t, int column, int row, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += t.Text(column, row + i, 1);
  return text;
}

// Matches the start address exactly and takes reads and writes alike.
std::vector<MemoryRequest> RequestsAt(uint32_t address) {
  std::vector<MemoryRequest> found;
  for (const MemoryRequest& r : MemoryRequests())
    if (r.address == address) found.push_back(r);
  return found;
}

TEST(OptionMenu, EntryReadsTheAddressTableOfSelf) {
  Tool t(ConnectedToExchange());
  ForgetRequests();
  OpenOptionMenu(t);
  EXPECT_EQ(t.Text(1, 1, 6), "Option");
  EXPECT_EQ(t.Text(13, 25, 6), "Master");
  auto requests = MemoryRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].type, 5);
  EXPECT_EQ(requests[0].address, 0x000410u);
  // Two words for each address, so 26 words carry 13 of them.
  EXPECT_EQ(requests[0].count, 26);
  t.Type("1", Enter);
  EXPECT_EQ(t.Text(1, 1, 15), "Address Setting");
  // Each address is a high and a low word: 0x0010, 0x1000 make 101000.
  for (int k = 0; k < sim::OptionTableCount; ++k) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", sim::OptionTableAddress[k]);
    EXPECT_EQ(t.Text(46, 6 + k, 6), text) << k;
  }
}

TEST(OptionMenu, ARefusedSystemQueryLeavesWithoutAMessage) {
  Tool t(ConnectedToExchange());
  Errors errors(t);
  OpenOtherFunction(t);
  // Set after the menu has been reached; three refusals of type 9 spend every attempt of the
  // query.
  Exchange().Fault().refuseRequests = 3;
  Exchange().Fault().refuseType = 9;
  ForgetRequests();
  t.Type("3", Enter);
  EXPECT_EQ(t.Text(1, 1, 14), "Other Function");
  EXPECT_FALSE(errors.Saw("Parameter error"));
  EXPECT_FALSE(errors.Saw("Communication error"));
  EXPECT_TRUE(MemoryRequests().empty()) << "no table is read after a refusal";
}

TEST(AddressSetting, F8TakesOverTheValidTexts) {
  Tool t(ConnectedToExchange());
  Errors errors(t);
  OpenOptionMenu(t);
  t.Type("1", Enter);
  // CM TOP becomes 131000; RSC TSW is blanked and GCM EXT TOP made odd: both keep their entries.
  t.Type(CtrlHome, Down, Right, "3", Down, "10300", "1", F8);
  EXPECT_EQ(errors.Count("Illegal ADDRESS"), 2);
  EXPECT_EQ(t.Text(1, 1, 6), "Option");
  t.Type("1", Enter);
  EXPECT_EQ(t.Text(46, 6, 6), "      ") << "the texts stay as typed";
  EXPECT_EQ(t.Text(46, 7, 6), "131000");
  t.Press(F8);
  ForgetRequests();
  t.Type("5", Enter);  // CM CO/DOOR LINK CCT reads from CM TOP
  ReadOnce(t);
  // The offset 4352 is 32 * 136, just past the 32 blocks that item 4 reads from the same base. The
  // new base shows that the accepted text has reached the displays.
  EXPECT_EQ(RequestsAt(0x131000 + 4352).size(), 1u);
  t.Type(F8, "7", Enter);  // GCM from its table entry, unchanged
  ForgetRequests();
  t.Type(F8, "6", Enter);
  ReadOnce(t);
  // The refused text had no effect: the read still goes to the address from the exchange's table.
  EXPECT_EQ(RequestsAt(TableAt(sim::GcmExtTop)).size(), 1u);
}

TEST(OptionDisplay, NothingIsReadBeforeF6OrF7) {
  Tool t(ConnectedToExchange());
  OpenDisplay(t, "10");
  ForgetRequests();
  // Four times the interval, so a display that read on its own would be caught.
  t.Advance(20000);
  EXPECT_TRUE(MemoryRequests().empty());
  EXPECT_EQ(t.Text(33, 25, 7), "Wait 5 ");
  EXPECT_EQ(t.Text(23, 25, 5), "CLEAR");
  ReadOnce(t);
  EXPECT_FALSE(MemoryRequests().empty());
}

// The time from one reading to the next: the reading itself (a block, then a
// wait for the seconds to change, three times) and the interval.
uint64_t ReadingSpacing(uint32_t first) {
  auto reads = RequestsAt(first);
  // At least three readings are needed, so that the last gap lies between two regular ones.
  // Otherwise 0 is returned and the comparison fails.
  if (reads.size() < 3) return 0;
  return reads.back().ms - reads[reads.size() - 2].ms;
}

TEST(OptionDisplay, TheIntervalDigitAndContinuousReading) {
  Tool t(ConnectedToExchange());
  OpenDisplay(t, "10");
  t.Press(static_cast<KeyCode>(KeyOfChar('3')));
  EXPECT_EQ(t.Text(33, 25, 7), "Wait 3 ");
  // Zero is ignored and the 3 remains.
  t.Press(static_cast<KeyCode>(KeyOfChar('0')));
  EXPECT_EQ(t.Text(33, 25, 7), "Wait 3 ");
  ForgetRequests();
  t.Press(F6);
  t.Advance(30000);
  // A reading of three blocks takes about 3 seconds, as each is followed by a wait for the next
  // second. The interval adds 3 more, which makes 6000 ms.
  EXPECT_NEAR(static_cast<double>(ReadingSpacing(TableAt(sim::DbErrorCnt))), 6000, 100);
  t.Press(F1);
  ForgetRequests();
  t.Advance(30000);
  EXPECT_TRUE(MemoryRequests().empty()) << "F1 stops the reading";
}

TEST(OptionDisplay, TheIntervalLabelOutlastsEveryRepaint) {
  Tool t(ConnectedToExchange());
  OpenDisplay(t, "8");
  ASSERT_EQ(t.Text(1, 1, 19), "Major Error Pointer");
  t.Press(0x4837);  // 7 on the numeric keypad
  ASSERT_EQ(t.Text(33, 25, 7), "Wait 7 ");
  // Three different ways to redraw: F5 turns the page, F3 clears and F2 changes the system. None
  // may bring back the default digit.
  for (KeyCode repaint : {F5, F3, F2}) {
    t.Press(repaint);
    EXPECT_EQ(t.Text(33, 25, 7), "Wait 7 ") << "after " << std::hex << repaint;
  }
  EXPECT_EQ(t.Text(13, 25, 6), "Slave ");
}

TEST(OptionDisplay, F1CutsAReadingShortAtTheNextBlock) {
  Tool t(ConnectedToExchange());
  OpenDisplay(t, "9");
  ForgetRequests();
  t.Press(F6);  // the first block is read; the key wait after it is under way
  EXPECT_EQ(MemoryRequests().size(), 1u);
  t.Press(F1);
  t.Advance(30000);
  // The count is still 1 after thirty seconds, so the rest of the reading was dropped and not
  // merely delayed.
  EXPECT_EQ(MemoryRequests().size(), 1u);
  EXPECT_EQ(t.Text(21, 1, 11), "           ") << "nothing of a cut reading is shown";
}

TEST(OptionDisplay, PointersAndTimeStamps) {
  Tool t(ConnectedToExchange());
  sim::UnitMemory& memory = Exchange().Memory(0);
  const uint32_t minor = TableAt(sim::MinorAlarm);
  const uint32_t major = TableAt(sim::MajorAlarm);
  memory.Write(minor, 0x0000);
  memory.Write(minor + 2, 0x1234);
  // Digits are stored as decimal pairs: 30 in 3000 are the seconds, 15 in 4215 the minutes, 0428
  // is April 28, and 94 in 4094 the year.
  const uint16_t stamp[4] = {0x3000, 0x4215, 0x0428, 0x4094};
  // A minor alarm record is five words, one of data and four of time stamp. Behind the pointer
  // word, record 0 starts at 2 and record 1 at 12, so its stamp is at 14.
  for (int i = 0; i < 4; ++i) memory.Write(minor + 4 + 2 * i, stamp[i]);
  for (int i = 0; i < 4; ++i) memory.Write(minor + 14 + 2 * i, 0);  // record 1: no stamp
  memory.Write(major, 0x0001);                                      // record 0's mail pointer
  // Four records of 368 bytes come first, which puts the pointer at 1472 and the word after it at
  // 1474. The time stamp of a record is its last 8 bytes, from 360.
  memory.Write(major + 1472, 0x0005);
  memory.Write(major + 1474, 0xFFFF);
  memory.Write(major + 360, 0x0000);  // a zero word: no time stamp line

  OpenDisplay(t, "9");
  ReadOnce(t);
  // The value in brackets is the record before the pointer. Before 0 comes the last of the 32
  // records, 1F.
  EXPECT_EQ(t.Text(21, 1, 11), "0000 (001F)");
  EXPECT_EQ(t.Text(4, 3, 4), "1234");
  EXPECT_EQ(t.Text(9, 3, 28), "['94.Apr.28 THU 02:15:30 PM]");
  EXPECT_EQ(t.Text(9, 4, 28), std::string(28, ' '));

  t.Type(F8, "8", Enter);
  ReadOnce(t);
  // With four records the previous one is taken modulo 4: 5 gives 4, which is 0. Further down,
  // pointer 0 gives 3.
  EXPECT_EQ(t.Text(21, 1, 11), "0005 (0000)");
  EXPECT_EQ(t.Text(47, 1, 17), "FFFF (HARD)      ");
  EXPECT_EQ(t.Text(14, 3, 11), "0001 (0000)");
  // The record's stamp begins with a zero word, so its line stays empty; the same place is filled
  // once a stamp is written.
  EXPECT_EQ(t.Text(50, 22, 28), std::string(28, ' '));
  memory.Write(major + 1472, 0x0000);
  memory.Write(major + 1474, 0x0001);
  for (int i = 0; i < 4; ++i) memory.Write(major + 360 + 2 * i, stamp[i]);
  ReadOnce(t);
  EXPECT_EQ(t.Text(21, 1, 11), "0000 (0003)");
  EXPECT_EQ(t.Text(47, 1, 17), "0001 (DIAG START)");
  EXPECT_EQ(t.Text(50, 22, 28), "['94.Apr.28 THU 02:15:30 PM]");
  // The words of the stamp are also shown raw, one to a row, next to the decoded line.
  EXPECT_EQ(t.Text(73, 17, 4), "3000");
  EXPECT_EQ(t.Text(73, 20, 4), "4094");
}

TEST(OptionDisplay, DbErrorMapAndCounters) {
  Tool t(ConnectedToExchange());
  const uint32_t map = TableAt(sim::DbErrorMap);
  Exchange().Memory(0).Write(map, 0x8001);
  Exchange().Memory(0).Write(TableAt(sim::DbErrorCnt), 0x0042);
  OpenDisplay(t, "10");
  ForgetRequests();
  ReadOnce(t);
  // The map word is drawn as bits, highest first, so 8001 has a 1 at either end.
  EXPECT_EQ(t.Text(15, 4, 16), "1000000000000001");
  EXPECT_EQ(t.Text(20, 1, 4), "0042");
  auto requests = MemoryRequests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].count, 1);
  // Five words are read as one block of 124.
  EXPECT_EQ(requests[1].address, map);
  EXPECT_EQ(requests[1].count, 124);
  const MemoryRequest& npr = requests[2];
  char total[9];
  // The total is 32 bits wide, with its high word first.
  std::snprintf(total, sizeof total, "%04X%04X", npr.words[8], npr.words[9]);
  EXPECT_EQ(t.Text(17, 21, 8), total);
}

TEST(OptionDisplay, CmExtCctLabelsFollowSystemAndPage) {
  Tool t(ConnectedToExchange());
  OpenDisplay(t, "4");
  // The first two digits are the circuit and the third is the page: 011 is circuit 01 on page 1,
  // and 322 is circuit 32 on page 2.
  EXPECT_EQ(DownText(t, 1, 1, 3), "011");
  EXPECT_EQ(DownText(t, 1, 16, 3), "CCT");
  EXPECT_EQ(t.Attr(1, 16), AttrReverse);
  t.Press(F5);
  EXPECT_EQ(DownText(t, 1, 1, 3), "012");
  EXPECT_EQ(DownText(t, 76, 13, 3), "322");
  ForgetRequests();
  ReadOnce(t);
  auto requests = MemoryRequests();
  ASSERT_EQ(requests.size(), 32u);
  // A circuit has 136 bytes, two pages of 34 words. Page 2 therefore starts 68 bytes in, and the
  // next circuit follows 136 further on.
  EXPECT_EQ(requests[0].address, TableAt(sim::CmTop) + 68);
  EXPECT_EQ(requests[31].address, TableAt(sim::CmTop) + 68 + 136 * 31);
  EXPECT_EQ(requests[0].count, 34);
  EXPECT_EQ(t.Text(2, 1, 4), Hex4(requests[0].words[0]));
  EXPECT_EQ(t.Text(77, 22, 4), Hex4(requests[31].words[33]));
  // The other system: its page starts at 0 again.
  t.Press(F2);
  EXPECT_EQ(t.Text(13, 25, 6), "Slave ");
  // The other system's circuits go on from 33, so its last label on page 2 is 642.
  EXPECT_EQ(DownText(t, 1, 1, 3), "331");
  t.Press(F5);
  EXPECT_EQ(DownText(t, 1, 1, 3), "332");
  EXPECT_EQ(DownText(t, 76, 13, 3), "642");
  ForgetRequests();
  ReadOnce(t);
  // Type 7 reads the other unit's memory; type 5 would be the own one.
  EXPECT_EQ(MemoryRequests()[0].type, 7);
}

TEST(OptionDisplay, F2BeepsWithoutTheOtherSystem) {
  SimSettings settings;
  settings.exchange.units = sim::Units::MasterOnly;
  Tool t(ConnectedToExchange(settings));
  OpenDisplay(t, "7");
  // Only the increase counts, since earlier steps may have beeped too.
  int beeps = t.Beeps();
  t.Press(F2);
  EXPECT_EQ(t.Beeps(), beeps + 1);
  EXPECT_EQ(t.Text(13, 25, 6), "Master");
  ForgetRequests();
  ReadOnce(t);
  EXPECT_EQ(MemoryRequests()[0].type, 5);
}

TEST(OptionDisplay, TswResourceReadsItsTablesAndRestartsThePeaks) {
  Tool t(ConnectedToExchange());
  const uint32_t rsc = TableAt(sim::RscTsw);
  const uint32_t peak = TableAt(sim::PeakMemory);
  OpenDisplay(t, "2");
  // Two rounds, because the second reading starts from the peaks that the first one wrote back.
  for (int reading = 0; reading < 2; ++reading) {
    SCOPED_TRACE(reading);
    ForgetRequests();
    ReadOnce(t);
    auto r = MemoryRequests();
    // Two blocks of time switch, one of resources, one for the mail area, five pool headers, the
    // peaks and the write that restarts them.
    ASSERT_EQ(r.size(), 11u);
    // 128 words of time switch in two blocks, then the resource table in one.
    EXPECT_EQ(r[0].address, rsc);
    // One block holds at most 124 words, or 248 bytes, so the last 4 of the 128 words need a
    // second one.
    EXPECT_EQ(r[1].address, rsc + 248);
    EXPECT_EQ(r[2].address, rsc + 512);
    // Each word fills two rows, the high byte above the low byte.
    EXPECT_EQ(t.Text(3, 3, 2), Hex4(r[0].words[0]).substr(0, 2));
    EXPECT_EQ(t.Text(3, 4, 2), Hex4(r[0].words[0]).substr(2, 2));
    EXPECT_EQ(t.Text(42, 2, 4), Hex4(r[2].words[0]));
    EXPECT_EQ(t.Text(69, 19, 4), Hex4(r[2].words[95]));
    // The mail area and the chain of pool headers.
    EXPECT_EQ(r[3].address, TableAt(sim::MailMemory));
    // Slot 0 is the mail area's maximum; the five pools fill the others as the chain is followed.
    uint16_t maximum[6] = {r[3].words[0]};
    EXPECT_EQ(t.Text(19, 19, 4), Hex4(static_cast<uint16_t>(r[3].words[0] - r[3].words[1])));
    uint32_t header = TableAt(sim::PoolMemory);
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(r[4 + k].address, header + 10) << k;
      maximum[1 + k] = r[4 + k].words[0];
      EXPECT_EQ(t.Text(7, 20 + k, 4), Hex4(maximum[1 + k]));
      // The next header lies behind this one's 18 bytes and two bytes for each unit of its
      // maximum: a maximum of 16 puts it 18 + 32 = 50 bytes on. A wrong maximum would thus shift
      // every later address.
      header += 18 + 2 * maximum[1 + k];
    }
    const MemoryRequest& peaks = r[9];
    EXPECT_EQ(peaks.address, peak);
    // The most ever in use is the maximum less the lowest free count.
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(t.Text(31, 19 + k, 4), Hex4(static_cast<uint16_t>(maximum[k] - peaks.words[k]))) << k;
    char task[8];
    // Shown in decimal, right-aligned in four columns, and as half the word that was read.
    std::snprintf(task, sizeof task, "%4d", peaks.words[6] / 2);
    EXPECT_EQ(t.Text(42, 22, 4), task);
    EXPECT_EQ(t.Text(54, 23, 4), "----");
    // The restart: the maxima over the lowest free counts, zeros over the stack peaks.
    const MemoryRequest& restart = r[10];
    EXPECT_EQ(restart.type, 4);
    EXPECT_EQ(restart.address, peak);
    // Asserted, because the loops below index all 17 words.
    ASSERT_EQ(restart.count, 17);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(restart.words[k], maximum[k]);
    for (int k = 6; k < 17; ++k) EXPECT_EQ(restart.words[k], 0);
  }
}

TEST(OptionDisplay, ClearWritesZerosOverTheDisplaysWords) {
  struct Case {
    const char* item;
    sim::OptionTable table;
    std::vector<std::pair<uint32_t, int>> writes;  // offset, words
  };
  // Offsets are in bytes and lengths in words, with 124 words to a block. Minor alarms have 1 + 32
  // * 5 = 161 words, which is 124 + 37. Major alarms have 1476 bytes, or 738 words: five full
  // blocks and 118. Item 7 has nothing to clear and must send nothing.
  const Case cases[] = {
      {"9", sim::MinorAlarm, {{0, 124}, {248, 37}}},
      {"8", sim::MajorAlarm, {{0, 124}, {248, 124}, {496, 124}, {744, 124}, {992, 124}, {1240, 118}}},
      {"10", sim::DbErrorCnt, {{0, 1}, {16, 5}, {32, 10}}},
      {"7", sim::CLevelTsw, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Tool t(ConnectedToExchange());
    OpenDisplay(t, c.item);
    // Turned away from page 0 first, so that the return to it after CLEAR can be seen.
    if (std::string(c.item) == "8") t.Press(F5);
    ForgetRequests();
    t.Press(F3);
    auto requests = MemoryRequests();
    ASSERT_EQ(requests.size(), c.writes.size());
    for (size_t i = 0; i < requests.size(); ++i) {
      EXPECT_EQ(requests[i].type, 4);
      EXPECT_EQ(requests[i].address, TableAt(c.table) + c.writes[i].first);
      EXPECT_EQ(requests[i].count, c.writes[i].second);
      // As many zeros as words means that every word written is zero.
      EXPECT_EQ(std::count(requests[i].words.begin(), requests[i].words.end(), 0), c.writes[i].second);
    }
    if (std::string(c.item) == "8") {
      EXPECT_EQ(t.Text(77, 1, 1), "0") << "back on page 0";
    }
  }
}

TEST(OptionDisplay, MajorAlarmPagesWrapAndReadTheirRecord) {
  Tool t(ConnectedToExchange());
  OpenDisplay(t, "8");
  EXPECT_EQ(t.Text(77, 1, 1), "0");
  t.Type(F5, F5, F5);
  EXPECT_EQ(t.Text(77, 1, 1), "3");
  ForgetRequests();
  ReadOnce(t);
  // Each page is one record, so page 3 is read from 3 * 368 = 1104 bytes into the table.
  EXPECT_EQ(MemoryRequests()[0].address, TableAt(sim::MajorAlarm) + 3 * 368);
  // Page 3 is the last of the four, so one more step wraps to 0.
  t.Press(F5);
  EXPECT_EQ(t.Text(77, 1, 1), "0");
}

TEST(OptionDisplay, AFailedBlockShowsCommunicationError) {
  Tool t(ConnectedToExchange());
  Errors errors(t);
  OpenDisplay(t, "7");
  // Three lost replies use up the attempts for the first block.
  Exchange().Fault().dropReplies = 3;
  ReadOnce(t);
  EXPECT_TRUE(errors.Saw("Communication error"));
  // The cells stay blank, so nothing of the failed reading is passed off as data.
  EXPECT_EQ(t.Text(3, 3, 4), "    ");
}

}  // namespace
}  // namespace velx::testing
