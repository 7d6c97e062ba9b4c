// The text dialogue of the maintenance port: login, commands, line ends, flow
// control and test mode.
#include <gtest/gtest.h>

#include "pc_side.h"

namespace velx::sim {
namespace {

using testing::Pc;

constexpr char Greeting[] = "Welcome To VB-MX4870  Ver 2.0 Quellmark CO.,LTD.\r\nEnter Password\r\n";

// The steps share one session, so their order counts: each is read in the phase that the one
// before it left. The exchange runs on its default settings, whose password is 1234.
TEST(Login, TheDialogueOfADirectLink) {
  Exchange exchange;
  DirectLine line(exchange);
  Pc pc(line);
  struct Step {
    const char* send;
    std::string expect;
  };
  const std::vector<Step> steps = {
      {"\r\n", Greeting},
      {"4321\r\n", Greeting},  // a wrong password: greeted again
      {"\r\n", Greeting},      // an empty line instead of a password likewise
      {"1234\r\n", "EIA Mode Start\r\n"},
      {"ECS OF\r\n", "OK\r\n"},
      {"HELLO\r\n", "ER\r\n"},
      {"PRG\r\n", "OK\r\n"},
  };
  for (const Step& step : steps) {
    pc.Send(std::string(step.send));
    EXPECT_EQ(pc.Receive(), step.expect) << step.send;
  }
  // PRG left the line in the Packet phase. This Packet ends that phase, so that BYE is read as a
  // command again.
  EXPECT_EQ(pc.Exchange({0x02, 0x0B, 0x0D}), (std::vector<uint8_t>{0x03, 0x0B, 0x00, 0x0E}));
  pc.Send(std::string("BYE\r\n"));
  EXPECT_EQ(pc.Receive(), "OK\r\n");
  pc.Send(std::string("PRG\r\n"));  // logged out: commands are ignored until the next greeting
  EXPECT_EQ(pc.Receive(), "");
  pc.Send(std::string("\r\n"));
  EXPECT_EQ(pc.Receive(), Greeting);
  // The password never appears in the transcript.
  for (const auto& entry : exchange.Log().Entries())
    EXPECT_EQ(entry.text.find("1234"), std::string::npos) << entry.text;
}

TEST(Login, TheLineEndFollowsThePcOrTheSetting) {
  struct Case {
    LineEnd setting;
    const char* pcEnd;
    const char* reply;
  };
  // Auto answers with the line end the PC used. A fixed setting wins over it: under CrLf a bare CR
  // is still answered with CR LF.
  for (const Case& c :
       {Case{LineEnd::Auto, "\r", "EIA Mode Start\r"}, Case{LineEnd::Auto, "\r\n", "EIA Mode Start\r\n"},
        Case{LineEnd::CrLf, "\r", "EIA Mode Start\r\n"}, Case{LineEnd::Cr, "\r\n", "EIA Mode Start\r"}}) {
    ExchangeSettings settings;
    settings.lineEnd = c.setting;
    Exchange exchange(settings);
    DirectLine line(exchange);
    Pc pc(line);
    pc.Send(std::string(c.pcEnd));
    pc.Receive();
    pc.Send("1234" + std::string(c.pcEnd));
    EXPECT_EQ(pc.Receive(), c.reply) << int(c.setting) << " " << (c.pcEnd[1] ? "CR LF" : "CR");
  }
}

TEST(Login, AnotherTerminalHoldsTheExchange) {
  Exchange exchange;
  DirectLine first(exchange);
  ModemLine second(exchange);
  Pc one(first);
  one.LogIn();
  // Each Pc has its own clock starting at 1000, so the times of the two lines are not in step. The
  // modem line must dial before it reaches the exchange, and the refusal comes at the password,
  // not at the greeting.
  Pc two(second);
  two.Send(std::string("ATDT1\r"));
  two.Receive(5000);
  two.Send(std::string("1234\r\n"));
  EXPECT_EQ(two.Receive(), "Another Terminal Connected\r\n");
  // Once the first has left, the second gets in.
  one.Send(std::vector<uint8_t>{0x02, 0x0B, 0x0D});
  one.Receive();
  one.Send(std::string("BYE\r\n"));
  one.Receive();
  two.Send(std::string("\r\n"));
  two.Receive();
  two.Send(std::string("1234\r\n"));
  EXPECT_EQ(two.Receive(), "EIA Mode Start\r\n");

  ExchangeSettings busy;
  busy.anotherTerminal = true;
  Exchange held(busy);
  DirectLine line(held);
  Pc pc(line);
  pc.Send(std::string("\r\n"));
  pc.Receive();
  pc.Send(std::string("1234\r\n"));
  EXPECT_EQ(pc.Receive(), "Another Terminal Connected\r\n");
}

TEST(Login, FlowControlHoldsTheAnswersUntilEcsOf) {
  Exchange exchange;
  DirectLine line(exchange);
  Pc pc(line);
  pc.Send(std::vector<uint8_t>{0x13, '\r', '\n'});
  // XOFF (0x13) came ahead of the empty line, so the greeting is held back, not dropped: XON
  // (0x11) then lets it out whole.
  EXPECT_EQ(pc.Receive(), "");
  pc.Send(std::vector<uint8_t>{0x11});
  EXPECT_EQ(pc.Receive(), Greeting);
  pc.Send(std::string("1234\r\nECS OF\r\n"));
  pc.Receive();
  pc.Send(std::string("PRG\r\n"));
  pc.Receive();
  // Now 0x13 and 0x11 are data.
  std::vector<uint8_t> write = {0x14, 0x00, 0x04, 0x00, 0x00, 0x00};
  // Length 0x14 is 20: type, block, three more header bytes, 14 data bytes and the sum. If 0x13 or
  // 0x11 were still taken as flow control, the frame would come up short and word 6 would not read
  // 0x1311.
  for (int i = 0; i < 7; ++i) write.insert(write.end(), {0x13, 0x11});
  EXPECT_EQ(pc.Exchange(testing::Request(write)), (std::vector<uint8_t>{0x03, 0x00, 0x00, 0x03}));
  EXPECT_EQ(exchange.Block(0x04)[6], 0x1311);
}

TEST(Login, AnEmptyLineStartsOverFromAnyPhase) {
  Exchange exchange;
  DirectLine line(exchange);
  Pc pc(line);
  pc.LogIn();
  pc.Send(std::string("\r\n"));  // taken as a Packet at first, then as the empty line it is
  // Read as a Packet, CR (0x0D) announces 13 more bytes and just LF follows, so the frame stays
  // incomplete and has to be given up first. Hence 1000 ms here, not the default 500.
  EXPECT_EQ(pc.Receive(1000), Greeting);
  pc.EnterDiag();
  ASSERT_TRUE(exchange.InDiag());
  pc.Send(std::string("\r\n"));
  EXPECT_EQ(pc.Receive(), Greeting);
  EXPECT_FALSE(exchange.InDiag());
}

TEST(Diag, AnswersTheQueriesAndTestsOfTheSelectedSystem) {
  ExchangeSettings settings;
  // Results are keyed by the command text and kept per system: cards[0] answers until F5 1 selects
  // cards[1]. The command decides how the number is printed: 0x400 under M6 comes out low byte
  // first as 00 04 00 00 00, but 0x0004 under M3 as 0004.
  settings.cards[0].results["M5 0"] = 0x81;
  settings.cards[0].results["M6 3"] = 0x0000000400;
  settings.cards[1].results["M3 1,0"] = 0x0004;
  Exchange exchange(settings);
  DirectLine line(exchange);
  Pc pc(line);
  pc.EnterDiag();
  struct Step {
    const char* command;
    const char* reply;
  };
  // The order matters: D1 and H4 are asked before and after F5 1 and answer differently, and SA
  // stands last because it ends the connection.
  const std::vector<Step> steps = {
      {"F6", "OK 0"},
      {"A0 0", "OK 1 1"},
      {"A0 3", "OK 1 1"},
      {"A0 4", "OK 1 2"},
      {"A0 9", "ER"},
      {"D1", "OK 1"},
      {"H4", "OK 0"},
      {"N1", "OK 1"},
      {"I1 0,1", "OK 1"},
      {"I1 3,1", "OK 0"},
      {"M5 0", "OK 81"},
      {"M5 1", "ER"},
      {"M6 3", "OK 00 04 00 00 00"},
      {"M1 1,0", "OK 00"},
      {"MB", "OK 00000000"},
      {"MD 1,0", "OK 00"},
      {"MD 1,7", "OK FF"},
      {"ME 1,6", "OK 08"},
      {"F5 1", "OK"},
      {"F6", "OK 1"},
      {"D1", "OK 0"},
      {"H4", "OK 1"},
      {"M3 1,0", "OK 0004"},
      {"M7", "ER"},
      {"F5 0", "OK"},
      {"XX", "ER"},
      {"SA", "OK"},
  };
  for (const Step& step : steps) {
    pc.Send(std::string(step.command) + "\r\n");
    EXPECT_EQ(pc.Receive(), std::string(step.reply) + "\r\n") << step.command;
  }
  EXPECT_FALSE(exchange.InDiag());
  pc.Send(std::string("F6\r\n"));  // test mode ended with the connection
  EXPECT_EQ(pc.Receive(), "");
}

TEST(Diag, OnlyPresentSystemsCanBeSelected) {
  ExchangeSettings settings;
  settings.units = Units::MasterOnly;
  Exchange exchange(settings);
  DirectLine line(exchange);
  Pc pc(line);
  pc.EnterDiag();
  // System 1 is the slave, which is absent here, so selecting it is answered with ER.
  pc.Send(std::string("F5 1\r\n"));
  EXPECT_EQ(pc.Receive(), "ER\r\n");
}

}  // namespace
}  // namespace velx::sim

