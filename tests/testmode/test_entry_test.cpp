// Test Entry, System Selection, the card configuration and the way out.
#include <gtest/gtest.h>

#include "diag_rig.h"
#include "link/session.h"
#include "maint/test_mode.h"
#include "ui/video.h"

namespace velx::testing {
namespace {

using Lines = std::vector<std::string>;

// Padded to 24 cells, 7 blanks before and 9 after the word, because the status field is read as 24
// cells from column 55 and compared whole.
constexpr const char* OffLine = "       Off-line         ";

// Reads the first n cells of row 1, so n has to be the length of the expected text: a larger n
// brings in blanks or the next field and the comparison fails.
std::string Title(DiagRig& rig, size_t n) { return rig.T().Text(1, 1, static_cast<int>(n)); }

// The card names the configuration box shows for slots 0..9.
std::vector<std::string> BoxCards(DiagRig& rig) {
  // Slot 0 is on row 6 and slot 9 on row 15. Trailing blanks are cut, so "DPH " gives "DPH". For a
  // name of blanks only, find_last_not_of returns npos, npos + 1 wraps to 0 and the entry is an
  // empty string, which still differs from the "----" of an empty slot.
  std::vector<std::string> cards;
  for (int slot = 0; slot < 10; ++slot) {
    std::string name = rig.T().Text(74, 6 + slot, 4);
    cards.push_back(name.substr(0, name.find_last_not_of(' ') + 1));
  }
  return cards;
}

TEST(TestEntry, DecliningLeavesTheTimeoutAndTheExchangeAsTheyWere) {
  DiagRig rig;
  // Three rounds show that declining can be repeated: a timeout changed on the way in and not put
  // back would show at the end of a round.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    rig.OpenTestEntry();
    ASSERT_EQ(Title(rig, 10), "Test Entry");
    EXPECT_EQ(rig.T().Text(25, 15, 28), "Are you ready? (Y/N) ==> [ ]");
    EXPECT_EQ(rig.T().Text(1, 24, 41), "Enter Y(Yes) or N(No) , and hit ENTER key");
    // Only ENTER takes the answer; F8 does not leave here.
    int beeps = rig.T().Beeps();
    rig.T().Press(F8);
    EXPECT_EQ(rig.T().Beeps(), beeps + 1);
    EXPECT_EQ(Title(rig, 10), "Test Entry");
    rig.T().Type("n", Enter);
    EXPECT_EQ(Title(rig, 25), "VELX Management Main Menu");
    EXPECT_EQ(ReplyTimeout, 5);
  }
  // The log is searched once after the loop, so it covers all three rounds: no Packet may have
  // gone out in any of them.
  EXPECT_TRUE(rig.Exchange().Log().Find("Packet").empty());
  EXPECT_FALSE(rig.Exchange().InDiag());
}

TEST(TestEntry, YesEndsProgrammingAndStartsDiagWithALongerTimeout) {
  DiagRig rig;
  rig.OpenTestEntry();
  // Both values are set by hand because a cable connection has no card or port of its own; the
  // expected -1 below then proves that entering clears them.
  ModemSlot = 3;  // left from an earlier modem connection
  ModemPort = 2;
  rig.ForgetLines();
  rig.T().Type("Y", Enter);
  EXPECT_EQ(rig.Exchange().Log().Find("Packet 11 end programming").size(), 1u);
  // The whole list is compared, so an extra line or another order fails too. The Packet that ends
  // programming is not among these lines and is looked up in the log instead.
  EXPECT_EQ(rig.SentLines(), (Lines{"DAG", "F6"}));
  EXPECT_TRUE(rig.Exchange().InDiag());
  EXPECT_EQ(ReplyTimeout, 55);
  EXPECT_EQ(ModemSlot, -1);
  EXPECT_EQ(ModemPort, -1);
  EXPECT_EQ(ConnectedSystem, MasterSystem);
  EXPECT_EQ(Title(rig, 16), "System Selection");
  EXPECT_EQ(rig.T().Text(20, 8, 43), "Which System do you select? (M/S/E) ==> [ ]");
  EXPECT_EQ(rig.T().Text(1, 24, 56), "Enter M(Master) or S(Slave) or E(End), and hit ENTER Key");
}

TEST(TestEntry, AFailedEndOfProgrammingAsksAgain) {
  DiagRig rig;
  rig.OpenTestEntry();
  // Exactly three refusals are used up by the attempts of one request, so the next Enter meets an
  // exchange that answers again.
  rig.Exchange().Fault().refuseRequests = 3;  // every attempt of the Packet
  rig.T().Type("Y", Enter);
  EXPECT_EQ(rig.Shown("Communication error"), 1);
  EXPECT_EQ(Title(rig, 10), "Test Entry");
  EXPECT_FALSE(rig.Exchange().InDiag());
  rig.T().Press(Enter);  // the Y is still in the answer
  EXPECT_EQ(Title(rig, 16), "System Selection");
}

TEST(TestEntry, AModemLinkLearnsTheCardPortItRunsThrough) {
  SimSettings settings;
  settings.exchange.modemSlot = 4;
  settings.exchange.modemPort = 7;
  DiagRig rig(Via::Modem, settings);
  // Asserted first, since on a cable link the two values would be -1 and the failures below would
  // mislead.
  ASSERT_EQ(LinkType, 2);
  rig.EnterDiag();
  EXPECT_EQ(ModemSlot, 4);
  EXPECT_EQ(ModemPort, 7);
}

TEST(SystemSelection, ReachesTheWantedSystemWithF6AndF5) {
  struct Case {
    int connectedUnit;
    const char* answer;
    Lines sent;
    const char* label;
  };
  // F6 alone is enough when the connected unit is the wanted one. From the master to the slave,
  // "F5 0", "F6" and "F5 1" follow; from the slave to the master the sequence ends after the
  // second F6.
  for (const Case& c : {
           Case{0, "M", {"F6"}, "(Master)"},
           Case{0, "s", {"F6", "F5 0", "F6", "F5 1"}, "(Slave )"},
           Case{1, "S", {"F6"}, "(Slave )"},
           Case{1, "m", {"F6", "F5 0", "F6"}, "(Master)"},
       }) {
    SCOPED_TRACE(std::string(c.answer) + " from unit " + std::to_string(c.connectedUnit));
    SimSettings settings;
    settings.exchange.connectedUnit = c.connectedUnit;
    DiagRig rig(Via::Cable, settings);
    rig.EnterDiag();
    EXPECT_EQ(ConnectedSystem, c.connectedUnit);
    rig.ForgetLines();
    rig.T().Type(c.answer, Enter);
    Lines sent = rig.SentLines();
    // The card questions follow the selection, so only the beginning of the list is compared. The
    // smaller size is taken because resize to a larger one would add empty strings; a list that
    // stopped early stays short and fails.
    sent.resize(std::min(sent.size(), c.sent.size()));
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(Title(rig, 9), "Test Menu");
    EXPECT_EQ(rig.T().Text(40, 1, 8), c.label);
    EXPECT_EQ(rig.Exchange().DiagSystem(), c.answer[0] == 'M' || c.answer[0] == 'm' ? 0 : 1);
  }
}

TEST(SystemSelection, AFailedSelectionKeepsTheSystemAndAsksAgain) {
  DiagRig rig;
  rig.EnterDiag();
  // The slave is selected first so that a failed change to the master can be told from a
  // successful one: SelectedSystem must still be the slave at the end.
  rig.SelectSlave();
  rig.T().Press(F8);
  rig.Exchange().Fault().refuseRequests = 3;  // "ER" to three attempts of F6
  rig.SelectMaster();
  EXPECT_EQ(rig.Shown("Communication error"), 1);
  EXPECT_EQ(Title(rig, 16), "System Selection");
  EXPECT_EQ(SelectedSystem, SlaveSystem);
}

TEST(SystemSelection, OnlyEAndYEndTheTest) {
  DiagRig rig;
  rig.EnterDiag();
  rig.T().Type("E", Enter);
  EXPECT_EQ(rig.T().Text(1, 24, 41), "Enter Y(Yes) or N(No) , and hit ENTER key");
  int beeps = rig.T().Beeps();
  // Unlike Test Entry, which beeps at F8, this question takes the key silently and stays open, so
  // the beep count must not move.
  rig.T().Type(F8, Enter);  // read again, without a beep
  EXPECT_EQ(rig.T().Beeps(), beeps);
  rig.T().Type("N", Enter);
  EXPECT_EQ(rig.T().Text(1, 24, 56), "Enter M(Master) or S(Slave) or E(End), and hit ENTER Key");
  EXPECT_TRUE(rig.Exchange().InDiag());

  rig.SelectMaster();
  rig.ForgetLines();
  rig.T().Press(F8);  // the Test Menu goes back without a word to the exchange
  EXPECT_EQ(Title(rig, 16), "System Selection");
  EXPECT_TRUE(rig.SentLines().empty());

  rig.T().Type("e", Enter, "y", Enter);
  // Lets the disconnect message run out, since the Main Menu is expected only after it.
  rig.T().Advance(4000);
  // Counted from the ForgetLines before F8, so neither going back to System Selection nor
  // answering E and Y may send a line besides "SA".
  EXPECT_EQ(rig.SentLines(), Lines{"SA"});
  EXPECT_EQ(rig.Shown("Communication line disconnected"), 1);
  EXPECT_EQ(Title(rig, 9), "Main Menu");
  EXPECT_EQ(rig.T().Text(55, 1, 24), OffLine);
  EXPECT_EQ(LinkType, 0);
  EXPECT_FALSE(rig.Exchange().InDiag());
}

TEST(CardConfiguration, NamesTheCardsOfTheSelectedSystem) {
  using sim::CardSetup;
  // Slots are what the exchange is fitted with, shown is the box text from top to bottom; both run
  // in slot order 0 to 9.
  struct Case {
    const char* what;
    std::array<uint8_t, 10> slots;
    std::vector<std::string> shown;
  };
  for (const Case& c : {
           // Expansion EXT cards: the first is EXT3, every later one EXT4.
           Case{"three expansion EXT cards",
                {sim::CardCo1, sim::CardExt1, sim::NoCard, sim::CardExt3, sim::CardExt4, sim::CardExt4, sim::CardDisa,
                 sim::NoCard, sim::CardDph, sim::NoCard},
                {"CO1", "EXT1", "----", "EXT3", "EXT4", "EXT4", "DISA", "----", "DPH", "----"}},
           // OP3 answers "1" when it has no card.
           Case{"CO2 between EXT cards, no DPH",
                {sim::CardCo1, sim::CardExt1, sim::CardExt2, sim::CardExt3, sim::CardCo2, sim::CardExt4, sim::NoCard,
                 sim::CardRmt, sim::NoCard, sim::CardSic},
                {"CO1", "EXT1", "EXT2", "EXT3", "CO2", "EXT4", "----", "RMT", "----", "SIC"}},
       }) {
    SCOPED_TRACE(c.what);
    SimSettings settings;
    settings.exchange.cards[0].slots = c.slots;
    DiagRig rig(Via::Cable, settings);
    rig.EnterDiag();
    rig.SelectMaster();
    EXPECT_EQ(BoxCards(rig), c.shown);
  }
}

TEST(CardConfiguration, AnOkWithoutDataLeavesTheSlotEmpty) {
  DiagRig rig;
  rig.EnterDiag();
  // "F5 0" on the master is answered with a bare "OK".
  rig.SwapLine("A0 4", "F5 0");
  // The three swapped questions belong to slots 4, 6 and 8, which are the ones expected as "----".
  // With slot 4 counted as empty, the EXT card in slot 5 is the first expansion card and is named
  // EXT3.
  rig.SwapLine("D1", "F5 0");
  rig.SwapLine("H4", "F5 0");
  rig.SelectMaster();
  EXPECT_EQ(BoxCards(rig),
            (std::vector<std::string>{"CO1", "EXT1", "EXT2", "CO2", "----", "EXT3", "----", "RMT", "----", "SIC"}));
}

TEST(CardConfiguration, IsAskedOnEntryFromSystemSelectionOnly) {
  DiagRig rig;
  rig.EnterDiag();
  rig.ForgetLines();
  rig.SelectMaster();
  // Slots 0 to 5 are asked with A0, slots 6 to 9 with D1, R1, H4 and N1. I1 lines come only after
  // slots 0 and 3, where this setup has CO1 and CO2.
  EXPECT_EQ(rig.SentLines(), (Lines{"F6", "A0 0", "I1 0,0", "I1 0,1", "A0 1", "A0 2", "A0 3", "I1 3,0", "A0 4", "A0 5",
                                    "D1", "R1", "H4", "N1"}));
  EXPECT_EQ(rig.T().Text(65, 4, 13), "Configuration");
  EXPECT_EQ(rig.T().Text(66, 6, 4), "BAC1");
  EXPECT_EQ(rig.T().Text(66, 15, 4), "OP4 ");
  // The cast is needed where char is signed: 0xC2 would be negative there and never equal the
  // constant.
  EXPECT_EQ(static_cast<uint8_t>(rig.T().Row(5)[71]), 0xC2);  // the column rule starts on the row rule
  EXPECT_EQ(static_cast<uint8_t>(rig.T().Row(16)[71]), 0xC1);

  // Back from a test the menu is painted again, but the cards are not asked.
  rig.Cards(0).slots[sim::SlotCount - 1] = sim::NoCard;
  // The card of the last slot was just taken out, so the box tells old names from newly asked
  // ones: "SIC" after this test shows the kept names, "----" after a new selection shows that the
  // exchange was asked again.
  rig.RunTest(7, "");
  rig.ForgetLines();
  rig.T().Press(F8);
  EXPECT_TRUE(rig.SentLines().empty());
  EXPECT_EQ(BoxCards(rig)[9], "SIC");

  rig.T().Press(F8);
  rig.SelectMaster();
  EXPECT_EQ(BoxCards(rig)[9], "----");
}

}  // namespace
}  // namespace velx::testing
