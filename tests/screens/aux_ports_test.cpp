// Music & Paging, Administration & SMDR & MODEM and DISA in BATCH mode: the
// floating numbers they edit, their checks and the bits of their blocks.
#include <vector>

#include "screens/registry.h"
#include "screens/screen_fixture.h"

namespace velx::testing {
namespace {

// Drives three screens that share the block of floating numbers and the flag words, so a number
// entered on one is checked against those the others own. For each screen, tests compare the shown
// text with a prepared image and the stored words with the keys typed. The refusals are tables of
// cases handed to RunChecks, which applies a base image that passes the checks, then the one
// change of the case. A stored word often holds bits that the screen does not show, and a save
// must leave these alone.
constexpr unsigned Floating = 0x04;
constexpr unsigned Recording = 0x13;
constexpr unsigned Smdr = 0x14;
constexpr unsigned Flags = 0x15;
constexpr unsigned DisaUsers = 0x1F;
constexpr unsigned SerialPorts = 0x41;

struct Check {
  const char* name;
  // May be null when the keys alone make the case; it runs after the base image is set, so it can
  // overwrite parts of it.
  std::function<void(SystemDataImage&)> prepare;
  std::vector<Keys> keys;
  // Where the cursor must stand after a refusal. Column 0 means accepted, so a case expecting a
  // fault needs a column other than 0.
  int faultColumn, faultRow;  // 0: accepted
};

// Each case on a fresh tool: F7 after the keys either stores, or refuses with
// the cursor on the faulty field.
void RunChecks(const std::vector<Check>& checks, std::function<void(SystemDataImage&)> base,
               std::initializer_list<const char*> path) {
  for (const Check& c : checks) {
    SCOPED_TRACE(c.name);
    Tool t(OnImage([&](SystemDataImage& image) {
      base(image);
      if (c.prepare) c.prepare(image);
    }));
    MessageLog log(t);
    OpenBatch(t, path);
    for (const Keys& k : c.keys) t.Type({k});
    t.Press(F7);
    // Both messages are checked, so a case fails if F7 gives neither of them or both.
    EXPECT_EQ(log.Saw("Input error"), c.faultColumn != 0);
    EXPECT_EQ(log.Saw("Save completed"), c.faultColumn == 0);
    if (c.faultColumn) {
      // Either helper may confirm the place, so a case need not tell which kind of field is at
      // fault.
      EXPECT_TRUE(CursorAt(t, c.faultColumn, c.faultRow) || Editing(t, c.faultColumn, c.faultRow));
    }
  }
}

// Music & Paging.

TEST(MusicPaging, ShowsTheSourcesThePagerToneAndThePagers) {
  Tool t(OnImage([](SystemDataImage& image) {
    // Pagers 1 to 4 have bits 7 down to 4, so 1 << 7 is pager 1 and 1 << 4 is pager 4. The BGM
    // number, bits 10 and up, is 0 and shows as a dash.
    ImageWord(image, Flags, 0, 1) = 3 << 13 | 1 << 7 | 1 << 4;  // hold music 3, no BGM, BGM on pagers 1 and 4
    ImageWord(image, Flags, 0, 0) = 1 << 2;
  }));
  OpenBatch(t, {"6", "1"});
  EXPECT_EQ(t.Text(1, 1, 14), "Music & Paging");
  EXPECT_EQ(t.Text(22, 6, 28), "Hold Music No.           [3]");
  EXPECT_EQ(t.Text(22, 7, 28), "BGM No.                  [-]");
  EXPECT_EQ(t.Text(22, 9, 27), "Pager Tone              On ");
  EXPECT_EQ(t.Text(39, 11, 16), "EXT No.      BGM");
  EXPECT_EQ(t.Text(22, 12, 33), "Ex-Pager1       EXT[301 ]     On ");
  EXPECT_EQ(t.Text(22, 13, 33), "Ex-Pager2       EXT[302 ]     Off");
  EXPECT_EQ(t.Text(22, 15, 33), "Ex-Pager4       EXT[304 ]     On ");
}

TEST(MusicPaging, SaveStoresTheSourcesTheBgmBitsAndThePagerNumbers) {
  // 0x030F sets bits that no field of this screen changes; they must still be there after the
  // save.
  Tool t(OnImage([](SystemDataImage& image) { ImageWord(image, Flags, 0, 1) = 4 << 13 | 0x030F; }));
  MessageLog log(t);
  OpenBatch(t, {"6", "1"});
  t.Type("-", Down, "2", Down, Space, Down, Down, "310", Tab, Space, F7);
  EXPECT_TRUE(log.Saw("Save completed"));
  // The dash turns hold music 4 into 0, BGM 2 goes to bit 10 and pager 2 switches on bit 6, giving
  // 0x0B4F.
  EXPECT_EQ(Word(Flags, 0, 1), 2 << 10 | 1 << 6 | 0x030F);
  EXPECT_EQ(Word(Flags, 0, 0), 1 << 2);
  char number[8];
  FormatExtensionNumber(number, Word(Floating, 0, 1));
  EXPECT_STREQ(number, "310 ");
  EXPECT_EQ(t.Text(41, 13, 6), "[310 ]");
}

// RunChecks calls its base without testing it for null, so a screen that needs no preparation
// passes this empty function.
void PlainFlags(SystemDataImage&) {}

TEST(MusicPaging, PagerNumbersDifferAndAreNumbersOfTheirOwn) {
  // Three Downs lead from the hold music to pager 1 on row 12. Of two equal pagers the upper one
  // is reported: pager 2 typed as 303 stops on row 13, not on pager 3's row 14. The swap passes
  // only because the check compares the numbers as entered; against the stored ones, 302 for pager
  // 1 would still clash with pager 2.
  RunChecks(
      {
          {"two pagers with one number", nullptr, {Down, Down, Down, Down, "303"}, 42, 13},
          {"a port's number", nullptr, {Down, Down, Down, Down, Down, "105"}, 42, 14},
          {"DISA 1's number", nullptr, {Down, Down, Down, "305"}, 42, 12},
          {"no extension block begins it", nullptr, {Down, Down, Down, "901"}, 42, 12},
          {"two pagers swap their numbers", nullptr, {Down, Down, Down, "302", Down, "301"}, 0, 0},
          {"a pager keeps its own number", nullptr, {}, 0, 0},
      },
      PlainFlags, {"6", "1"});
}

// Administration & SMDR & MODEM.

// Both ports 7 bits, and an SMDR page of 66 lines with 6 skipped.
void PlainAdministration(SystemDataImage& image) {
  for (int port = 0; port < 2; ++port) ImageWord(image, SerialPorts, port, 0) = 1 << 4;
  // The high byte is the lines skipped and the low byte the page length.
  ImageWord(image, Smdr, 0, 3) = 6 << 8 | 66;
}

// Builds a port's first word: parity in the lowest bits, word length from bit 4 (1 for 7 bits, 2
// for 8), bit 6 for two stop bits, and 6 from bit 8, which shows as 9600. PortWord(3, 8, 2) is
// 0x0663, even parity with 8 bits and 2 stops.
constexpr uint16_t PortWord(int parity, int bits, int stops) {
  return static_cast<uint16_t>(parity | (bits == 8 ? 2 : 1) << 4 | (stops == 2 ? 1 : 0) << 6 | 6 << 8);
}

TEST(Administration, AnAbsentUnitsPortShowsDashesAndIsPassedOver) {
  Tool t(OnImage([](SystemDataImage& image) {
    PlainAdministration(image);
    image.UnitConfiguration = MasterUnitOnly;
    ImageWord(image, SerialPorts, 0, 0) = PortWord(3, 8, 2);
  }));
  OpenBatch(t, {"6", "2"});
  EXPECT_EQ(t.Text(1, 1, 29), "Administration & SMDR & MODEM");
  EXPECT_EQ(t.Text(37, 8, 18), "Port-1      Port-2");
  EXPECT_EQ(t.Text(22, 9, 33), "Parity          Even        -----");
  EXPECT_EQ(t.Text(22, 11, 33), "Word Length     8bits       -----");
  EXPECT_EQ(t.Text(22, 13, 32), "Baud Rate       9600        ----");
  t.Type(Down, Down);
  EXPECT_TRUE(Editing(t, 38, 9));
  // Tab would go to Port-2 on the same row if that port were present; here it drops to the next
  // row of Port-1.
  t.Press(Tab);
  EXPECT_TRUE(Editing(t, 38, 10));
}

TEST(Administration, LineFormatsSmdrPageAndModemNumberAreChecked) {
  auto port = [](int p, uint16_t word) {
    // The inner lambda captures by copy because it runs in RunChecks, long after the parameters of
    // the outer one are gone.
    return [=](SystemDataImage& image) { ImageWord(image, SerialPorts, p, 0) = word; };
  };
  // The page must keep at least 4 lines after the skip: 11 - 7 = 4 passes, while 10 - 7 = 3 and 3
  // - 0 = 3 are refused at the length. 99 - 96 leaves 3 as well, but there the fault is put on the
  // skip.
  auto page = [](int length, int skip) {
    return [=](SystemDataImage& image) { ImageWord(image, Smdr, 0, 3) = static_cast<uint16_t>(skip << 8 | length); };
  };
  RunChecks(
      {
          {"8bits with Space", port(0, PortWord(2, 8, 1)), {}, 38, 9},
          {"8bits with Mark and 2bits", port(1, PortWord(1, 8, 2)), {}, 50, 9},
          {"8bits with Mark and 1bit", port(1, PortWord(1, 8, 1)), {}, 0, 0},
          {"7bits with Space", port(0, PortWord(2, 7, 2)), {}, 0, 0},
          {"8bits with Space on an absent unit's port",
           [](SystemDataImage& image) {
             // The same word is refused on a port that is present; without the second unit its
             // port is not checked, and F7 stores.
             image.UnitConfiguration = MasterUnitOnly;
             ImageWord(image, SerialPorts, 1, 0) = PortWord(2, 8, 1);
           },
           {},
           0,
           0},
          {"page length 10 with skip 7", page(10, 7), {}, 51, 18},
          {"page length 11 with skip 7", page(11, 7), {}, 0, 0},
          {"page length 3", page(3, 0), {}, 51, 18},
          {"skip 96", page(99, 96), {}, 51, 19},
          {"the modem on a pager's number", nullptr, {"301"}, 26, 4},
          {"the modem on a port's number", nullptr, {"227"}, 26, 4},
      },
      PlainAdministration, {"6", "2"});
}

TEST(Administration, SaveStoresThePortWordsAndTheSmdrSettings) {
  Tool t(OnImage([](SystemDataImage& image) {
    PlainAdministration(image);
    // 0xF800 fills the bits above the baud rate, which have no field here and must survive the
    // change from 7 to 8 bits.
    ImageWord(image, SerialPorts, 0, 0) = 0xF800 | PortWord(4, 7, 1);
    ImageWord(image, SerialPorts, 0, 1) = 0x1234;
    ImageWord(image, Smdr, 0, 2) = 0x0006;  // toll calls only
  }));
  MessageLog log(t);
  OpenBatch(t, {"6", "2"});
  EXPECT_EQ(t.Text(22, 16, 32), "Duration Log (Out Going)    Toll");
  EXPECT_EQ(t.Text(22, 18, 32), "Format-Page Length          [66]");
  EXPECT_EQ(t.Text(22, 19, 32), "Format-Skip Perforation     [06]");
  // MODEM TYPE CCITT; Port-1 8bits; outgoing log Off; page 40 lines, 5 skipped
  t.Type(Down, Space, Down, Down, Down, Space, Down, Down, Down, Space, Down, Down, "40", Down, "05", F7);
  EXPECT_TRUE(log.Saw("Save completed"));
  EXPECT_EQ(Word(Flags, 0, 0), 1 << 12);
  EXPECT_EQ(Word(SerialPorts, 0, 0), 0xF800 | PortWord(4, 8, 1));
  EXPECT_EQ(Word(SerialPorts, 0, 1), 0x1234);
  EXPECT_EQ(Word(Smdr, 0, 2), 0x0004);
  EXPECT_EQ(Word(Smdr, 0, 3), 5 << 8 | 40);
  // The save put the cursor back on the first field, so seven Downs reach the outgoing log again.
  // Space steps it from Toll (6) to Off (4) and then to All (2).
  t.Type(Down, Down, Down, Down, Down, Down, Down, Space, F7);  // " Off" -> " All"
  EXPECT_EQ(Word(Smdr, 0, 2), 0x0002);
}

// DISA.

// Users 1111, 2222, 3333 and 4444 of class 1.
void PlainDisa(SystemDataImage& image) {
  // A code is four digits, one nibble each and without a count; word 1, which holds the class, is
  // not touched here.
  for (int user = 0; user < 4; ++user)
    ImageWord(image, DisaUsers, user, 0) = static_cast<uint16_t>(0x1111 * (user + 1));
}

TEST(Disa, NumbersUserCodesAndRecordingTimesAreChecked) {
  // Each nibble picks one recording time: 1 is 16 seconds, 2 is 32 and 3 is 64. Together they may
  // reach 64 seconds, so 0x0022 passes and 0x0013, with 80, is refused.
  auto times = [](uint16_t word) { return [=](SystemDataImage& image) { ImageWord(image, Recording, 0, 8) = word; }; };
  // Of two equal entries the upper one is reported, even when the lower was typed: 305 entered for
  // DISA 2 stops on DISA 1, row 4. In the short code, "12" overtypes 1111 to 1211 and Del takes
  // one digit away.
  RunChecks(
      {
          {"both DISA on one number", nullptr, {Down, "305"}, 46, 4},
          {"DISA 2 on a pager's number", nullptr, {Down, "304"}, 46, 5},
          {"DISA 1 on a port's number", nullptr, {"100"}, 46, 4},
          {"a user code of three digits", nullptr, {Down, Down, Down, Down, "12", Del}, 43, 10},
          {"two users with one code", nullptr, {Down, Down, Down, Down, Down, "4444"}, 43, 11},
          {"a class beyond 8", [](SystemDataImage& image) { ImageWord(image, DisaUsers, 3, 1) = 8; }, {}, 54, 13},
          {"32 + 32 seconds", times(0x0022), {}, 0, 0},
          {"64 + 16 seconds", times(0x0013), {}, 50, 15},
      },
      PlainDisa, {"6", "3"});
}

TEST(Disa, SaveStoresTheUserCodesClassesTimesAndModes) {
  Tool t(OnImage([](SystemDataImage& image) {
    PlainDisa(image);
    // The class is stored less one in the lowest bits, so this is class 1; class 8 makes it
    // 0xFF37, with the bits above unchanged.
    ImageWord(image, DisaUsers, 0, 1) = 0xFF30;
  }));
  MessageLog log(t);
  OpenBatch(t, {"6", "3"});
  EXPECT_EQ(t.Text(22, 10, 34), "User-1     =>   Code[1111]  COS[1]");
  // Security Trunk; User-1 0907 of class 8; OGM2 16sec; Repeat dialing
  t.Type(Down, Down, Space, Down, Down, "0907", Tab, "8", Tab, Down, Down, Down, Down, Space, Down, Down, Down, Space,
         F7);
  EXPECT_TRUE(log.Saw("Save completed"));
  // A 0 digit is stored as A, so 0907 becomes 0xA9A7.
  EXPECT_EQ(Word(DisaUsers, 0, 0), 0xA9A7);
  EXPECT_EQ(Word(DisaUsers, 0, 1), 0xFF37);
  EXPECT_EQ(Word(Recording, 0, 8), 0x0010);
  EXPECT_EQ(Word(Flags, 0, 0), 1 << 13 | 1 << 10);
  EXPECT_EQ(t.Text(22, 10, 34), "User-1     =>   Code[0907]  COS[8]");
}

}  // namespace
}  // namespace velx::testing
