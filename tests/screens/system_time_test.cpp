// System Time and Version on the built-in exchange: they talk to the exchange
// directly and hold no system data.
#include <vector>

#include "link/packet.h"
#include "screens/screen_fixture.h"

namespace velx::testing {
namespace {

// Thursday, 29 February 2024, 11:58:30 PM.
constexpr sim::ClockFields LeapNight{24, 2, 29, 4, 11, 58, 30, 1};

// The simulated clock starts at LeapNight, so the texts expected do not depend on the time of the
// run.
Tool::Setup OnClock(sim::Units units = sim::Units::Both) {
  Tool::Setup setup = OnExchange({}, units);
  setup.sim.exchange.clockStart = LeapNight;
  return setup;
}

// Counts what the PC sent with this packet type, repeats included. The type is the second byte, so
// entries shorter than two bytes are passed over.
int PacketsOfType(uint8_t type) {
  int n = 0;
  for (const sim::TranscriptEntry& e : Exchange().Log().Entries())
    if (e.source == sim::Source::Pc && e.bytes.size() >= 2 && e.bytes[1] == type) ++n;
  return n;
}

void OpenSystemTime(Tool& t) { OpenInteractive(t, {"3", "10"}); }

TEST(SystemTime, ShowsAndSetsTheExchangesClock) {
  Tool t(OnClock());
  MessageLog log(t);
  OpenSystemTime(t);
  EXPECT_EQ(t.Text(1, 1, 11), "System Time");
  // The clock runs on, but from 30 seconds past there is time to open the screen before the minute
  // changes.
  EXPECT_EQ(t.Text(30, 12, 23), "'24.Feb.29 THU 11:58 PM");
  EXPECT_TRUE(Editing(t, 31, 12));
  // March 1st, a Friday, at 07:05 AM.
  t.Type(Tab, Space, Tab, "01", Tab, Space, Tab, "07", Tab, "05", Tab, Space, F7);
  EXPECT_TRUE(log.Saw("Save completed"));
  sim::ClockFields now = Exchange().ClockNow(t.NowMs());
  EXPECT_EQ(now.year, 24);
  EXPECT_EQ(now.month, 3);
  EXPECT_EQ(now.day, 1);
  EXPECT_EQ(now.dayOfWeek, 5);
  EXPECT_EQ(now.hour, 7);
  EXPECT_EQ(now.minute, 5);
  // The screen has no field for seconds; a value this low shows that they no longer run on from
  // the 30 of the start.
  EXPECT_LT(now.second, 5);
  EXPECT_EQ(now.pm, 0);
  t.Press(F8);  // nothing changed since the clock was set
  EXPECT_EQ(t.Text(1, 1, 11), "System Menu");
}

TEST(SystemTime, AClockThatCannotBeReadIsNotShown) {
  Tool t(OnClock());
  MessageLog log(t);
  // Set once the Tool has its exchange and before the screen opens, so that it is the reading of
  // the clock that fails.
  Exchange().Fault().silent = true;
  OpenSystemTime(t);
  EXPECT_TRUE(log.Saw("Communication error"));
  EXPECT_EQ(t.Text(1, 1, 11), "System Menu");
}

TEST(SystemTime, ATimeTheExchangeRefusesKeepsTheScreen) {
  Tool t(OnClock());
  MessageLog log(t);
  OpenSystemTime(t);
  // Three refusals use up all the attempts at one save, as the packet count below confirms. The
  // limit to SetClock leaves other requests answered.
  Exchange().Fault().refuseRequests = 3;
  Exchange().Fault().refuseType = PacketType::SetClock;
  t.Type("25", F7);
  EXPECT_EQ(log.Last(), "Input error");
  EXPECT_EQ(PacketsOfType(PacketType::SetClock), 3);
  EXPECT_EQ(Exchange().ClockNow(t.NowMs()).year, 24);
  EXPECT_EQ(t.Text(31, 12, 2), "25");
  t.Press(F8);
  // The refused year still counts as unsaved, so F8 asks before it drops it.
  EXPECT_EQ(t.Text(1, 24, 56), "Screen will be change without SAVE new data. OK?(Y/N) =>");
}

// A date that does not exist never reaches the exchange.
TEST(SystemTime, FieldsOutOfTheirRangesAreRefusedBeforeSending) {
  struct Case {
    // The number of Tabs from the year is also the index of the field in FieldColumns: 2 is the
    // day, 4 the hour, 5 the minute.
    int tabs;
    const char* text;
  };
  constexpr int FieldColumns[] = {31, 34, 38, 41, 45, 48};
  // The hour is that of a 12-hour clock, so both 13 and 00 are out of range.
  for (const Case& c : {Case{2, "00"}, Case{2, "32"}, Case{4, "13"}, Case{4, "00"}, Case{5, "60"}}) {
    SCOPED_TRACE(c.text);
    Tool t(OnClock());
    MessageLog log(t);
    OpenSystemTime(t);
    for (int i = 0; i < c.tabs; ++i) t.Press(Tab);
    t.Type(c.text, F7);
    EXPECT_EQ(log.Last(), "Input error");
    EXPECT_EQ(PacketsOfType(PacketType::SetClock), 0);
    // cursorColumn counts from 0, the columns of the table from 1.
    EXPECT_EQ(t.Screen().cursorColumn, FieldColumns[c.tabs] - 1);
  }
}

TEST(Version, ShowsBothUnitsTexts) {
  Tool t(OnExchange());
  OpenInteractive(t, {"3", "11"});
  EXPECT_EQ(t.Text(25, 12, 27), "Master = [VB-MX4870M V2.00]");
  EXPECT_EQ(t.Text(25, 14, 27), "Slave  = [VB-MX4870S V2.00]");
  EXPECT_EQ(t.Text(73, 25, 4), "EXIT");
  // F4 puts a text page over the screen; the first F8 only closes that page, and a later one
  // leaves for the menu.
  t.Press(F4);
  EXPECT_EQ(t.Text(1, 1, 7), "Version");
  EXPECT_EQ(t.Text(5, 3, 10), "1. Version");
  t.Press(F8);
  EXPECT_EQ(t.Text(25, 12, 27), "Master = [VB-MX4870M V2.00]");
  t.Type(Enter, F7, F8);
  EXPECT_EQ(t.Text(1, 1, 11), "System Menu");
}

// Unlike System Time, this screen opens even when the exchange is silent: a unit without an answer
// gets 16 blanks and no error message.
TEST(Version, AUnitThatDoesNotAnswerShowsBlanks) {
  struct Case {
    const char* name;
    sim::Units units;
    bool silent;
    const char* master;
  };
  for (const Case& c : {Case{"no slave unit", sim::Units::MasterOnly, false, "VB-MX4870M V2.00"},
                        Case{"no answer at all", sim::Units::Both, true, "                "}}) {
    SCOPED_TRACE(c.name);
    Tool t(OnExchange({}, c.units));
    MessageLog log(t);
    Exchange().Fault().silent = c.silent;
    OpenInteractive(t, {"3", "11"});
    EXPECT_EQ(t.Text(35, 12, 16), c.master);
    EXPECT_EQ(t.Text(35, 14, 17), "                ]");
    EXPECT_FALSE(log.Saw("Communication error"));
  }
}

}  // namespace
}  // namespace velx::testing
