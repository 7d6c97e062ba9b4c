// Every path on which the tool moves data over the link, under every fault
// the line can have: no reply, a wrong checksum, a refusal, noise, silence, and
// the exchange hanging up half-way; by cable, and the whole-image transfers by
// modem too. Each ends with the error defined for it, within the reply
// time-outs, and leaves PC memory and the exchange as defined; noise costs one
// retry and nothing else.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/sim_wiring.h"
#include "link/session.h"
#include "maint/test_mode.h"
#include "model/system_data.h"
#include "model/value_formats.h"
#include "support/row24_log.h"
#include "support/tool.h"
#include "transfer/scratch_dir.h"
#include "ui/video.h"

namespace velx::testing {
namespace {

sim::Exchange& Exchange() { return BuiltInSimulator()->exchange; }

int PacketsSent() { return static_cast<int>(Exchange().Log().Find("Packet ").size()); }

bool SameImage(const SystemDataImage& a, const SystemDataImage& b) {
  return std::memcmp(a.Words, b.Words, sizeof a.Words) == 0;
}

bool SameWords(std::span<const uint16_t> a, std::span<const uint16_t> b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size_bytes()) == 0;
}

// The fault's class decides what the operator must see.
enum class Outcome { Recovers, Fails, Refused, LineLost };

struct LineFault {
  const char* name;
  void (*apply)(sim::Faults&);
  Outcome outcome;
};

const LineFault LineFaults[] = {
    {"NoReply", [](sim::Faults& f) { f.dropReplies = 3; }, Outcome::Fails},
    {"WrongChecksum", [](sim::Faults& f) { f.corruptReplies = 3; }, Outcome::Fails},
    {"Refused",
     [](sim::Faults& f) {
       f.refuseRequests = 3;
       f.refuseCode = sim::RefuseValue;
     },
     Outcome::Refused},
    {"Noise", [](sim::Faults& f) { f.garbageBytes = 40; }, Outcome::Recovers},
    {"Silence", [](sim::Faults& f) { f.silent = true; }, Outcome::Fails},
    // In test mode no Packets pass: there the line drops at once (below).
    {"HungUp", [](sim::Faults& f) { f.hangUpAfterPackets = 1; }, Outcome::LineLost},
};

enum class Via { Cable, Modem };

// The tool logged in on COM1, by cable or through the built-in modem, and
// what row 24 said during each timed wait.
struct LinkedTool {
  LinkedTool(Via via, std::function<void()> prepare) : tool(Setup(via, std::move(prepare))), log(tool) {
    log.atEachWait = [this] {
      if (strike && PacketsSent() >= strikeAt) {
        strike();
        strike = nullptr;
        struckMs = tool.NowMs();
      }
    };
    if (via == Via::Modem) {
      tool.Type("5", Enter, "2", Enter, Tab, Tab, Tab, Tab, Tab, Tab, Tab, "1234", F7);
      EXPECT_EQ(LinkType, 2) << tool.ScreenDump();
      tool.Type(F8, F8);
    }
  }
  static Tool::Setup Setup(Via via, std::function<void()> prepare) {
    Tool::Setup setup;
    if (via == Via::Modem)
      setup.args = {"--com1=sim-modem"};
    else
      setup.connected = true;
    setup.beforeMenu = [prepare] {
      FillPattern(SystemData, 5);
      SystemData.UnitConfiguration = BothUnits;
      SystemDataLoaded = 0;
      ProgrammingMode = ProgrammingBatch;
      ReplyTimeout = 5;  // as a connect at 9600 baud sets it
      if (prepare) prepare();
    };
    return setup;
  }
  bool Shown(const std::string& text) const { return log.Saw(text); }
  std::string Title(int n) { return tool.Text(1, 1, n); }

