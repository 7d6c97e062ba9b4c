// Dialing the exchange through the built-in Hayes modem from the MODEM Connect
// screen: the set-up and dial commands, the failures and what they show, the
// link's supervision, its disconnect and the communication mode.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/sim_wiring.h"
#include "link/comm_settings.h"
#include "link/session.h"
#include "model/system_data.h"
#include "platform/forwarding_port.h"
#include "support/row24_log.h"
#include "support/scratch_dir.h"
#include "support/tool.h"
#include "ui/video.h"

namespace velx::testing {
namespace {

namespace fs = std::filesystem;

const std::string Configure = "ATE0V1X0S10=30S12=50";
const std::vector<std::string> SetupCommands = {"ATZ", Configure, "AT\\N0", "AT&C1", "ATS4=10", "ATB1"};
const std::string OnlineModem = "    On-line (MODEM)     ";
const std::string OffLine = "       Off-line         ";

std::string Trimmed(std::string s) { return s.erase(s.find_last_not_of(' ') + 1); }
std::string Padded(std::string s, size_t width) { return s.append(width - s.size(), ' '); }

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The commands the built-in modem heard, in order.
std::vector<std::string> ModemCommands() {
  std::vector<std::string> commands;
  const std::string prefix = "modem command \"";
  for (const auto* e : BuiltInSimulator()->exchange.Log().Find(prefix))
    commands.push_back(e->text.substr(prefix.size(), e->text.size() - prefix.size() - 1));
  return commands;
}

// The time the modem heard the nth (0-based) command with this text.
uint64_t HeardAt(const std::string& command, int nth = 0) {
  for (const auto* e : BuiltInSimulator()->exchange.Log().Find("modem command \"" + command + "\""))
    if (nth-- == 0) return e->ms;
  ADD_FAILURE() << "never heard " << command;
  return 0;
}

bool LogHas(const std::string& prefix) { return !BuiltInSimulator()->exchange.Log().Find(prefix).empty(); }

// The line between the tool and the built-in modem, with faults the modem
// itself does not make: commands that never reach it (so go unanswered), and
// commands the port refuses to send. Every line the tool wrote is kept.
struct LineFaults {
  std::string deafTo;  // commands beginning with this are lost
  std::string refuse;  // commands beginning with this are refused by the port
  std::vector<std::string> written;
  std::vector<uint64_t> writtenAt;
  int refusals = 0;
};

class FaultyLine : public ForwardingPort {
 public:
  FaultyLine(std::unique_ptr<Port> inner, std::shared_ptr<LineFaults> faults)
      : ForwardingPort(std::move(inner)), faults_(std::move(faults)) {}
  size_t Write(const uint8_t* bytes, size_t count) override {
    for (size_t i = 0; i < count; ++i) {
      pending_ += static_cast<char>(bytes[i]);
      const std::string& refuse = faults_->refuse;
      if (!refuse.empty() && pending_.compare(0, refuse.size(), refuse) == 0) {
        ++faults_->refusals;
        pending_.clear();
        return i;
      }
      if (bytes[i] != '\r') continue;
      std::string line = pending_.substr(0, pending_.size() - 1);
      faults_->written.push_back(line);
      faults_->writtenAt.push_back(Svc().clock->NowMs());
      const std::string& deaf = faults_->deafTo;
      if (deaf.empty() || line.compare(0, deaf.size(), deaf) != 0)
        inner_->Write(reinterpret_cast<const uint8_t*>(pending_.data()), pending_.size());
      pending_.clear();
    }
    return count;
  }

