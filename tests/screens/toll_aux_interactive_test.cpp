// The Toll Restriction, ARS, Aux. Ports, Additional Function and Caller ID
// screens in INTERACTIVE mode on the built-in exchange: what each fetches on
// entry, what F7 sends, and that the edit reaches the exchange.
#include <functional>
#include <vector>

#include "screens/screen_fixture.h"

namespace velx::testing {
namespace {

using Blocks = std::vector<int>;

// What the single-page checks need to pass on the exchange's data.
void ValidData(SystemDataImage& image) {
  // Hour t + 1 goes into the high byte, so words 15 to 18 hold 0x0100, 0x0200, 0x0300 and 0x0400.
  // The cast is needed because the shift yields an int while the image keeps 16-bit words.
  for (int t = 0; t < 4; ++t) ImageWord(image, 0x09, 0, 15 + t) = static_cast<uint16_t>((t + 1) << 8);  // 1-4 AM, off
  for (int port = 0; port < 2; ++port) ImageWord(image, 0x41, port, 0) = 1 << 4;
  ImageWord(image, 0x14, 0, 3) = 66;
  // The four users get 0x1111, 0x2222, 0x3333 and 0x4444, so no two entries are alike.
  for (int user = 0; user < 4; ++user) ImageWord(image, 0x1F, user, 0) = static_cast<uint16_t>(0x1111 * (user + 1));
}

// One screen's round trip: the menu choices that open it, the blocks read on entry, the keys
// typed, the blocks F7 writes, and a check on the exchange's image. Block lists are compared as
// vectors, so their order counts as well as their content.
struct Visit {
  const char* name;
  std::vector<const char*> path;
  Blocks fetch;
  std::vector<Keys> edit;
  Blocks send;
  std::function<bool(const SystemDataImage&)> stored;  // on the exchange after the send
};

uint16_t At(const SystemDataImage& image, unsigned block, int item, int word) {
  return ImageWord(image, block, item, word);
}

// Each visit gets a new Tool on the seeded data, so one screen's edit can't satisfy or spoil the
// next. The lists differ where a screen only looks a block up: Music & Paging reads 0x03 and 0x08
// but must not send them back.
TEST(TollAuxInteractive, EachScreenFetchesItsListAndSendsItsChangesOnSave) {
  const std::vector<Visit> visits = {
      {"TRS Deny",
       {"4", "1"},
       {0x0D},
       {"5"},
       {0x0D},
       [](const SystemDataImage& x) { return At(x, 0x0D, 0, 0) == 0xF5BB; }},
      {"TRS Exception",
       {"4", "2"},
       {0x0E},
       {ShiftTab, "5"},
       {0x0E},
       [](const SystemDataImage& x) { return At(x, 0x0E, 4, 8) == 0xF5BB; }},
      {"ARS Mode/Time/Modify Data",
       {"5", "1"},
       {0x09, 0x12, 0x15},
       {Space},
       {0x09, 0x12, 0x15},
       [](const SystemDataImage& x) { return At(x, 0x15, 0, 0) == 0x8000; }},
      {"ARS Routing Plan",
       {"5", "2"},
       {0x11},
       {"3", Down, "4"},
       {0x11},
       [](const SystemDataImage& x) { return At(x, 0x11, 0, 0) == 0xA3; }},
      {"ARS Leading Digit",
       {"5", "3"},
       {0x10},
       {F6, "9"},
       {0x10},
       [](const SystemDataImage& x) { return At(x, 0x10, 2, 0) == 0x19FF; }},
      {"Music & Paging",
       {"6", "1"},
       {0x03, 0x04, 0x08, 0x15},
       {Down, Down, Space},
       {0x04, 0x15},
       [](const SystemDataImage& x) { return At(x, 0x15, 0, 0) == 1 << 2; }},
      {"Administration & SMDR & MODEM",
       {"6", "2"},
       {0x03, 0x04, 0x08, 0x14, 0x15, 0x41},
       {"310"},
       {0x04, 0x14, 0x15, 0x41},
       [](const SystemDataImage& x) {
         // The word is formatted back to text with the exchange's own image, so the check is on
         // the number as shown. A three-digit number fills four characters, hence the blank after
         // 310.
         char number[8];
         FormatExtensionNumber(number, At(x, 0x04, 0, 6), x);
         return std::string(number) == "310 ";
       }},
      {"DISA",
       {"6", "3"},
       {0x03, 0x04, 0x08, 0x13, 0x15, 0x1F},
       {Down, Down, Space},
       {0x04, 0x13, 0x15, 0x1F},
       [](const SystemDataImage& x) { return At(x, 0x15, 0, 0) == 1 << 13; }},
      {"Additional Function",
       {"7"},
       {0x3D, 0x3E, 0x3F},
       {Left, Space},
       {0x3D, 0x3E, 0x3F},
       [](const SystemDataImage& x) { return At(x, 0x3F, 7, 0) == 1; }},
  };
  for (const Visit& v : visits) {
    SCOPED_TRACE(v.name);
    Tool t(OnExchange(ValidData));
    MessageLog log(t);
    t.Type("2", Enter);
    for (const char* n : v.path) t.Type(n, Enter);
    EXPECT_EQ(t.Text(1, 1, static_cast<int>(std::string(v.name).size())), v.name);
    // Checked before any edit key is typed, so these reads come from opening the screen alone.
    EXPECT_EQ(BlocksSent(BlockRead), v.fetch);
    for (const Keys& k : v.edit) t.Type({k});
    t.Press(F7);
    EXPECT_TRUE(log.Saw("Save completed"));
    EXPECT_EQ(BlocksSent(BlockWrite), v.send);
    // The check looks at the exchange's data, not the tool's copy, so an edit that stayed in the
    // tool would fail here.
    EXPECT_TRUE(v.stored(Exchange().Data()));
  }
}

// Here F7 alone sends nothing; the blocks go out on leaving with F8 and Y. With no F7 the typed
// digits are dropped, and with two the three blocks are still sent just once.
TEST(TollAuxInteractive, CallerIdSendsItsThreeBlocksOnceOnLeavingAfterAStore) {
  for (int saves : {0, 2}) {
    SCOPED_TRACE(saves);
    Tool t(OnExchange([](SystemDataImage& image) { ImageWord(image, 0x26, 7, 0) = 0x0123; }));
    MessageLog log(t);
    OpenInteractive(t, {"8"});
    EXPECT_EQ(BlocksSent(BlockRead), Blocks({0x24, 0x25, 0x26}));
    t.Type("123");
    for (int i = 0; i < saves; ++i) t.Press(F7);
    EXPECT_TRUE(BlocksSent(BlockWrite).empty());
    // Messages logged up to here are left out below, so one shown for an earlier F7 can't pass for
    // the confirmation on leaving.
    size_t before = log.rows.size();
    t.Type(F8, "Y");
    EXPECT_EQ(BlocksSent(BlockWrite), saves ? Blocks({0x24, 0x25, 0x26}) : Blocks());
    bool confirmed =
        std::find(log.rows.begin() + static_cast<long>(before), log.rows.end(), "Save completed") != log.rows.end();
    EXPECT_EQ(confirmed, saves != 0);
    // The digits 123 are stored with their count in the top four bits, giving 0x3123.
    EXPECT_EQ(ImageWord(Exchange().Data(), 0x24, 0, 0), saves ? 0x3123 : 0);
    // Block 0x26 is sent back whole, so the entry seeded before the fetch must survive the round
    // trip unchanged.
    EXPECT_EQ(ImageWord(Exchange().Data(), 0x26, 7, 0), 0x0123);
    EXPECT_EQ(t.Text(1, 1, 32), "System Data Programming Main Men");
  }
}

}  // namespace
}  // namespace velx::testing
