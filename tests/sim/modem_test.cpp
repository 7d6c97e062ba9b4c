// The Hayes modem in front of the exchange: command mode, dialling, data mode,
// the escape and carrier.
#include <gtest/gtest.h>

#include "pc_side.h"

namespace velx::sim {
namespace {

using testing::Pc;

// Plays the PC's side of a modem line and compares the exact bytes that come back, with the
// exchange answering behind the modem. Time is simulated: calls take pc.now, and the wait given to
// Receive decides which answers are due, so the windows in these tests are part of what they
// check. Most tests turn echo off first, either directly or through Connect, so that only results
// are left to compare.
constexpr char Greeting[] = "Welcome To VB-MX4870  Ver 2.0 Quellmark CO.,LTD.\r\nEnter Password\r\n";

// The declaration order matters, since modem is built on exchange and pc on modem.
struct ModemFixture : ::testing::Test {
  Exchange exchange;
  ModemLine modem{exchange};
  Pc pc{modem};

  // Adds only the CR that ends a command. The result holds everything received within ms,
  // including the echo while that is on.
  std::string Command(const std::string& text, uint64_t ms = 500) {
    pc.Send(text + "\r");
    return pc.Receive(ms);
  }
  // The tool's set-up and a dial that connects.
  void Connect() {
    Command("ATZ");
    // E0 turns the echo off. S12 counts fiftieths of a second, so 50 sets the escape guard time to
    // one second, which the escape test relies on.
    Command("ATE0V1X0S10=30S12=50");
    Command("AT&C1");
    Command("ATDT5550123", 5000);
  }
};

TEST_F(ModemFixture, CommandsAreAnsweredWithEchoAndResultsAsSet) {
  // The echo "ATZ\r" runs straight into the result "\r\nOK\r\n", which is why two CRs stand
  // together.
  EXPECT_EQ(Command("ATZ"), "ATZ\r\r\nOK\r\n");
  EXPECT_EQ(Command("ATE0V1X0S10=30S12=50"), "ATE0V1X0S10=30S12=50\r\r\nOK\r\n");  // echoed before it takes effect
  EXPECT_EQ(Command("AT\\N0"), "\r\nOK\r\n");
  EXPECT_EQ(Command("AT&C1"), "\r\nOK\r\n");
  EXPECT_EQ(Command("ATJ"), "\r\nERROR\r\n");
  // A line that doesn't start with AT gets no answer at all, not even ERROR.
  EXPECT_EQ(Command("HELLO"), "");
  EXPECT_EQ(Command("ATS12?"), "\r\n050\r\nOK\r\n");
  // S4 holds the line feed character and 0 leaves it out, already in this command's own result.
  EXPECT_EQ(Command("ATS4=0"), "\rOK\r");  // no line feed
  EXPECT_EQ(Command("ATV0"), "0\r");
  EXPECT_EQ(Command("ATZ"), "\r\nOK\r\n");     // back to the factory profile, echo included...
  EXPECT_EQ(Command("AT"), "AT\r\r\nOK\r\n");  // ...as the next command shows
}

TEST_F(ModemFixture, ADialConnectsAndTheExchangeGreets) {
  Command("ATE0");
  Command("AT&C1");
  EXPECT_FALSE(modem.Dcd(pc.now));
  pc.Send(std::string("ATDT5550123\r"));
  // Nothing for two seconds and the result within the third pins down how long dialling takes. The
  // greeting must not fall into that same window.
  EXPECT_EQ(pc.Receive(2000), "");
  EXPECT_EQ(pc.Receive(1000), "\r\nCONNECT 1200\r\n");
  EXPECT_TRUE(modem.Dcd(pc.now));
  EXPECT_EQ(pc.Receive(2000), Greeting);
  pc.Send(std::string("1234\r\n"));
  EXPECT_EQ(pc.Receive(), "EIA Mode Start\r\n");
}

TEST_F(ModemFixture, DialResultsOtherThanConnect) {
  struct Case {
    DialResult result;
    const char* text;
  };
  for (const Case& c : {Case{DialResult::Busy, "\r\nBUSY\r\n"}, Case{DialResult::NoAnswer, "\r\nNO ANSWER\r\n"},
                        Case{DialResult::NoCarrier, "\r\nNO CARRIER\r\n"}, Case{DialResult::Silent, ""}}) {
    modem.Settings().dialResult = c.result;
    Command("ATE0");
    // Thirty seconds is long enough for the slow results to arrive and for silence to count as
    // none.
    EXPECT_EQ(Command("ATD", 30000), c.text);
    EXPECT_FALSE(modem.Connected());
    modem.SetDtr(false, pc.now);  // ends a dial that gave no result
    modem.SetDtr(true, pc.now);
  }
}

TEST_F(ModemFixture, ACharacterAbortsTheDial) {
  Command("ATE0");
  pc.Send(std::string("ATD123\r"));
  pc.Receive(500);
  pc.Send(std::string("A"));
  // The "A" is used up by the abort and doesn't begin a command, as the plain OK for the next AT
  // shows.
  EXPECT_EQ(pc.Receive(5000), "\r\nNO CARRIER\r\n");
  EXPECT_EQ(Command("AT"), "\r\nOK\r\n");
}

TEST_F(ModemFixture, EscapeNeedsTheGuardTimeOnBothSides) {
  Connect();
  // Drains the greeting and also provides the silence needed before the escape.
  pc.Receive(3000);
  pc.Send(std::string("+++"));  // a second of silence before: an escape
  // 900 ms is still inside the one-second guard time; the next 300 ms go past it and bring the OK.
  EXPECT_EQ(pc.Receive(900), "");
  EXPECT_EQ(pc.Receive(300), "\r\nOK\r\n");
  EXPECT_TRUE(modem.InCommandMode());
  EXPECT_TRUE(modem.Dcd(pc.now));  // still connected
  EXPECT_EQ(Command("ATO"), "\r\nCONNECT 1200\r\n");
  pc.Send(std::string("\r\n+++"));  // no silence before: data
  pc.Receive(3000);
  EXPECT_FALSE(modem.InCommandMode());
  // The silence before the escape has to be built up again, because the last plus signs went
  // through as data.
  pc.Wait(1500);
  pc.Send(std::string("+++"));
  pc.Receive(1500);
  EXPECT_EQ(Command("ATH0"), "\r\nOK\r\n");
  EXPECT_FALSE(modem.Dcd(pc.now));
  EXPECT_EQ(Command("ATZ"), "\r\nOK\r\n");
}

TEST_F(ModemFixture, TheExchangeHangingUpDropsCarrier) {
  Connect();
  pc.Receive(3000);
  pc.LogIn();
  // A frame of length 2 with code 0B; the last byte is the sum, 02 + 0B = 0D.
  pc.Send(std::vector<uint8_t>{0x02, 0x0B, 0x0D});
  pc.Receive();
  pc.Send(std::string("DAG\r\n"));
  EXPECT_EQ(pc.Receive(), "DIAG Mode Start S=03\r\n");
  pc.Send(std::string("SA\r\n"));
  // The exchange's own OK must get through before the modem reports the lost carrier.
  EXPECT_EQ(pc.Receive(2000), "OK\r\n\r\nNO CARRIER\r\n");
  EXPECT_FALSE(modem.Dcd(pc.now));
  EXPECT_TRUE(modem.Dsr(pc.now));
  EXPECT_TRUE(modem.InCommandMode());
}

TEST_F(ModemFixture, DtrOffHangsUpAndSilencesCommands) {
  Connect();
  ASSERT_TRUE(modem.Connected());
  modem.SetDtr(false, pc.now);
  EXPECT_FALSE(modem.Connected());
  EXPECT_EQ(Command("ATZ"), "");
  modem.SetDtr(true, pc.now);
  // No echo here shows that the ATZ sent with DTR off was ignored: had it run, it would have
  // restored the factory profile and its echo.
  EXPECT_EQ(Command("ATZ"), "\r\nOK\r\n");
}

TEST_F(ModemFixture, CommandsCanBeMadeToFail) {
  // Entries match the start of a command in either case, so "ATB" covers both ATB0 and atb1.
  modem.Settings().errorFor = {"ATB"};
  modem.Settings().silentFor = {"AT&F"};
  Command("ATE0");
  EXPECT_EQ(Command("ATB0"), "\r\nERROR\r\n");
  EXPECT_EQ(Command("atb1"), "\r\nERROR\r\n");
  EXPECT_EQ(Command("AT&F"), "");
  EXPECT_EQ(Command("ATS4=10"), "\r\nOK\r\n");
}

TEST_F(ModemFixture, ACallByHandAndACarrierLost) {
  Command("ATE0");
  modem.ConnectCall(pc.now);
  EXPECT_TRUE(modem.Dcd(pc.now));
  // No CONNECT comes before the greeting, since no dial command was given.
  EXPECT_EQ(pc.Receive(2000), Greeting);
  modem.LoseCarrier(pc.now);
  EXPECT_EQ(pc.Receive(), "\r\nNO CARRIER\r\n");
  EXPECT_FALSE(modem.Dcd(pc.now));
  EXPECT_EQ(Command("AT"), "\r\nOK\r\n");
}

}  // namespace
}  // namespace velx::sim
