/*
 * Runs the console on a real terminal. Start saves the terminal modes, sets up curses and the
 * signal handlers and creates the one Active console; Stop undoes the screen and modes. Present
 * draws the cells of video_ that differ from shown_, while ReadInput bypasses curses and feeds raw
 * bytes to decoder_. Signal handlers for termination and resizing only set a flag and write to
 * SignalPipe; Wait polls that pipe together with the keyboard and the ports, and HandleSignals
 * does the work outside the handler.
 */
#include "platform/terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <vector>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/system_clock.h"

namespace velx {

namespace {

TerminalConsole* Active = nullptr;
SCREEN* CursesScreen = nullptr;
struct termios SavedTermios;
bool HaveSavedTermios = false;
int SignalPipe[2] = {-1, -1};
volatile sig_atomic_t PendingTermination = 0;
volatile sig_atomic_t PendingResize = 0;
bool TerminationDelivered = false;
std::terminate_handler PreviousTerminate = nullptr;

constexpr int CrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The byte stays in the pipe until HandleSignals reads it, so a signal that comes just before poll
// still wakes it. Its value does not matter.
void WakeUp() {
  if (SignalPipe[1] >= 0) {
    char c = 0;
    [[maybe_unused]] ssize_t n = write(SignalPipe[1], &c, 1);
  }
}

void OnTermination(int sig) {
  PendingTermination = sig;
  WakeUp();
}

void OnResize(int) {
  PendingResize = 1;
  WakeUp();
}

// Async-signal-safe: the saved modes back, the normal screen, the cursor on.
void EmergencyRestore() {
  if (HaveSavedTermios) tcsetattr(STDIN_FILENO, TCSANOW, &SavedTermios);
  static const char reset[] = "\033[0m\033[?25h\033[?1049l\r\n";
  [[maybe_unused]] ssize_t n = write(STDOUT_FILENO, reset, sizeof reset - 1);
}

void OnCrash(int sig) {
  EmergencyRestore();
  // Raised again under the default action, so the process ends with the signal that struck it. The
  // signal is blocked while this handler runs and takes effect on return.
  signal(sig, SIG_DFL);
  raise(sig);
}

void OnTerminate() {
  // Stop also puts SIGABRT back to its default, so the abort below does not run OnCrash on a
  // terminal already restored.
  TerminalConsole::Stop();
  if (PreviousTerminate) PreviousTerminate();
  std::abort();
}

void AtExit() {
  if (Active) TerminalConsole::Stop();
}

attr_t CursesAttributes(uint8_t attr) {
  attr_t a = A_NORMAL;
  // Reverse needs a background and a black foreground: 0x70 is reversed, 0x0F is only bold, and
  // 0x1F is bold without its background. 0x00 is invisible.
  bool reverse = (attr & 0x70) != 0 && (attr & 0x07) == 0;
  if (reverse) a |= A_REVERSE;
  if (attr & 0x08) a |= A_BOLD;
  if (attr & 0x80) a |= A_BLINK;
  if ((attr & 0x7F) == 0) a |= A_INVIS;
  return a;
}

struct TerminfoKey {
  const char* capability;
  KeyCode key;
};

// kf13 to kf20 are taken as Shift+F1 to Shift+F8, and kf49 to kf56 as Alt+F1 to Alt+F8.
constexpr TerminfoKey TerminfoKeys[] = {
    {"kf1", Key::F1},     {"kf2", Key::F2},        {"kf3", Key::F3},     {"kf4", Key::F4},     {"kf5", Key::F5},
    {"kf6", Key::F6},     {"kf7", Key::F7},        {"kf8", Key::F8},     {"kf9", Key::F9},     {"kf10", Key::F10},
    {"kf13", 0x5400},     {"kf14", 0x5500},        {"kf15", 0x5600},     {"kf16", 0x5700},     {"kf17", 0x5800},
    {"kf18", 0x5900},     {"kf19", 0x5A00},        {"kf20", 0x5B00},     {"kf49", 0x6800},     {"kf50", 0x6900},
    {"kf51", 0x6A00},     {"kf52", 0x6B00},        {"kf53", 0x6C00},     {"kf54", 0x6D00},     {"kf55", 0x6E00},
    {"kf56", 0x6F00},     {"kcuu1", Key::Up},      {"kcud1", Key::Down}, {"kcub1", Key::Left}, {"kcuf1", Key::Right},
    {"khome", Key::Home}, {"kend", Key::End},      {"kich1", Key::Ins},  {"kdch1", Key::Del},  {"kpp", Key::PgUp},
    {"knp", Key::PgDn},   {"kcbt", Key::ShiftTab},
};

}  // namespace

TerminalConsole* TerminalConsole::Start() {
  if (Active) return Active;
  TerminationDelivered = false;
  // Must come before newterm, because curses changes the modes that Stop and EmergencyRestore put
  // back.
  if (tcgetattr(STDIN_FILENO, &SavedTermios) == 0) HaveSavedTermios = true;
  // Box drawing needs a UTF-8 locale for the wide characters.
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  if (pipe(SignalPipe) != 0) return nullptr;
  // Non-blocking at both ends: the drain loop in HandleSignals stops when the pipe is empty, and a
  // handler does not hang on a full one.
  for (int fd : SignalPipe) fcntl(fd, F_SETFD, FD_CLOEXEC), fcntl(fd, F_SETFL, O_NONBLOCK);
  CursesScreen = newterm(nullptr, stdout, stdin);
  if (!CursesScreen) return nullptr;
  set_term(CursesScreen);
  // A terminal that cannot place the cursor (TERM=dumb, an editor's shell
  // buffer) would show the screens as a jumble: refuse it like an unknown one.
  char* cursorAddress = tigetstr(const_cast<char*>("cup"));
  if (cursorAddress == nullptr || cursorAddress == reinterpret_cast<char*>(-1)) {
    endwin();
    delscreen(CursesScreen);
    CursesScreen = nullptr;
    if (HaveSavedTermios) tcsetattr(STDIN_FILENO, TCSANOW, &SavedTermios);
    return nullptr;
  }
  // Ctrl+C, Ctrl+Z and Ctrl+S now arrive as bytes for the decoder instead of acting on the process
  // or its output.
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  // Has the terminal send the key sequences that terminfo describes, which LoadTerminfoKeys passes
  // to the decoder.
  keypad(stdscr, TRUE);
  leaveok(stdscr, FALSE);

  Active = new TerminalConsole();
  Active->LoadTerminfoKeys();

  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = OnTermination;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
  // Replaces any resize handler curses has set, so HandleSignals must call resizeterm itself.
  sa.sa_handler = OnResize;
  sigaction(SIGWINCH, &sa, nullptr);
  sa.sa_handler = SIG_IGN;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGQUIT, &sa, nullptr);
  sigaction(SIGTSTP, &sa, nullptr);
  sigaction(SIGPIPE, &sa, nullptr);
  sa.sa_handler = OnCrash;
  // A second crash with the same signal inside the handler meets the default action and cannot
  // loop.
  sa.sa_flags = SA_RESETHAND;
  for (int sig : CrashSignals) sigaction(sig, &sa, nullptr);
  PreviousTerminate = std::set_terminate(OnTerminate);
  static bool atExitSet = false;
  // Registered once for the process, however often the console is started and stopped; AtExit does
  // nothing when no console is active.
  if (!atExitSet) atExitSet = std::atexit(AtExit) == 0;
  return Active;
}

