// A fleet backup in real time: N exchanges, each a `velx-sim --listen` paced at
// a baud rate, backed up with --jobs N. Figures: the wire time of one site's
// save (its bytes both ways, 10 bits a byte, counted through a relay), the
// wall time of the run and its ratio to that wire time, the peak memory of
// the whole run (every process of it at once), the CPU seconds per site; then
// a second run, which must make no commit.
// Usage: bench_backup_fleet [sites=16] [baud=9600]   (run from the build folder)
#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;

double Since(Steady::time_point start) { return std::chrono::duration<double>(Steady::now() - start).count(); }

struct Simulator {
  pid_t pid = -1;
  std::string device;  // tcp:127.0.0.1:PORT
};

Simulator StartSimulator(const std::string& program, int baud) {
  int out[2];
  if (pipe(out) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    std::string rate = std::to_string(baud);
    execl(program.c_str(), program.c_str(), "--listen", "127.0.0.1:0", "--baud", rate.c_str(), nullptr);
    _exit(127);
  }
  close(out[1]);
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  return {pid, line};
}

// Copies bytes both ways between one accepted connection and the simulator, counting them.
struct Relay {
  int listener = -1;
  int port = 0;
  std::atomic<long> bytes{0};
  std::thread thread;

  void Start(int targetPort) {
    listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, 1);
    socklen_t size = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
    thread = std::thread([this, targetPort] {
      int a = accept(listener, nullptr, nullptr);
      int b = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in target{};
      target.sin_family = AF_INET;
      target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      target.sin_port = htons(static_cast<uint16_t>(targetPort));
      if (connect(b, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) return;
      // Bytes go on as they come, as the two ends send them: a relay that held
      // a byte for the one before it to be acknowledged would lengthen the save.
      int on = 1;
      setsockopt(a, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      setsockopt(b, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      pollfd fds[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
      char buffer[4096];
      for (;;) {
        if (poll(fds, 2, -1) <= 0) break;
        bool ended = false;
        for (int i = 0; i < 2; ++i) {
          if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
          ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
          if (n <= 0) {
            ended = true;
            break;
          }
          bytes += n;
          if (write(fds[1 - i].fd, buffer, static_cast<size_t>(n)) != n) ended = true;
        }
        if (ended) break;
      }
      close(a);
      close(b);
    });
  }
  void Stop() {
    if (thread.joinable()) thread.join();
    close(listener);
  }
};

int PortOf(const std::string& device) { return std::atoi(device.substr(device.rfind(':') + 1).c_str()); }

// A file of /proc, read with plain reads: the process may be gone half-way.
std::string ProcFile(const std::string& path) {
  std::string text;
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(fd);
  return text;
}

// The resident memory of pid and of every process below it, in KiB.
long TreeRssKiB(pid_t root) {
  std::vector<std::pair<pid_t, pid_t>> parents;  // pid, ppid
  DIR* proc = opendir("/proc");
  while (dirent* entry = readdir(proc)) {
    pid_t pid = std::atoi(entry->d_name);
    if (pid <= 0) continue;
    std::string text = ProcFile("/proc/" + std::string(entry->d_name) + "/stat");
    size_t close = text.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(text.substr(close + 2));
    char state;
    pid_t ppid;
    rest >> state >> ppid;
    parents.emplace_back(pid, ppid);
  }
  closedir(proc);
  std::set<pid_t> tree = {root};
  for (bool grew = true; grew;) {
    grew = false;
    for (auto [pid, ppid] : parents)
      if (tree.count(ppid) && tree.insert(pid).second) grew = true;
  }
  long total = 0;
  for (pid_t pid : tree) {
    std::istringstream status(ProcFile("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(status, line))
      if (line.rfind("VmRSS:", 0) == 0) total += std::atol(line.c_str() + 6);
  }
  return total;
}

struct RunFigures {
  int exitCode = -1;
  double seconds = 0;
  long peakKiB = 0;
  double cpuSeconds = 0;
};

RunFigures Run(const std::vector<std::string>& args) {
  RunFigures figures;
  auto start = Steady::now();
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  for (;;) {
    pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    figures.peakKiB = std::max(figures.peakKiB, TreeRssKiB(pid));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  figures.seconds = Since(start);
  figures.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The backup process and every save it waited for.
  rusage children{};
  getrusage(RUSAGE_CHILDREN, &children);
  auto secondsOf = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  figures.cpuSeconds = secondsOf(children.ru_utime) + secondsOf(children.ru_stime);
  return figures;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  int sites = argc > 1 ? std::atoi(argv[1]) : 16;
  int baud = argc > 2 ? std::atoi(argv[2]) : 9600;
  std::string tool = std::filesystem::absolute("e4870").string();
  std::string simulator = std::filesystem::absolute("velx-sim").string();
  if (!std::filesystem::exists(tool) || !std::filesystem::exists(simulator) || sites < 1 || baud < 1) {
    std::fprintf(stderr, "usage: bench_backup_fleet [sites=16] [baud=9600], run in the build folder\n");
    return 2;
  }
  char pattern[] = "/tmp/e4870-bench-fleet-XXXXXX";
  std::string dir = mkdtemp(pattern);
  std::ofstream(dir + "/pw") << "1234\n";
  chmod((dir + "/pw").c_str(), 0600);

  std::vector<Simulator> exchanges;
  for (int i = 0; i < sites; ++i) exchanges.push_back(StartSimulator(simulator, baud));
  auto stopExchanges = [&] {
    for (const Simulator& exchange : exchanges) kill(exchange.pid, SIGTERM);
    for (const Simulator& exchange : exchanges) waitpid(exchange.pid, nullptr, 0);
    std::filesystem::remove_all(dir);
  };

  // One site's save alone, through the counting relay: its bytes and its wire time.
  Relay relay;
  relay.Start(PortOf(exchanges[0].device));
  auto start = Steady::now();
  std::string single = dir + "/single.DBD";
  RunFigures alone = Run({tool, "save", single, "--port", "tcp:127.0.0.1:" + std::to_string(relay.port),
                          "--password-file", dir + "/pw", "--quiet"});
  double aloneSeconds = Since(start);
  relay.Stop();
  double wire = static_cast<double>(relay.bytes) * 10 / baud;
  if (alone.exitCode != 0) {
    std::fprintf(stderr, "the single save failed (exit %d)\n", alone.exitCode);
    stopExchanges();
    return 1;
  }

  std::ofstream sitesFile(dir + "/sites.toml");
  sitesFile << "[defaults]\npassword_file = \"pw\"\n";
  for (int i = 0; i < sites; ++i) sitesFile << "\n[site.site" << i << "]\nport = \"" << exchanges[i].device << "\"\n";
  sitesFile.close();

  std::vector<std::string> backup = {
      tool, "backup", dir + "/sites.toml", "--archive", dir + "/backups", "--jobs", std::to_string(sites)};
  rusage before{};
  getrusage(RUSAGE_CHILDREN, &before);
  RunFigures first = Run(backup);
  auto cpuOf = [](const rusage& u) {
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
  };
  double firstCpu = first.cpuSeconds - cpuOf(before);
  std::string firstReport = ReadAll(dir + "/backups/last-run.json");
  RunFigures second = Run(backup);
  std::string secondReport = ReadAll(dir + "/backups/last-run.json");

  std::printf("sites %d at %d baud, --jobs %d\n", sites, baud, sites);
  std::printf("one site alone:   %ld bytes on the line, wire time %.1f s, save %.1f s (%.3f)\n", relay.bytes.load(),
              wire, aloneSeconds, aloneSeconds / wire);
  std::printf("first run:        exit %d, wall %.1f s, wall / wire %.3f (goal <= 1.10)\n", first.exitCode,
              first.seconds, first.seconds / wire);
  std::printf("                  peak memory of the run %.1f MiB, CPU %.2f s per site\n", first.peakKiB / 1024.0,
              firstCpu / sites);
  std::printf("                  commit: %s\n",
              firstReport.find("\"commit\": null") == std::string::npos ? "made" : "none");
  std::printf("second run:       exit %d, wall %.1f s, commit: %s (should be none)\n", second.exitCode, second.seconds,
              secondReport.find("\"commit\": null") != std::string::npos ? "none" : "MADE");

  stopExchanges();
  return first.exitCode == 0 && second.exitCode == 0 ? 0 : 1;
}
