// Test Entry, System Selection, the card configuration and the way out.
#include <gtest/gtest.h>

#include "diag_rig.h"

namespace velx::testing {
namespace {

constexpr const char* OffLine = "       Off-line         ";

TEST(TestMode, EndOfTestSendsSaAndLeavesTheLinkForTheMainMenu) {
  DiagRig rig;
  rig.EnterDiag();
  EXPECT_TRUE(rig.Exchange().InDiag());
  rig.SelectMaster();
  rig.T().Press(F8);
  rig.ForgetLines();
  rig.T().Type("E", Enter);
  EXPECT_EQ(rig.T().Row(24).substr(0, 41), "Enter Y(Yes) or N(No) , and hit ENTER key");
  rig.T().Type("Y", Enter);
  rig.T().Advance(4000);   // the disconnect message
  EXPECT_EQ(rig.SentLines(), std::vector<std::string>{"SA"});
  EXPECT_EQ(rig.T().Text(1, 1, 9), "Main Menu");
  EXPECT_EQ(rig.T().Text(55, 1, 24), OffLine);
  EXPECT_FALSE(rig.Exchange().InDiag());
}

}  // namespace
}  // namespace velx::testing