void TerminalConsole::Stop() {
  // Makes a repeated call harmless, as when AtExit follows an ordinary Stop.
  if (!Active) return;
  if (CursesScreen) {
    curs_set(1);
    endwin();
    delscreen(CursesScreen);
    CursesScreen = nullptr;
  }
  // After endwin, so that the modes saved before curses started are the ones that remain.
  if (HaveSavedTermios) tcsetattr(STDIN_FILENO, TCSANOW, &SavedTermios);
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = SIG_DFL;
  for (int sig : {SIGTERM, SIGHUP, SIGWINCH, SIGINT, SIGQUIT, SIGTSTP}) sigaction(sig, &sa, nullptr);
  for (int sig : CrashSignals) sigaction(sig, &sa, nullptr);
  delete Active;
  Active = nullptr;
}

void TerminalConsole::LoadTerminfoKeys() {
  for (const TerminfoKey& k : TerminfoKeys) {
    char* s = tigetstr(const_cast<char*>(k.capability));
    // tigetstr gives null for a capability the terminal lacks and -1 for a name that is not a
    // string capability.
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) continue;
    // Single bytes are plain keys already (Backspace, Tab ...).
    if (std::strlen(s) >= 2 && s[0] == 0x1B) decoder_.AddSequence(s, k.key);
  }
  char* f2 = tigetstr(const_cast<char*>("kf2"));
  // Where F2 is ESC O Q, the keypad entries would compete with the function keys; they are added
  // only when F2 is something else, such as ESC [ [ B.
  if (f2 != nullptr && f2 != reinterpret_cast<char*>(-1) && std::strcmp(f2, "\033OQ") != 0)
    decoder_.AddLinuxConsoleKeypad();
}

