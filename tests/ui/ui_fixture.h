#pragma once
// The user-interface operations on their own, in the headless console: keys
// from a script, the screen read back, virtual time.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "model/system_data.h"
#include "platform/headless.h"
#include "ui/keyboard.h"
#include "ui/painter.h"
#include "ui/video.h"

namespace velx::testing {

using namespace velx::Key;

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallServices({&console.Screen(), &console, &console, &console, nullptr});
    SetMaintenanceSequence("MAIN");
    KeyHooks = {};
    LinkType = 0;
    ChangedFlag = 0;
    CurrentPage = 0;
    SystemData.UnitConfiguration = BothUnits;
    ActiveKeySet = 2;
    ClearScreen();
  }

  // Each key in turn, each character of a text as its key.
  void Keys(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) console.QueueKey(k);
  }
  void Typed(const std::string& text) {
    for (char c : text) console.QueueKey(KeyOfChar(c));
  }
  std::string At(int column, int row, int n) const { return console.Row(row).substr(column - 1, n); }
  uint8_t Attr(int column, int row) const { return console.Attribute(column, row); }
  uint8_t Char(int column, int row) const { return console.Screen().At(column, row).ch; }

  HeadlessConsole console;
};

}  // namespace velx::testing