 private:
  std::shared_ptr<LineFaults> faults_;
  std::string pending_;
};

using Row24 = Row24Log;

// What the operator fills in on the MODEM Connect screen before F7.
struct Form {
  int interfaceSteps = 0;  // Space presses on Interface (from BELL 212A: V.21, V.22, BELL 103, BELL 212A)
  bool manual = false;
  bool crOnly = false;
  bool pulse = false;
  std::string init;
  std::string number;
  std::string password = "1234";
};

// Each Tool starts as a fresh process would: the connect fields at their
// defaults, no system data in PC memory.
void FreshStart() {
  ResetConnectFields();
  SystemDataLoaded = 0;
}

// Each test in a directory of its own: a successful connect may write the settings file.
class ModemDial : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.empty()); }

  // COM1 is the given device of the built-in exchange, COM2 is missing.
  static Tool::Setup On(const std::string& com1, std::function<void(BuiltInExchange&)> arrange = {}) {
    Tool::Setup setup;
    setup.args = {"--com1=" + com1, "--com2=/dev/velx-no-such-port"};
    setup.beforeMenu = FreshStart;
    setup.wirePorts = [arrange](PortDirectory& ports, const ToolOptions&) {
      WireSimulator(ports, SimSettings{});
      if (arrange) arrange(*BuiltInSimulator());
    };
    return setup;
  }
  static Tool::Setup OnModem(std::function<void(BuiltInExchange&)> arrange = {}) { return On("sim-modem", arrange); }

  // COM1 is the built-in modem behind a line with the given faults.
  static Tool::Setup OnFaultyLine(std::shared_ptr<LineFaults> faults) {
    Tool::Setup setup = OnModem();
    setup.wirePorts = [faults](PortDirectory& ports, const ToolOptions&) {
      auto inner = std::make_shared<PortDirectory>("sim-modem", "sim-modem");
      WireSimulator(*inner, SimSettings{});
      ports.SetOpener(DeviceKind::SimModem, [inner, faults](const std::string&, int* error) -> std::unique_ptr<Port> {
        std::unique_ptr<Port> port = inner->Open(0, error);
        if (!port) return nullptr;
        return std::make_unique<FaultyLine>(std::move(port), faults);
      });
    };
    return setup;
  }

  // Main Menu -> Connect/Disconnect -> MODEM Connect.
  static void OpenModemScreen(Tool& t) { t.Type("5", Enter, "2", Enter); }

  // From field 0 through the fields of the form, ending with the password.
  static void FillIn(Tool& t, const Form& f, const char* port = nullptr) {
    std::vector<Keys> keys;
    if (port) keys.emplace_back(port);
    keys.emplace_back(Tab);
    for (int i = 0; i < f.interfaceSteps; ++i) keys.emplace_back(Space);
    keys.emplace_back(Tab);
    if (f.manual) keys.emplace_back(Space);
    keys.emplace_back(Tab);
    if (f.crOnly) keys.emplace_back(Space);
    keys.emplace_back(Tab);
    if (f.pulse) keys.emplace_back(Space);
    keys.emplace_back(Tab);
    if (!f.init.empty()) keys.emplace_back(f.init.c_str());
    keys.emplace_back(Tab);
    if (!f.number.empty()) keys.emplace_back(f.number.c_str());
    keys.emplace_back(Tab);
    keys.emplace_back(f.password.c_str());
    for (const Keys& k : keys) t.Type({k});
  }
  // From the connect's completion, Quit: it logs off and hangs up on the way out.
  static void Quit(Tool& t) {
    t.Type(F8, F8, "6", Enter);
    EXPECT_TRUE(t.Finished());
    EXPECT_FALSE(BuiltInSimulator()->modem.IsOpen());
  }
  static void Connect(Tool& t, const Form& f = {}, const char* port = nullptr) {
    OpenModemScreen(t);
    FillIn(t, f, port);
    t.Press(F7);
  }

  ScratchDir scratch_{"velx-modem", ScratchDir::EnterIt};
  const fs::path& dir_ = scratch_.Path();
};