void TerminalConsole::Beep() { beep(); }

void TerminalConsole::WriteStdout(std::string_view text) {
  [[maybe_unused]] ssize_t n = write(STDOUT_FILENO, text.data(), text.size());
}

bool TerminalConsole::TooSmall() const { return LINES < ScreenRows || COLS < ScreenColumns; }

void TerminalConsole::Present() {
  if (TooSmall()) {
    if (!noticeShown_) {
      erase();
      mvaddnstr(0, 0, "Please enlarge this window to 80 x 25.", COLS > 0 ? COLS : 0);
      curs_set(0);
      // Neither 0 nor 1, so the next real drawing sets the cursor whatever its state.
      cursorVisible_ = -1;
      refresh();
      noticeShown_ = true;
    }
    // The window now shows the notice, so shown_ no longer tells what is on it.
    redrawAll_ = true;
    return;
  }
  if (noticeShown_) {
    erase();
    noticeShown_ = false;
  }
  for (int r = 1; r <= ScreenRows; ++r) {
    for (int c = 1; c <= ScreenColumns; ++c) {
      const Cell& cell = video_.At(c, r);
      if (!redrawAll_ && cell == shown_.At(c, r)) continue;
      wchar_t wc[2] = {static_cast<wchar_t>(Cp437ToUnicode[cell.ch]), 0};
      cchar_t cc;
      setcchar(&cc, wc, CursesAttributes(cell.attr), 0, nullptr);
      // Video::At counts from 1 and curses from 0; the cursor position below already counts from
      // 0.
      mvadd_wch(r - 1, c - 1, &cc);
      shown_.At(c, r) = cell;
    }
  }
  redrawAll_ = false;
  int visible = video_.CursorVisible() ? 1 : 0;
  if (visible != cursorVisible_) {
    curs_set(visible);
    cursorVisible_ = visible;
  }
  // Kept within the 25 rows and 80 columns, as the cursor fields may hold values outside the
  // screen.
  int row = video_.cursorRow < 0 ? 0 : video_.cursorRow > 24 ? 24 : video_.cursorRow;
  int col = video_.cursorColumn < 0 ? 0 : video_.cursorColumn > 79 ? 79 : video_.cursorColumn;
  move(row, col);
  refresh();
}

void TerminalConsole::ReadInput() {
  char bytes[256];
  // One stamp for all that this call reads: keys that came together stay together.
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Nanoseconds, but at least one more than the last stamp, so a later read has a larger stamp
  // even if the clock reads the same.
  uint64_t arrival =
      std::max(static_cast<uint64_t>(ts.tv_sec) * 1000000000 + static_cast<uint64_t>(ts.tv_nsec), lastArrival_ + 1);
  bool any = false;
  for (;;) {
    struct pollfd p {
      STDIN_FILENO, POLLIN, 0
    };
    // A timeout of 0 keeps this from blocking. A hang-up is read too, so that the end of input
    // shows as a read of 0 bytes.
    if (poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP))) break;
    ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
    if (n <= 0) {
      // The terminal went away: end as on a hang-up.
      if (n == 0 || (errno != EINTR && errno != EAGAIN)) OnTermination(SIGHUP);
      break;
    }
    decoder_.Feed(bytes, static_cast<size_t>(n), NowMs(), arrival);
    any = true;
    // A short read means the input is used up for now.
    if (static_cast<size_t>(n) < sizeof bytes) break;
  }
  if (any) lastArrival_ = arrival;
  // Runs even without new bytes: this is how a lone Esc becomes a key once its wait is over.
  decoder_.Decode(NowMs());
}

