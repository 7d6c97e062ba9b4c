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

// POSIX leaves the declaration of this variable to the program. It is passed on when spawning, so
// the child runs with the test's own environment.
extern char** environ;

namespace velx::testing {
namespace {

// A program of the build with its output (standard error too) read until the line that names its address.
class Spawned {
 public:
  // The first argument is a program name, turned into a path in the build folder. The constructor
  // returns once the address line is read, the output ends or ten seconds pass without a byte; the
  // port stays 0 if no address was found.
  explicit Spawned(std::vector<std::string> args) {
    args[0] = std::string(VELX_BINARY_DIR) + "/" + args[0];
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both output streams go into one pipe, so a refusal written to standard error ends up in
    // Line() as well.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must stay unchanged until the spawn is
    // done.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its writing end, or the read below would never see the end of
    // output when the child exits.
    close(out[1]);
    char c;
    pollfd fd{out[0], POLLIN, 0};
    // Up to the line that names the address, or the end of the output.
    std::smatch match;
    std::regex address(R"((?:127\.0\.0\.1|0\.0\.0\.0):(\d+))");
    // Reading byte by byte takes nothing beyond the address line out of the pipe. The ten seconds
    // apply to each wait, not to the whole start.
    while (poll(&fd, 1, 10000) > 0 && read(out[0], &c, 1) == 1) {
      line_ += c;
      // The search waits for the end of the line, since a port such as 41234 would already match
      // after its first digit.
      if (c == '\n' && std::regex_search(line_, match, address)) break;
    }
    // Kept open until the end, so that what the program writes later never meets a closed pipe.
    output_ = out[0];
    if (std::regex_search(line_, match, address)) port_ = std::stoi(match[1]);
  }
  ~Spawned() {
    Stop();
    if (output_ >= 0) close(output_);
  }
  // The exit code, or -1 when it did not end within five seconds.
  int Stop(int signal = SIGTERM) {
    // Once the process has been waited for, the recorded code is returned, so the destructor may
    // follow an explicit Stop. The guard also matters because kill with -1 would signal every
    // process the user may signal.
    if (pid_ <= 0) return exit_;
    kill(pid_, signal);
    return Wait();
  }
  // Polls every 10 ms, up to 500 times, without sending a signal at first. A process still running
  // after that is killed and reaped, and the result is -1.
  int Wait() {
    int status = 0;
    for (int waited = 0; waited < 5000; waited += 10) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        // A death by signal is reported as a shell does it: SIGTERM is 15, giving 143, and SIGINT
        // is 2, giving 130.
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
  int output_ = -1;
  int exit_ = -1;
  int port_ = 0;
  std::string line_;
};

class ServeProcess : public Spawned {
 public:
  explicit ServeProcess(std::vector<std::string> args) : Spawned(WithCommand(std::move(args))) {}

