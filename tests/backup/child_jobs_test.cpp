#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/child_jobs.h"
#include "support/scratch_dir.h"

namespace velx {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

ChildJob Shell(const std::string& script, const std::string& line) { return {"/bin/sh", {"-c", script}, line}; }

class ChildJobsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = scratch.Path().string();
    log = dir + "/log";
  }

  // A job that notes its start and end in the shared log around a short pause.
  ChildJob Noting(const std::string& name, const std::string& line) {
    return Shell("echo +" + name + " >> " + log + "; sleep 0.2; echo -" + name + " >> " + log, line);
  }

  velx::testing::ScratchDir scratch{"e4870-jobs"};
  std::string dir;
  std::string log;
};

TEST_F(ChildJobsTest, JobsOfOneLineRunOneAfterAnotherAndTheRestSideBySide) {
  std::vector<ChildJob> jobs = {Noting("a1", "A"), Noting("b", "B"), Noting("a2", "A")};
  ChildRun run = RunChildJobs(jobs, 4);
  EXPECT_EQ(run.interruptedBy, 0);
  for (const ChildResult& result : run.results) EXPECT_EQ(result.exitCode, 0);
  std::string order = ReadAll(log);
  // a2 starts only once a1 is over; b runs beside a1.
  EXPECT_LT(order.find("-a1"), order.find("+a2")) << order;
  EXPECT_LT(order.find("+b"), order.find("-a1")) << order;
}

TEST_F(ChildJobsTest, NeverMoreThanTheLimitAtOnce) {
  std::vector<ChildJob> jobs = {Noting("x", "1"), Noting("y", "2"), Noting("z", "3")};
  ChildRun run = RunChildJobs(jobs, 2);
  std::string order = ReadAll(log);
  EXPECT_LT(order.find("-"), order.find("+z")) << order;  // the third waits for one of the first two
  EXPECT_GE(run.results[2].seconds, 0.15);
}

TEST_F(ChildJobsTest, ExitCodesAndTheEndOfStandardErrorComeBack) {
  std::vector<ChildJob> jobs = {Shell("echo first >&2; echo 'e4870: no answer' >&2; exit 3", "A"),
                                Shell("kill -KILL $$", "B"),
                                {dir + "/missing-program", {}, "C"}};
  std::vector<size_t> finished;
  ChildRun run = RunChildJobs(jobs, 3, [&](size_t job, const ChildResult&) { finished.push_back(job); });
  EXPECT_EQ(run.results[0].exitCode, 3);
  EXPECT_EQ(run.results[0].errorText, "first\ne4870: no answer\n");
  EXPECT_EQ(run.results[1].exitCode, 128 + SIGKILL);
  EXPECT_EQ(run.results[2].exitCode, 127);
  EXPECT_NE(run.results[2].errorText.find("cannot run"), std::string::npos);
  EXPECT_EQ(finished.size(), 3u);
}

TEST_F(ChildJobsTest, ATerminationIsPassedOnAndNothingFurtherStarts) {
  // The first job terminates us, then ends itself when the signal comes back to it.
  std::vector<ChildJob> jobs = {
      Shell("trap 'echo logged off >&2; exit 9' TERM; kill -TERM $PPID; sleep 5 & wait", "A"),
      Noting("later", "A"),
  };
  ChildRun run = RunChildJobs(jobs, 2);
  EXPECT_EQ(run.interruptedBy, SIGTERM);
  EXPECT_EQ(run.results[0].exitCode, 9);
  EXPECT_EQ(run.results[0].errorText, "logged off\n");
  EXPECT_EQ(run.results[1].exitCode, -1);
  EXPECT_EQ(ReadAll(log), "");
  // One that will not end is killed once the grace is over.
  std::vector<ChildJob> stubborn = {Shell("trap '' TERM; kill -TERM $PPID; sleep 5", "A")};
  run = RunChildJobs(stubborn, 1, {}, 0.3);
  EXPECT_EQ(run.interruptedBy, SIGTERM);
  EXPECT_EQ(run.results[0].exitCode, 128 + SIGKILL);
  EXPECT_LT(run.results[0].seconds, 3);

  // Our own handling is given back afterwards.
  struct sigaction now {};
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace velx
