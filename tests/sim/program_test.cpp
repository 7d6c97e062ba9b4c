// The velx-sim program, run as the tool would meet it: over a pseudo-terminal
// or a TCP port, on the real clock.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "frame.h"

extern char** environ;

namespace velx::sim {
namespace {

class SimProcess {
 public:
  explicit SimProcess(std::vector<std::string> args) {
    args.insert(args.begin(), std::string(VELX_BINARY_DIR) + "/velx-sim");
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    // The first line names the device.
    char c;
    pollfd fd{out[0], POLLIN, 0};
    while (poll(&fd, 1, 5000) > 0 && read(out[0], &c, 1) == 1 && c != '\n') device_ += c;
    close(out[0]);
  }
  ~SimProcess() { Stop(); }
  int Stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    // A program that does not end on SIGTERM fails the test instead of hanging it.
    bool ended = false;
    for (int waited = 0; waited < 5000 && !ended; waited += 10) {
      ended = waitpid(pid_, &status, WNOHANG) == pid_;
      if (!ended) usleep(10000);
    }
    if (!ended) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      ADD_FAILURE() << "velx-sim did not end on SIGTERM";
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::string& Device() const { return device_; }

 private:
  pid_t pid_ = -1;
  std::string device_;
};

// The PC's side of the line: bytes out, and bytes in until enough have come or a second of silence.
class Line {
 public:
  explicit Line(int fd) : fd_(fd) {}
  ~Line() {
    if (fd_ >= 0) close(fd_);
  }
  bool Ok() const { return fd_ >= 0; }
  void Send(const std::string& bytes) { ASSERT_EQ(write(fd_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  void Send(const std::vector<uint8_t>& bytes) { Send(std::string(bytes.begin(), bytes.end())); }
  std::string Receive(size_t expected) {
    std::string got;
    pollfd fd{fd_, POLLIN, 0};
    char buffer[512];
    while (got.size() < expected && poll(&fd, 1, 1000) > 0) {
      ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
    }
    return got;
  }
  std::string Ask(const std::string& line, size_t expected) {
    Send(line);
    return Receive(expected);
  }
  std::vector<uint8_t> Packet(const std::vector<uint8_t>& request, size_t expected) {
    Send(request);
    std::string reply = Receive(expected);
    return std::vector<uint8_t>(reply.begin(), reply.end());
  }

 private:
  int fd_;
};

int OpenRaw(const std::string& device) {
  int fd = open(device.c_str(), O_RDWR | O_NOCTTY);
  if (fd < 0) return -1;
  termios t{};
  tcgetattr(fd, &t);
  cfmakeraw(&t);
  tcsetattr(fd, TCSANOW, &t);
  return fd;
}

const std::string Welcome = "Welcome To VB-MX4870  Ver 2.0 Quellmark CO.,LTD.\r\n";

void LogIn(Line& line) {
  EXPECT_EQ(line.Ask("\r\n", Welcome.size() + 16), Welcome + "Enter Password\r\n");
  EXPECT_EQ(line.Ask("1234\r\n", 16), "EIA Mode Start\r\n");
  EXPECT_EQ(line.Ask("ECS OF\r\n", 4), "OK\r\n");
  EXPECT_EQ(line.Ask("PRG\r\n", 4), "OK\r\n");
}

// Block 04: one request for its 7 words.
std::vector<uint8_t> ReadBlock04(Line& line) {
  std::vector<uint8_t> reply = line.Packet({0x07, 0x01, 0x04, 0x00, 0x00, 0x00, 0x07, 0x13}, 18);
  EXPECT_EQ(reply.size(), 18u);
  EXPECT_TRUE(FrameSumGood(reply));
  if (reply.size() < 18) reply.resize(18);
  return reply;
}

TEST(VelxSim, LoginAndTheWorkedPacketsOverAPty) {
  SimProcess sim({"--pty"});
  ASSERT_EQ(sim.Device().rfind("/dev/", 0), 0u) << sim.Device();
  Line line(OpenRaw(sim.Device()));
  ASSERT_TRUE(line.Ok());
  LogIn(line);
  std::vector<uint8_t> reply = ReadBlock04(line);
  EXPECT_EQ(reply[0], 17);
  EXPECT_EQ(reply[2], 0);
  // Block 01, second request: items 10-19, 70 words.
  reply = line.Packet({0x07, 0x01, 0x01, 0x00, 0x0A, 0x00, 0x46, 0x59}, 144);
  ASSERT_EQ(reply.size(), 144u);
  EXPECT_EQ(reply[0], 143);
  EXPECT_TRUE(FrameSumGood(reply));
  // Both units: the slave half of block 45 is there.
  reply = line.Packet({0x07, 0x01, 0x45, 0x00, 0x40, 0x00, 0x40, 0xCD}, 132);
  EXPECT_EQ(reply.size(), 132u);
  // End of programming and logout.
  EXPECT_EQ(line.Packet({0x02, 0x0B, 0x0D}, 4), (std::vector<uint8_t>{0x03, 0x0B, 0x00, 0x0E}));
  EXPECT_EQ(line.Ask("BYE\r\n", 4), "OK\r\n");
  EXPECT_EQ(sim.Stop(), 0);
}

TEST(VelxSim, MasterOnlyRefusesTheSlaveHalfWithCode3) {
  SimProcess sim({"--pty", "--units", "master"});
  Line line(OpenRaw(sim.Device()));
  ASSERT_TRUE(line.Ok());
  LogIn(line);
  EXPECT_EQ(line.Packet({0x07, 0x01, 0x45, 0x00, 0x00, 0x00, 0x40, 0x8D}, 132).size(), 132u);
  std::vector<uint8_t> refused = line.Packet({0x07, 0x01, 0x45, 0x00, 0x40, 0x00, 0x40, 0xCD}, 5);
  ASSERT_EQ(refused.size(), 5u);
  EXPECT_NE(refused[2], 0);
  EXPECT_EQ(refused[3], 3);
  EXPECT_TRUE(FrameSumGood(refused));
  // The slave's version is refused too: only the master is installed.
  refused = line.Packet({0x03, 0x08, 0x01, 0x0C}, 5);
  ASSERT_EQ(refused.size(), 5u);
  EXPECT_EQ(refused[3], 3);
}

TEST(VelxSim, KeepsWhatWasLoadedAndStartsFromAFile) {
  std::string file = ::testing::TempDir() + "velx_sim_test.DBD";
  std::remove(file.c_str());
  {
    SimProcess sim({"--pty", "--units", "slave", "--save-on-exit", file});
    Line line(OpenRaw(sim.Device()));
    ASSERT_TRUE(line.Ok());
    LogIn(line);
    std::vector<uint8_t> write = {0x08, 0x00, 0x04, 0x00, 0x00, 0x00, 0x12, 0x34};
    write.push_back(FrameSum(write));
    EXPECT_EQ(line.Packet(write, 4), (std::vector<uint8_t>{0x03, 0x00, 0x00, 0x03}));
    EXPECT_EQ(sim.Stop(), 0);
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(bytes.size(), 51502u);
  EXPECT_EQ(bytes[30], 1);  // slave only
  // The file starts the next run: block 04 word 0 reads 0x1234, and only the slave answers.
  SimProcess sim({"--pty", "--data", file});
  Line line(OpenRaw(sim.Device()));
  ASSERT_TRUE(line.Ok());
  LogIn(line);
  std::vector<uint8_t> reply = ReadBlock04(line);
  EXPECT_EQ(reply[3], 0x12);
  EXPECT_EQ(reply[4], 0x34);
  std::vector<uint8_t> master = line.Packet({0x03, 0x08, 0x00, 0x0B}, 5);
  ASSERT_EQ(master.size(), 5u);
  EXPECT_EQ(master[3], 3);
  std::remove(file.c_str());
}

// A connection to velx-sim's "tcp:127.0.0.1:PORT".
int ConnectTcp(const std::string& device) {
  if (device.rfind("tcp:127.0.0.1:", 0) != 0) return -1;
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(std::stoi(device.substr(14))));
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

TEST(VelxSim, ServesTcpOneConnectionAtATime) {
  SimProcess sim({"--listen", "127.0.0.1:0"});
  ASSERT_EQ(sim.Device().rfind("tcp:127.0.0.1:", 0), 0u) << sim.Device();
  Line first(ConnectTcp(sim.Device()));
  ASSERT_TRUE(first.Ok());
  EXPECT_EQ(first.Ask("\r\n", Welcome.size() + 16), Welcome + "Enter Password\r\n");
  Line second(ConnectTcp(sim.Device()));
  EXPECT_NE(second.Receive(100).find("in use"), std::string::npos);
  EXPECT_EQ(first.Ask("1234\r\n", 16), "EIA Mode Start\r\n");  // the first carries on
}

// Paced at a baud rate over TCP, no byte comes before the line could have
// carried it; and the exchange adds no wait of its own: in the transcript each
// answer leaves as the line that asked for it is in (--delay adds one).
TEST(VelxSim, PacesTcpAtItsBaudAndAnswersWhenTheRequestIsIn) {
  for (const char* delay : {"0", "7"}) {
    std::string log = ::testing::TempDir() + "velx_sim_pacing.log";
    std::remove(log.c_str());
    SimProcess sim({"--listen", "127.0.0.1:0", "--baud", "9600", "--log", log, "--delay", delay});
    Line line(ConnectTcp(sim.Device()));
    ASSERT_TRUE(line.Ok()) << sim.Device();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(line.Ask("\r\n", Welcome.size() + 16), Welcome + "Enter Password\r\n");
    const double tookMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The empty line there and the two lines back, 10 bits a byte (the clock of
    // the line counts whole milliseconds: one may be gained).
    EXPECT_GE(tookMs, (2 + Welcome.size() + 16) * 10 * 1000.0 / 9600 - 1.5);
    EXPECT_EQ(line.Ask("1234\r\n", 16), "EIA Mode Start\r\n");
    EXPECT_EQ(sim.Stop(), 0);

    // "   1.493 PC    line ..." then "   1.493 VELX  ...": the times of a question and its answer.
    std::ifstream in(log);
    std::vector<std::pair<std::string, double>> entries;
    for (std::string text; std::getline(in, text);) {
      char who[8] = {};
      double seconds = 0;
      if (std::sscanf(text.c_str(), "%lf %7s", &seconds, who) == 2) entries.emplace_back(who, seconds);
    }
    int answers = 0;
    for (size_t i = 1; i < entries.size(); ++i) {
      if (entries[i].first != "VELX" || entries[i - 1].first != "PC") continue;
      ++answers;
      EXPECT_NEAR(entries[i].second - entries[i - 1].second, std::atoi(delay) / 1000.0, 0.0005) << delay;
    }
    EXPECT_EQ(answers, 2) << delay;
  }
}

TEST(VelxSim, RefusesBadOptionsAndExplainsItself) {
  auto run = [](const std::string& args) {
    std::string command = std::string(VELX_BINARY_DIR) + "/velx-sim " + args + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[512];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) output += buffer;
    int status = pipe ? pclose(pipe) : -1;
    return std::make_pair(WEXITSTATUS(status), output);
  };
  auto [helpCode, help] = run("--help");
  EXPECT_EQ(helpCode, 0);
  for (const char* option : {"--pty", "--listen", "--units", "--modem", "--data", "--save-on-exit", "--log", "--baud"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  for (const char* option : {"--late", "--noise-drip", "--burst", "--no-carrier-after", "--flip", "--version"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  auto [versionCode, version] = run("--version");
  EXPECT_EQ(versionCode, 0);
  EXPECT_EQ(version.rfind("velx-sim ", 0), 0u) << version;
  struct Bad {
    const char* args;
    const char* says;
  };
  for (const Bad& bad :
       {Bad{"--pty --units none", "--units: expects both"}, Bad{"--pty --password 12", "4 to 7 digits"},
        Bad{"", "choose --pty"}, Bad{"--pty --bogus", "unknown option --bogus"}, Bad{"--pty --drop", "--drop"},
        Bad{"--pty --late 5,x", "MS[,N]"}}) {
    auto [code, output] = run(bad.args);
    EXPECT_EQ(code, 2) << bad.args;
    EXPECT_NE(output.find(bad.says), std::string::npos) << bad.args << ": " << output;
  }
}

}  // namespace
}  // namespace velx::sim
