// `e4870 serve` as a user runs it: the built binary over an archive, read by an
// HTTP client and by a real browser, refusing to listen beyond this machine
// unless told to and given a password, ending on SIGTERM.
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "serve/archive_fixture.h"

extern char** environ;

namespace velx::testing {
namespace {

// The program with its standard output read until the line that names its address.
class ServeProcess {
 public:
  explicit ServeProcess(std::vector<std::string> args) {
    args.insert(args.begin(), {std::string(VELX_BINARY_DIR) + "/e4870", "serve"});
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char c;
    pollfd fd{out[0], POLLIN, 0};
    while (poll(&fd, 1, 10000) > 0 && read(out[0], &c, 1) == 1 && c != '\n') line_ += c;
    close(out[0]);
    std::smatch match;
    if (std::regex_search(line_, match, std::regex(R"(http://127\.0\.0\.1:(\d+)/)"))) port_ = std::stoi(match[1]);
  }
  ~ServeProcess() { Stop(); }
  // The exit code, or -1 when it did not end within five seconds.
  int Stop(int signal = SIGTERM) {
    if (pid_ <= 0) return exit_;
    kill(pid_, signal);
    return Wait();
  }
  int Wait() {
    int status = 0;
    for (int waited = 0; waited < 5000; waited += 10) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return exit_;
      }
      usleep(10000);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return -1;
  }
  const std::string& Line() const { return line_; }
  int Port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int exit_ = -1;
  int port_ = 0;
  std::string line_;
};

std::string Browse(const std::string& url, const std::string& profile) {
  return Output("chromium --headless --no-sandbox --disable-gpu --no-first-run --user-data-dir=" + profile +
                " --dump-dom '" + url + "' 2>/dev/null");
}

TEST(ServeCommand, ABrowserFindsTheChangedRowOnTheDiffPage) {
  SampleArchive sample;
  ServeProcess serve({"--archive", sample.archive.Dir(), "--listen", "127.0.0.1:0"});
  ASSERT_GT(serve.Port(), 0) << serve.Line();
  std::string base = "http://127.0.0.1:" + std::to_string(serve.Port());
  // The history page links the comparison a browser user clicks.
  httplib::Client client("127.0.0.1", serve.Port());
  auto history = client.Get("/site/hq");
  ASSERT_TRUE(history);
  std::smatch link;
  ASSERT_TRUE(std::regex_search(history->body, link, std::regex("href=\"(/site/hq/diff\\?from=[0-9a-f]+&amp;to=" +
                                                                 sample.changed + ")\"")));
  std::string diff = std::regex_replace(link[1].str(), std::regex("&amp;"), "&");
  ScratchDir profile;
  std::string dom = Browse(base + diff, profile.Path().string());
  std::smatch row;
  ASSERT_TRUE(std::regex_search(dom, row, std::regex("<tr class=\"after changed\">(.*?)</tr>"))) << dom.substr(0, 400);
  EXPECT_NE(row[1].str().find("FRONT DESK"), std::string::npos);
  EXPECT_NE(dom.find("Station Setting 1, page 3 (jacks 17-24)"), std::string::npos);
  EXPECT_EQ(serve.Stop(SIGTERM), 143);
}

TEST(ServeCommand, ListeningBeyondThisMachineNeedsAllowRemoteAndAPassword) {
  SampleArchive sample;
  ScratchDir dir;
  std::string password = dir / "pw";
  std::ofstream(password) << "office-view\n";
  chmod(password.c_str(), 0644);
  std::string archive = sample.archive.Dir();
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } refused[] = {
      {{"--archive", archive, "--listen", "0.0.0.0:0"}, "--allow-remote"},
      {{"--archive", archive, "--listen", "0.0.0.0:0", "--allow-remote"}, "needs --password-file"},
      {{"--archive", archive, "--listen", "0.0.0.0:0", "--allow-remote", "--password-file", password}, "chmod 600"},
      {{"--archive", dir.Path().string(), "--listen", "127.0.0.1:0"}, "not a backup archive"},
      {{"--archive", archive, "--listen", "127.0.0.1"}, "HOST:PORT"},
  };
  for (const Case& c : refused) {
    ServeProcess serve(c.args);
    EXPECT_NE(serve.Line().find(c.says), std::string::npos) << serve.Line();
    EXPECT_EQ(serve.Wait(), 2) << c.says;
  }
  chmod(password.c_str(), 0600);
  ServeProcess serve({"--archive", archive, "--listen", "0.0.0.0:0", "--allow-remote", "--password-file", password});
  std::smatch match;
  ASSERT_TRUE(std::regex_search(serve.Line(), match, std::regex(R"(:(\d+)/)"))) << serve.Line();
  httplib::Client client("127.0.0.1", std::stoi(match[1]));
  EXPECT_EQ(client.Get("/")->status, 401);
  client.set_basic_auth("office", "office-view");
  EXPECT_EQ(client.Get("/")->status, 200);
  EXPECT_EQ(serve.Stop(SIGINT), 130);
}

}  // namespace
}  // namespace velx::testing
