// Packet builders, sums and reply checks, and the transaction against a scripted exchange.
#include <cstring>

#include "link/packet.h"
#include "link/serial_port.h"
#include "link/session.h"
#include "scripted_exchange.h"
#include "ui/video.h"

namespace velx::testing {
namespace {

// Byte 0 is L, which counts itself and the payload but not the sum, so the whole frame is L + 1
// bytes: L 2 gives the three bytes 2, 11, 13.
Bytes Built(const uint8_t* buffer) { return Bytes(buffer, buffer + buffer[0] + 1); }

TEST(PacketBuild, WorkedExamples) {
  uint8_t b[PacketBufferSize];
  MakeEndProgramming(b);
  EXPECT_EQ(Built(b), (Bytes{0x02, 0x0B, 0x0D}));
  MakeReadVersion(b, 1);
  EXPECT_EQ(Built(b), (Bytes{0x03, 0x08, 0x01, 0x0C}));
  MakeReadBlock(b, 0x25, 0x000A, 0, 0x50);
  EXPECT_EQ(Built(b), (Bytes{0x07, 0x01, 0x25, 0x00, 0x0A, 0x00, 0x50, 0x87}));
  // PC words 0x1234, 0x0001, 0x00FF as they lie in memory, low byte first.
  const uint8_t words[] = {0x34, 0x12, 0x01, 0x00, 0xFF, 0x00};
  // Each word goes out high byte first, so 34 12 in memory becomes 12 34. L is 6 leading bytes
  // plus 2 for each of the 3 words, 12 in all, and the sum makes 13.
  MakeWriteBlock(b, 7, 0x0102, 0, 3, words);
  EXPECT_EQ(Built(b), Frame({12, 0, 7, 0x01, 0x02, 0, 0x12, 0x34, 0x00, 0x01, 0x00, 0xFF}));
  EXPECT_EQ(b[0] + 1, 13);
  MakeWriteMemory(b, 1, 0x00123456, 1, words);
  EXPECT_EQ(Built(b), Frame({8, 6, 0x00, 0x12, 0x34, 0x56, 0x12, 0x34}));
  MakeReadMemory(b, 0, 0xFEDCBA98, 16);
  EXPECT_EQ(Built(b), Frame({7, 5, 0xFE, 0xDC, 0xBA, 0x98, 16}));
  MakeSetClock(b, 94, 4, 28, 4, 2, 14, 0, 1);
  EXPECT_EQ(Built(b), Frame({10, 2, 94, 4, 28, 4, 2, 14, 0, 1}));
  MakeReadClock(b);
  EXPECT_EQ(Built(b), (Bytes{2, 3, 5}));
  MakeReadMaster(b);
  EXPECT_EQ(Built(b), (Bytes{2, 9, 11}));
  MakeDataChanged(b);
  EXPECT_EQ(Built(b), (Bytes{2, 10, 12}));
}

TEST(PacketBuild, CountsThatDoNotFitTheFrameBuildNothing) {
  uint8_t b[PacketBufferSize];
  uint8_t words[2 * 125] = {};
  // L must fit in one byte: 6 + 2 * 124 = 254 does, while 125 words would need 256. A count that
  // does not fit, or a negative one, leaves L at 0, which marks the buffer as holding no request.
  MakeWriteBlock(b, 1, 0, 0, 124, words);
  EXPECT_EQ(b[0], 254);
  MakeWriteBlock(b, 1, 0, 0, 125, words);
  EXPECT_EQ(b[0], 0);
  MakeWriteMemory(b, 0, 0, -1, words);
  EXPECT_EQ(b[0], 0);
  MakeReadMemory(b, 0, 0, 127);  // no reply could carry 127 words
  EXPECT_EQ(b[0], 0);
}

TEST(PacketCheck, RepliesAcceptedRefusedAndShort) {
  struct Case {
    Bytes reply;
    int check;
    int code;
  };
  // Byte 2 is the status: 0 accepts, and the 5 here refuses with the code in byte 3. With L under
  // 3 there is no status to read, and the check gives -1.
  const Case cases[] = {
      {Frame({3, 0x55, 0}), 1, 0},
      {Frame({4, 0x55, 5, 3}), 0, 3},
      {Frame({2, 0x55}), -1, 0},
      {{3, 0x55, 0, 0x99}, 1, -1},    // wrong sum, accepted: flagged in the code
      {{4, 0x55, 5, 7, 0x99}, 0, 7},  // wrong sum, refused: the refusal code wins
      {{0}, -1, 0},
  };
  for (const Case& c : cases) {
    uint8_t reply[PacketBufferSize] = {};
    std::copy(c.reply.begin(), c.reply.end(), reply);
    // No case expects 99, so a path through CheckReply that left the code unset would fail here.
    int code = 99;
    EXPECT_EQ(CheckReply(reply, &code), c.check) << int(c.reply[0]) << " " << int(c.reply.back());
    EXPECT_EQ(code, c.code) << int(c.reply[0]) << " " << int(c.reply.back());
  }
}

using Packets = LinkFixture;

TEST_F(Packets, TransactionResultsByReply) {
  StartLink();
  struct Case {
    const char* name;
    Bytes reply;
    int result;
    size_t sends;
  };
  // The request asks for 2 words, so a good reply has L = 3 + 2 * 2 = 7 and ends after one send.
  // The other outcomes use up three sends: -1 is no complete reply, -2 refused or too short, -3 a
  // wrong sum or length, and a refusal wins over a wrong sum.
  const Case cases[] = {
      {"accepted with the words asked", Frame({7, 1, 0, 0x12, 0x34, 0xAB, 0xCD}), 1, 1},
      {"refused", Frame({4, 1, 5, 3}), -2, 3},
      {"short", Frame({2, 1}), -2, 3},
      {"wrong sum with status 0", {7, 1, 0, 0x12, 0x34, 0xAB, 0xCD, 0x00}, -3, 3},
      {"wrong sum with status not 0", {4, 1, 5, 3, 0x00}, -2, 3},
      {"accepted but shorter than the words asked", Frame({5, 1, 0, 0x12, 0x34}), -3, 3},
      {"accepted but longer than the words asked", Frame({8, 1, 0, 0x12, 0x34, 0xAB, 0xCD, 0xEF}), -3, 3},
      {"no reply", {}, -1, 3},
      {"a reply that stops arriving", {7, 1, 0, 0x12}, -1, 3},
  };
  for (const Case& c : cases) {
    exchange.packets.clear();
    exchange.onPacket = [&c](const Bytes&) { return c.reply; };
    MakeReadBlock(SendBuffer, 4, 0, 0, 2);
    EXPECT_EQ(PacketTransaction(SendBuffer, ReplyBuffer), c.result) << c.name;
    EXPECT_EQ(exchange.packets.size(), c.sends) << c.name;
    FlushPort(0);
  }
  exchange.onPacket = [](const Bytes&) { return Frame({7, 1, 0, 0x12, 0x34, 0xAB, 0xCD}); };
  ASSERT_EQ(PacketTransaction(SendBuffer, ReplyBuffer), 1);
  EXPECT_EQ(Bytes(ReplyBuffer + 3, ReplyBuffer + 7), (Bytes{0x12, 0x34, 0xAB, 0xCD}));
  EXPECT_EQ(exchange.packets.back(), Built(SendBuffer));
}

TEST_F(Packets, EachReplyTypeNeedsItsPayload) {
  StartLink();
  struct Case {
    const char* name;
    void (*build)(uint8_t*);
    int payload;
  };
  const Case cases[] = {
      {"clock", [](uint8_t* b) { MakeReadClock(b); }, 8},
      {"version", [](uint8_t* b) { MakeReadVersion(b, 0); }, 16},
      {"master", [](uint8_t* b) { MakeReadMaster(b); }, 1},
      {"memory", [](uint8_t* b) { MakeReadMemory(b, 1, 0x100, 3); }, 6},
      {"write", [](uint8_t* b) { MakeSetClock(b, 1, 1, 1, 1, 1, 1, 0, 0); }, 0},
  };
  for (const Case& c : cases) {
    // The handler holds size by reference, so changing it below changes the next reply. For the
    // clock, size 8 gives L 11: three leading bytes and eight of 'v'.
    int size = c.payload;
    exchange.onPacket = [&size](const Bytes& r) {
      Bytes reply{static_cast<uint8_t>(3 + size), r[1], 0};
      reply.resize(3 + size, 'v');
      return Frame(reply);
    };
    c.build(SendBuffer);
    EXPECT_EQ(PacketTransaction(SendBuffer, ReplyBuffer), 1) << c.name;
    // With no payload there is nothing to shorten: size -1 would give L 2, a short reply that ends
    // in -2 and not -3.
    if (c.payload == 0) continue;
    size = c.payload - 1;
    EXPECT_EQ(PacketTransaction(SendBuffer, ReplyBuffer), -3) << c.name;
    size = c.payload + 1;
    EXPECT_EQ(PacketTransaction(SendBuffer, ReplyBuffer), -3) << c.name;
  }
}

TEST_F(Packets, TheReplyWaitsAreTheReplyTimeoutAndHaveAnEnd) {
  StartLink();
  ReplyTimeout = 7;
  exchange.onPacket = [](const Bytes&) { return Bytes{}; };
  MakeReadClock(SendBuffer);
  uint64_t start = Now();
  EXPECT_EQ(PacketTransaction(SendBuffer, ReplyBuffer), -1);
  // Three time-outs, and a second of quiet line after each before the next request.
  EXPECT_GE(Now() - start, 3 * 125 * TickMs + 3000);
  // The two bounds lie one tick either side of 126, which is 18 ticks for each of the 7 seconds.
  EXPECT_LE(Now() - start, 3 * 127 * TickMs + 3000);
  // The bytes of a reply may come apart, but all before the time-out plus their line time.
  exchange.onPacket = [this](const Bytes&) {
    // Queued here, with nothing returned, so that each part has its own arrival time. The calls
    // must be in time order, since the port hands out the queue from its front.
    exchange.SendRaw({3, 3}, Now() + 20);
    exchange.SendRaw({0}, Now() + 3000);
    exchange.SendRaw({6}, Now() + 6500);
    return Bytes{};
  };
  start = Now();
  EXPECT_EQ(PacketRoundTrip(SendBuffer, ReplyBuffer), 1);
  EXPECT_EQ(Bytes(ReplyBuffer, ReplyBuffer + 4), (Bytes{3, 3, 0, 6}));
  // Before every read the buffer holds blanks and a NUL after 255 of them.
  EXPECT_EQ(ReplyBuffer[4], ' ');
  EXPECT_EQ(ReplyBuffer[255], 0);
  // A drip of one byte every 5.9 s, each within the time-out of the one before,
  // no longer holds the request: the read ends at its deadline.
  exchange.onPacket = [this](const Bytes&) {
    // L 20 announces 21 bytes, but ten are queued, at 20, 5920, 11820 ms and so on, so two have
    // arrived when the 7 seconds run out.
    for (int i = 0; i < 10; ++i) exchange.SendRaw({i == 0 ? uint8_t{20} : uint8_t{0}}, Now() + 20 + 5900 * i);
    return Bytes{};
  };
  start = Now();
  EXPECT_EQ(PacketRoundTrip(SendBuffer, ReplyBuffer), 0);
  // 12 is the size of a whole clock reply: L, type, status, eight payload bytes and the sum.
  EXPECT_LE(Now() - start, 7000 + LineTimeMs(0, 12) + TickMs);
}

// A TCP serial server gets each frame and each line as one segment.
TEST_F(Packets, AFrameAndALineGoOutInOneWriteEach) {
  StartLink();
  exchange.onPacket = [](const Bytes&) { return Frame({3, 0, 0}); };
  const uint8_t words[200] = {};
  MakeWriteBlock(SendBuffer, 1, 0, 0, 70, words);
  exchange.writes = 0;
  ASSERT_EQ(PacketTransaction(SendBuffer, ReplyBuffer), 1);
  EXPECT_EQ(exchange.writes, 1);
  exchange.writes = 0;
  // The exchange is still in programming mode, so it takes 'E' as an L of 69 and leaves these 8
  // bytes unanswered in its frame buffer; only the number of writes matters here.
  ASSERT_EQ(SendLine(0, "ECS OF", 0), 1);
  EXPECT_EQ(exchange.writes, 1);
}

TEST_F(Packets, BytesPendingBeforeARequestAreDiscarded) {
  StartLink();
  // A refusal left over from before: taken as the answer, it would cause a second send, which the
  // packet count would show.
  exchange.SendRaw(Frame({3, 1, 5}), Now());
  console.Wait(Now() + 10, false, {});
  MakeEndProgramming(SendBuffer);
  EXPECT_EQ(PacketTransaction(SendBuffer, ReplyBuffer), 1);
  EXPECT_EQ(exchange.packets.size(), 1u);
}

TEST_F(Packets, TheDataChangedNoticeWaitsForNoReply) {
  StartLink();
  exchange.onPacket = [](const Bytes&) { return Bytes{}; };
  MakeDataChanged(SendBuffer);
  const uint64_t start = Now();
  EXPECT_EQ(SendPacket(SendBuffer), 1);
  EXPECT_EQ(exchange.packets, (std::vector<Bytes>{{2, 10, 12}}));
  // Waiting for the missing reply would move the virtual clock by seconds, so less than a tick
  // shows there was no wait.
  EXPECT_LT(Now() - start, TickMs);
}

TEST_F(Packets, WithoutALinkNothingIsWritten) {
  StartLink();
  // The port stays open, so the link type alone is what stops the sends.
  LinkType = 0;
  MakeEndProgramming(SendBuffer);
  EXPECT_EQ(PacketTransaction(SendBuffer, ReplyBuffer), -3);
  EXPECT_EQ(SendPacket(SendBuffer), 0);
  EXPECT_EQ(PacketRoundTrip(SendBuffer, ReplyBuffer), 0);
  EXPECT_EQ(EndProgramming(), 0);
  EXPECT_EQ(exchange.heard, "");
}

TEST_F(Packets, ARequestThatWasNotBuiltIsNotSent) {
  StartLink();
  uint8_t words[2 * 125] = {};
  // 125 words would need L 256, so L is left at 0. The transaction then reports -1, not the -3 of
  // a missing link.
  MakeWriteMemory(SendBuffer, 0, 0, 125, words);
  EXPECT_EQ(PacketTransaction(SendBuffer, ReplyBuffer), -1);
  EXPECT_EQ(SendPacket(SendBuffer), 0);
  EXPECT_EQ(exchange.heard, "");
}

}  // namespace
}  // namespace velx::testing
