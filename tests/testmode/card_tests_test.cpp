// The eight card tests against the built-in exchange in DIAG mode.
#include <gtest/gtest.h>

#include "diag_rig.h"

namespace velx::testing {
namespace {

using Lines = std::vector<std::string>;
using sim::CardSetup;

// The values are the digits of the Test Menu: RunTest types the item as a number, so they must
// follow the order of the menu.
constexpr int DtmfItem = 1, ExtItem = 2, CoItem = 3, DisaItem = 4, LoopBackItem = 5, CallerIdItem = 6, SicItem = 7,
              PtItem = 8;

// A rig in the Test Menu of the master, with the master's cards as given.
struct MasterRig {
  // The cards must be changed before the rig is built, because the exchange is created from these
  // settings. Entry 0 is the master. Lines and messages from the login and the menus are forgotten
  // last, so a test counts only what it causes itself.
  explicit MasterRig(const std::function<void(CardSetup&)>& cards = nullptr, Via via = Via::Cable,
                     SimSettings settings = {}) {
    if (cards) cards(settings.exchange.cards[0]);
    rig = std::make_unique<DiagRig>(via, settings);
    rig->EnterDiag();
    rig->SelectMaster();
    rig->ForgetLines();
    rig->ForgetMessages();
  }
  DiagRig& operator*() { return *rig; }
  DiagRig* operator->() { return rig.get(); }
  std::unique_ptr<DiagRig> rig;
};

// Columns count from 1. The cast matters where char is signed: the line-drawing codes lie above
// 0x7F and would otherwise compare as negative numbers, unequal to 0xDA and the like.
uint8_t Cell(DiagRig& rig, int column, int row) { return static_cast<uint8_t>(rig.T().Row(row)[column - 1]); }

TEST(TestScreens, DtmfGridJoinsItsLinesWithTeesAndCrosses) {
  MasterRig rig;
  rig->T().Type("1", Enter);
  ASSERT_EQ(rig->T().Text(1, 1, 13), "DTMF G/R Test");
  EXPECT_EQ(rig->T().Text(40, 1, 8), "(Master)");
  EXPECT_EQ(Cell(*rig, 24, 7), 0xDA);
  EXPECT_EQ(Cell(*rig, 56, 15), 0xD9);
  // In code page 437, 0xC2 is a tee pointing down, 0xC5 a cross and 0xC1 a tee pointing up, so
  // each inner column line must join the top edge, the rule at row 10 and the bottom edge.
  for (int column : {32, 40, 48}) {
    SCOPED_TRACE(column);
    EXPECT_EQ(Cell(*rig, column, 7), 0xC2);
    EXPECT_EQ(Cell(*rig, column, 9), 0xB3);
    EXPECT_EQ(Cell(*rig, column, 10), 0xC5);
    EXPECT_EQ(Cell(*rig, column, 15), 0xC1);
  }
  EXPECT_EQ(Cell(*rig, 24, 10), 0xC3);
  EXPECT_EQ(Cell(*rig, 44, 10), 0xC4);
  EXPECT_EQ(Cell(*rig, 56, 10), 0xB4);
  EXPECT_EQ(rig->T().Text(24, 17, 33), "Enter EXT card no. (1-2,*) => [ ]");
  EXPECT_EQ(rig->T().Text(1, 24, 44), "Enter the EXT card number, and hit ENTER key");
  EXPECT_EQ(rig->T().Text(73, 25, 4), "EXIT");
}

TEST(CardTests, SendTheCardsSlotAndHalf) {
  struct Case {
    const char* what;
    std::array<uint8_t, 10> slots;
    int item;
    const char* card;
    Lines sent;
  };
  const std::array<uint8_t, 10> standard = sim::DefaultCards(0).slots;
  // Slots count from 0 in the commands. With CO card 2 in slots 3 and 4, the test must address
  // slot 4. "*" walks through the cards in order and finishes both commands of one card before the
  // next. An empty card stands for tests that ask for no number, where RunTest only presses Enter.
  for (const Case& c : {
           // EXT card 3 is half 0 wherever it sits; the last match wins.
           Case{"EXT card, all",
                standard,
                ExtItem,
                "*",
                {"M3 1,0", "M4 1", "M3 2,0", "M4 2", "M3 4,0", "M4 4", "M3 5,1", "M4 5"}},
           Case{"DTMF, all", standard, DtmfItem, "*", {"M1 1,0", "M1 2,0"}},
           Case{"CO card 2 in two slots",
                {sim::CardCo1, sim::CardExt1, sim::CardExt2, sim::CardCo2, sim::CardCo2, sim::NoCard},
                CoItem,
                "2",
                {"M5 4", "M6 4"}},
           Case{"Caller ID, all", standard, CallerIdItem, "*", {"I2 0,0", "I2 0,1", "I2 3,0"}},
           Case{"DPH", standard, LoopBackItem, "1", {"M9"}},
           Case{"RMT", standard, LoopBackItem, "2", {"M8"}},
           Case{"CONF", standard, LoopBackItem, "3", {"MC"}},
           Case{"DISA", standard, DisaItem, "", {"M7"}},
           Case{"SIC", standard, SicItem, "", {"MB"}},
       }) {
    SCOPED_TRACE(c.what);
    MasterRig rig([&](CardSetup& cards) { cards.slots = c.slots; });
    rig->RunTest(c.item, c.card);
    EXPECT_EQ(rig->SentLines(), c.sent);
    EXPECT_EQ(rig->Shown("Card not installed"), 0);
  }
}

TEST(CardTests, CoCardMarksOneBitAPortAndCard2HasFourPorts) {
  MasterRig rig([](CardSetup& cards) {
    // Bit n stands for port n+1, shown on row 10+n: 0x81 has bits 0 and 7 set, so ports 1 and 8
    // fail. The M6 result packs one byte a field: 0x100 is bit 0 of field 1, in column 25, and
    // 0x0800000000 is bit 3 of field 4, in column 70 for card 2. That card's rows 14 to 17 show
    // dashes, having no ports.
    cards.results["M5 0"] = 0x81;
    cards.results["M6 0"] = 0x0000000100ull;  // field 1 (FLSH), port 1
    cards.results["M6 3"] = 0x0800000000ull;  // field 4 (Bell), port 4
  });
  rig->RunTest(CoItem, "*");
  EXPECT_EQ(rig->Marks(15, 10, 17), "NG OK OK OK OK OK OK NG");
  EXPECT_EQ(rig->Marks(20, 10, 17), "OK OK OK OK OK OK OK OK");
  EXPECT_EQ(rig->Marks(25, 10, 17), "NG OK OK OK OK OK OK OK");
  for (int column = 45; column <= 65; column += 5) EXPECT_EQ(rig->Marks(column, 10, 17), "OK OK OK OK -- -- -- --");
  EXPECT_EQ(rig->Marks(70, 10, 17), "OK OK OK NG -- -- -- --");
}

TEST(CardTests, ExtCardDigitalPathTakesTwoBitsAPort) {
  MasterRig rig([](CardSetup& cards) {
    // M3 gives two bits to a port: 0x0004 is bit 2, hence port 2, and 0xC000 is bits 14 and 15,
    // hence port 8. M4 gives one bit to a port, so 0x02 is port 2 as well, in the next column.
    cards.results["M3 1,0"] = 0x0004;
    cards.results["M3 2,0"] = 0xC000;
    cards.results["M4 1"] = 0x02;
  });
  rig->RunTest(ExtItem, "1");
  EXPECT_EQ(rig->Marks(24, 10, 17), "OK NG OK OK OK OK OK OK");
  EXPECT_EQ(rig->Marks(29, 10, 17), "OK NG OK OK OK OK OK OK");
  // The screen stays open after a card, so a second number needs no new menu choice.
  rig->T().Type("2", Enter);
  EXPECT_EQ(rig->Marks(34, 10, 17), "OK OK OK OK OK OK OK NG");
  EXPECT_EQ(rig->Marks(24, 10, 17), "OK NG OK OK OK OK OK OK");  // earlier marks stay
}

TEST(CardTests, SicShowsChannels1To15And17To31) {
  // Bit n is channel n, and 0x80010002 sets bits 1, 16 and 31. Bit 1 marks the first cell of the
  // upper row (column 14) and bit 31 the last cell of the lower one (column 70).
  MasterRig rig([](CardSetup& cards) { cards.results["MB"] = 0x80010002u; });
  rig->RunTest(SicItem, "");
  EXPECT_EQ(rig->T().Text(1, 24, 13), "Hit ENTER key");
  std::string upper, lower;
  for (int k = 1; k <= 15; ++k) {
    upper += rig->Mark(10 + 4 * k, 12);
    lower += rig->Mark(10 + 4 * k, 16);
  }
  EXPECT_EQ(upper, "NGOKOKOKOKOKOKOKOKOKOKOKOKOKOK");  // bit 16 shows nowhere
  EXPECT_EQ(lower, "OKOKOKOKOKOKOKOKOKOKOKOKOKOKNG");
}

TEST(CardTests, DisaCardPlacesFourFieldsAndItsUntestedCells) {
  // One byte a field, lowest first: 0x01, 0x04, 0x08 and 0x02 go to columns 34, 41, 49 and 55.
  // Within a field, bit n is row 10+n, so 0x04 marks row 12 and 0x08 marks row 13. The dashes hold
  // whatever the result says.
  MasterRig rig([](CardSetup& cards) { cards.results["M7"] = 0x02080401ull; });
  rig->RunTest(DisaItem, "");
  EXPECT_EQ(rig->Marks(34, 10, 13), "NG OK OK OK");
  EXPECT_EQ(rig->Marks(41, 10, 13), "OK -- NG --");
  EXPECT_EQ(rig->Marks(49, 10, 13), "-- OK -- NG");
  EXPECT_EQ(rig->Marks(55, 10, 13), "OK NG OK OK");
}

TEST(CardTests, LoopBackTestsMarkColumn53) {
  MasterRig rig([](CardSetup& cards) {
    cards.results["M9"] = 0x02;
    cards.results["M8"] = 0x01;
    cards.results["MC"] = 0x24;
  });
  rig->T().Type(std::to_string(LoopBackItem).c_str(), Enter);
  EXPECT_EQ(rig->T().Text(1, 24, 40), "Enter the card number, and hit ENTER key");
  // "*" cannot be typed here, and an empty answer tests nothing.
  int beeps = rig->T().Beeps();
  rig->T().Type("*", Enter);
  EXPECT_EQ(rig->T().Beeps(), beeps + 2);
  EXPECT_EQ(rig->T().Text(55, 22, 1), " ");
  EXPECT_TRUE(rig->SentLines().empty());
  // Each card has its own block of rows, counted from bit 0: 0x02 fails the second row of the
  // first block, 0x01 the first row of the next, and 0x24 (bits 2 and 5) the third and sixth rows
  // of the last.
  rig->T().Type("1", Enter, "2", Enter, "3", Enter);
  EXPECT_EQ(rig->Marks(53, 5, 6), "OK NG");
  EXPECT_EQ(rig->Marks(53, 8, 9), "NG OK");
  EXPECT_EQ(rig->Marks(53, 11, 16), "OK OK NG OK OK NG");
}

TEST(CardTests, CallerIdTestsThePresentUnitsOnly) {
  // Each unit covers four rows. Bit 3 of unit 1 is therefore the fourth row of the lower half, row
  // 16. Card 2 has one unit, so its rows 13 to 16 get dashes and no command.
  MasterRig rig([](CardSetup& cards) { cards.results["I2 0,1"] = 0x08; });
  rig->RunTest(CallerIdItem, "*");
  EXPECT_EQ(rig->Marks(34, 9, 16), "OK OK OK OK OK OK OK NG");
  EXPECT_EQ(rig->Marks(48, 9, 16), "OK OK OK OK -- -- -- --");
}

TEST(CardTests, PtTestTriesTheSecondCommandOnlyWithoutAStatus) {
  MasterRig rig([](CardSetup& cards) {
    cards.results["MD 1,0"] = 0x09;  // bit 0: no PT
    cards.results["MD 1,1"] = 0x08;  // normal path only
    cards.results["MD 1,2"] = 0xFF;  // no status: the second command answers
    cards.results["ME 1,2"] = 0x04;
    cards.results["MD 1,3"] = 0x02;
    cards.results["MD 1,7"] = 0xFF;
    cards.results["ME 1,7"] = 0xFF;
  });
  rig->RunTest(PtItem, "1");
  // Column 16 is the normal path, failed by bit 1, and column 23 the second path, failed by bit 2
  // and dashed by bit 3. Port 3 takes its marks from ME: 0x04 gives OK and NG. Port 8 gets 0xFF
  // from both commands and shows dashes in both columns, without an error message.
  EXPECT_EQ(rig->Marks(16, 10, 17), "-- OK OK NG OK OK OK --");
  EXPECT_EQ(rig->Marks(23, 10, 17), "-- -- NG OK -- -- -- --");
  EXPECT_EQ(rig->SentLines(), (Lines{"MD 1,0", "MD 1,1", "MD 1,2", "ME 1,2", "MD 1,3", "MD 1,4", "MD 1,5", "MD 1,6",
                                     "ME 1,6", "MD 1,7", "ME 1,7"}));
  EXPECT_EQ(rig->Shown("Communication error"), 0);
}

TEST(CardTests, AMissingCardIsReportedAndStarTestsTheRest) {
  MasterRig rig([](CardSetup& cards) {
    cards.slots = {sim::CardCo1, sim::NoCard, sim::CardExt2, sim::NoCard, sim::NoCard,
                   sim::NoCard,  sim::NoCard, sim::NoCard,   sim::NoCard, sim::NoCard};
  });
  // Card 1 has no slot, so it costs one message and no command, and its four rows stay blank. Card
  // 2 is still tested in slot 2.
  rig->RunTest(DtmfItem, "*");
  EXPECT_EQ(rig->Shown("Card not installed"), 1);
  EXPECT_EQ(rig->SentLines(), Lines{"M1 2,0"});
  EXPECT_EQ(rig->Marks(43, 11, 14), "           ");
  EXPECT_EQ(rig->Marks(51, 11, 14), "OK OK OK OK");

  struct Case {
    int item;
    const char* card;
  };
  for (const Case& c : {Case{CoItem, "2"}, Case{DisaItem, ""}, Case{LoopBackItem, "1"}, Case{LoopBackItem, "2"},
                        Case{CallerIdItem, "2"}, Case{SicItem, ""}, Case{PtItem, "3"}, Case{ExtItem, "4"}}) {
    SCOPED_TRACE(c.item);
    // F8 leaves the previous test's screen, so the next item number reaches the menu.
    rig->T().Press(F8);
    rig->ForgetLines();
    rig->ForgetMessages();
    rig->RunTest(c.item, c.card);
    EXPECT_EQ(rig->Shown("Card not installed"), 1);
    EXPECT_TRUE(rig->SentLines().empty());
  }
}

TEST(CardTests, AnErrorReplyIsReportedAndTheNextCommandStillGoes) {
  struct Case {
    int item;
    const char* card;
    Lines sent;
    int column;  // still marked after the failed first command
    int firstRow, lastRow;
  };
  for (const Case& c : {
           Case{CoItem, "1", {"M5 0", "M6 0"}, 20, 10, 17},
           Case{ExtItem, "1", {"M3 1,0", "M4 1"}, 29, 10, 17},
           Case{CallerIdItem, "1", {"I2 0,0", "I2 0,1"}, 34, 13, 16},
       }) {
    SCOPED_TRACE(c.sent[0]);
    MasterRig rig;
    rig->T().Type(std::to_string(c.item).c_str(), Enter);
    // Set after the test screen is open and before the card is entered, so that the one refusal
    // falls on the first test command.
    rig->Exchange().Fault().refuseRequests = 1;  // "ER" to the first command
    rig->T().Type(c.card, Enter);
    EXPECT_EQ(rig->SentLines(), c.sent);
    EXPECT_EQ(rig->Shown("Communication error"), 1);
    EXPECT_EQ(rig->Marks(c.column, c.firstRow, c.lastRow).substr(0, 2), "OK");
  }
}

// "F5 0" on the master is answered with a bare "OK", which carries no result.
TEST(CardTests, AnOkWithoutItsFieldsIsNoResult) {
  MasterRig rig;
  rig->SwapLine("M5 0", "F5 0");
  rig->SwapLine("M7", "F5 0");
  rig->RunTest(CoItem, "1");
  EXPECT_EQ(rig->Shown("Communication error"), 1);
  EXPECT_EQ(rig->Marks(15, 10, 17), "                       ");
  EXPECT_EQ(rig->Marks(20, 10, 17), "OK OK OK OK OK OK OK OK");
  rig->T().Press(F8);
  rig->RunTest(DisaItem, "");
  // Messages were not forgotten in between, so the count includes the one from the CO test.
  EXPECT_EQ(rig->Shown("Communication error"), 2);
  EXPECT_EQ(rig->Marks(34, 10, 13), "           ");
}

// The tool's modem line is on slot 3, port 2 (EXT card 3) of the master.
SimSettings ModemOnExt3() {
  SimSettings settings;
  // Both numbers count from 0, so port 2 is the third port of the card, on row 12 of the tables.
  settings.exchange.modemSlot = 3;
  settings.exchange.modemPort = 2;
  return settings;
}
void Ext3InSlot3(CardSetup& cards) {
  cards.slots = {sim::CardCo1, sim::CardExt1, sim::CardExt2, sim::CardExt3, sim::CardExt4,
                 sim::NoCard,  sim::CardDisa, sim::CardRmt,  sim::NoCard,   sim::NoCard};
}

TEST(CardTests, TheModemPortIsLeftUntestedOnTheConnectedSystem) {
  MasterRig rig(Ext3InSlot3, Via::Modem, ModemOnExt3());
  rig->RunTest(ExtItem, "3");
  // One command covers the whole card, so it is sent even though the modem's port is on it; only
  // that port's marks become dashes. The PT test below asks port by port and must leave out the
  // command for 3,2 altogether.
  EXPECT_EQ(rig->SentLines(), (Lines{"M3 3,0", "M4 3"}));
  EXPECT_EQ(rig->Marks(44, 10, 17), "OK OK -- OK OK OK OK OK");
  EXPECT_EQ(rig->Marks(49, 10, 17), "OK OK -- OK OK OK OK OK");
  rig->T().Type("4", Enter);
  EXPECT_EQ(rig->Marks(54, 10, 17), "OK OK OK OK OK OK OK OK");

  rig->T().Press(F8);
  rig->ForgetLines();
  rig->RunTest(PtItem, "3");
  EXPECT_EQ(rig->Mark(44, 12), "--");
  EXPECT_EQ(rig->Mark(51, 12), "--");
  EXPECT_EQ(rig->Mark(44, 11), "OK");
  for (const std::string& line : rig->SentLines()) EXPECT_EQ(line.find("3,2"), std::string::npos) << line;

  // The remote card carries the call itself.
  rig->T().Press(F8);
  rig->ForgetLines();
  rig->RunTest(LoopBackItem, "2");
  EXPECT_EQ(rig->Shown("Cannot Test"), 1);
  EXPECT_TRUE(rig->SentLines().empty());

  // The slave's EXT card 3 sits in slot 3 too, but the call does not run through it.
  rig->T().Press(F8);
  // The first F8 leaves the test and the second leaves the master's menu, so that the other system
  // can be chosen.
  rig->T().Press(F8);
  rig->SelectSlave();
  rig->RunTest(ExtItem, "3");
  EXPECT_EQ(rig->Marks(44, 10, 17), "OK OK OK OK OK OK OK OK");
  rig->T().Press(F8);
  rig->ForgetLines();
  rig->RunTest(LoopBackItem, "2");
  EXPECT_EQ(rig->Shown("Cannot Test"), 1);  // still the one from the master
  // The slave refuses for a different reason: it has no such card, so the message is the ordinary
  // one for an empty slot.
  EXPECT_EQ(rig->Shown("Card not installed"), 1);
}

// A port digit beyond the card's eight ports names no row of the tables.
TEST(CardTests, AModemPortBeyondTheCardMarksNothingOutsideTheTable) {
  SimSettings settings;
  settings.exchange.modemSlot = 1;
  settings.exchange.modemPort = 9;
  MasterRig rig(nullptr, Via::Modem, settings);
  rig->RunTest(ExtItem, "1");
  EXPECT_EQ(rig->Marks(24, 10, 17), "OK OK OK OK OK OK OK OK");
  // Row 19 is where port 9 would land by the rule row = 10 + port, below the table's last row 17.
  // It must stay blank in both columns of card 1, which sits in the modem's slot.
  EXPECT_EQ(rig->Mark(24, 19), "  ");
  EXPECT_EQ(rig->Mark(29, 19), "  ");
}

}  // namespace
}  // namespace velx::testing
