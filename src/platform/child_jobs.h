#pragma once
// Runs programs as child processes side by side, a few at a time, for
// commands that fan out over many exchanges (each child owns its own link).
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace velx {

struct ChildJob {
  std::string program;            // an absolute path; run directly, never through a shell
  std::vector<std::string> args;  // without the program name
  std::string line;               // jobs naming the same line run one after another
};

struct ChildResult {
  int exitCode = -1;      // the child's exit code; 128 + N when signal N ended it; -1 never started
  std::string errorText;  // what it wrote on standard error (the last 4 KiB)
  double seconds = 0;     // from its start to its end
};

struct ChildRun {
  std::vector<ChildResult> results;  // one per job, in the order of the jobs
  int interruptedBy = 0;             // SIGINT or SIGTERM when one arrived; 0 otherwise
};

// Starts the jobs in their order, at most limit at once and never two of one
// line together, and waits for all of them. Standard input and output of each
// child are /dev/null: only what it says on standard error is kept. SIGINT and SIGTERM
// are caught meanwhile: they are passed on to every running child, so each
// ends its own work cleanly, and no further job starts; a child still there
// stopGraceSeconds later is killed. A child outlives no run: it gets SIGTERM
// should this process die first.
ChildRun RunChildJobs(std::span<const ChildJob> jobs, int limit,
                      const std::function<void(size_t job, const ChildResult&)>& finished = {},
                      double stopGraceSeconds = 60);

// The absolute path of the running program, for starting copies of it.
std::string OwnProgramPath();

}  // namespace velx
