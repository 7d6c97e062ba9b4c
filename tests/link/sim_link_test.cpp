// The link layer against the built-in exchange: the two sides' framing agree.
#include <gtest/gtest.h>

#include <cstring>

#include "app/sim_wiring.h"
#include "link/packet.h"
#include "link/serial_port.h"
#include "link/session.h"
#include "platform/headless.h"
#include "ui/video.h"

namespace velx::testing {
namespace {

// Runs logins and packet transactions from the link layer against the simulator that the
// constructor wires into the port directory. Link state is global: LinkType, LinkPort and the send
// and reply buffers outlive a test, so the fixture resets LinkType on both sides. A test calls
// Connect first, then builds a request in SendBuffer and lets PacketTransaction fill ReplyBuffer.
class SimLink : public ::testing::Test {
 protected:
  SimLink() {
    WireSimulator(directory_, SimSettings{});
    InstallServices({&console_.Screen(), &console_, &console_, &console_, &directory_});
    LinkType = 0;
  }
  ~SimLink() override {
    // The port is closed while the directory it was opened through is still installed; the
    // services are emptied last.
    ClosePort(0);
    LinkType = 0;
    InstallServices({});
  }
  void Connect() {
    ASSERT_EQ(ConnectDirect(0, 9600, 4, 1, 8, 0, "1234"), 0);
    LinkType = 1;
    LinkPort = 0;
    LinkNlCode = 0;
    ReplyTimeout = 5;
  }
  sim::Faults& Fault() { return BuiltInSimulator()->exchange.Fault(); }

  HeadlessConsole console_;
  PortDirectory directory_{"sim", "sim"};
};

TEST_F(SimLink, ReadsTheVersionOfBothUnits) {
  Connect();
  MakeReadVersion(SendBuffer, 0);
  ASSERT_EQ(PacketTransaction(SendBuffer, ReplyBuffer), 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(ReplyBuffer + 3), 16), "VB-MX4870M V2.00");
  MakeReadVersion(SendBuffer, 1);
  ASSERT_EQ(PacketTransaction(SendBuffer, ReplyBuffer), 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(ReplyBuffer + 3), 16), "VB-MX4870S V2.00");
}

TEST_F(SimLink, FaultsGiveTheTransactionResults) {
  Connect();
  struct Case {
    const char* name;
    void (*arrange)(sim::Faults&);
    int result;
  };
  // A transaction makes three attempts, so a count of 3 uses up all of them and a count of 1 is
  // mended by the repeat. Each case also spends its own count, leaving nothing for the next.
  const Case cases[] = {
      {"corrupt sums", [](sim::Faults& f) { f.corruptReplies = 3; }, -3},
      {"refusals", [](sim::Faults& f) { f.refuseRequests = 3; }, -2},
      {"no replies", [](sim::Faults& f) { f.dropReplies = 3; }, -1},
      {"one lost reply", [](sim::Faults& f) { f.dropReplies = 1; }, 1},
  };
  for (const Case& c : cases) {
    c.arrange(Fault());
    MakeReadClock(SendBuffer);
    EXPECT_EQ(PacketTransaction(SendBuffer, ReplyBuffer), c.result) << c.name;
  }
  int code = 0;
  Fault().refuseRequests = 3;
  Fault().refuseCode = sim::RefuseAbsent;
  MakeReadClock(SendBuffer);
  ASSERT_EQ(PacketTransaction(SendBuffer, ReplyBuffer), -2);
  // The result -2 still leaves the refusing reply in the buffer, from which CheckReply takes the
  // code.
  EXPECT_EQ(CheckReply(ReplyBuffer, &code), 0);
  EXPECT_EQ(code, 3);
}

TEST_F(SimLink, DataWithFlowControlBytesPassesAfterTheLogin) {
  Connect();
  // Each pair is a word with its low byte first: 13 11 is 0x1113. Replies carry the high byte
  // first, hence 11 13 13 11 below. The length 7 counts three leading bytes and four of data.
  const uint8_t words[] = {0x13, 0x11, 0x11, 0x13};
  MakeWriteMemory(SendBuffer, 0, 0x130000, 2, words);
  ASSERT_EQ(PacketTransaction(SendBuffer, ReplyBuffer), 1);
  MakeReadMemory(SendBuffer, 0, 0x130000, 2);
  ASSERT_EQ(PacketTransaction(SendBuffer, ReplyBuffer), 1);
  EXPECT_EQ(ReplyBuffer[0], 7);
  EXPECT_EQ(std::memcmp(ReplyBuffer + 3, "\x11\x13\x13\x11", 4), 0);
}

TEST_F(SimLink, LogoutAndCloseLeaveTheExchangeFreeForTheNextLogin) {
  Connect();
  ASSERT_EQ(DisconnectDirect(0, 0), 0);
  EXPECT_FALSE(PortIsOpen(0));
  LinkType = 0;
  // A second login succeeds only if the first session was really given up.
  Connect();
}

}  // namespace
}  // namespace velx::testing
