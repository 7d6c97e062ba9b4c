// The log file itself: whole lines from writers at the same time, and the
// time texts the records carry and --since reads.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <string>

#include "platform/audit_log.h"
#include "transfer/scratch_dir.h"

namespace velx::testing {
namespace {

TEST(AuditLog, TwoProcessesAppendingAtOnceLeaveWholeLines) {
  ScratchDir dir;
  // The two folders in the path are not made here, so the first append has to create them, with
  // both processes possibly trying at once.
  const std::string path = dir / "state/e4870/audit.jsonl";
  constexpr int Lines = 200;
  // Longer than a pipe's atomic write, so only the one write per line keeps them whole.
  const size_t width = 6000;
  pid_t children[2];
  for (int child = 0; child < 2; ++child) {
    children[child] = fork();
    ASSERT_GE(children[child], 0);
    if (children[child] == 0) {
      for (int i = 0; i < Lines; ++i) {
        std::string line = std::to_string(child) + ":" + std::to_string(i) + ":";
        // The width leaves out the line end: "0:17:" is 5 characters, so 5995 fill letters follow.
        // Each child has its own letter, which makes a mixed line visible.
        line += std::string(width - line.size(), static_cast<char>('a' + child)) + "\n";
        // The child leaves by _exit, so it neither removes the scratch folder the parent still
        // needs nor runs on into the other tests.
        if (!AppendLogLine(path, line).empty()) _exit(1);
      }
      _exit(0);
    }
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::ifstream in(path);
  std::set<std::string> seen;
  for (std::string line; std::getline(in, line);) {
    ASSERT_EQ(line.size(), width);
    char fill = line[0] == '0' ? 'a' : 'b';
    // The child's number is one digit, so a search from position 2 finds the second colon. After
    // it, only that child's letter may stand.
    EXPECT_EQ(line.find_first_not_of(fill, line.find(':', 2) + 1), std::string::npos) << line.substr(0, 20);
    seen.insert(line.substr(0, line.find(':', 2)));
  }
  // 400 different keys: no line of either child was lost.
  EXPECT_EQ(seen.size(), 2u * Lines);
}

TEST(AuditLog, TheFileIsPrivateAndAPlaceThatIsNoFileIsReported) {
  ScratchDir dir;
  std::string path = dir / "audit.jsonl";
  ASSERT_EQ(AppendLogLine(path, "{}\n"), "");
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  std::string folder = dir / "folder";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  // rfind from position 0 is a test for a beginning: the fault text starts with the path.
  EXPECT_EQ(AppendLogLine(folder, "{}\n").rfind(folder + ": ", 0), 0u);
}

TEST(AuditLog, TimeTextsRoundTripWithTheirOffset) {
  std::time_t now = TimeNow();
  std::string text = LocalTimeText(now);
  // 19 characters of date and time and 6 of offset; position 22 is the colon within the offset.
  ASSERT_EQ(text.size(), 25u) << text;
  EXPECT_EQ(text[22], ':');
  EXPECT_EQ(ParseTimeText(text), now);
  EXPECT_EQ(ParseTimeText("2026-12-25T05:00:00+01:00"), ParseTimeText("2026-12-25T04:00:00Z"));
  // A negative offset is added to reach UTC: 05:00 and 1:30 make 06:30.
  EXPECT_EQ(ParseTimeText("2026-12-25T05:00:00-0130"), ParseTimeText("2026-12-25T06:30:00Z"));
  EXPECT_TRUE(ParseTimeText("2026-12-25").has_value());
  EXPECT_TRUE(ParseTimeText("2026-12-25 10:30").has_value());
  EXPECT_TRUE(ParseTimeText("2028-02-29").has_value());
  EXPECT_TRUE(ParseTimeText("2000-02-29").has_value());
  // Days are checked against the month and the leap year: 2100 divides by 100 but not by 400, so
  // it has no 29 February, while 2000 has one.
  for (const char* bad : {"", "yesterday", "2026-13-01", "2026-12-25T25:00", "2026-12-25T10:00+1", "2026-12-25X",
                          "2026-02-30", "2026-02-29", "2100-02-29", "2026-04-31", "2026-12-32"})
    EXPECT_FALSE(ParseTimeText(bad).has_value()) << bad;
}

}  // namespace
}  // namespace velx::testing