namespace velx::sim {
namespace {

// Noise in every phase, then a proper start: the port answers as if nothing had happened.
TEST(Robustness, NoiseNeverWedgesThePort) {
  uint64_t seed = 4870;
  // A linear congruential generator modulo 2^64, by unsigned wraparound. The fixed seed gives the
  // same noise on each run, so a failure can be repeated. The top byte is taken because the low
  // bits of such a generator have short periods.
  auto next = [&seed] {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint8_t>(seed >> 56);
  };
  Exchange exchange;
  DirectLine direct(exchange);
  ModemLine modem(exchange);
  for (Line* line : {static_cast<Line*>(&direct), static_cast<Line*>(&modem)}) {
    Pc pc(*line);
    for (int round = 0; round < 60; ++round) {
      // The fourth case sets nothing up, so its noise meets whatever phase the round before left.
      switch (round % 4) {
        case 0: pc.LogIn(); break;
        case 1: pc.EnterDiag(); break;
        case 2: pc.Send(std::string("ATDT1\r")); break;
        default: break;
      }
      std::vector<uint8_t> noise(1 + next() % 200);
      // About three bytes in four are arbitrary; the others are picked from CR, LF, +, XOFF and
      // XON, so that line ends and flow control turn up often.
      for (auto& b : noise) b = next() % 4 ? next() : static_cast<uint8_t>("\r\n+\x13\x11"[next() % 5]);
      pc.Send(noise);
      pc.Receive(3000);
    }
    if (line == &modem) {
      line->SetDtr(false, pc.now);  // whatever the modem was told, DTR brings it back to commands
      line->SetDtr(true, pc.now);
      pc.Send(std::string("ATZ\r"));
      EXPECT_NE(pc.Receive().find("OK"), std::string::npos);
      pc.Send(std::string("ATDT1\r"));
      pc.Receive(5000);
    }
    pc.Send(std::vector<uint8_t>{0x11});  // XON, in case the noise held the output
    pc.Receive(1000);
    pc.Send(std::string("\r\n"));
    // Searched for, not compared, since output left over from the noise may come ahead of the
    // greeting.
    EXPECT_NE(pc.Receive(1000).find(Greeting), std::string::npos);
  }
}

}  // namespace
}  // namespace velx::sim
