// The audit trail of the screens: one record for each operation that writes
// to the exchange, with the screen rows before and after, failures included.
#include "audit/audit_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

namespace velx::testing {
namespace {

// The hidden sequence at the Main Menu.
void OpenOtherFunction(Tool& t) {
  t.Type(AltKeyOfLetter('M'), AltKeyOfLetter('A'), AltKeyOfLetter('I'), AltKeyOfLetter('N'));
}

// The blocks one F7 on CO Line Setting sends, in the order of sending. The order matters: the
// failure tests below expect the beginning of this list.
const std::vector<std::string> CoLineSend = {"18", "20", "23", "43", "44"};

// CO Line Setting in INTERACTIVE mode, line 5's DIAL from D to P.
void ChangeLineFiveDial(Tool& t) {
  OpenInteractive(t, {"1", "1"});
  t.Type(Down, Down, Down, Down, Tab, Tab, Space);
}

TEST(AuditTrail, AnInteractiveSaveIsOneRecordWithTheChangedRowBeforeAndAfter) {
  AuditLog audit;
  Tool t(audit.On(OnExchange()));
  ChangeLineFiveDial(t);
  EXPECT_TRUE(audit.Records().empty()) << "the fetch on entry writes nothing";
  t.Press(F7);
  std::vector<Json> records = audit.Records();
  ASSERT_EQ(records.size(), 1u);
  const Json& r = records[0];
  EXPECT_EQ(r["operation"], "CO Line Setting: F7");
  EXPECT_EQ(Strings(r["blocks"]), CoLineSend);
  EXPECT_EQ(r["result"], "done");
  EXPECT_FALSE(r.contains("error"));
  EXPECT_EQ(r["port"], "COM1 sim");
  EXPECT_EQ(r["exchange"]["id"], "VB-MX4870");
  EXPECT_FALSE(r["user"].get<std::string>().empty());
  EXPECT_FALSE(r["host"].get<std::string>().empty());
  EXPECT_TRUE(ParseTimeText(r["time"].get<std::string>()).has_value()) << r["time"];
  // One row is replaced by another at the same place, so both numbers in the position line agree.
  // Lines left as they were do not appear, although their blocks were sent too.
  EXPECT_EQ(Strings(r["rows"]),
            std::vector<std::string>({"CO Line Setting, page 1 (lines 1-12)", "@@ -13 +13 @@",
                                      "-               05 N 1 D  80 10 N Disable Disable  Disable   Disable",
                                      "+               05 N 1 P  80 10 N Disable Disable  Disable   Disable"}));
  // A second F7 sends the same blocks again and changes nothing.
  t.Press(F7);
  records = audit.Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(Strings(records[1]["blocks"]), CoLineSend);
  // With nothing changed the key is left out altogether, not stored as an empty list.
  EXPECT_FALSE(records[1].contains("rows"));
}

TEST(AuditTrail, TheVersionTextsReadSinceTheLoginNameTheExchange) {
  AuditLog audit;
  Tool t(audit.On(OnExchange()));
  // The Version screen is opened first because the texts it reads are what the later record is
  // expected to carry; the save itself is made on another screen.
  OpenInteractive(t, {"3", "11"});         // Version
  t.Type(F8, F8, "1", Enter, "1", Enter);  // CO Line Setting
  t.Type(Down, Down, Down, Down, Tab, Tab, Space, F7);
  std::vector<Json> records = audit.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_FALSE(records[0]["exchange"]["master"].get<std::string>().empty());
  EXPECT_FALSE(records[0]["exchange"]["slave"].get<std::string>().empty());
}

TEST(AuditTrail, ASendOnLeavingIsOneRecord) {
  AuditLog audit;
  Tool t(audit.On(OnExchange()));
  OpenInteractive(t, {"8"});  // Caller ID
  // On this screen F7 adds no record. Both texts go out together when F8 leaves it, which is why
  // the operation is named for the leaving and not for a key.
  t.Type("90", F7, Tab, "ABC", F7);

  EXPECT_TRUE(audit.Records().empty()) << "Caller ID sends when it is left";
  t.Press(F8);
  std::vector<Json> records = audit.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["operation"], "Caller ID: on leaving");
  EXPECT_EQ(records[0]["result"], "done");
  std::vector<std::string> rows = Strings(records[0]["rows"]);
  // At least a heading, a position line and one row before and after. The last row is the state
  // after the change, and the search stops short of each field's closing bracket so that padding
  // does not matter.
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0].rfind("Caller ID", 0), 0u) << rows[0];
  EXPECT_NE(rows.back().find("[90"), std::string::npos) << rows.back();
  EXPECT_NE(rows.back().find("[ABC"), std::string::npos) << rows.back();
}

