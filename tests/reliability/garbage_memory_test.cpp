// The option displays read the exchange's own tables and follow its pointers,
// counts and time stamps. With noise in those tables (a unit gone wrong, a
// memory that was never set) every display, the memory monitor and the Option
// All Dump must still only show what they read, never index past a table.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/sim_wiring.h"
#include "link/session.h"
#include "support/row24_log.h"
#include "support/tool.h"
#include "transfer/scratch_dir.h"
#include "ui/video.h"

namespace velx::testing {
namespace {

sim::Exchange& Exchange() { return BuiltInSimulator()->exchange; }

struct Noise {
  const char* name;
  uint16_t (*word)(uint32_t& state);
};

const Noise Noises[] = {
    {"Random", [](uint32_t& x) { return static_cast<uint16_t>((x = x * 1103515245u + 12345u) >> 12); }},
    {"AllOnes", [](uint32_t&) { return uint16_t{0xFFFF}; }},
    {"HighBitsOnly", [](uint32_t& x) { return static_cast<uint16_t>(0x8000 | (x++ & 1) << 14); }},
};

// Both units' tables, from the first to well past the last, as the noise says.
Tool::Setup OnNoisyTables(const Noise& noise) {
  Tool::Setup setup;
  setup.connected = true;
  setup.sim.exchange.liveTables = false;
  setup.beforeMenu = [&noise] {
    uint32_t state = 99;
    for (int unit = 0; unit < 2; ++unit)
      for (uint32_t address = 0x100000; address < 0x108000; address += 2)
        Exchange().Memory(unit).Write(address, noise.word(state));
  };
  return setup;
}

void OpenOtherFunction(Tool& t) {
  t.Type(AltKeyOfLetter('M'), AltKeyOfLetter('A'), AltKeyOfLetter('I'), AltKeyOfLetter('N'));
}

class NoisyTables : public ::testing::TestWithParam<Noise> {};

TEST_P(NoisyTables, EveryOptionDisplayReadsBothSystemsAndEveryPage) {
  Tool t(OnNoisyTables(GetParam()));
  OpenOtherFunction(t);
  t.Type("3", Enter);
  ASSERT_EQ(t.Text(1, 1, 6), "Option");
  for (int display = 2; display <= 10; ++display) {
    SCOPED_TRACE(display);
    Exchange().Log().Clear();
    t.Type(std::to_string(display).c_str(), Enter);
    const std::string title = t.Row(1);
    // A reading of Self, of Mate, then the pages forward and back.
    t.Press(F7);
    t.Advance(30000);
    t.Type(F2, F7);
    t.Advance(30000);
    t.Type(F6, F3, F3, F3);
    t.Advance(30000);
    t.Type(F1, F5, F8);
    ASSERT_TRUE(t.Failure().empty()) << t.Failure();
    ASSERT_FALSE(t.Finished());
    EXPECT_EQ(t.Text(1, 1, 6), "Option") << title;
    EXPECT_FALSE(Exchange().Log().Find("Packet 5").empty());
    EXPECT_FALSE(Exchange().Log().Find("Packet 7").empty());
  }
  EXPECT_EQ(LinkType, 1);
}

TEST_P(NoisyTables, TheOptionAllDumpPrintsThemAll) {
  ScratchDir dir;
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  {
    Tool t(OnNoisyTables(GetParam()));
    OpenOtherFunction(t);
    t.Type("4", Enter, "Y");
    t.Advance(600000);
    EXPECT_TRUE(t.Failure().empty()) << t.Failure();
    EXPECT_EQ(t.Text(1, 1, 14), "Other Function");
  }
  const size_t printed = FileBytes("P4870.PRT").size();
  std::filesystem::current_path(previous);
  EXPECT_GT(printed, 30u * 24);
}

TEST_P(NoisyTables, TheMemoryMonitorShowsThem) {
  Tool t(OnNoisyTables(GetParam()));
  OpenOtherFunction(t);
  t.Type("2", Enter);
  const std::string title = t.Row(1);
  for (const char* address : {"100000", "103600", "106000", "107FF0"}) {
    t.Type(F1, address, Enter);
    t.Advance(12000);
  }
  ASSERT_TRUE(t.Failure().empty()) << t.Failure();
  EXPECT_EQ(t.Row(1), title);
}

INSTANTIATE_TEST_SUITE_P(Noise, NoisyTables, ::testing::ValuesIn(Noises),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velx::testing