  Tool tool;
  Row24Log log;
  std::function<void()> strike;
  int strikeAt = 0;
  uint64_t struckMs = 0;
};

constexpr uint32_t Scratch = 0x120000;  // exchange RAM nobody else uses

struct TransferPath {
  const char* name;
  std::function<void()> prepare;    // in the tool, before the Main Menu
  std::function<void(Tool&)> open;  // the keys up to the transfer
  std::function<void(Tool&)> go;    // the keys that start it
  int strikeAfter;                  // Packets of the transfer before the fault
  int replyTimeout;                 // seconds, as the path runs with it (by cable)
  const char* failure;              // what no usable reply shows; null: nothing
  const char* refusal;              // what a refused request shows; null: nothing
  std::function<void(LinkedTool&)> succeeded;
  std::function<void(LinkedTool&)> failed;  // after the error, still connected
  bool textOnly = false;                    // test mode: text commands, no Packets
  int giveUpAfter = 1;                      // requests that may each run out of time before it stops
};

void OpenOtherFunction(Tool& t) {
  t.Type(AltKeyOfLetter('M'), AltKeyOfLetter('A'), AltKeyOfLetter('I'), AltKeyOfLetter('N'));
}

const TransferPath Paths[] = {
    {"Save", nullptr, [](Tool& t) { t.Type("4", Enter); }, [](Tool& t) { t.Type("1", Enter, Enter); }, 100, 5,
     "Communication error", "Parameter error",
     [](LinkedTool& r) {
       EXPECT_EQ(r.tool.Text(29, 8, 26), "System data save completed");
       EXPECT_EQ(SystemDataLoaded, 1);
       EXPECT_TRUE(SameImage(SystemData, Exchange().Data()));
     },
     [](LinkedTool& r) {
       EXPECT_EQ(r.tool.Text(1, 24, 24), "Abort system data saving");
       EXPECT_EQ(SystemDataLoaded, 0);
     }},
    {"Load", [] { SystemDataLoaded = 1; }, [](Tool& t) { t.Type("4", Enter); },
     [](Tool& t) { t.Type("2", Enter, Enter); }, 50, 5, "Communication error", "Parameter error",
     [](LinkedTool& r) {
       EXPECT_EQ(r.tool.Text(29, 8, 29), "System data loading completed");
       EXPECT_TRUE(SameImage(SystemData, Exchange().Data()));
       EXPECT_EQ(Exchange().Log().Find("Packet 10").size(), 1u);
     },
     [](LinkedTool& r) {
       EXPECT_EQ(r.tool.Text(1, 24, 25), "Abort system data loading");
       EXPECT_TRUE(Exchange().Log().Find("Packet 10").empty());
       EXPECT_EQ(SystemDataLoaded, 1);
     }},
    {"InteractiveFetch", nullptr, [](Tool& t) { t.Type("2", Enter, "1", Enter); }, [](Tool& t) { t.Type("1", Enter); },
     2, 5, "Communication error", "Parameter error",
     [](LinkedTool& r) {
       EXPECT_EQ(r.Title(15), "CO Line Setting");
       EXPECT_TRUE(SameWords(ItemWords(SystemData, 0x23, 0), ItemWords(Exchange().Data(), 0x23, 0)));
     },
     [](LinkedTool& r) { EXPECT_EQ(r.Title(9), "Line Menu"); }},
    {"InteractiveSend", nullptr, [](Tool& t) { t.Type("2", Enter, "1", Enter, "1", Enter, Space); },
     [](Tool& t) { t.Press(F7); }, 1, 5, "Communication error", "Parameter error",
     [](LinkedTool& r) {
       EXPECT_TRUE(r.Shown("Save completed"));
       EXPECT_EQ(MaskBit(ItemWords(Exchange().Data(), 0x20, 0), 0), MaskBit(ItemWords(SystemData, 0x20, 0), 0));
     },
     [](LinkedTool& r) {
       EXPECT_FALSE(r.Shown("Save completed"));
       EXPECT_EQ(r.Title(15), "CO Line Setting");
       EXPECT_EQ(r.tool.Attr(19, 9), AttrReverse);  // still editing the changed field
     }},
    {"MemoryRead", [] { Exchange().Memory(0).Write(Scratch, 0xBEEF); },
     [](Tool& t) {
       OpenOtherFunction(t);
       t.Type("1", Enter);
     },
     [](Tool& t) { t.Type("120000", Enter); }, 1, 5, "Communication error", "Communication error",
     [](LinkedTool& r) {
       EXPECT_EQ(r.tool.Text(17, 7, 6), "120000");
       EXPECT_EQ(r.tool.Text(26, 7, 4), "BEEF");
     },
     [](LinkedTool& r) { EXPECT_EQ(r.tool.Text(1, 24, 23), "Enter  System Number = "); }},
    {"MemoryWrite", [] { Exchange().Memory(0).Write(Scratch, 0x0123); },
     [](Tool& t) {
       OpenOtherFunction(t);
       t.Type("1", Enter, "120000", Enter, "f");
     },
     [](Tool& t) { t.Press(F4); }, 0, 5, "Communication error", "Communication error",
     [](LinkedTool& r) { EXPECT_EQ(Exchange().Memory(0).Read(Scratch), 0xF123); },
     [](LinkedTool& r) {
       EXPECT_EQ(r.tool.Text(26, 7, 4), "F123");  // kept for another F4
       EXPECT_EQ(r.tool.Text(17, 7, 6), "120000");
     }},
    {"OptionDisplay", nullptr,
     [](Tool& t) {
       OpenOtherFunction(t);
       t.Type("3", Enter, "7", Enter);
     },
     [](Tool& t) {
       t.Press(F7);
       t.Advance(20000);
     },
     0, 5, "Communication error", "Communication error", [](LinkedTool& r) { EXPECT_NE(r.tool.Text(3, 3, 4), "    "); },
     [](LinkedTool& r) { EXPECT_EQ(r.tool.Text(3, 3, 4), "    "); }},
    {"TestEntry", nullptr, [](Tool& t) { t.Type("4", Enter, "3", Enter); }, [](Tool& t) { t.Type("Y", Enter); }, 0,
     // Test Entry waits 50 seconds longer for its replies.
     55, "Communication error", "Communication error",
     [](LinkedTool& r) {
       EXPECT_EQ(r.Title(16), "System Selection");
       EXPECT_TRUE(Exchange().InDiag());
     },
     [](LinkedTool& r) {
       EXPECT_EQ(r.Title(10), "Test Entry");
       EXPECT_FALSE(Exchange().InDiag());
     }},
    // A card test in test mode: text commands, with the longer reply time-out.
    {"CardTest", nullptr, [](Tool& t) { t.Type("4", Enter, "3", Enter, "Y", Enter, "M", Enter); },
     [](Tool& t) { t.Type("3", Enter, "1", Enter); }, 0, 55, "Communication error", "Communication error",
     [](LinkedTool& r) { EXPECT_EQ(r.tool.Text(15, 10, 2), "OK"); },
     [](LinkedTool& r) {
       EXPECT_NE(r.tool.Text(15, 10, 2), "OK");
       EXPECT_TRUE(Exchange().InDiag());
     },
     // The CO card test asks its two commands whatever the first one gave.
     true, 2},
    // Caller ID sends its list once, on leaving, when anything was stored.
    {"SendOnLeave", nullptr, [](Tool& t) { t.Type("2", Enter, "8", Enter, F7); }, [](Tool& t) { t.Press(F8); }, 1, 5,
     "Communication error", "Parameter error",
     [](LinkedTool& r) {
       EXPECT_EQ(r.Title(33), "System Data Programming Main Menu");
       EXPECT_TRUE(SameWords(ItemWords(Exchange().Data(), 0x24, 0), ItemWords(SystemData, 0x24, 0)));
     },
     // The screen returns to the menu all the same.
     [](LinkedTool& r) { EXPECT_EQ(r.Title(33), "System Data Programming Main Menu"); }},
    {"SystemTimeRead", nullptr, [](Tool& t) { t.Type("2", Enter, "3", Enter); }, [](Tool& t) { t.Type("10", Enter); },
     0, 5, "Communication error", "Communication error", [](LinkedTool& r) { EXPECT_EQ(r.Title(11), "System Time"); },
     [](LinkedTool& r) { EXPECT_EQ(r.Title(11), "System Menu"); }},
    // Any failure to set the clock is an input error.
    {"SystemTimeSet", nullptr, [](Tool& t) { t.Type("2", Enter, "3", Enter, "10", Enter); },
     [](Tool& t) { t.Press(F7); }, 0, 5, "Input error", "Input error",
     [](LinkedTool& r) { EXPECT_TRUE(r.Shown("Save completed")); },
     [](LinkedTool& r) {
       EXPECT_FALSE(r.Shown("Save completed"));
       EXPECT_EQ(r.Title(11), "System Time");
     }},
    // A unit that does not answer shows blanks, without a message.
    {"Version", nullptr, [](Tool& t) { t.Type("2", Enter, "3", Enter); }, [](Tool& t) { t.Type("11", Enter); }, 0, 5,
     nullptr, nullptr, [](LinkedTool& r) { EXPECT_EQ(r.tool.Text(35, 12, 16), "VB-MX4870M V2.00"); },
     [](LinkedTool& r) { EXPECT_EQ(r.tool.Text(35, 12, 16), std::string(16, ' ')); }},
};

struct Case {
  const TransferPath* path;
  const LineFault* fault;
  Via via;
};

const char* const ByModem[] = {"Save", "Load", "InteractiveFetch", "SendOnLeave"};

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const TransferPath& p : Paths)
    for (const LineFault& f : LineFaults) {
      cases.push_back({&p, &f, Via::Cable});
      for (const char* name : ByModem)
        if (name == std::string(p.name)) cases.push_back({&p, &f, Via::Modem});
    }
  return cases;
}