TEST(AuditTrail, AFailedSendIsRecordedWithItsError) {
  AuditLog audit;
  Tool t(audit.On(OnExchange()));
  // Set up before the send, so that the message it shows is among the rows collected.
  MessageLog log(t);
  ChangeLineFiveDial(t);
  // The fault is set only now because opening the screen fetches its blocks and needs an exchange
  // that answers.
  Exchange().Fault().silent = true;
  t.Press(F7);
  EXPECT_TRUE(log.Saw("Communication error"));
  std::vector<Json> records = audit.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["result"], "Communication error");
  EXPECT_EQ(records[0]["error"], 12);
  // The send stops at the first block that gets no answer, so the other four of CoLineSend are not
  // listed.
  EXPECT_EQ(Strings(records[0]["blocks"]), std::vector<std::string>({"18"}));
  EXPECT_FALSE(records[0].contains("rows")) << "the block that failed changed nothing known";
}

TEST(AuditTrail, ALineLostHalfWayIsRecordedAsThatAndTheBlocksTried) {
  AuditLog audit;
  Tool t(audit.On(OnExchange()));
  ChangeLineFiveDial(t);
  Exchange().Fault().dropDsrAfterPackets = 2;
  t.Press(F7);
  // Losing the line also ends the link, unlike the silent exchange above, which is recorded with
  // error 12 instead of 11.
  EXPECT_EQ(LinkType, 0);
  std::vector<Json> records = audit.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["result"], "Communication line disconnected");
  EXPECT_EQ(records[0]["error"], 11);
  // The list tells what was tried, not what arrived: block 20 is in it although the line was lost,
  // while 23, 43 and 44 were not reached.
  EXPECT_EQ(Strings(records[0]["blocks"]), std::vector<std::string>({"18", "20"}));
}

TEST(AuditTrail, TheSystemPasswordShowsOnlyThatItChanged) {
  AuditLog audit;
  Tool::Setup setup = OnExchange([](SystemDataImage& image) {
    // The password's digits run over two words: the first holds a leading 4 and three digits, the
    // second begins with the fourth digit and is filled up with F.
    ImageWord(image, 0x14, 0, 0) = 0x4123;  // "1234"
    ImageWord(image, 0x14, 0, 1) = 0x4FFF;
    ImageWord(image, 0x09, 0, 0) = 0x1200;
    for (int console = 0; console < 8; ++console) ImageWord(image, 0x49, console, 0) = NoPortCode;
  });
  Tool t(audit.On(setup));
  OpenInteractive(t, {"3", "9"});                           // Miscellaneous
  t.Type(Down, Down, CtrlHome, "9876", F7, "9876", Enter);  // a new password is typed twice
  // Makes sure that the exchange really took the new password, as its first three digits follow
  // the leading 4. Without this, the masked rows below would prove little.
  ASSERT_EQ(ImageWord(Exchange().Data(), 0x14, 0, 0), 0x4987);
  std::vector<Json> records = audit.Records();
  ASSERT_EQ(records.size(), 1u);
  std::vector<std::string> rows = Strings(records[0]["rows"]);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], "Miscellaneous");
  EXPECT_EQ(rows[1], "@@ -5 +5 @@");
  EXPECT_EQ(rows[2], "-Password => [****   ]");
  // Both passwords have the same mask, so the rows before and after would read alike; the added
  // word is the sole sign of the change.
  EXPECT_EQ(rows[3], "+Password => [****   ] (changed)");
  // The raw text of the log is searched, not just the rows, so a password in another field would
  // be found as well.
  std::string text = audit.Text();
  for (const char* secret : {"98765", "9876", "1234"}) EXPECT_EQ(text.find(secret), std::string::npos) << secret;
}

