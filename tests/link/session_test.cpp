// The port operations, the line layer and the login dialogue against a scripted exchange.
#include <algorithm>
#include <cstring>
#include <functional>

#include "link/packet.h"
#include "link/serial_port.h"
#include "link/session.h"
#include "scripted_exchange.h"
#include "ui/keyboard.h"
#include "ui/video.h"

namespace velx::testing {
namespace {

using Session = LinkFixture;

TEST_F(Session, OpenPortSetsTheLineUpAndFlushes) {
  ASSERT_EQ(OpenPort(0, 9600, 4, 1, 8), 0);
  EXPECT_TRUE(exchange.dtr);
  EXPECT_TRUE(exchange.rts);
  EXPECT_EQ(exchange.events, (std::vector<std::string>{"open", "flow on", "purge"}));
  // Two settling waits of 9 ticks each.
  EXPECT_GE(Now(), 17 * TickMs);
  ClosePort(0);
  EXPECT_FALSE(exchange.dtr);
  EXPECT_FALSE(exchange.rts);
  EXPECT_FALSE(exchange.open);
}

TEST_F(Session, OpenPortOnAnOpenPortClosesItAndSucceedsOnTheSecondAttempt) {
  ASSERT_EQ(OpenPort(0, 9600, 4, 1, 8), 0);
  const uint64_t before = Now();
  ASSERT_EQ(OpenPort(0, 9600, 4, 1, 8), 0);
  EXPECT_EQ(exchange.opens, 2);
  EXPECT_EQ(exchange.events[3], "close");
  // Half a second to let go, then the settling of the new open.
  EXPECT_GE(Now() - before, 26 * TickMs);
  EXPECT_LE(Now() - before, 28 * TickMs);
}

TEST_F(Session, OpenPortFailsForAMissingDeviceOrPort) {
  PortDirectory empty("/dev/velx-none", "/dev/velx-none");
  Svc().ports = &empty;
  EXPECT_LT(OpenPort(0, 9600, 4, 1, 8), 0);
  Svc().ports = &directory;
  EXPECT_LT(OpenPort(2, 9600, 4, 1, 8), 0);
  EXPECT_LT(OpenPort(-1, 9600, 4, 1, 8), 0);
  EXPECT_EQ(exchange.opens, 0);
}

TEST_F(Session, DsrDipsShorterThanFourTicksAreNotALoss) {
  StartLink();
  uint64_t start = Now();
  exchange.lineUp = [start](uint64_t now) { return now < start || now >= start + 3 * TickMs; };
  EXPECT_EQ(DsrPresent(0), 1);
  start = Now();
  exchange.lineUp = [start](uint64_t now) { return now < start || now >= start + 6 * TickMs; };
  EXPECT_EQ(DsrPresent(0), 0);
  exchange.lineUp = [](uint64_t) { return false; };
  const uint64_t before = Now();
  EXPECT_EQ(CarrierPresent(0), 0);
  EXPECT_GE(Now() - before, 53 * TickMs);
}

TEST_F(Session, ASecondsTimeOutCountsChangesOfTheSecondsValue) {
  StartLink();
  console.SetTimeOfDay(10 * 3600 * 1000 + 12990);  // 10:00:12.99
  const uint64_t start = Now();
  SecondsCount count = StartSecondsCount();
  EXPECT_EQ(WaitByteSeconds(0, count, 3), 0);
  EXPECT_EQ(Now() - start, 2010u);
  // A byte ends the wait as soon as it is there.
  exchange.SendRaw({0x41}, Now() + 700);
  count = StartSecondsCount();
  EXPECT_EQ(WaitByteSeconds(0, count, 3), 1);
  EXPECT_EQ(Now() - start, 2710u);
}

TEST_F(Session, ReadLineEndsAtTheLineEndOrAfterTheSilence) {
  StartLink();
  char line[LineBufferSize];
  struct Case {
    const char* arriving;
    int nlCode;
    const char* read;
  };
  const Case cases[] = {
      {"OK\r\nnext", 0, "OK"},   {"OK\rnext", 1, "OK"},
      {"A\rB\r\n", 0, "A\rB"},    // a lone CR is data when lines end in CR LF
      {"\nOK\r", 1, "\nOK"},      // the LF of a CR LF exchange stays in front of the next line
      {"partial", 0, "partial"},  // silence ends the line
  };
  for (const Case& c : cases) {
    FlushPort(0);
    exchange.Say(c.arriving);
    ASSERT_EQ(ReadLine(0, 1, line, c.nlCode), 1) << c.arriving;
    EXPECT_STREQ(line, c.read) << c.arriving;
  }
  FlushPort(0);
  exchange.Say("\r\nOK\r\n");
  EXPECT_EQ(ExpectLine(0, 1, "OK", 0), 0);  // an empty line is no reply
}

TEST_F(Session, ReadLineSilenceIsIdleTimeButTheReadHasAnEnd) {
  StartLink();
  // Bytes 0.5 s apart keep a 1-second line read going...
  for (int i = 0; i < 2; ++i) exchange.SendRaw({static_cast<uint8_t>('a' + i)}, Now() + 500 * (i + 1));
  char line[LineBufferSize];
  uint64_t start = Now();
  ASSERT_EQ(ReadLine(0, 1, line, 0), 1);
  EXPECT_STREQ(line, "ab");
  EXPECT_GE(Now() - start, 1000 + 17 * TickMs);
  EXPECT_LE(Now() - start, 1000 + 18 * TickMs);
  EXPECT_EQ(ReadLine(0, 1, line, 0), 0);
  // ... but not past the time-out plus the time a full buffer takes on the line.
  for (int i = 0; i < 100; ++i) exchange.SendRaw({'x'}, Now() + 500 * (i + 1));
  start = Now();
  ASSERT_EQ(ReadLine(0, 1, line, 0), 1);
  EXPECT_LE(Now() - start, 18 * TickMs + LineTimeMs(0, LineBufferSize) + TickMs);
  EXPECT_LT(std::strlen(line), 10u);
}

TEST_F(Session, ReadLineNeverWritesBeyondItsBuffer) {
  StartLink();
  exchange.Say(std::string(40, 'x') + "\r\n");
  char small[16];
  std::memset(small, '#', sizeof small);
  ASSERT_EQ(ReadLine(0, 1, small, 0, 10), 1);
  EXPECT_STREQ(small, "xxxxxxxxx");
  EXPECT_EQ(small[10], '#');
}

TEST_F(Session, SendLineUsesTheLinksLineEnd) {
  StartLink();
  ASSERT_EQ(SendLine(0, "F6", 0), 1);
  ASSERT_EQ(SendLine(0, "F6", 1), 1);
  EXPECT_EQ(exchange.heard, "F6\r\nF6\r");
}

TEST_F(Session, ALoginWithTheRightPassword) {
  ASSERT_EQ(ConnectDirect(0, 9600, 4, 1, 8, 0, "1234"), 0);
  EXPECT_STREQ(ExchangeId, "VB-MX4870");
  EXPECT_EQ(exchange.heard, "\r\n1234\r\nECS OF\r\nPRG\r\n");
  // Flow control goes off between "ECS OF" and "PRG"; the buffers are emptied at the end.
  const auto& e = exchange.events;
  ASSERT_GE(e.size(), 2u);
  EXPECT_EQ(e[e.size() - 2], "flow off");
  EXPECT_EQ(e.back(), "purge");
  EXPECT_TRUE(exchange.open);
}

TEST_F(Session, ALoginWithLinesEndingInCr) {
  exchange.lineEnd = "\r";
  ASSERT_EQ(ConnectDirect(0, 9600, 4, 1, 8, 1, "1234"), 0);
  EXPECT_EQ(exchange.heard, "\r1234\rECS OF\rPRG\r");
}

struct LoginCase {
  const char* name;
  std::function<void(ScriptedExchange&)> arrange;
  int result;
  int passwordsSent;
};

class LoginResults : public LinkFixture, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginResults, ResultAndWhatWasSent) {
  GetParam().arrange(exchange);
  EXPECT_EQ(ConnectDirect(0, 9600, 4, 1, 8, 0, "1234"), GetParam().result);
  EXPECT_EQ(std::count(exchange.lines.begin(), exchange.lines.end(), "1234"), GetParam().passwordsSent);
  EXPECT_FALSE(exchange.open);  // a failed connect closes the port
}

INSTANTIATE_TEST_SUITE_P(
    Session, LoginResults,
    ::testing::Values(
        LoginCase{"WrongPasswordThreeTimes", [](ScriptedExchange& x) { x.password = "9999"; }, -3, 3},
        LoginCase{"WrongPasswordThenSilence",
                  [](ScriptedExchange& x) {
                    x.password = "9999";
                    x.silentAfterPasswords = 1;  // the next attempt's empty line counts as one
                  },
                  -2, 1},
        LoginCase{"AnotherTerminalEndsAtOnce", [](ScriptedExchange& x) { x.anotherTerminal = true; }, -7, 1},
        LoginCase{"NoIdentificationWord", [](ScriptedExchange& x) { x.welcome = "Welcome To VB-MX4870  Ver 2.0"; }, -2,
                  0},
        LoginCase{"NoOkToEchoOffEndsAtOnce", [](ScriptedExchange& x) { x.answerEchoOff = false; }, -2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The LF of each line stays in front of the next, which then no longer matches.
TEST_F(Session, ALoginReadingCrLinesFromACrLfExchangeFails) {
  EXPECT_EQ(ConnectDirect(0, 9600, 4, 1, 8, 1, "1234"), -2);
}

TEST_F(Session, ASilentExchangeGivesUpAfterThreeTenSecondAttempts) {
  exchange.silent = true;
  EXPECT_EQ(ConnectDirect(0, 9600, 4, 1, 8, 0, "1234"), -2);
  EXPECT_EQ(exchange.heard, "\r\n\r\n\r\n");
  EXPECT_GE(Now(), 3 * 180 * TickMs);
  EXPECT_LE(Now(), 3 * 181 * TickMs + 30 * TickMs);
}

TEST_F(Session, F8AbortsTheLoginAtTheStartOfAnAttempt) {
  console.TypeAhead(Key::F8);
  EXPECT_EQ(ConnectDirect(0, 9600, 4, 1, 8, 0, "1234"), -4);
  EXPECT_EQ(exchange.heard, "");
  // Another key is thrown away and the login goes on.
  console.TypeAhead(KeyOfChar('x'));
  EXPECT_EQ(ConnectDirect(0, 9600, 4, 1, 8, 0, "1234"), 0);
}

TEST_F(Session, F8DuringAWaitCountsOnlyAtTheNextAttempt) {
  exchange.password = "9999";
  exchange.silentAfterPasswords = 0;
  console.QueueKey(Key::F8, 3000);  // while the first attempt waits for its answer
  EXPECT_EQ(ConnectDirect(0, 9600, 4, 1, 8, 0, "1234"), -4);
  EXPECT_EQ(std::count(exchange.lines.begin(), exchange.lines.end(), "1234"), 1);
}

TEST_F(Session, ALongIdentificationWordIsCut) {
  exchange.welcome = "Welcome To VB-MX4870  Ver 2.0 Quellmark CO.,LTD. VB-MZ123456789";
  ASSERT_EQ(ConnectDirect(0, 9600, 4, 1, 8, 0, "1234"), 0);
  EXPECT_STREQ(ExchangeId, "VB-MZ1234");  // the last such word counts
}

TEST_F(Session, LogoutEndsProgrammingThenSaysBye) {
  StartLink();
  ASSERT_EQ(DisconnectDirect(0, 0), 0);
  ASSERT_EQ(exchange.packets.size(), 1u);
  EXPECT_EQ(exchange.packets[0], (Bytes{0x02, 0x0B, 0x0D}));
  EXPECT_EQ(exchange.lines.back(), "BYE");
  EXPECT_FALSE(exchange.open);
}

TEST_F(Session, AnUnansweredLogoutLeavesThePortOpen) {
  StartLink();
  exchange.silent = true;
  EXPECT_EQ(DisconnectDirect(0, 0), -1);
  EXPECT_EQ(exchange.packets.size(), 9u);  // three attempts of three tries, never "BYE"
  EXPECT_TRUE(exchange.lines.empty());
  EXPECT_TRUE(exchange.open);
}

TEST_F(Session, CommandsWithOneReplyLine) {
  StartLink();
  std::string answer;
  exchange.onCommand = [&answer](const std::string&) { return answer; };
  char reply[1024];
  struct Case {
    const char* answer;
    int either;
    int sends;
  };
  const Case cases[] = {
      {"OK 1", 1, 1},
      {"ER", 2, 1},
      {"NG", -2, 3},
      {"", -1, 3},
  };
  for (const Case& c : cases) {
    answer = c.answer;
    exchange.lines.clear();
    EXPECT_EQ(CommandExpectEither("T1", reply, "OK", "ER"), c.either) << c.answer;
    EXPECT_EQ(exchange.lines.size(), static_cast<size_t>(c.sends)) << c.answer;
  }
  answer = "ER 5";
  EXPECT_EQ(CommandExpect("T1", reply, "OK"), -2);
  EXPECT_EQ(CommandReply("T1", reply), 1);
  EXPECT_STREQ(reply, "ER 5");
  answer = "";
  EXPECT_EQ(CommandReply("T1", reply), 0);
  exchange.lines.clear();
  EXPECT_EQ(SendCommand("SA"), 1);
  EXPECT_EQ(exchange.lines, (std::vector<std::string>{"SA"}));

  LinkType = 0;
  EXPECT_EQ(CommandExpectEither("T1", reply, "OK", "ER"), -3);
  EXPECT_EQ(SendCommand("SA"), 0);
  EXPECT_EQ(exchange.lines.size(), 1u);
}

TEST_F(Session, ModemLinkCheckFindsNoCarrierInAPendingLine) {
  StartLink();
  LinkType = 2;
  EXPECT_EQ(CheckLink(), 1);
  exchange.Say("\r\nNO CARRIER\r\n");
  console.Wait(Now() + 100, false, {});
  EXPECT_EQ(CheckLink(), 0);  // the empty line in front is read past
  exchange.Say("\r\n");
  console.Wait(Now() + 100, false, {});
  EXPECT_EQ(CheckLink(), 1);  // an empty line alone is no lost call
  LinkType = 1;
  exchange.Say("NO CARRIER\r\n");
  console.Wait(Now() + 100, false, {});
  EXPECT_EQ(CheckLink(), 1);  // a direct link reads no lines
}

}  // namespace
}  // namespace velx::testing
