// Starts e4870 in a pseudo-terminal, leaves it idle at the Main Menu and prints
// the CPU time it used. Usage: bench_idle_cpu [path-to-e4870] [seconds] [extra args...]
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// utime + stime in clock ticks, from /proc/PID/stat.
long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The name in parentheses may itself hold spaces or a ')', so the fields are counted from the
  // last one.
  size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  // What follows ") " starts at field 3, the state; utime is field 14 and stime field 15, as proc
  // numbers them from 1.
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) {
      stime = std::stol(field);
      break;
    }
  }
  return utime + stime;
}

// Reads what the tool draws until text shows up or the time is over.
bool DrainUntil(int fd, const char* text, int timeoutMs, std::string& seen) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  char buffer[4096];
  while (std::chrono::steady_clock::now() < end) {
    struct pollfd p {
      fd, POLLIN, 0
    };
    // Waits in slices of at most 50 ms, so a silent tool cannot hold the loop far past its end
    // time.
    if (poll(&p, 1, 50) > 0) {
      ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) return false;
      seen.append(buffer, static_cast<size_t>(n));
      // Searches all that was gathered, since the text may arrive split over two reads.
      if (text && seen.find(text) != std::string::npos) return true;
    }
  }
  // With no text to look for, running out the time is the success.
  return text == nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  std::string tool = argc > 1 ? argv[1] : "build/e4870";
  int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
  std::vector<char*> args{const_cast<char*>(tool.c_str())};
  for (int i = 3; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);

  struct winsize ws {};
  ws.ws_row = 25;
  ws.ws_col = 80;
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid < 0) {
    std::perror("forkpty");
    return 1;
  }
  if (pid == 0) {
    setenv("TERM", "xterm", 1);
    execv(tool.c_str(), args.data());
    _exit(127);
  }
  std::string seen;
  if (!DrainUntil(master, "Select the number", 5000, seen)) {
    std::fprintf(stderr, "the tool did not show the Main Menu\n");
    kill(pid, SIGKILL);
    return 1;
  }
  // Counted from here, so that start-up and the first drawing stay out of the figure.
  long before = CpuTicks(pid);
  auto start = std::chrono::steady_clock::now();
  // Keeps reading while idle: a full terminal buffer would block the tool's writes and falsify its
  // CPU time.
  DrainUntil(master, nullptr, seconds * 1000, seen);
  long after = CpuTicks(pid);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // At 100 ticks a second, 5 ticks are 0.05 s, which over 10 s is 0.5 %.
  double cpu = static_cast<double>(after - before) / static_cast<double>(sysconf(_SC_CLK_TCK));
  std::printf("idle at the Main Menu for %.1f s: CPU %.3f s = %.3f %% of one core\n", wall, cpu, 100.0 * cpu / wall);

  [[maybe_unused]] ssize_t w = write(master, "6", 1);
  DrainUntil(master, nullptr, 300, seen);
  w = write(master, "\r", 1);
  int status = 0;
  // Gives the tool up to 40 x 50 ms = 2 s to end by itself.
  for (int i = 0; i < 40 && waitpid(pid, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // If the loop already reaped the child, this returns -1, not 0, and no signal is sent.
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
  }
  return 0;
}