TEST(AuditTrail, AWholeLoadIsOneRecordListingItsBlocks) {
  AuditLog audit;
  Tool::Setup setup = OnExchange();
  auto prepare = setup.beforeMenu;
  // Gives the load a full set of data equal to the exchange's own, after the fixture's step has
  // run, so that the one word changed further down is the only difference.
  setup.beforeMenu = [prepare] {
    prepare();
    SystemData = Exchange().Data();
    SystemDataLoaded = 1;
  };
  Tool t(audit.On(setup));
  // CO Line Setting read line 5 as the exchange has it; the load then changes it.
  OpenInteractive(t, {"1", "1"});
  t.Type(F8, F8, F8);
  SystemDataLoaded = 1;
  ImageWord(SystemData, 0x23, 4, 0) = 1 << 6;
  t.Type("4", Enter, "2", Enter, Enter);
  ASSERT_EQ(t.Text(29, 8, 29), "System data loading completed");
  std::vector<Json> records = audit.Records();
  ASSERT_EQ(records.size(), 1u);
  const Json& r = records[0];
  EXPECT_EQ(r["operation"], "System Data Load");
  EXPECT_EQ(r["result"], "done");
  // The load from the menu sends every block, changed or not; with --preview on the command line
  // only differing blocks are sent.
  ASSERT_EQ(r["blocks"].size(), static_cast<size_t>(BlockCount));
  EXPECT_EQ(r["blocks"][0], "01");
  std::vector<std::string> rows = Strings(r["rows"]);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[3], "+               05 N 1 P  80 10 N Disable Disable  Disable   Disable");
  // What the screen never read cannot show its rows before: the record says so.
  EXPECT_EQ(r["unread"].size(), static_cast<size_t>(BlockCount - 8));
}

TEST(AuditTrail, AMemoryWriteIsRecordedWithItsAddressesAndWords) {
  AuditLog audit;
  Tool t(audit.On(OnExchange()));
  // A known word is put in place first, so that the text before the write differs visibly from the
  // zeros around it.
  Exchange().Memory(0).Write(0x120002, 0x1234);
  OpenOtherFunction(t);
  t.Type("1", Enter, "120000", Enter);
  // Four Rights pass the four digits of the first word, so the typing lands on the second one, at
  // 120002: addresses count bytes and a word takes two.
  t.Type(Right, Right, Right, Right, "ABCD", F4);
  std::vector<Json> records = audit.Records();
  ASSERT_EQ(records.size(), 1u);
  const Json& r = records[0];
  EXPECT_EQ(r["operation"], "Memory Read/Write: F4");
  EXPECT_EQ(r["result"], "done");
  // F4 writes the whole page, not just the word typed. It goes in two pieces of 64 words: 64 words
  // are 128 bytes, hex 80, so the second piece starts at 120080.
  ASSERT_EQ(r["memory"].size(), 2u);
  EXPECT_EQ(r["memory"][0]["system"], "Self");
  EXPECT_EQ(r["memory"][0]["address"], "120000");
  EXPECT_EQ(r["memory"][1]["address"], "120080");
  EXPECT_EQ(r["memory"][0]["count"], 64);
  std::string words = r["memory"][0]["words"];
  std::string before = r["memory"][0]["before"];
  // Fourteen characters are three words of four digits and the two spaces between them.
  EXPECT_EQ(words.substr(0, 14), "0000 ABCD 0000");
  EXPECT_EQ(before.substr(0, 14), "0000 1234 0000");
  std::vector<std::string> rows = Strings(r["rows"]);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], "Memory Read/Write, Self 120000");
  EXPECT_EQ(rows[1], "@@ -7 +7 @@");
  EXPECT_EQ(rows[2], "-                120000   0000 1234 0000 0000 0000 0000 0000 0000");
  EXPECT_EQ(rows[3], "+                120000   0000 ABCD 0000 0000 0000 0000 0000 0000");
}