 private:
  // Static because it runs before the base class is constructed. It puts the program and its
  // subcommand ahead of the options.
  static std::vector<std::string> WithCommand(std::vector<std::string> args) {
    args.insert(args.begin(), {"e4870", "serve"});
    return args;
  }
};

// Returns the page as the browser holds it after loading. The quotes keep the ampersand in a
// comparison's address from splitting the shell command, and a profile folder of its own separates
// the run from other browser data.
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
  // The match keeps positions in the response body, so the body has to live as long as the match
  // is read.
  std::smatch link;
  ASSERT_TRUE(std::regex_search(history->body, link,
                                std::regex("href=\"(/site/hq/diff\\?from=[0-9a-f]+&amp;to=" + sample.changed + ")\"")));
  // The ampersand is escaped inside the link's attribute and must be turned back before the
  // address is requested, as a browser does on a click.
  std::string diff = std::regex_replace(link[1].str(), std::regex("&amp;"), "&");
  ScratchDir profile;
  std::string dom = Browse(base + diff, profile.Path().string());
  std::smatch row;
  // The dot does not match a line break here, so the whole row has to stand on one line of the
  // dumped page.
  ASSERT_TRUE(std::regex_search(dom, row, std::regex("<tr class=\"after changed\">(.*?)</tr>"))) << dom.substr(0, 400);
  EXPECT_NE(row[1].str().find("FRONT DESK"), std::string::npos);
  EXPECT_NE(dom.find("Station Setting 1, page 3 (jacks 17-24)"), std::string::npos);
  EXPECT_EQ(serve.Stop(SIGTERM), 143);
}

// The archive as `e4870 backup` makes it of a velx-sim exchange: new, unchanged,
// then changed (the exchange restarted with jack 20 renamed).
TEST(ServeCommand, TheBackupsOwnArchiveShowsItsChangedSite) {
  ScratchDir dir;
  SystemDataImage image = Factory();
  // The file writer takes its data from the global image, so each variant is copied there before
  // it is saved.
  SystemData = image;
  ASSERT_EQ(WriteSystemDataFile(dir / "before.DBD", "before"), 0);
  NameJack(image, 20, "FRONT DESK");
  SystemData = image;
  ASSERT_EQ(WriteSystemDataFile(dir / "after.DBD", "after"), 0);
  std::ofstream(dir / "pw") << "1234\n";
  chmod((dir / "pw").c_str(), 0600);
  std::string archive = dir / "backups";
  // Makes one backup run against an exchange started for it. The port is new each time, so the
  // site list is rewritten; the exchange is stopped when the lambda returns, after the backup
  // command has ended.
  auto backup = [&](const std::string& data) {
    Spawned sim({"velx-sim", "--listen", "127.0.0.1:0", "--password", "1234", "--data", data});
    EXPECT_GT(sim.Port(), 0) << sim.Line();
    std::ofstream(dir / "sites.toml") << "[defaults]\npassword_file = \"pw\"\n[site.hq]\nport = \"tcp:127.0.0.1:"
                                      << sim.Port() << "\"\n";
    return std::system((std::string(VELX_BINARY_DIR) + "/e4870 backup '" + (dir / "sites.toml") + "' --archive '" +
                        archive + "' >/dev/null 2>&1")
                           .c_str());
  };
  ASSERT_EQ(backup(dir / "before.DBD"), 0);
  ASSERT_EQ(backup(dir / "before.DBD"), 0);
  ASSERT_EQ(backup(dir / "after.DBD"), 0);

  ServeProcess serve({"--archive", archive, "--listen", "127.0.0.1:0"});
  ASSERT_GT(serve.Port(), 0) << serve.Line();
  httplib::Client client("127.0.0.1", serve.Port());
  auto sites = client.Get("/");
  ASSERT_TRUE(sites);
  EXPECT_NE(sites->body.find("1 page on 1 screen differs"), std::string::npos) << sites->body;
  auto history = client.Get("/site/hq");
  std::smatch link;
  ASSERT_TRUE(
      std::regex_search(history->body, link, std::regex("href=\"(/site/hq/diff\\?from=[0-9a-f]+&amp;to=[0-9a-f]+)\"")));
  // Two versions of the file: the unchanged run made none.
  int versions = 0;
  // Counts the table rows that open with a link. Moving on by one after each hit keeps the same
  // row from being found again.
  for (size_t at = 0; (at = history->body.find("<tr><td><a", at)) != std::string::npos; ++at) ++versions;
  EXPECT_EQ(versions, 2);
  auto diff = client.Get(std::regex_replace(link[1].str(), std::regex("&amp;"), "&"));
  ASSERT_TRUE(diff);
  size_t after = diff->body.find("<tr class=\"after changed\">");
  ASSERT_NE(after, std::string::npos) << diff->body.substr(0, 2000);
  EXPECT_NE(diff->body.find("FRONT DESK", after), std::string::npos);
  auto api = client.Get("/api/sites");
  EXPECT_NE(api->body.find("\"result\": \"changed\""), std::string::npos) << api->body;
}

TEST(ServeCommand, ListeningBeyondThisMachineNeedsAllowRemoteAndAPassword) {
  SampleArchive sample;
  ScratchDir dir;
  std::string password = dir / "pw";
  std::ofstream(password) << "office-view\n";
  // Readable by others on purpose: the third case below expects serve to refuse the file for its
  // mode and to name the remedy.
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
    // No signal is sent, so the program has to end by itself, with code 2.
    EXPECT_EQ(serve.Wait(), 2) << c.says;
  }
  // The same file and options as in the third case now pass, which shows that the mode alone was
  // the reason.
  chmod(password.c_str(), 0600);
  ServeProcess serve({"--archive", archive, "--listen", "0.0.0.0:0", "--allow-remote", "--password-file", password});
  ASSERT_GT(serve.Port(), 0) << serve.Line();
  httplib::Client client("127.0.0.1", serve.Port());
  EXPECT_EQ(client.Get("/")->status, 401);
  // The file ends in a line break, but the password is accepted without it.
  client.set_basic_auth("office", "office-view");
  EXPECT_EQ(client.Get("/")->status, 200);
  EXPECT_EQ(serve.Stop(SIGINT), 130);
}

}  // namespace
}  // namespace velx::testing
