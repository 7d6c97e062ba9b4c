/*
 * Runs a list of jobs as child processes, up to a limit at once and no two with the same line at a
 * time, and collects each one's exit code, duration and last error output. RunChildJobs is a
 * single loop: start what may start, wait in poll, pass on signals, read the error pipes, reap and
 * report. Signal handlers only write a byte to SignalPipe, so the real work happens in the loop.
 * The pipe and the handlers belong to the whole process, so two runs must not overlap.
 */
#include "platform/child_jobs.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <set>

namespace velx {

namespace {

constexpr size_t KeptErrorBytes = 4096;

int SignalPipe[2] = {-1, -1};

// Runs inside a signal handler, so it does no more than an async-signal-safe write. errno is put
// back because the interrupted code may be about to read it. The pipe is non-blocking: when it is
// full the byte is lost, but the handler does not hang.
void NoteSignal(int number) {
  int saved = errno;
  unsigned char byte = static_cast<unsigned char>(number);
  [[maybe_unused]] ssize_t n = write(SignalPipe[1], &byte, 1);
  errno = saved;
}

// The monotonic clock does not jump when the system time is set, so durations and the stop grace
// stay right.
double Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct Running {
  size_t job;
  pid_t pid;
  int errorPipe;  // -1 once at its end
  double started;
  bool exited = false;
  int status = 0;
};

// Keeps the end of what a child writes: its last lines say why it failed.
void Keep(std::string& text, const char* bytes, size_t count) {
  text.append(bytes, count);
  if (text.size() > KeptErrorBytes) text.erase(0, text.size() - KeptErrorBytes);
}

// Reads what is there; 0 at the end of the pipe (closed here), 1 while open.
int Drain(Running& child, std::string& text) {
  char buffer[1024];
  for (;;) {
    ssize_t n = read(child.errorPipe, buffer, sizeof buffer);
    if (n > 0) {
      Keep(text, buffer, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // The pipe is empty but some process still holds its write end. Any other error is treated
    // like the end of the pipe.
    if (n < 0 && errno == EAGAIN) return 1;
    close(child.errorPipe);
    child.errorPipe = -1;
    return 0;
  }
}

// 0 started; -1 with the reason in text.
int Start(const ChildJob& job, size_t index, Running& child, std::string& text) {
  std::vector<std::string> words = {job.program};
  words.insert(words.end(), job.args.begin(), job.args.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must be complete by now and must outlive the
  // exec.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int pipeFds[2];
  // Close-on-exec keeps these ends out of other children; a stray write end there would hold back
  // this pipe's end. The dup2 onto stderr below clears the flag for the copy the child needs.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    text = std::string("cannot start: ") + std::strerror(errno);
    return -1;
  }
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) {
    text = std::string("cannot start: ") + std::strerror(errno);
    close(pipeFds[0]);
    close(pipeFds[1]);
    return -1;
  }
  if (pid == 0) {
    // Its own process group: a Ctrl+C on the terminal reaches the children
    // once, through us, not twice.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The death signal covers only a parent that dies after the prctl call. If it died before, the
    // child already has another parent and leaves here.
    if (getppid() != parent) _exit(128 + SIGTERM);
    // The signal mask survives exec, so a signal blocked in the parent would otherwise stay
    // blocked in the new program.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
    }
    dup2(pipeFds[1], STDERR_FILENO);
    execv(argv[0], argv.data());
    // Reached only when execv failed. The reason goes down the error pipe and so ends up in the
    // job's errorText. _exit skips exit handlers and stream buffers copied from the parent.
    const char* reason = std::strerror(errno);
    [[maybe_unused]] ssize_t n = write(STDERR_FILENO, "cannot run ", 11);
    n = write(STDERR_FILENO, argv[0], std::strlen(argv[0]));
    n = write(STDERR_FILENO, ": ", 2);
    n = write(STDERR_FILENO, reason, std::strlen(reason));
    n = write(STDERR_FILENO, "\n", 1);
    _exit(127);
  }
  // The parent must drop its write end, or reading would never come to the end of the pipe.
  close(pipeFds[1]);
  fcntl(pipeFds[0], F_SETFL, fcntl(pipeFds[0], F_GETFL) | O_NONBLOCK);
  child = {index, pid, pipeFds[0], Now()};
  return 0;
}

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // Follows the shell's convention: a child ended by SIGTERM (15) gives 143.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

std::string OwnProgramPath() {
  char path[PATH_MAX];
  // readlink adds no terminating NUL, so the text is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  return std::string(path, static_cast<size_t>(n));
}

ChildRun RunChildJobs(std::span<const ChildJob> jobs, int limit,
                      const std::function<void(size_t job, const ChildResult&)>& finished, double stopGraceSeconds) {
  ChildRun run;
  run.results.resize(jobs.size());
  if (limit < 1) limit = 1;
  if (pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    for (ChildResult& result : run.results) result.errorText = std::string("cannot start: ") + std::strerror(errno);
    return run;
  }
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
  struct sigaction oldInt, oldTerm, oldChld;
  // The handlers are in place before the first child starts, so even one that ends at once wakes
  // the loop.
  sigaction(SIGINT, &action, &oldInt);
  sigaction(SIGTERM, &action, &oldTerm);
  sigaction(SIGCHLD, &action, &oldChld);

  std::vector<bool> started(jobs.size(), false);
  std::vector<Running> running;
  std::set<std::string> busyLines;
  size_t done = 0;
  double interruptedAt = 0;
  bool killed = false;

  auto finish = [&](Running& child) {
    ChildResult& result = run.results[child.job];
    result.exitCode = ExitCodeOf(child.status);
    result.seconds = Now() - child.started;
    busyLines.erase(jobs[child.job].line);
    ++done;
    if (finished) finished(child.job, result);
  };

  while (done < jobs.size()) {
    if (!run.interruptedBy) {
      // Each pass scans from the first job and skips those whose line is busy, so later jobs may
      // overtake. With limit 2 and lines A, A, B, jobs 0 and 2 start first, and job 1 waits for
      // job 0.
      for (size_t j = 0; j < jobs.size() && static_cast<int>(running.size()) < limit; ++j) {
        if (started[j] || busyLines.count(jobs[j].line)) continue;
        started[j] = true;
        Running child{};
        if (Start(jobs[j], j, child, run.results[j].errorText) != 0) {
          // A job that cannot start counts as done, otherwise the loop would not end; it never
          // occupied its line.
          ++done;
          if (finished) finished(j, run.results[j]);
          continue;
        }
        busyLines.insert(jobs[j].line);
        running.push_back(child);
      }
    }
    if (running.empty()) {
      // Interrupted, or every job refused to start: the rest never run.
      if (run.interruptedBy || done == jobs.size()) break;
      continue;
    }

    std::vector<pollfd> fds = {{SignalPipe[0], POLLIN, 0}};
    for (const Running& child : running)
      if (child.errorPipe >= 0) fds.push_back({child.errorPipe, POLLIN, 0});
    // The signal pipe wakes the wait for every child's end; the time-out is a backstop.
    poll(fds.data(), fds.size(), run.interruptedBy ? 100 : 1000);

    unsigned char byte;
    while (read(SignalPipe[0], &byte, 1) == 1) {
      // Bytes for SIGCHLD serve only to wake poll; the children are checked further down.
      if (byte != SIGINT && byte != SIGTERM) continue;
      // Only the first interrupt sets the time, so repeated ones are passed on without extending
      // the grace.
      if (!run.interruptedBy) interruptedAt = Now();
      run.interruptedBy = byte;
      for (const Running& child : running)
        if (!child.exited) kill(child.pid, byte);
    }
    // A child that cannot end its work (a log-off that never gets through) is not waited for for ever.
    if (run.interruptedBy && !killed && Now() - interruptedAt > stopGraceSeconds) {
      killed = true;
      for (const Running& child : running)
        if (!child.exited) kill(child.pid, SIGKILL);
    }
    for (Running& child : running)
      if (child.errorPipe >= 0) Drain(child, run.results[child.job].errorText);
    for (Running& child : running) {
      if (child.exited) continue;
      int status = 0;
      // Asks for each child by pid, since several ends can merge into one SIGCHLD, and waiting for
      // any child could take one that belongs to other code.
      if (waitpid(child.pid, &status, WNOHANG) == child.pid) {
        child.exited = true;
        child.status = status;
      }
    }
    for (size_t i = 0; i < running.size();) {
      Running& child = running[i];
      if (!child.exited) {
        ++i;
        continue;
      }
      // What it wrote last is in the pipe already; a descendant keeping the pipe open is not waited for.
      if (child.errorPipe >= 0 && Drain(child, run.results[child.job].errorText) != 0) {
        close(child.errorPipe);
        child.errorPipe = -1;
      }
      finish(child);
      // The next child moves into slot i, so i does not advance; the child reference must not be
      // used after this.
      running.erase(running.begin() + static_cast<long>(i));
    }
  }

  // The old handlers return before the pipe closes, so NoteSignal cannot write to a closed or
  // reused descriptor.
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGTERM, &oldTerm, nullptr);
  sigaction(SIGCHLD, &oldChld, nullptr);
  close(SignalPipe[0]);
  close(SignalPipe[1]);
  SignalPipe[0] = SignalPipe[1] = -1;
  return run;
}

}  // namespace velx