void TerminalConsole::HandleSignals() {
  char drain[64];
  // Emptied before the flags are looked at: a signal that comes later leaves a new byte, and the
  // next poll wakes for it.
  while (read(SignalPipe[0], drain, sizeof drain) > 0) {
  }
  if (PendingResize) {
    PendingResize = 0;
    struct winsize ws {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) resizeterm(ws.ws_row, ws.ws_col);
    // The terminal may have altered its contents while resizing, so curses repaints the whole
    // window.
    clearok(curscr, TRUE);
    noticeShown_ = false;
    redrawAll_ = true;
    Present();
  }
  if (PendingTermination) {
    int sig = PendingTermination;
    PendingTermination = 0;
    // A closing terminal hangs up more than once: the repeat must not cut
    // short the log-off that the first one started.
    if (TerminationDelivered) return;
    // Set before the throw, so a termination signal during the log-off is ignored; Start clears it
    // again. The exception passes out of Wait to its caller.
    TerminationDelivered = true;
    throw TerminationRequest{sig};
  }
}

bool TerminalConsole::KeyPending() {
  // Input is read only when no decoded key is left, so keys already decoded go first with their
  // own stamp.
  if (!decoder_.HasKey()) ReadInput();
  return decoder_.HasKey();
}

KeyCode TerminalConsole::TakeKey() {
  if (!decoder_.HasKey()) ReadInput();
  return decoder_.TakeKey();
}

uint64_t TerminalConsole::NextKeyArrival() {
  if (!decoder_.HasKey()) ReadInput();
  return decoder_.NextKeyArrival();
}

uint64_t TerminalConsole::NowMs() { return MonotonicMs(); }

uint64_t TerminalConsole::TimeOfDayMs() { return LocalTimeOfDayMs(); }

CalendarDate TerminalConsole::Today() { return LocalToday(); }

void TerminalConsole::Wait(uint64_t deadlineMs, bool watchKeys, std::span<Port* const> ports) {
  Present();
  std::vector<struct pollfd> fds;
  for (;;) {
    // Keys and ports are looked at before the deadline is tested, so a deadline already past still
    // gets one check of both.
    if (PendingTermination || PendingResize) HandleSignals();
    if (watchKeys && KeyPending()) return;
    fds.clear();
    // The pipe must stay first, since fds[0] is taken for it after the poll.
    fds.push_back({SignalPipe[0], POLLIN, 0});
    if (watchKeys) fds.push_back({STDIN_FILENO, POLLIN, 0});
    uint64_t wake = deadlineMs;
    for (Port* port : ports) {
      if (!port) continue;
      // Bytes already moved into the port's own buffer would not wake poll, so they are asked for
      // first.
      if (port->ReceivePending() > 0) return;
      if (port->PollFd() >= 0) fds.push_back({port->PollFd(), POLLIN, 0});
      if (auto at = port->NextArrivalMs()) wake = std::min(wake, *at);
    }
    // Wakes in time to settle an unfinished sequence: a lone Esc counts after 50 ms, not at the
    // caller's deadline.
    if (watchKeys) wake = std::min(wake, decoder_.DeadlineMs());
    uint64_t now = NowMs();
    if (now >= deadlineMs) return;
    int timeout = -1;
    // The cap keeps the difference within an int. A wait of 150000 ms sleeps 60000, 60000 and
    // 30000, as the loop returns only at deadlineMs.
    if (wake != NoDeadline) timeout = wake <= now ? 0 : static_cast<int>(std::min<uint64_t>(wake - now, 60000));
    int n = poll(fds.data(), fds.size(), timeout);
    if (n < 0 && errno != EINTR) return;
    if (n <= 0) {
      if (watchKeys) decoder_.Decode(NowMs());
      continue;
    }
    if (fds[0].revents) HandleSignals();
    for (size_t i = 1; i < fds.size(); ++i) {
      if (!fds[i].revents) continue;
      // Typed bytes may not make a whole key yet; KeyPending at the top of the loop reads them and
      // decides.
      if (watchKeys && fds[i].fd == STDIN_FILENO) continue;
      return;  // the port has something (or hung up): let the caller look
    }
  }
}

}  // namespace velx