TEST_F(ModemDial, ADemoUserReachesTheExchangeThroughSimModemAndHangsUp) {
  Tool::Setup setup;
  setup.args = {"--demo"};
  setup.beforeMenu = FreshStart;
  Tool t(setup);
  OpenModemScreen(t);
  Row24 row24(t);
  FillIn(t, {}, "2");
  t.Press(F7);
  EXPECT_TRUE(row24.Showed("Connecting VELX"));
  EXPECT_EQ(Trimmed(t.Row(24)), "VELX Connection completed(VELX ID=> VB-MX4870)");
  EXPECT_EQ(t.Text(55, 1, 24), OnlineModem);
  EXPECT_EQ(LinkType, 2);
  EXPECT_EQ(LinkPort, 1);
  EXPECT_EQ(ReplyTimeout, 12);
  EXPECT_TRUE(t.Exchange()->modem.Connected());
  EXPECT_EQ(ModemCommands(), Concat(SetupCommands, {"ATD"}));
  // The login waits for the greeting that the exchange sends on its own.
  EXPECT_FALSE(LogHas("empty line"));

  // Some work over the link: the whole system data into PC memory.
  t.Type(F8, F8, "4", Enter, "1", Enter, Enter);
  EXPECT_EQ(t.Text(29, 8, 26), "System data save completed");
  t.Type(F8, F8);

  t.Type("5", Enter, "3", Enter, Enter);
  EXPECT_TRUE(row24.Showed("Disconnecting VELX"));
  EXPECT_EQ(Trimmed(t.Row(24)), "VELX Disconnection completed");
  EXPECT_EQ(t.Text(55, 1, 24), OffLine);
  EXPECT_EQ(LinkType, 0);
  // Logged out, back in command mode through the escape, hung up, reset, port closed.
  EXPECT_EQ(ModemCommands(), Concat(SetupCommands, {"ATD", "ATH0", "ATZ"}));
  EXPECT_LT(BuiltInSimulator()->exchange.Log().Find("line \"BYE\"").at(0)->ms, HeardAt("ATH0"));
  EXPECT_TRUE(LogHas("call ended: ATH0"));
  EXPECT_FALSE(t.Exchange()->modem.Connected());
  EXPECT_FALSE(t.Exchange()->modem.IsOpen());
}

