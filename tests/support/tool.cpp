/*
 * Runs the whole program on a thread of its own and passes control to and fro, so that the test
 * and the tool take turns. toolTurn_, guarded by the mutex, says whose turn it is: the test queues
 * keys or time and gives the turn away in Resume, and the tool gives it back in OnIdle, or when
 * its run ends. The destructor gives the last turn with stopping_ set, which makes the pending key
 * wait throw and unwinds the tool. The services and the link state are global, so one Tool must be
 * gone before the next one starts.
 */
#include "support/tool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/modules.h"
#include "link/serial_port.h"
#include "link/session.h"
#include "platform/cp437.h"
#include "ui/video.h"

namespace velx::testing {

namespace {

// A tool that never goes idle again has a bug; give up rather than hang.
constexpr auto RealTimeLimit = std::chrono::seconds(60);

}  // namespace

Tool::Tool() : Tool(Setup{}) {}

Tool::Tool(Setup setup) : setup_(std::move(setup)) {
  bool comChosen = false;
  for (const std::string& a : setup_.args) comChosen |= a.rfind("--com1=", 0) == 0 || a == "--demo";
  // The connect before the menu needs a port to open: empty args become {"--com1=sim"}, while
  // --demo or an explicit --com1= is left as given.
  if (setup_.connected && !comChosen) setup_.args.push_back("--com1=sim");
  console_.SetIdleHandler([this] { OnIdle(); });
  std::unique_lock lock(mutex_);
  toolTurn_ = true;
  // Started in the body because thread_ is declared before the mutex, the condition variable and
  // the flags that RunTool uses.
  thread_ = std::thread([this] { RunTool(); });
  if (!cv_.wait_for(lock, RealTimeLimit, [this] { return !toolTurn_; })) {
    std::fprintf(stderr, "tool did not come to a key wait\n");
    std::abort();
  }
}

Tool::~Tool() {
  {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    toolTurn_ = true;
    cv_.notify_all();
  }
  if (thread_.joinable()) thread_.join();
  // A port the run left open must go while the console it reads the time from is still here.
  for (int port = 0; port < 2; ++port) ClosePort(port);
  LinkType = 0;
  // The services point into console_ and commandLine_, which die with this object.
  Svc() = Services{};
}

void Tool::RunTool() {
  Host host;
  host.writeStdout = [this](std::string_view text) { console_.WriteStdout(text); };
  host.writeStderr = [this](std::string_view text) { stderr_.append(text); };
  host.standardStreamsAreTerminals = setup_.terminal;
  host.getEnv = [this](const char* name) {
    for (const auto& [key, value] : setup_.env)
      if (key == name) return value;
    // A scenario keeps the audit trail out of the home folder unless it names a log.
    return std::string(std::string_view(name) == "E4870_AUDIT" ? "off" : "");
  };
  host.startScreen = [this](const ToolOptions&) {
    Svc().video = &console_.Screen();
    Svc().display = &console_;
    Svc().keyboard = &console_;
    Svc().clock = &console_;
    return true;
  };
  host.beforeMainLoop = [this] {
    // The connect comes first, so beforeMenu can still change what it set, such as the reply
    // timeout.
    if (setup_.connected && ConnectDirect(0, 9600, 0, 1, 8, 0, setup_.sim.exchange.password.c_str()) == LinkConnected) {
      LinkPort = 0;
      LinkType = 1;
    }
    if (setup_.beforeMenu) setup_.beforeMenu();
  };
  if (setup_.commandLine) setup_.commandLine(host.commandLine);
  // Assigned after the setup's hook has run, so a startServices set by that hook is replaced.
  host.commandLine.startServices = [this] {
    commandLine_ = std::make_unique<HeadlessCommandLine>(console_);
    Svc().video = &console_.Screen();
    Svc().display = &console_;
    Svc().keyboard = commandLine_.get();
    Svc().clock = commandLine_.get();
    return true;
  };
  host.wirePorts = setup_.wirePorts;
  if (!host.wirePorts)
    host.wirePorts = [this](PortDirectory& ports, const ToolOptions&) { WireStandardPorts(ports, setup_.sim); };
  // Stays -1 when an exception ends ToolMain. HeadlessStop leaves failure_ empty, as it is the
  // ordinary end of a script.
  int code = -1;
  try {
    code = ToolMain(setup_.args, host);
  } catch (const HeadlessStop&) {
  } catch (const std::exception& e) {
    failure_ = e.what();
  } catch (...) {
    failure_ = "unknown exception";
  }
  // A script that ends with the link up leaves its port open; close it while
  // the clock the port reads still exists, not at process exit.
  for (int port : {0, 1}) ClosePort(port);
  std::unique_lock lock(mutex_);
  exitCode_ = code;
  finished_ = true;
  toolTurn_ = false;
  cv_.notify_all();
}

void Tool::OnIdle() {
  std::unique_lock lock(mutex_);
  toolTurn_ = false;
  cv_.notify_all();
  cv_.wait(lock, [this] { return toolTurn_; });
  if (stopping_) throw HeadlessStop{};
}

void Tool::Resume() {
  std::unique_lock lock(mutex_);
  // A finished thread never hands the turn back, so waiting for it would run into the time limit
  // and abort.
  if (finished_) return;
  toolTurn_ = true;
  cv_.notify_all();
  if (!cv_.wait_for(lock, RealTimeLimit, [this] { return !toolTurn_; })) {
    std::fprintf(stderr, "tool did not come back to a key wait\n");
    std::abort();
  }
}

// All keys are queued before the single Resume. An empty text marks a step that is a KeyCode.
void Tool::Type(std::initializer_list<Keys> keys) {
  for (const Keys& k : keys) {
    if (k.text.empty()) {
      console_.QueueKey(k.key);
    } else {
      for (char c : k.text) console_.QueueKey(KeyOfChar(c));
    }
  }
  Resume();
  ASSERT_TRUE(failure_.empty()) << failure_;
}

void Tool::Paste(std::initializer_list<Keys> keys) {
  std::vector<KeyCode> codes;
  for (const Keys& k : keys) {
    if (k.text.empty()) codes.push_back(k.key);
    for (char c : k.text) codes.push_back(KeyOfChar(c));
  }
  console_.QueueTogether(codes);
  Resume();
  ASSERT_TRUE(failure_.empty()) << failure_;
}

// Without a Resume, the keys lie ready until the next Type, Paste or Advance lets the tool run.
void Tool::TypeAhead(std::initializer_list<Keys> keys) {
  for (const Keys& k : keys) {
    if (k.text.empty()) {
      console_.TypeAhead(k.key);
    } else {
      for (char c : k.text) console_.TypeAhead(KeyOfChar(c));
    }
  }
}

void Tool::Advance(uint64_t ms) {
  console_.AllowTimeUntil(console_.NowMs() + ms);
  Resume();
}

std::string Tool::ScreenDump() const {
  std::string dump;
  for (int r = 1; r <= ScreenRows; ++r) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d|", r);
    dump += label + RowUtf8(r) + "|\n";
  }
  return dump;
}

bool Tool::ScreenContains(const std::string& text) const {
  // Rows are searched one at a time, so a text that wraps onto the next row is not found.
  for (int r = 1; r <= ScreenRows; ++r)
    if (Row(r).find(text) != std::string::npos) return true;
  return false;
}

void PretendConnected(int linkType) {
  LinkType = linkType;
  KeyHooks.checkLink = [] { return true; };
}

RunResult RunToExit(std::vector<std::string> args, bool terminal) {
  Tool::Setup setup;
  setup.args = std::move(args);
  setup.terminal = terminal;
  bool started = false;
  // Stays false when the tool ends before its main loop, as a run that never reaches the menu
  // does.
  setup.beforeMenu = [&started] { started = true; };
  Tool tool(std::move(setup));
  return {tool.ExitCode(), tool.Stdout(), tool.Stderr(), started};
}

}  // namespace velx::testing
