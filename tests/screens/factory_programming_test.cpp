// The System Menu, Toll Restriction, ARS, Aux. Ports, Additional Function and
// Caller ID screens in INTERACTIVE mode on the built-in exchange's own
// programming: each shows it, and F7 (Caller ID: F7, then F8) saves it as it
// stands, every word of the exchange unchanged.
#include <cstdio>
#include <string>
#include <vector>

#include "screens/screen_fixture.h"

namespace velx::testing {
namespace {

// The block and the item of the first word in which two images differ; empty when none does.
std::string FirstDifference(const SystemDataImage& a, const SystemDataImage& b) {
  for (const BlockDescriptor& block : BlockTable)
    for (int item = 0; item < ItemsOf(block); ++item)
      for (int w = 0; w < block.WordsPerItem; ++w)
        if (ImageWord(a, block.BlockId, item, w) != ImageWord(b, block.BlockId, item, w)) {
          char where[48];
          std::snprintf(where, sizeof where, "block %02X item %d word %d", block.BlockId, item, w);
          return where;
        }
  return {};
}

struct Visit {
  const char* title;
  std::vector<const char*> path;
};

TEST(FactoryProgramming, EachScreenSavesTheExchangesOwnDataUnchanged) {
  const Visit visits[] = {
      {"Day/Night", {"3", "01"}},
      {"Class of Service", {"3", "02"}},
      {"Speed Dial", {"3", "03"}},
      {"Absent Message", {"3", "04"}},
      {"Flexible Numbering", {"3", "05"}},
      {"Account Code/Special Carrier", {"3", "06"}},
      {"Timer", {"3", "07"}},
      {"Voice Mail", {"3", "08"}},
      {"Miscellaneous", {"3", "09"}},
      {"TRS Deny", {"4", "1"}},
      {"TRS Exception", {"4", "2"}},
      {"ARS Mode/Time/Modify Data", {"5", "1"}},
      {"ARS Routing Plan", {"5", "2"}},
      {"ARS Leading Digit", {"5", "3"}},
      {"Music & Paging", {"6", "1"}},
      {"Administration & SMDR & MODEM", {"6", "2"}},
      {"DISA", {"6", "3"}},
      {"Additional Function", {"7"}},
      {"Caller ID", {"8"}},
  };
  for (const Visit& v : visits) {
    SCOPED_TRACE(v.title);
    Tool t({.connected = true});
    MessageLog log(t);
    const SystemDataImage factory = Exchange().Data();
    t.Type("2", Enter);
    for (const char* n : v.path) t.Type(n, Enter);
    ASSERT_EQ(t.Text(1, 1, static_cast<int>(std::string(v.title).size())), v.title);
    t.Press(F7);
    if (std::string(v.title) == "Caller ID") t.Press(F8);
    EXPECT_EQ(log.Last(), "Save completed") << t.ScreenDump();
    EXPECT_EQ(FirstDifference(factory, Exchange().Data()), "");
  }
}

}  // namespace
}  // namespace velx::testing
