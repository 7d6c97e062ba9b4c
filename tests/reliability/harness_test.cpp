// The scenario harness itself: a tool whose script ends with the link up
// must not leave its port to be closed at process exit, after the console
// whose clock the port reads is gone.
#include <gtest/gtest.h>

#include "link/serial_port.h"
#include "support/tool.h"

namespace velx::testing {
namespace {

TEST(Harness, AToolEndedWhileConnectedLeavesNoPortOpen) {
  {
    Tool t({.connected = true});
    ASSERT_TRUE(PortIsOpen(0));
  }
  EXPECT_FALSE(PortIsOpen(0));
}

}  // namespace
}  // namespace velx::testing
