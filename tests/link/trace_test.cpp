// --trace: the transcript of the link, and what it must never hold.
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "link/link_trace.h"
#include "link/packet.h"
#include "link/session.h"
#include "scripted_exchange.h"
#include "ui/video.h"

namespace velx::testing {
namespace {

using Trace = LinkFixture;

// Follows one login and one block read into the trace file. The password must be missing from the
// whole text, not just from the login line, so the last search covers the entire file.
TEST_F(Trace, LinesAndPacketsWithThePasswordHidden) {
  const std::string path = ::testing::TempDir() + "velx-trace-test.txt";
  ASSERT_EQ(OpenLinkTrace(path.c_str()), 1);
  // The scripted exchange has to expect the same password, or the login would not return 0 and
  // there would be no packet to trace.
  exchange.password = "4711";
  ASSERT_EQ(ConnectDirect(0, 9600, 4, 1, 8, 0, "4711"), 0);
  LinkType = 1;
  // The leading 7 counts the whole reply: itself, two more bytes, of which the second is the
  // status 0, and two words of data, as many as the request asks for.
  exchange.onPacket = [](const Bytes&) { return Frame({7, 1, 0, 0x12, 0x34, 0xAB, 0xCD}); };
  MakeReadBlock(SendBuffer, 4, 0x0102, 0, 2);
  ASSERT_EQ(PacketTransaction(SendBuffer, ReplyBuffer), 1);
  // Closed before the file is read, so that the transcript is complete.
  CloseLinkTrace();
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string trace = text.str();
  EXPECT_NE(trace.find("open COM1 (sim) 9600 baud"), std::string::npos) << trace;
  EXPECT_NE(trace.find("< \"Welcome To VB-MX4870  Ver 2.0 Quellmark CO.,LTD.\""), std::string::npos) << trace;
  EXPECT_NE(trace.find("> \"****\""), std::string::npos) << trace;
  EXPECT_EQ(trace.find("4711"), std::string::npos) << trace;
  EXPECT_NE(trace.find("login: 0"), std::string::npos) << trace;
  // The block is traced in hex but the item in decimal: 0x0102 appears as 258.
  EXPECT_NE(trace.find("packet ReadBlock block 04 item 258 offset 0 words 2 -> reply L 7 status 0 data 12 34 AB CD "
                       "result 1"),
            std::string::npos)
      << trace;
  std::remove(path.c_str());
}

// Block 14 holds the system password (7395162 as 77 39 51 62): its words are
// masked, and a new trace file is its owner's alone; an old one keeps its mode.
TEST_F(Trace, TheSystemPasswordOfBlock14IsMaskedAndTheFileIsPrivate) {
  const std::string path = ::testing::TempDir() + "velx-trace-secret.txt";
  // A file left by an earlier run would keep its old mode, and the check for 0600 needs a newly
  // created one.
  std::remove(path.c_str());
  ASSERT_EQ(OpenLinkTrace(path.c_str()), 1);
  StartLink();
  // Eleven bytes: three in front and four words. The first two words are the ones to be masked;
  // 0005 and 1234 must come through readable, which shows that the mask ends where the password
  // does.
  exchange.onPacket = [](const Bytes&) { return Frame({11, 1, 0, 0x77, 0x39, 0x51, 0x62, 0x00, 0x05, 0x12, 0x34}); };
  MakeReadBlock(SendBuffer, 0x14, 0, 0, 4);
  ASSERT_EQ(PacketTransaction(SendBuffer, ReplyBuffer), 1);
  CloseLinkTrace();
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("data ** ** ** ** 00 05 12 34"), std::string::npos) << text.str();
  EXPECT_EQ(text.str().find("77 39"), std::string::npos) << text.str();
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // The mask drops the file type, which st_mode also holds.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // 0640 differs from the mode of a new file, so finding it again after the reopening proves that
  // the mode was left alone.
  chmod(path.c_str(), 0640);
  ASSERT_EQ(OpenLinkTrace(path.c_str()), 1);
  CloseLinkTrace();
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  std::remove(path.c_str());
}

TEST_F(Trace, NothingIsWrittenUnlessAsked) {
  EXPECT_FALSE(LinkTraceOn());
  EXPECT_EQ(OpenLinkTrace("/nonexistent-dir/trace.txt"), 0);
  // Not a file: refused at once, never opened to block or to write into a device.
  const std::string fifo = ::testing::TempDir() + "velx-trace-fifo";
  std::remove(fifo.c_str());
  // Opening a FIFO for writing waits for a reader, and there is none here; a plain open would hang
  // the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(OpenLinkTrace(fifo.c_str()), 0);
  EXPECT_EQ(OpenLinkTrace("/dev/null"), 0);
  std::remove(fifo.c_str());
  EXPECT_FALSE(LinkTraceOn());
  // A login must work the same with no trace open.
  ASSERT_EQ(ConnectDirect(0, 9600, 4, 1, 8, 0, "1234"), 0);
}

}  // namespace
}  // namespace velx::testing