TEST(AuditTrail, TheClockAndAClearAreRecorded) {
  AuditLog audit;
  {
    // Each tool lives in its own block, so the first is gone before the second starts; both add to
    // the same log, and the records stand in that order.
    Tool t(audit.On(OnExchange()));
    OpenInteractive(t, {"3", "10"});  // System Time
    t.Type(Tab, Tab, "01", F7);
  }
  {
    Tool t(audit.On(OnExchange()));
    OpenOtherFunction(t);
    t.Type("3", Enter, "9", Enter, F3);  // MINOR ALARM: CLEAR
  }
  std::vector<Json> records = audit.Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]["operation"], "System Time: F7");
  EXPECT_EQ(records[0]["result"], "done");
  std::vector<std::string> rows = Strings(records[0]["rows"]);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], "System Time");
  EXPECT_EQ(rows[1], "@@ -12 +12 @@");
  EXPECT_NE(rows[3].find(".01 "), std::string::npos) << rows[3];
  EXPECT_EQ(records[1]["operation"], "MINOR ALARM: CLEAR");
  ASSERT_EQ(records[1]["memory"].size(), 2u);
  // A clear is stored as one value and a count instead of a list of words. The two pieces cover
  // 124 and 37 words, 161 together.
  EXPECT_EQ(records[1]["memory"][0]["fill"], "0000");
  EXPECT_EQ(records[1]["memory"][0]["count"], 124);
  EXPECT_EQ(records[1]["memory"][1]["count"], 37);
}

TEST(AuditTrail, AnUnwritableLogSaysSoOnceAndTheSendCompletes) {
  AuditLog audit;
  ASSERT_EQ(mkdir(audit.path.c_str(), 0700), 0);  // a directory where the log should be
  Tool t(audit.On(OnExchange()));
  MessageLog log(t);
  ChangeLineFiveDial(t);
  // Both sends meet the same failure, but the notice may appear only once in a session.
  t.Press(F7);
  t.Press(F7);
  int notices = 0;
  for (const std::string& row : log.rows)
    if (row.rfind("Audit log not written: " + audit.path, 0) == 0) ++notices;
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(log.Saw("Save completed"));
  EXPECT_EQ(GetBits(ImageWord(Exchange().Data(), 0x23, 4, 0), 3, 6), 1u);
}

TEST(AuditTrail, OffWritesNothing) {
  ScratchDir home;
  Tool::Setup setup = OnExchange();
  // HOME points to an empty scratch folder, so a log written to the default place in spite of the
  // setting would show up there.
  setup.env = {{"E4870_AUDIT", "off"}, {"HOME", home.Path().string()}};
  Tool t(setup);
  ChangeLineFiveDial(t);
  t.Press(F7);
  EXPECT_TRUE(home.Names().empty());
}

TEST(AuditTrail, TheDefaultLogIsInTheStateFolderWithMode0600) {
  ScratchDir home;
  Tool::Setup setup = OnExchange();
  setup.env = {{"E4870_AUDIT", ""}, {"HOME", home.Path().string()}};
  Tool t(setup);
  ChangeLineFiveDial(t);
  t.Press(F7);
  struct stat info;
  // The folders below HOME do not exist beforehand, so the first record has to create the whole
  // path.
  std::string path = home / ".local/state/e4870/audit.jsonl";
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace velx::testing
