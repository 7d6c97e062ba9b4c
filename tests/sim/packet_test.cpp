// The exchange's answers to Packets: what it accepts, and what it refuses with which code.
#include <gtest/gtest.h>

#include "exchange.h"
#include "frame.h"
#include "pc_side.h"

namespace velx::sim {
namespace {

using testing::Request;

// The clock starts at a known time, so clock answers and alarm stamps can be compared with
// constants. The fields run year, month, day, weekday, 12-hour clock hour, minute, second, and 1
// for PM.
ExchangeSettings Fixed(Units units = Units::Both) {
  ExchangeSettings settings;
  settings.units = units;
  settings.clockStart = ClockFields{94, 4, 28, 4, 2, 15, 30, 1};  // '94.Apr.28 THU 02:15:30 PM
  return settings;
}

// Drops the length, type and status ahead of the data and the sum behind it. The answer must have
// at least four bytes, or the two iterators would cross; exactly four give an empty payload.
std::vector<uint8_t> Payload(const PacketAnswer& answer) {
  return std::vector<uint8_t>(answer.bytes.begin() + 3, answer.bytes.end() - 1);
}

struct Refusal {
  const char* what;
  Units units;
  std::vector<uint8_t> request;  // without its sum
  uint8_t code;
};

TEST(Packets, RefusedWithTheirCode) {
  // The first byte counts what follows it, the sum included: 0x07 covers type, block, two item
  // bytes, one more byte, the word count and the sum. Two cases pass a limit narrowly or by
  // arithmetic: block 04 has 7 words and 8 are asked for; 0x7F words are 254 data bytes, which
  // with type, status and sum make 257, more than a length byte can hold.
  const std::vector<Refusal> cases = {
      {"length below 2", Units::Both, {0x01}, RefuseLength},
      {"no such type", Units::Both, {0x02, 0x0C}, RefuseType},
      {"clock read with a payload", Units::Both, {0x03, 0x03, 0x00}, RefuseLength},
      {"block write without words", Units::Both, {0x06, 0x00, 0x04, 0x00, 0x00, 0x00}, RefuseLength},
      {"block write with half a word",
       Units::Both,
       {0x09, 0x00, 0x04, 0x00, 0x00, 0x00, 0x12, 0x34, 0x56},
       RefuseLength},
      {"no such block", Units::Both, {0x07, 0x01, 0x0B, 0x00, 0x00, 0x00, 0x01}, RefuseBlock},
      {"item beyond a single-item block", Units::Both, {0x07, 0x01, 0x04, 0x00, 0x01, 0x00, 0x07}, RefuseBlock},
      {"words beyond the block", Units::Both, {0x07, 0x01, 0x04, 0x00, 0x00, 0x00, 0x08}, RefuseBlock},
      {"no words", Units::Both, {0x07, 0x01, 0x04, 0x00, 0x00, 0x00, 0x00}, RefuseLength},
      {"slave half, master only", Units::MasterOnly, {0x07, 0x01, 0x45, 0x00, 0x40, 0x00, 0x40}, RefuseAbsent},
      {"master half, slave only", Units::SlaveOnly, {0x07, 0x01, 0x45, 0x00, 0x00, 0x00, 0x40}, RefuseAbsent},
      {"across the halves, slave only", Units::SlaveOnly, {0x07, 0x01, 0xC3, 0x03, 0x16, 0x00, 0x64}, RefuseAbsent},
      {"write into the absent half", Units::MasterOnly, {0x08, 0x00, 0x40, 0x00, 0x01, 0x00, 0x01, 0x23}, RefuseAbsent},
      {"version of an absent unit", Units::MasterOnly, {0x03, 0x08, 0x01}, RefuseAbsent},
      {"version of unit 2", Units::Both, {0x03, 0x08, 0x02}, RefuseValue},
      {"Mate memory of one unit", Units::SlaveOnly, {0x07, 0x07, 0x00, 0x00, 0x04, 0x10, 0x01}, RefuseAbsent},
      {"odd address", Units::Both, {0x07, 0x05, 0x00, 0x00, 0x04, 0x11, 0x01}, RefuseAddress},
      {"address beyond 24 bits", Units::Both, {0x07, 0x05, 0x01, 0x00, 0x00, 0x00, 0x01}, RefuseAddress},
      {"more words than a reply holds", Units::Both, {0x07, 0x05, 0x00, 0x00, 0x04, 0x10, 0x7F}, RefuseLength},
      {"30 February", Units::Both, {0x0A, 0x02, 0x63, 0x02, 0x1E, 0x00, 0x0C, 0x00, 0x00, 0x00}, RefuseValue},
      {"hour 0", Units::Both, {0x0A, 0x02, 0x63, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}, RefuseValue},
  };
  for (const Refusal& c : cases) {
    Exchange exchange(Fixed(c.units));
    PacketAnswer answer = exchange.HandlePacket(Request(c.request), 0);
    ASSERT_TRUE(answer.reply) << c.what;
    ASSERT_TRUE(FrameSumGood(answer.bytes)) << c.what;
    // A refusal is length, type, nonzero status, code and sum. The size is asserted, not just
    // expected, because the next lines index the bytes.
    ASSERT_EQ(answer.bytes.size(), 5u) << c.what;
    EXPECT_NE(answer.bytes[2], 0) << c.what;
    EXPECT_EQ(answer.bytes[3], c.code) << c.what;
  }
}

TEST(Packets, ABadSumIsRefusedAndNothingIsWritten) {
  Exchange exchange(Fixed());
  std::vector<uint8_t> write = Request({0x08, 0x00, 0x04, 0x00, 0x00, 0x00, 0x12, 0x34});
  // Puts the sum off by one: 0x08 + 0x04 + 0x12 + 0x34 is 0x52, and 0x53 is sent. The rest of the
  // frame is valid, so nothing else can cause the refusal.
  write.back() ^= 0x01;
  uint16_t before = exchange.Block(0x04)[0];
  PacketAnswer answer = exchange.HandlePacket(write, 0);
  EXPECT_EQ(answer.bytes[3], RefuseChecksum);
  EXPECT_EQ(exchange.Block(0x04)[0], before);
  // Nor is a type 10 notice with a bad sum taken as one.
  EXPECT_TRUE(exchange.HandlePacket(std::vector<uint8_t>{0x02, 0x0A, 0x00}, 0).reply);
}

TEST(Packets, BlockReadsCarryTheWordsHighByteFirst) {
  Exchange exchange(Fixed());
  auto block04 = exchange.Block(0x04);
  // The sum is written out: 0x07 + 0x01 + 0x04 + 0x07 = 0x13. Seven words come back as 14 bytes,
  // so the answer has 3 + 14 + 1 = 18, and its length byte says 17 because it does not count
  // itself.
  PacketAnswer answer = exchange.HandlePacket(std::vector<uint8_t>{0x07, 0x01, 0x04, 0x00, 0x00, 0x00, 0x07, 0x13}, 0);
  ASSERT_EQ(answer.bytes.size(), 18u);
  EXPECT_EQ(answer.bytes[0], 17);
  EXPECT_EQ(answer.bytes[2], 0);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(answer.bytes[3 + 2 * i], block04[i] >> 8);
    EXPECT_EQ(answer.bytes[4 + 2 * i], block04[i] & 0xFF);
  }
  // The second request of block 01 carries items 10-19: words 70-139.
  answer = exchange.HandlePacket(std::vector<uint8_t>{0x07, 0x01, 0x01, 0x00, 0x0A, 0x00, 0x46, 0x59}, 0);
  ASSERT_EQ(answer.bytes.size(), 3u + 140 + 1);
  EXPECT_EQ(answer.bytes[3], exchange.Block(0x01)[70] >> 8);
  EXPECT_TRUE(FrameSumGood(answer.bytes));
}

TEST(Packets, AWrittenItemReadsBackAndTheOtherHalfStays) {
  Exchange exchange(Fixed(Units::MasterOnly));
  // Taken before the write and read after it, so the checks below rely on Block giving access to
  // the live words, not a copy. It also reaches the slave half, from word 64 on, which Packets
  // refuse when the master is alone.
  auto classes = exchange.Block(0x45);
  uint16_t slaveBefore = classes[64];
  std::vector<uint8_t> write = {0x0A, 0x00, 0x45, 0x00, 0x02, 0x00, 0x00, 0x07, 0x00, 0x05};
  EXPECT_EQ(exchange.HandlePacket(Request(write), 0).bytes[2], 0);
  EXPECT_EQ(classes[2], 0x0007);
  EXPECT_EQ(classes[3], 0x0005);
  EXPECT_EQ(classes[64], slaveBefore);
  PacketAnswer read = exchange.HandlePacket(Request({0x07, 0x01, 0x45, 0x00, 0x02, 0x00, 0x02}), 0);
  EXPECT_EQ(Payload(read), (std::vector<uint8_t>{0x00, 0x07, 0x00, 0x05}));
}

TEST(Packets, VersionMasterAndTheNoticesWithoutData) {
  ExchangeSettings settings = Fixed();
  settings.connectedUnit = 1;
  Exchange exchange(settings);
  PacketAnswer version = exchange.HandlePacket(Request({0x03, 0x08, 0x00}), 0);
  EXPECT_EQ(std::string(version.bytes.begin() + 3, version.bytes.end() - 1), "VB-MX4870M V2.00");
  EXPECT_EQ(version.bytes[0], 19);
  // The link ends on the slave: Mate is the master.
  EXPECT_EQ(Payload(exchange.HandlePacket(Request({0x02, 0x09}), 0)), std::vector<uint8_t>{1});
  EXPECT_FALSE(exchange.HandlePacket(Request({0x02, 0x0A}), 0).reply);
  PacketAnswer end = exchange.HandlePacket(std::vector<uint8_t>{0x02, 0x0B, 0x0D}, 0);
  EXPECT_TRUE(end.endProgramming);
  EXPECT_EQ(end.bytes, (std::vector<uint8_t>{0x03, 0x0B, 0x00, 0x0E}));
}

TEST(Packets, TheClockRunsFromTheTimeSet) {
  Exchange exchange(Fixed());
  // 99-12-31 FRI 11:59:58 PM; three seconds later it is Saturday, 1 January 2000.
  EXPECT_EQ(exchange.HandlePacket(Request({0x0A, 0x02, 99, 12, 31, 5, 11, 59, 58, 1}), 1000).bytes[2], 0);
  // Set at 1000 ms and read at 4000, the clock has run 3 seconds past 11:59:58 PM. Year 99 rolls
  // over to 0, weekday 5 becomes 6, and midnight reads as hour 12 with the PM flag at 0.
  PacketAnswer read = exchange.HandlePacket(Request({0x02, 0x03}), 4000);
  EXPECT_EQ(Payload(read), (std::vector<uint8_t>{0, 1, 1, 6, 12, 0, 1, 0}));
  read = exchange.HandlePacket(Request({0x02, 0x03}), 4000 + 13 * 3600 * 1000ull);
  EXPECT_EQ(Payload(read), (std::vector<uint8_t>{0, 1, 1, 6, 1, 0, 1, 1}));  // 1:00:01 PM
}

TEST(Packets, MemoryHoldsTheAddressTableAndRam) {
  Exchange exchange(Fixed());
  // 26 words are 52 bytes, room for thirteen addresses of four bytes, high byte first. The loop
  // below stays inside them as long as OptionTableCount is at most 13.
  PacketAnswer table = exchange.HandlePacket(Request({0x07, 0x05, 0x00, 0x00, 0x04, 0x10, 26}), 0);
  std::vector<uint8_t> words = Payload(table);
  ASSERT_EQ(words.size(), 52u);
  for (int k = 0; k < OptionTableCount; ++k) {
    uint32_t address = uint32_t(words[4 * k]) << 24 | words[4 * k + 1] << 16 | words[4 * k + 2] << 8 | words[4 * k + 3];
    EXPECT_EQ(address, OptionTableAddress[k]) << k;
  }
  // RAM keeps what is written; ROM and open space do not, but the write is accepted.
  for (uint32_t address : {0x120000u, 0x000500u, 0x800000u}) {
    std::vector<uint8_t> write = {0x08, 0x06, 0x00, uint8_t(address >> 16), uint8_t(address >> 8), uint8_t(address),
                                  0xAB, 0xCD};
    EXPECT_EQ(exchange.HandlePacket(Request(write), 0).bytes[2], 0);
    PacketAnswer read = exchange.HandlePacket(
        Request({0x07, 0x07, 0x00, uint8_t(address >> 16), uint8_t(address >> 8), uint8_t(address), 1}), 0);
    bool ram = address == 0x120000u;
    EXPECT_EQ(Payload(read) == (std::vector<uint8_t>{0xAB, 0xCD}), ram) << std::hex << address;
  }
  // A read running past the end of the address space reads open bus.
  PacketAnswer end = exchange.HandlePacket(Request({0x07, 0x05, 0x00, 0xFF, 0xFF, 0xFE, 2}), 0);
  // The second word would lie at 0x1000000. Running there from a valid start is answered with FF
  // FF, while a start beyond 24 bits is refused, as in the case list above.
  EXPECT_EQ(Payload(end), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
}

// Reads one word with a type 5 Packet, so a call is itself a Packet that live tables count. The
// address must be even and within 24 bits: bytes 3 and 4 of a refusal are its code and sum, and
// would pass for the word.
uint16_t ReadWord(Exchange& exchange, uint32_t address, uint64_t nowMs) {
  PacketAnswer read = exchange.HandlePacket(
      Request({0x07, 0x05, uint8_t(address >> 24), uint8_t(address >> 16), uint8_t(address >> 8), uint8_t(address), 1}),
      nowMs);
  return static_cast<uint16_t>(read.bytes[3] << 8 | read.bytes[4]);
}

TEST(Packets, TablesLookAlive) {
  Exchange exchange(Fixed());
  const uint32_t peak = OptionTableAddress[PeakMemory];
  const uint32_t total = OptionTableAddress[NprCounter] + 4 * NprTotal + 2;
  uint16_t packetsBefore = ReadWord(exchange, total, 0);
  EXPECT_EQ(ReadWord(exchange, total, 0), packetsBefore + 1);  // the reads themselves are counted
  // An hour in service: calls come and go, the lowest free mail count falls below the maximum.
  ReadWord(exchange, peak, 3600 * 1000ull);
  uint16_t lowest = ReadWord(exchange, peak, 3600 * 1000ull);
  EXPECT_LT(lowest, ReadWord(exchange, OptionTableAddress[MailMemory], 3600 * 1000ull));
  // Writing the maximum back restarts the peak: it follows the free count from now on.
  std::vector<uint8_t> reset = {0x08, 0x04, 0x00, uint8_t(peak >> 16), uint8_t(peak >> 8), uint8_t(peak), 0x01, 0x00};
  exchange.HandlePacket(Request(reset), 3600 * 1000ull);
  // At the instant of the write the peak reads back as written; two seconds later the free count
  // has already pulled it below 0x0100.
  EXPECT_EQ(ReadWord(exchange, peak, 3600 * 1000ull), 0x0100);
  EXPECT_LT(ReadWord(exchange, peak, 3602 * 1000ull), 0x0100);
  // Test mode stamps a major alarm "DIAG START" with the exchange's time.
  exchange.EnterDiag(3602 * 1000ull);
  const uint32_t major = OptionTableAddress[MajorAlarm];
  EXPECT_EQ(ReadWord(exchange, major + 1472 + 2, 3602 * 1000ull), MajorStatusDiagStart);
  uint16_t pointer = ReadWord(exchange, major + 1472, 3602 * 1000ull);
  // Four records of 368 bytes fill offsets 0 to 1471, then come the pointer at 1472 and the status
  // at 1474. The record just stamped is the one before the pointer, modulo 4: pointer 1 gives
  // record 0, and pointer 0 gives (0 - 1) & 3 = 3.
  uint32_t record = major + 368 * ((pointer - 1) & 3);
  // Word 183 is the last of the record, at byte 366 of 368. Weekday 4 is its top digit and the
  // year its last two, in decimal digits.
  EXPECT_EQ(ReadWord(exchange, record + 2 * 183, 3602 * 1000ull), 0x4094);  // THU, '94
}

TEST(Packets, TheAddressTableNamesWhereTheTablesAreAndTheyCanBeStill) {
  ExchangeSettings settings = Fixed();
  settings.tableAddresses[RscTsw] = 0x123456;
  settings.liveTables = false;
  Exchange exchange(settings);
  EXPECT_EQ(ReadWord(exchange, 0x000410, 0), 0x0012);
  EXPECT_EQ(ReadWord(exchange, 0x000412, 0), 0x3456);
  EXPECT_EQ(ReadWord(exchange, 0x123456 + 512, 0), 0xFFFF);  // its resource table: all free
  const uint32_t total = OptionTableAddress[NprCounter] + 4 * NprTotal + 2;
  const uint32_t minorPointer = OptionTableAddress[MinorAlarm];
  uint16_t packets = ReadWord(exchange, total, 0);
  uint16_t pointer = ReadWord(exchange, minorPointer, 0);
  exchange.EnterDiag(0);
  // With still tables neither the reads, nor a day's passing, nor the EnterDiag above moves the
  // counter, the pointer or the alarm status. Live tables count the reads and stamp the alarm.
  EXPECT_EQ(ReadWord(exchange, total, 24 * 3600 * 1000ull), packets);
  EXPECT_EQ(ReadWord(exchange, minorPointer, 24 * 3600 * 1000ull), pointer);
  EXPECT_EQ(ReadWord(exchange, OptionTableAddress[MajorAlarm] + 1474, 0), MajorStatusSoft);
}

// Faults such as dropReplies are counts that run down as they strike, while replyDelayMs and
// silent stay until the test sets them back. They are set after LogIn, so its answers do not use
// them up.
TEST(Faults, StrikeTheNextAnswersAndRunDown) {
  Exchange exchange(Fixed());
  DirectLine line(exchange);
  testing::Pc pc(line);
  pc.LogIn();
  const std::vector<uint8_t> readClock = {0x02, 0x03, 0x05};

  exchange.Fault().dropReplies = 1;
  EXPECT_TRUE(pc.Exchange(readClock).empty());
  EXPECT_EQ(pc.Exchange(readClock).size(), 12u);

  exchange.Fault().corruptReplies = 1;
  EXPECT_FALSE(FrameSumGood(pc.Exchange(readClock)));
  EXPECT_TRUE(FrameSumGood(pc.Exchange(readClock)));

  exchange.Fault().refuseRequests = 1;
  exchange.Fault().refuseCode = 9;
  exchange.Fault().refuseType = 1;
  // Type 3 does not match refuseType 1, so it passes without using up the one refusal, which still
  // meets the block read below.
  EXPECT_EQ(pc.Exchange(readClock).size(), 12u);  // another type passes
  EXPECT_EQ(pc.Exchange(Request({0x07, 0x01, 0x04, 0x00, 0x00, 0x00, 0x07})),
            (std::vector<uint8_t>{0x04, 0x01, 0x01, 0x09, 0x0F}));

  exchange.Fault().garbageBytes = 3;
  EXPECT_EQ(pc.Exchange(readClock).size(), 15u);

  exchange.Fault().replyDelayMs = 2000;
  // The answer is due after 2000 ms: not within these 1500, but within the 1000 that follow. It is
  // late, not lost.
  EXPECT_TRUE(pc.Exchange(readClock, 1500).empty());
  EXPECT_EQ(pc.Receive(1000).size(), 12u);
  exchange.Fault().replyDelayMs = 0;

  exchange.Fault().silent = true;
  EXPECT_TRUE(pc.Exchange(readClock).empty());
  exchange.Fault().silent = false;

  // A hang-up after the next Packet: its answer still arrives, then DSR is gone.
  exchange.Fault().hangUpAfterPackets = 1;
  EXPECT_EQ(pc.Exchange(readClock).size(), 12u);
  EXPECT_FALSE(line.Dsr(pc.now));
  // The line has to be closed, opened and given DTR again before DSR returns; the hang-up count
  // has run out by then.
  line.Close(pc.now);
  line.Open(pc.now);
  line.SetDtr(true, pc.now);
  EXPECT_TRUE(line.Dsr(pc.now));
}

TEST(Faults, PacedBytesTakeTenBitTimes) {
  Exchange exchange(Fixed());
  exchange.Fault().paceBaud = 1200;
  DirectLine line(exchange);
  testing::Pc pc(line);
  pc.LogIn();
  pc.Send(std::vector<uint8_t>{0x02, 0x03, 0x05});
  // 3 bytes out and 12 back at 1200 baud: 15 x 8.3 ms, plus the exchange's 5 ms.
  EXPECT_EQ(pc.Receive(120).size(), 10u);
  EXPECT_EQ(pc.Receive(20).size(), 2u);
}

}  // namespace
}  // namespace velx::sim
