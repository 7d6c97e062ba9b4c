// A new operator's first day: connect, save the exchange into PC memory, keep
// it in a file; another day: load the file, program in BATCH, send it back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>

#include "link/comm_settings.h"
#include "transfer/disk_file_management.h"
#include "transfer/transfer_fixture.h"

namespace velx::testing {
namespace {

// Both runs in this test share one process, so the globals are reset before the menu as a newly
// started program would have them. Without that, the loaded flag of the first day would hide a
// failed LOAD on the second.
Tool::Setup Demo() {
  Tool::Setup setup;
  setup.args = {"--com1=sim", "--com2=/dev/velx-no-such-port"};
  setup.beforeMenu = [] {
    ResetConnectFields();
    SystemDataLoaded = 0;
    ProgrammingMode = ProgrammingBatch;
    std::strcpy(DirectoryText, "./                            ");
  };
  return setup;
}

// Starts and ends at the Main Menu, so callers can type a menu number next.
void ConnectRs232c(Tool& t) {
  t.Type("5", Enter, "1", Enter, Tab, Tab, Tab, Tab, Tab, Tab, "1234", F7);
  ASSERT_EQ(LinkType, 1);
  t.Type(F8, F8);
}

TEST(OperatorWalk, SaveToAFileAndLoadItBackAnotherDay) {
  ScratchDir dir;
  std::filesystem::path previous = std::filesystem::current_path();
  // The directory field keeps "./", so the working directory decides where the file goes.
  std::filesystem::current_path(dir.Path());
  SystemDataImage saved;
  {
    // The block ends the first tool before the second one starts.
    Tool t(Demo());
    ConnectRs232c(t);
    t.Type("4", Enter, "1", Enter, Enter);
    ASSERT_EQ(t.Text(29, 8, 26), "System data save completed");
    saved = BuiltInSimulator()->exchange.Data();
    t.Type(F8, F8, "3", Enter, Enter, F7, "SITE1", Enter, "First site", Enter);
    EXPECT_EQ(t.Text(8, 7, 9), "SITE1.DBD");
    EXPECT_EQ(t.Text(23, 7, 10), "First site");
    EXPECT_EQ(t.Text(62, 7, 8), TodayAsListed());
    t.Type(F8, "6", Enter);
    EXPECT_TRUE(t.Finished());
  }
  {
    Tool t(Demo());
    t.Type("3", Enter, Enter, F1);
    EXPECT_EQ(SystemDataLoaded, 1);
    t.Type(F8, "1", Enter);
    EXPECT_EQ(t.Text(1, 1, 33), "System Data Programming Main Menu");
    t.Press(F8);
    ConnectRs232c(t);
    // The exchange is changed after connecting, so its words can match the saved ones only if the
    // transfer sent them back.
    FillPattern(BuiltInSimulator()->exchange.Data(), 5);
    t.Type("4", Enter, "2", Enter, Enter);
    EXPECT_EQ(t.Text(29, 8, 29), "System data loading completed");
    EXPECT_TRUE(SameWords(BuiltInSimulator()->exchange.Data().Words, saved.Words));
  }
  std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace velx::testing