// Three attempts of a reply time-out each, the three seconds of the error, and
// the slack of the transfer after the fault (an option display reads a while;
// by modem the line is slow).
uint64_t BoundMs(const TransferPath& path, Via via) {
  if (via == Via::Modem) return 3000ull * 12 + 3000 + 400000;
  return path.giveUpAfter * (3000ull * path.replyTimeout + 3000) + 32000;
}

class FaultMatrix : public ::testing::TestWithParam<Case> {};

TEST_P(FaultMatrix, EndsAsDefined) {
  const TransferPath& path = *GetParam().path;
  const LineFault& fault = *GetParam().fault;
  const Via via = GetParam().via;
  Outcome outcome = fault.outcome;
  // The exchange has left programming mode when the noisy reply to the end of
  // programming is retried, so the retries are text to it and fail.
  if (outcome == Outcome::Recovers && path.name == std::string("TestEntry")) outcome = Outcome::Fails;
  // Without Packets there is no checksum to spoil.
  if (path.textOnly && fault.name == std::string("WrongChecksum")) outcome = Outcome::Recovers;
  LinkedTool r(via, path.prepare);
  const int linked = LinkType;
  ASSERT_NE(linked, 0);
  path.open(r.tool);
  Exchange().Log().Clear();
  if (path.textOnly && fault.outcome == Outcome::LineLost) {
    BuiltInSimulator()->direct.DropDsr(0, r.tool.NowMs());
    r.struckMs = r.tool.NowMs();
  } else if (path.strikeAfter == 0) {
    fault.apply(Exchange().Fault());
    r.struckMs = r.tool.NowMs();
  } else {
    r.strikeAt = path.strikeAfter;
    r.strike = [&fault] { fault.apply(Exchange().Fault()); };
  }
  path.go(r.tool);
  ASSERT_TRUE(r.tool.Failure().empty()) << r.tool.Failure();
  ASSERT_FALSE(r.tool.Finished());
  ASSERT_NE(r.struckMs, 0u) << "the fault never struck";
  EXPECT_LT(r.tool.NowMs() - r.struckMs, BoundMs(path, via));
  // The operator waits a little: the link watch of the key reader looks again.
  r.tool.Advance(2000);

  switch (outcome) {
    case Outcome::Recovers:
      for (const char* error : {"Communication error", "Parameter error", "Input error"})
        EXPECT_FALSE(r.Shown(error)) << error;
      EXPECT_EQ(LinkType, linked);
      path.succeeded(r);
      break;
    case Outcome::Fails:
    case Outcome::Refused: {
      const char* error = outcome == Outcome::Refused ? path.refusal : path.failure;
      if (error)
        EXPECT_TRUE(r.Shown(error)) << r.tool.ScreenDump();
      else
        EXPECT_FALSE(r.Shown("Communication error"));
      EXPECT_EQ(LinkType, linked);
      path.failed(r);
      break;
    }
    case Outcome::LineLost:
      EXPECT_TRUE(r.Shown("Communication line disconnected")) << r.tool.ScreenDump();
      EXPECT_EQ(r.Title(9), "Main Menu");
      EXPECT_EQ(LinkType, 0);
      EXPECT_EQ(r.tool.Text(55, 1, 24), "       Off-line         ");
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, FaultMatrix, ::testing::ValuesIn(AllCases()), [](const auto& info) {
  return std::string(info.param.path->name) + "_" + info.param.fault->name +
         (info.param.via == Via::Modem ? "_ByModem" : "");
});

}  // namespace
}  // namespace velx::testing
