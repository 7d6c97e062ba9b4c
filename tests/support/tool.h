#pragma once
// Scenario tests: the whole tool in the headless console, driven by scripted
// keys on virtual time. The tool runs in a thread of its own, but only ever
// while the test waits for it, so every run is deterministic.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/sim_wiring.h"
#include "app/startup.h"
#include "platform/headless.h"
#include "ui/keyboard.h"

namespace velx::testing {

using namespace velx::Key;

// One step of typing: a text (each character as its key) or a KeyCode.
struct Keys {
  Keys(const char* text) : text(text) {}
  Keys(KeyCode key) : key(key) {}
  std::string text;
  KeyCode key = 0;
};

class Tool {
 public:
  struct Setup {
    std::vector<std::string> args;
    bool terminal = true;
    std::vector<std::pair<std::string, std::string>> env;
    // Connected to the built-in exchange on COM1 by RS-232C before the main menu.
    bool connected = false;
    // Runs once the services exist, before the main menu (fixtures, globals).
    std::function<void()> beforeMenu;
    // The built-in exchange behind "sim" and "sim-modem" (COM1 and COM2 with --demo).
    SimSettings sim;
    // Wires the ports of COM1/COM2; the default wires tty, TCP and the built-in exchange.
    std::function<void(PortDirectory&, const ToolOptions&)> wirePorts;
    // For a subcommand: what its host answers besides the defaults (no
    // terminals, no signal); its standard error is kept apart (Stderr()).
    std::function<void(cli::CommandLineHost&)> commandLine;
  };

  // Starts the tool and runs it until it first waits for a key (or ends).
  Tool();
  explicit Tool(Setup setup);
  ~Tool();
  Tool(const Tool&) = delete;
  Tool& operator=(const Tool&) = delete;

  // Types the keys one by one, each when the tool waits for a key, and runs the
  // tool until it waits with nothing more to read.
  void Type(std::initializer_list<Keys> keys);
  template <typename... K>
  void Type(K... keys) {
    Type({Keys(keys)...});
  }
  void Press(KeyCode key) { Type({Keys(key)}); }
  // The keys in one write (a paste): all arrive together when the tool next
  // waits for a key; then runs the tool as Type does.
  void Paste(std::initializer_list<Keys> keys);
  // Keys typed while the tool is busy: pending before the next read.
  void TypeAhead(std::initializer_list<Keys> keys);
  // Lets virtual time run on by ms while the tool waits for keys.
  void Advance(uint64_t ms);

  std::string Row(int r) const { return console_.Row(r); }
  std::string RowUtf8(int r) const { return console_.RowUtf8(r); }
  // The text of a row from column c (1-based), n characters.
  std::string Text(int column, int row, int n) const { return Row(row).substr(column - 1, n); }
  uint8_t Attr(int column, int row) const { return console_.Attribute(column, row); }
  std::string ScreenDump() const;
  bool ScreenContains(const std::string& text) const;
  const Video& Screen() const { return console_.Screen(); }

  int Beeps() const { return console_.Beeps(); }
  const std::string& Stdout() const { return console_.Stdout(); }
  // What a subcommand wrote on standard error.
  const std::string& Stderr() const { return stderr_; }
  uint64_t NowMs() { return console_.NowMs(); }
  HeadlessConsole& Console() { return console_; }
  // The built-in exchange of this run (null before the ports are wired).
  BuiltInExchange* Exchange() { return BuiltInSimulator(); }

  bool Finished() const { return finished_; }
  int ExitCode() const { return exitCode_; }
  // A failure inside the tool's thread (an exception other than the end of the script).
  const std::string& Failure() const { return failure_; }

 private:
  void RunTool();
  void OnIdle();
  void Resume();

  Setup setup_;
  HeadlessConsole console_;
  std::string stderr_;
  std::unique_ptr<HeadlessCommandLine> commandLine_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool toolTurn_ = false;
  bool stopping_ = false;
  bool finished_ = false;
  int exitCode_ = -1;
  std::string failure_;
};

// For fixtures of menu tests: the flags of a link without a line behind it,
// so the key reader's link watch has nothing to find lost.
void PretendConnected(int linkType);

// The exit code and output of the tool started with args (and no terminal when told).
struct RunResult {
  int exitCode;
  std::string stdoutText;
  std::string stderrText;
  bool screenStarted;
};
RunResult RunToExit(std::vector<std::string> args, bool terminal = true);

}  // namespace velx::testing
