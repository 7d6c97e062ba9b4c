// The whole-image transfers on a line that is not clean: late replies, noise on
// the unit probe, refusals, the modem hanging up, a drip of noise, F8 inside a
// wait, a TCP server that closes. A transfer either moves every word it claims
// to, or says it failed; and no wait outlives its deadline.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <functional>
#include <string>

#include "app/sim_wiring.h"
#include "link/packet.h"
#include "link/serial_port.h"
#include "link/session.h"
#include "model/system_data.h"
#include "platform/device_ports.h"
#include "platform/headless.h"
#include "support/row24_log.h"
#include "support/tool.h"
#include "transfer/scratch_dir.h"
#include "ui/recovery.h"
#include "ui/video.h"

namespace velx::testing {
namespace {

sim::Exchange& Exchange() { return BuiltInSimulator()->exchange; }

bool SameImage(const SystemDataImage& a, const SystemDataImage& b) {
  return std::memcmp(a.Words, b.Words, sizeof a.Words) == 0;
}

// Logged in by cable (or through the built-in modem), PC memory holding a
// pattern unlike the exchange's data, row 24 recorded.
struct Line {
  explicit Line(std::function<void(Tool::Setup&)> adjust = nullptr, bool modem = false)
      : tool(Make(adjust, modem)), log(tool) {
    if (modem) {
      tool.Type("5", Enter, "2", Enter, Tab, Tab, Tab, Tab, Tab, Tab, Tab, "1234", F7);
      EXPECT_EQ(LinkType, 2) << tool.ScreenDump();
      tool.Type(F8, F8);
    }
    LinkWaits = {};
  }
  static Tool::Setup Make(const std::function<void(Tool::Setup&)>& adjust, bool modem) {
    Tool::Setup setup;
    if (modem)
      setup.args = {"--com1=sim-modem"};
    else
      setup.connected = true;
    setup.beforeMenu = [] {
      FillPattern(SystemData, 5);
      SystemData.UnitConfiguration = BothUnits;
      SystemDataLoaded = 0;
      ReplyTimeout = 5;
    };
    if (adjust) adjust(setup);
    return setup;
  }
  void Save() { tool.Type("4", Enter, "1", Enter, Enter); }
  void Load() {
    SystemDataLoaded = 1;
    tool.Type("4", Enter, "2", Enter, Enter);
  }
  bool Saved() { return tool.Text(29, 8, 26) == "System data save completed"; }
  bool Loaded() { return tool.Text(29, 8, 29) == "System data loading completed"; }