TEST_F(ModemDial, DialNumbersAndInitStrings) {
  struct Case {
    const char* name;
    Form form;
    std::vector<std::string> afterSetup;
  };
  const Case cases[] = {
      {"blank number", {}, {"ATD"}},
      {"tone", {.number = "5550123"}, {Padded("ATDT5550123", 34)}},
      {"pulse with pauses", {.pulse = true, .number = "9P555P0123"}, {Padded("ATDP9,555,0123", 34)}},
      {"init string sent as it stands", {.init = "ATM0", .number = "123"}, {Padded("ATM0", 30), Padded("ATDT123", 34)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tool t(OnModem());
    Connect(t, c.form);
    EXPECT_EQ(t.Text(55, 1, 24), OnlineModem);
    EXPECT_EQ(ModemCommands(), Concat(SetupCommands, c.afterSetup));
    Quit(t);
  }
}

TEST_F(ModemDial, TheInterfaceChoosesTheModulationAndTheRate) {
  struct Case {
    int steps;
    const char* shown;
    const char* modulation;
    int replyTimeout;  // 20 s at 300 baud, 12 s at 1200
  };
  const Case cases[] = {
      {1, "CCITT V.21(300BPS) ", "ATB0", 20},
      {2, "CCITT V.22(1200BPS)", "ATB0", 12},
      {3, "BELL 103(300BPS)   ", "ATB1", 20},
      {0, "BELL 212A(1200BPS) ", "ATB1", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Tool t(OnModem());
    OpenModemScreen(t);
    FillIn(t, {.interfaceSteps = c.steps});
    EXPECT_EQ(t.Text(45, 7, 19), c.shown);
    t.Press(F7);
    EXPECT_EQ(t.Text(55, 1, 24), OnlineModem);
    EXPECT_EQ(ModemCommands().at(5), c.modulation);
    EXPECT_EQ(ReplyTimeout, c.replyTimeout);
    Quit(t);
  }
}

TEST_F(ModemDial, CrLineEndsSetS4ToZero) {
  Tool t(OnModem());
  Connect(t, {.crOnly = true});
  EXPECT_EQ(t.Text(55, 1, 24), OnlineModem);
  EXPECT_EQ(ModemCommands().at(4), "ATS4=0");
  EXPECT_EQ(LinkNlCode, 1);
  Quit(t);
}

TEST_F(ModemDial, DialResultsOtherThanConnect) {
  struct Case {
    const char* name;
    sim::DialResult result;
    uint64_t minMs, maxMs;  // from the dial until the tool gives up on it
  };
  const Case cases[] = {
      {"busy, at once", sim::DialResult::Busy, 1000, 3000},
      {"no answer", sim::DialResult::NoAnswer, 8000, 10000},
      {"no carrier", sim::DialResult::NoCarrier, 4000, 6000},
      {"silence for 30 seconds", sim::DialResult::Silent, 29500, 30500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tool t(OnModem([&](BuiltInExchange& x) { x.modem.Settings().dialResult = c.result; }));
    OpenModemScreen(t);
    Row24 row24(t);
    FillIn(t, {});
    t.Press(F7);
    EXPECT_TRUE(row24.Showed("MODEM Connecting error"));
    EXPECT_EQ(t.Text(1, 1, 13), "MODEM Connect");
    EXPECT_EQ(t.Text(55, 1, 24), OffLine);
    EXPECT_EQ(LinkType, 0);
    EXPECT_EQ(ModemCommands(), Concat(SetupCommands, {"ATD", "ATZ"}));
    // A dial still under way is broken off by the first byte of the release.
    const auto aborted = BuiltInSimulator()->exchange.Log().Find("dial aborted");
    const uint64_t waited = (aborted.empty() ? HeardAt("ATZ", 1) : aborted[0]->ms) - HeardAt("ATD");
    EXPECT_GE(waited, c.minMs);
    EXPECT_LE(waited, c.maxMs);
    EXPECT_FALSE(t.Exchange()->modem.IsOpen());
  }
}

TEST_F(ModemDial, SetUpFailuresAreModemInitializeErrors) {
  struct Case {
    const char* name;
    std::string deafTo, refuse, init;
    std::vector<std::string> written;
    int refusals;
  };
  const std::string atz = "ATZ";
  const Case cases[] = {
      // Three attempts, then the release tries three times more.
      {"no answer to ATZ", "ATZ", "", "", {atz, atz, atz, atz, atz, atz}, 0},
      {"no answer to the configuration", Configure, "", "", {atz, Configure, atz, Configure, atz, Configure, atz}, 0},
      {"no answer to ATB1: no second attempt", "ATB", "", "", Concat(SetupCommands, {atz}), 0},
      {"init string refused", "", "", "ATJ", Concat(SetupCommands, {Padded("ATJ", 30), atz}), 0},
      {"dial refused by the port", "", "ATD", "", Concat(SetupCommands, {atz}), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto faults = std::make_shared<LineFaults>(LineFaults{.deafTo = c.deafTo, .refuse = c.refuse});
    Tool t(OnFaultyLine(faults));
    OpenModemScreen(t);
    Row24 row24(t);
    FillIn(t, {.init = c.init});
    t.Press(F7);
    EXPECT_TRUE(row24.Showed("MODEM Initialize error"));
    EXPECT_EQ(t.Text(55, 1, 24), OffLine);
    EXPECT_EQ(LinkType, 0);
    EXPECT_EQ(faults->written, c.written);
    EXPECT_EQ(faults->refusals, c.refusals);
    EXPECT_FALSE(BuiltInSimulator()->modem.IsOpen());
  }
}

TEST_F(ModemDial, AnUnansweredCommandIsGivenUpAfterFiveSeconds) {
  auto faults = std::make_shared<LineFaults>(LineFaults{.deafTo = Configure});
  Tool t(OnFaultyLine(faults));
  Connect(t);
  ASSERT_GE(faults->writtenAt.size(), 3u);
  // "ATZ" answered at once (and a pause of 9 ticks); then 90 ticks for the "OK".
  EXPECT_EQ(faults->writtenAt[2] - faults->writtenAt[1], 90 * TickMs);
}

TEST_F(ModemDial, F8WhileAnAnswerIsAwaitedFailsThatCommandAtOnce) {
  auto faults = std::make_shared<LineFaults>(LineFaults{.deafTo = "ATZ"});
  Tool t(OnFaultyLine(faults));
  OpenModemScreen(t);
  Row24 row24(t);
  bool pressed = false;
  row24.atEachWait = [&] {
    if (!pressed && faults->written.size() == 1) {
      t.Console().TypeAhead(F8);
      pressed = true;
    }
  };
  FillIn(t, {});
  t.Press(F7);
  ASSERT_TRUE(pressed);
  ASSERT_GE(faults->writtenAt.size(), 3u);
  EXPECT_LT(faults->writtenAt[1] - faults->writtenAt[0], 2 * TickMs);
  EXPECT_EQ(faults->writtenAt[2] - faults->writtenAt[1], 90 * TickMs);
}

TEST_F(ModemDial, F8BeforeTheSetUpOrBeforeTheDialAborts) {
  struct Case {
    const char* name;
    size_t heardBefore;  // the modem commands heard when F8 is pressed
    std::vector<std::string> commands;
  };
  const Case cases[] = {
      {"before the set-up", 0, {"ATZ"}},
      {"before the dial", SetupCommands.size(), Concat(SetupCommands, {"ATZ"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tool t(OnModem());
    OpenModemScreen(t);
    Row24 row24(t);
    FillIn(t, {});
    bool pressed = false;
    row24.atEachWait = [&] {
      if (!pressed && ModemCommands().size() == c.heardBefore) {
        t.Console().TypeAhead(F8);
        pressed = true;
      }
    };
    t.Press(F7);
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(row24.Showed("User Aborted connection"));
    EXPECT_EQ(LinkType, 0);
    EXPECT_EQ(ModemCommands(), c.commands);
    EXPECT_FALSE(BuiltInSimulator()->modem.IsOpen());
  }
}

TEST_F(ModemDial, APortThatDoesNotOpen) {
  Tool t(OnModem());
  OpenModemScreen(t);
  Row24 row24(t);
  FillIn(t, {}, "2");
  t.Press(F7);
  EXPECT_TRUE(row24.Showed("Communication port initialize error"));
  EXPECT_TRUE(ModemCommands().empty());
}

TEST_F(ModemDial, ALoginFailureAfterConnectHangsUp) {
  Tool t(OnModem());
  OpenModemScreen(t);
  Row24 row24(t);
  FillIn(t, {.password = "9999"});
  t.Press(F7);
  EXPECT_TRUE(row24.Showed("Illegal PASSWORD"));
  EXPECT_EQ(LinkType, 0);
  EXPECT_EQ(ModemCommands(), Concat(SetupCommands, {"ATD", "ATH0", "ATZ"}));
  EXPECT_TRUE(LogHas("call ended: ATH0"));
  EXPECT_FALSE(t.Exchange()->modem.IsOpen());
}

// The exchange hangs up once the system data has been saved; the tool finds it
// while it waits for F8. With DCD held on (AT&C0), the "NO CARRIER" line alone tells.
TEST_F(ModemDial, ACarrierDropFoundWhileIdle) {
  for (const char* init : {"", "AT&C0"}) {
    SCOPED_TRACE(init);
    Tool t(OnModem());
    Connect(t, {.init = init});
    ASSERT_EQ(LinkType, 2);
    t.Type(F8, F8, "4", Enter, "1", Enter, Enter);
    const size_t packets = BuiltInSimulator()->exchange.Log().Find("Packet ").size();
    ASSERT_GT(packets, 0u);
    t.Press(F8);
    BuiltInSimulator()->exchange.Fault().hangUpAfterPackets = static_cast<int>(packets);
    Row24 row24(t);
    // Data in PC memory now: the save asks before it clears it.
    t.Type("1", Enter, "Y", Enter);
    t.Advance(10000);
    // The second save went through to its end before the line dropped.
    EXPECT_EQ(BuiltInSimulator()->exchange.Log().Find("Packet ").size(), 2 * packets);
    EXPECT_TRUE(row24.Showed("Communication line disconnected"));
    EXPECT_EQ(t.Text(1, 1, 9), "Main Menu");
    EXPECT_EQ(t.Text(55, 1, 24), OffLine);
    EXPECT_EQ(LinkType, 0);
    // Released without the escape: the call is gone already.
    const std::vector<std::string> commands = ModemCommands();
    EXPECT_EQ(commands.back(), "ATZ");
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "ATH0"), 0);
    EXPECT_FALSE(t.Exchange()->modem.IsOpen());
  }
}

// The exchange hangs up in the middle of a Save, with DCD held on (AT&C0): the
// modem's "NO CARRIER", framed in CR LF, is found before the next request.
TEST_F(ModemDial, ANoCarrierLineInTheMiddleOfASaveDropsTheLink) {
  Tool t(OnModem());
  Connect(t, {.init = "AT&C0"});
  ASSERT_EQ(LinkType, 2);
  BuiltInSimulator()->exchange.Fault().hangUpAfterPackets = 20;
  Row24 row24(t);
  t.Type(F8, F8, "4", Enter, "1", Enter, Enter);
  t.Advance(10000);
  EXPECT_TRUE(row24.Showed("Communication line disconnected"));
  EXPECT_FALSE(row24.Showed("Communication error"));
  EXPECT_EQ(t.Text(1, 1, 9), "Main Menu");
  EXPECT_EQ(t.Text(55, 1, 24), OffLine);
  EXPECT_EQ(LinkType, 0);
}

TEST_F(ModemDial, QuitWhileConnectedLogsOffAndHangsUpBeforeTheScreenClears) {
  Tool t(OnModem());
  Connect(t);
  ASSERT_EQ(LinkType, 2);
  t.Type(F8, F8);
  Row24 row24(t);
  std::string titleAtReset;
  row24.atEachWait = [&] {
    if (!ModemCommands().empty() && ModemCommands().back() == "ATZ" && LogHas("call ended: ATH0"))
      titleAtReset = Trimmed(t.Text(1, 1, 40));
  };
  t.Type("6", Enter);
  ASSERT_TRUE(t.Finished());
  EXPECT_EQ(t.ExitCode(), 0);
  EXPECT_TRUE(LogHas("line \"BYE\""));
  EXPECT_EQ(ModemCommands(), Concat(SetupCommands, {"ATD", "ATH0", "ATZ"}));
  EXPECT_EQ(titleAtReset, "Main Menu");
  EXPECT_FALSE(BuiltInSimulator()->modem.IsOpen());
}

TEST_F(ModemDial, ManualOrgConTypeLogsInDirectlyAndDoesNotHangUp) {
  Tool t(On("sim"));
  Connect(t, {.manual = true});
  EXPECT_EQ(Trimmed(t.Row(24)), "VELX Connection completed(VELX ID=> VB-MX4870)");
  EXPECT_EQ(t.Text(55, 1, 24), OnlineModem);
  EXPECT_EQ(OrgConType, 0);
  t.Type(F8, "3", Enter, Enter);
  EXPECT_EQ(Trimmed(t.Row(24)), "VELX Disconnection completed");
  EXPECT_EQ(LinkType, 0);
  EXPECT_TRUE(LogHas("line \"BYE\""));
  // Nothing for a modem crossed the line: no escape, no hang-up, no reset.
  for (const auto& e : BuiltInSimulator()->exchange.Log().Entries()) {
    EXPECT_EQ(e.text.find("AT"), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find("+++"), std::string::npos) << e.text;
  }
}

TEST_F(ModemDial, CommunicationModeDialsWithoutWaitingAndHangsUpAtTheEnd) {
  Tool t(OnModem());
  OpenModemScreen(t);
  FillIn(t, {.number = "5550123"});
  t.Press(AltF7);
  EXPECT_EQ(t.Text(1, 1, 18), "Communication Mode");
  EXPECT_EQ(t.Text(55, 1, 24), OnlineModem);
  EXPECT_EQ(ModemCommands(), Concat(SetupCommands, {Padded("ATDT5550123", 34)}));
  // The modem's own result, then the exchange's greeting, in the terminal.
  t.Advance(5000);
  EXPECT_TRUE(t.ScreenContains("CONNECT 1200"));
  EXPECT_TRUE(t.ScreenContains("Welcome To VB-MX4870  Ver 2.0 Quellmark CO.,LTD."));
  t.Press(F8);
  EXPECT_EQ(t.Text(1, 1, 13), "MODEM Connect");
  EXPECT_EQ(t.Text(55, 1, 24), OffLine);
  EXPECT_EQ(ModemCommands(), Concat(SetupCommands, {Padded("ATDT5550123", 34), "ATH0", "ATZ"}));
  EXPECT_TRUE(LogHas("call ended: ATH0"));
  EXPECT_FALSE(t.Exchange()->modem.IsOpen());
}

TEST_F(ModemDial, CommunicationModeWithAModemThatDoesNotAnswer) {
  // The direct line: nobody answers the AT commands.
  Tool t(On("sim"));
  OpenModemScreen(t);
  Row24 row24(t);
  t.Press(AltF7);
  EXPECT_TRUE(row24.Showed("MODEM Initialize error"));
  EXPECT_EQ(t.Text(1, 1, 13), "MODEM Connect");
  EXPECT_EQ(t.Text(55, 1, 24), OffLine);
}

}  // namespace
}  // namespace velx::testing
