// A system data file of the right size is always taken, whatever its words
// hold. Every programming screen, and the ASCII conversion, must then show
// such an image without reading outside a table or stopping: here as noise,
// all ones and all zeros, with each unit configuration.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/system_data.h"
#include "support/row24_log.h"
#include "support/tool.h"
#include "transfer/disk_file_management.h"
#include "transfer/scratch_dir.h"
#include "ui/video.h"

namespace velx::testing {
namespace {

struct Image {
  const char* name;
  void (*fill)(SystemDataImage&);
};

const Image Images[] = {
    {"Noise", [](SystemDataImage& i) { FillPattern(i, 1), i.UnitConfiguration = BothUnits; }},
    {"NoiseSlaveOnly", [](SystemDataImage& i) { FillPattern(i, 2), i.UnitConfiguration = SlaveUnitOnly; }},
    {"AllOnes", [](SystemDataImage& i) { std::memset(i.Words, 0xFF, sizeof i.Words), i.UnitConfiguration = NoUnit; }},
    {"AllZeros",
     [](SystemDataImage& i) { std::memset(i.Words, 0, sizeof i.Words), i.UnitConfiguration = MasterUnitOnly; }},
};

// The menu numbers from the System Data Programming menu to each screen.
struct Screen {
  const char* name;
  std::vector<const char*> menus;
};

const Screen Screens[] = {
    {"CoLineSetting", {"1", "1"}},
    {"CoLineGroups", {"1", "2"}},
    {"StationSetting1", {"2", "1"}},
    {"StationSetting2", {"2", "2"}},
    {"StationSetting3", {"2", "3"}},
    {"FlexibleKeys1", {"2", "4"}},
    {"FlexibleKeys2", {"2", "5"}},
    {"Dss", {"2", "6"}},
    {"DayNight", {"3", "1"}},
    {"ClassOfService", {"3", "2"}},
    {"SpeedDial", {"3", "3"}},
    {"AbsentMessage", {"3", "4"}},
    {"FlexibleNumbering", {"3", "5"}},
    {"AccountCode", {"3", "6"}},
    {"Timer", {"3", "7"}},
    {"VoiceMail", {"3", "8"}},
    {"Miscellaneous", {"3", "9"}},
    {"TrsDeny", {"4", "1"}},
    {"TrsException", {"4", "2"}},
    {"ArsModeTime", {"5", "1"}},
    {"ArsRoutingPlan", {"5", "2"}},
    {"ArsLeadingDigit", {"5", "3"}},
    {"MusicPaging", {"6", "1"}},
    {"Administration", {"6", "2"}},
    {"Disa", {"6", "3"}},
    {"AdditionalFunction", {"7"}},
    {"CallerId", {"8"}},
};

Tool::Setup OnGarbage(const Image& image) {
  Tool::Setup setup;
  setup.beforeMenu = [&image] {
    image.fill(SystemData);
    SystemDataLoaded = 1;
    ProgrammingMode = ProgrammingBatch;
    std::strcpy(DirectoryText, "./                            ");
  };
  return setup;
}

struct Case {
  const Screen* screen;
  const Image* image;
};

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const Screen& s : Screens)
    for (const Image& i : Images) cases.push_back({&s, &i});
  return cases;
}

class GarbageImage : public ::testing::TestWithParam<Case> {};

TEST_P(GarbageImage, TheScreenShowsItPageByPage) {
  Tool t(OnGarbage(*GetParam().image));
  t.Type("1", Enter);
  for (const char* n : GetParam().screen->menus) t.Type(n, Enter);
  const std::string title = t.Row(1);
  // Through the pages both ways, down the fields, then store what stands there.
  t.Type(PgDn, PgDn, PgDn, F6, PgUp, F5, F5, Down, Down, Down, Tab, Tab, Up, F7);
  ASSERT_TRUE(t.Failure().empty()) << t.Failure();
  ASSERT_FALSE(t.Finished());
  EXPECT_EQ(t.Row(1), title) << t.ScreenDump();
  t.Type(F8, F8, F8);
  EXPECT_TRUE(t.Failure().empty()) << t.Failure();
}

INSTANTIATE_TEST_SUITE_P(Screens, GarbageImage, ::testing::ValuesIn(AllCases()), [](const auto& info) {
  return std::string(info.param.screen->name) + "_" + info.param.image->name;
});

class GarbageAscii : public ::testing::TestWithParam<Image> {};

TEST_P(GarbageAscii, TheConversionWritesEveryPage) {
  ScratchDir dir;
  Tool t(OnGarbage(GetParam()));
  Row24Log messages(t);
  t.Type("3", Enter, CtrlHome, dir.Path().c_str(), F2);
  t.Type("GARBAGE", Enter, Enter);
  ASSERT_TRUE(t.Failure().empty()) << t.Failure();
  EXPECT_TRUE(messages.Saw("System data conversion completed"));
  EXPECT_GT(FileBytes(dir / "GARBAGE.DBA").size(), 10000u);
}

INSTANTIATE_TEST_SUITE_P(Images, GarbageAscii, ::testing::ValuesIn(Images),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velx::testing