  Tool tool;
  Row24Log log;
};

// One reply 5.5 to 8 s late, the time-out 5 s: the late reply must not be
// taken for the answer to the request after it.
struct Late {
  uint32_t ms;
  int after;
};

class LateReply : public ::testing::TestWithParam<Late> {};

TEST_P(LateReply, NeverFillsAnItemWithAnothersWords) {
  Line line;
  Exchange().Fault().paceBaud = 9600;
  Exchange().Fault().lateReplyMs = GetParam().ms;
  Exchange().Fault().lateReplyAfter = GetParam().after;
  line.Save();
  ASSERT_TRUE(line.Saved()) << line.tool.ScreenDump();
  EXPECT_TRUE(SameImage(SystemData, Exchange().Data()));
  EXPECT_EQ(LinkWaits.overruns, 0);

  FillPattern(SystemData, 7);
  SystemData.UnitConfiguration = BothUnits;
  Exchange().Fault().lateReplyMs = GetParam().ms;
  Exchange().Fault().lateReplyAfter = GetParam().after;
  line.tool.Type(F8, F8);
  line.Load();
  ASSERT_TRUE(line.Loaded()) << line.tool.ScreenDump();
  EXPECT_TRUE(SameImage(SystemData, Exchange().Data()));
}

// After the unit probe's two requests and those of blocks 01 to 04, the 21st is
// block 05's item 0, whose words once landed in item 16.
INSTANTIATE_TEST_SUITE_P(Replies, LateReply,
                         ::testing::Values(Late{5500, 20}, Late{6500, 20}, Late{8000, 20}, Late{5500, 0},
                                           Late{8000, 131}, Late{12000, 60}));

// Only a definite answer decides a unit: its version, or a refusal with code 3.
struct ProbeCase {
  const char* name;
  void (*fault)(sim::Faults&);
  const char* error;  // null: the Save completes
};

const ProbeCase ProbeCases[] = {
    {"master's version noise three times", [](sim::Faults& f) { f.corruptReplies = 3; }, "Communication error"},
    {"master's version lost three times", [](sim::Faults& f) { f.dropReplies = 3; }, "Communication error"},
    {"refused with another code", [](sim::Faults& f) { f.refuseRequests = 3, f.refuseCode = 7, f.refuseType = 8; },
     "Parameter error"},
    {"noise once", [](sim::Faults& f) { f.corruptReplies = 1; }, nullptr},
};

TEST(UnitProbe, NoiseIsNoAnswer) {
  for (const ProbeCase& c : ProbeCases) {
    SCOPED_TRACE(c.name);
    Line line;
    c.fault(Exchange().Fault());
    line.Save();
    if (!c.error) {
      EXPECT_TRUE(line.Saved());
      EXPECT_EQ(SystemData.UnitConfiguration, BothUnits);
      continue;
    }
    EXPECT_FALSE(line.Saved());
    EXPECT_TRUE(line.log.Saw(c.error));
    EXPECT_EQ(line.tool.Text(1, 24, 24), "Abort system data saving");
    EXPECT_EQ(SystemDataLoaded, 0);
    // No block was asked for on a guess about the units.
    EXPECT_TRUE(Exchange().Log().Find("Packet 1 ").empty());
  }
}

// Refusal code 3 on a Load is the absent unit's half of a split block, nothing else.
TEST(LoadRefusal, CodeThreeOnABlockWithoutHalvesFailsTheLoad) {
  Line line;
  sim::Faults& f = Exchange().Fault();
  f.refuseRequests = 3;
  f.refuseCode = sim::RefuseAbsent;
  f.refuseType = 0;  // the first write: block 01, items 0-9
  line.Load();
  EXPECT_FALSE(line.Loaded());
  EXPECT_TRUE(line.log.Saw("Parameter error"));
  EXPECT_EQ(line.tool.Text(1, 24, 25), "Abort system data loading");
  EXPECT_TRUE(Exchange().Log().Find("Packet 10").empty());
}

TEST(LoadRefusal, CodeThreeOnAnAbsentUnitsHalfIsPassedOver) {
  Line line;
  Exchange().SetUnits(sim::Units::MasterOnly);
  line.Load();
  EXPECT_TRUE(line.Loaded()) << line.tool.ScreenDump();
}

// By modem without DCD (a pseudo-terminal, a TCP serial server), the modem's
// "NO CARRIER" in the middle of a Save is the line lost, not a reply.
TEST(ModemHangUp, NoCarrierDuringASaveIsTheLineLost) {
  Line line([](Tool::Setup& s) { s.sim.modem.dcdWired = false; }, true);
  Exchange().Fault().noCarrierAfterPackets = 30;
  const uint64_t start = line.tool.NowMs();
  line.Save();
  EXPECT_TRUE(line.log.Saw("Communication line disconnected"));
  EXPECT_FALSE(line.log.Saw("Communication error"));
  EXPECT_EQ(LinkType, 0);
  EXPECT_TRUE(line.tool.ScreenContains("Off-line"));
  EXPECT_EQ(line.tool.Text(1, 1, 9), "Main Menu") << line.tool.ScreenDump();
  // One reply time-out at most, the modem's release and the three-second messages.
  EXPECT_LT(line.tool.NowMs() - start, 30000u);
}

// A drip of noise, one byte every 4 s, kept a request waiting without end.
TEST(NoiseDrip, ASilentExchangeStillFailsWithinItsDeadlines) {
  Line line;
  Exchange().Fault().silent = true;
  Exchange().Fault().noiseDripMs = 4000;
  const uint64_t start = line.tool.NowMs();
  line.Save();
  EXPECT_TRUE(line.log.Saw("Communication error"));
  EXPECT_EQ(line.tool.Text(1, 24, 24), "Abort system data saving");
  // Three reply time-outs, the quiet gaps between, the message: well under a minute.
  EXPECT_LT(line.tool.NowMs() - start, 40000u);
  EXPECT_EQ(LinkWaits.overruns, 0);
}

TEST(NoiseDrip, ASaveThroughTheDripMovesEveryWordOrFails) {
  Line line;
  Exchange().Fault().paceBaud = 9600;
  Exchange().Fault().noiseDripMs = 700;
  line.Save();
  if (line.Saved())
    EXPECT_TRUE(SameImage(SystemData, Exchange().Data()));
  else
    EXPECT_TRUE(line.log.Saw("Communication error")) << line.tool.ScreenDump();
  EXPECT_EQ(LinkWaits.overruns, 0);
}

// F8 during a Save is read inside the reply waits, not only between blocks.
TEST(SaveAbort, FEightEndsTheWaitForAReply) {
  Line line;
  Exchange().Fault().silent = true;
  line.tool.Type("4", Enter, "1", Enter);
  const uint64_t pressAt = line.tool.NowMs() + 2000;
  line.tool.Console().QueueKey(Enter);
  line.tool.Console().QueueKey(F8, pressAt);
  line.tool.Advance(0);
  EXPECT_EQ(line.tool.Text(1, 24, 24), "Abort system data saving") << line.tool.ScreenDump();
  EXPECT_FALSE(line.log.Saw("Communication error"));
  EXPECT_EQ(SystemDataLoaded, 0);
  EXPECT_LT(line.tool.NowMs() - pressAt, 1000u);
}

// F8 while a Save's reply is still on its way: the reply comes afterwards,
// and the log-off that follows must not take it for the answer to its own
// end of programming (which would leave the exchange out of programming mode
// with BYE never sent). Disconnecting and quitting log off alike.
TEST(SaveAbort, TheLogOffAfterFEightInAReplyWaitIsNotFooledByTheLateReply) {
  struct Case {
    const char* name;
    bool quit;
    uint64_t pauseMs;  // between the abort and the log-off
  };
  const Case cases[] = {
      {"disconnect at once", false, 0},
      {"disconnect as the reply arrives", false, 2400},
      {"quit at once", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Line line;
    Exchange().Fault().paceBaud = 9600;
    Exchange().Fault().lateReplyAfter = 0;
    Exchange().Fault().lateReplyMs = 4000;
    line.tool.Type("4", Enter, "1", Enter);
    const uint64_t pressAt = line.tool.NowMs() + 1000;
    line.tool.Console().QueueKey(Enter);
    line.tool.Console().QueueKey(F8, pressAt);
    line.tool.Advance(0);
    ASSERT_EQ(line.tool.Text(1, 24, 24), "Abort system data saving") << line.tool.ScreenDump();
    line.tool.Advance(c.pauseMs);
    const uint64_t logOffAt = line.tool.NowMs();
    if (c.quit) {
      line.tool.Type(F8, F8, "6", Enter);
      ASSERT_TRUE(line.tool.Finished()) << line.tool.ScreenDump();
    } else {
      line.tool.Type(F8, F8, "5", Enter, "3", Enter, Enter);
      EXPECT_EQ(line.tool.Text(1, 24, 28), "VELX Disconnection completed") << line.tool.ScreenDump();
      EXPECT_EQ(line.tool.Text(55, 1, 24), "       Off-line         ");
      EXPECT_EQ(LinkType, 0);
    }
    EXPECT_LT(line.tool.NowMs() - logOffAt, 8000u);
    EXPECT_FALSE(Exchange().Log().Find("line \"BYE\"").empty());
    EXPECT_EQ(BuiltInSimulator()->exchange.LoggedInSessions(), 0);
    EXPECT_FALSE(line.log.Saw("Communication error"));
    EXPECT_FALSE(line.log.Saw("System data save completed"));
    EXPECT_EQ(SystemDataLoaded, 0);
  }
}

// A TCP serial server that accepts and then closes: the line is lost at once,
// in the login and in the Packet phase alike.
class ClosedTcp : public ::testing::Test {
 protected:
  void SetUp() override {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener_, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener_, 1), 0);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    directory_ = std::make_unique<PortDirectory>("tcp:127.0.0.1:" + std::to_string(ntohs(address.sin_port)), "sim");
    RegisterDevicePorts(*directory_);
    InstallServices({&console_.Screen(), &console_, &console_, &console_, directory_.get()});
    ASSERT_EQ(OpenPort(0, 9600, 0, 1, 8), 0);
    peer_ = accept(listener_, nullptr, nullptr);
    ASSERT_GE(peer_, 0);
  }
  void TearDown() override {
    ClosePort(0);
    LinkType = 0;
    if (peer_ >= 0) close(peer_);
    close(listener_);
    InstallServices({});
  }
  // The server closes; the end of the connection reaches this side.
  void ServerCloses() {
    close(peer_);
    peer_ = -1;
    for (int i = 0; i < 200 && OpenedPort(0)->Dsr(); ++i) usleep(5000);
  }
  HeadlessConsole console_;
  std::unique_ptr<PortDirectory> directory_;
  int listener_ = -1;
  int peer_ = -1;
};

TEST_F(ClosedTcp, TheLoginEndsAtOnce) {
  ServerCloses();
  const uint64_t start = console_.NowMs();
  EXPECT_EQ(Login(0, 0, 10, "1234", 0), LinkNoDialogue);
  EXPECT_LT(console_.NowMs() - start, 1000u);
}

TEST_F(ClosedTcp, APacketFindsTheLineLost) {
  LinkType = 1;
  LinkPort = 0;
  ServerCloses();
  MakeReadClock(SendBuffer);
  EXPECT_THROW(static_cast<void>(PacketTransaction(SendBuffer, ReplyBuffer)), ReturnToMainMenuSignal);
  EXPECT_EQ(LinkType, 0);
}

}  // namespace
}  // namespace velx::testing
