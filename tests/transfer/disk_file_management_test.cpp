// Disk File Management as the operator uses it: a directory, the list of its
// files page by page, LOAD, SAVE and DELETE, and the errors of each.
#include "transfer/disk_file_management.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "model/system_data.h"
#include "support/row24_log.h"
#include "support/tool.h"
#include "transfer/scratch_dir.h"
#include "transfer/system_data_file.h"
#include "ui/video.h"

namespace velx::testing {
namespace {

using Messages = Row24Log;

// Gives a file a fixed local date for the Date column. Noon keeps the day the same even if
// daylight saving moves the clock by an hour, and tm_isdst = -1 lets mktime find out whether it
// applies.
void SetMtime(const std::string& path, int year, int month, int day) {
  struct tm local {};
  // tm counts years from 1900 and months from 0, so 2003, 7, 4 becomes 103, 6, 4.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = 12;
  local.tm_isdst = -1;
  struct utimbuf times;
  times.actime = times.modtime = mktime(&local);
  utime(path.c_str(), &times);
}

// The image, the loaded flag and the directory text are globals that outlive a test, so each test
// sets those it depends on, through Start or by hand.
class DiskFileTest : public ::testing::Test {
 protected:
  // A system data file with the image filled from seed, the unit configuration and a comment.
  void PutSystemDataFile(const std::string& name, uint16_t seed, int16_t unit, const char* comment) {
    // The file is written from the global image, which therefore keeps the contents of the last
    // file put. Tests copy it right after the call to have the expected words, and must change it
    // before a LOAD if the comparison is to prove anything.
    FillPattern(SystemData, seed);
    SystemData.UnitConfiguration = unit;
    ASSERT_EQ(WriteSystemDataFile(dir / name, comment), 0);
  }

  // The settings are made in beforeMenu, so they are in place when the Main Menu comes up. The
  // directory text fills its field of 30 characters, "./" and 28 blanks.
  Tool::Setup Start(int dataLoaded = 0) {
    Tool::Setup setup;
    setup.beforeMenu = [dataLoaded] {
      SystemDataLoaded = dataLoaded;
      std::strcpy(DirectoryText, "./                            ");
    };
    return setup;
  }

  // From the Main Menu into the list of the scratch directory.
  void OpenList(Tool& t) { t.Type("3", Enter, CtrlHome, dir.Path().c_str(), Enter); }

  // GoogleTest builds a new fixture object for each test, so no test sees the files of another.
  ScratchDir dir;
};

TEST_F(DiskFileTest, ListShowsNamesCommentsAndTwoDigitYearsInNameOrder) {
  PutSystemDataFile("SITE1.DBD", 1, BothUnits, "Main office");
  // The lower-case name shows the order: names are compared by character code, where "o" comes
  // after "S", so old.dbd is listed last.
  PutSystemDataFile("old.dbd", 2, BothUnits, "lower case");
  PutFile(dir / "PRINT.DBA", {'x', '\r', '\n'});
  PutFile(dir / "NOTES.TXT", {'x'});
  // One byte is too short to hold a comment. The file is still listed, with 30 blanks in the
  // comment column.
  PutFile(dir / "BROKEN.DBD", {'a'});
  SetMtime(dir / "SITE1.DBD", 2003, 7, 4);
  SetMtime(dir / "old.dbd", 1996, 12, 31);
  SetMtime(dir / "PRINT.DBA", 2026, 1, 9);

  Tool t(Start());
  t.Type("3", Enter);
  EXPECT_EQ(t.Text(1, 1, 20), "Disk File Management");
  EXPECT_EQ(t.Text(20, 3, 42), "Directory [./                            ]");
  EXPECT_EQ(t.Text(1, 24, 23), "Enter alphanumeric code");
  t.Type(CtrlHome, dir.Path().c_str(), Enter);

  EXPECT_EQ(t.Text(9, 5, 9), "File Name");
  EXPECT_EQ(t.Text(36, 5, 7), "Comment");
  EXPECT_EQ(t.Text(64, 5, 4), "Date");
  EXPECT_EQ(t.Text(8, 7, 10), "BROKEN.DBD");
  EXPECT_EQ(t.Text(23, 7, 30), std::string(30, ' '));
  EXPECT_EQ(t.Text(8, 8, 9), "PRINT.DBA");
  EXPECT_EQ(t.Text(23, 8, 20), "ASCII CONVERTED FILE");
  EXPECT_EQ(t.Text(62, 8, 8), "01.09.26");
  EXPECT_EQ(t.Text(8, 9, 9), "SITE1.DBD");
  EXPECT_EQ(t.Text(23, 9, 11), "Main office");
  EXPECT_EQ(t.Text(62, 9, 8), "07.04.03");
  EXPECT_EQ(t.Text(8, 10, 7), "old.dbd");
  EXPECT_EQ(t.Text(62, 10, 8), "12.31.96");
  // The fifth row stays empty although five files were put: NOTES.TXT does not match the pattern
  // of the list.
  EXPECT_EQ(t.Text(8, 11, 10), std::string(10, ' '));
  EXPECT_EQ(t.Text(1, 24, 38), "Select the file , and hit FUNCTION key");
  // The bar runs from column 7 to column 72, one cell to the left of the name to beyond the date,
  // and only on the selected row.
  EXPECT_EQ(t.Attr(7, 7), AttrReverse);
  EXPECT_EQ(t.Attr(72, 7), AttrReverse);
  EXPECT_EQ(t.Attr(7, 8), AttrNormal);
}

// Names in the terminal's UTF-8 show in the screen's characters, "?" where it
// has none; LOAD still opens the real name.
TEST_F(DiskFileTest, NamesShowInTheScreensCharactersAndLoadByTheirRealName) {
  PutSystemDataFile("\xC3\x84\xC3\x96.DBD", 3, MasterUnitOnly, "umlauts");  // ÄÖ
  // Taken before the next assignment clears PC memory, so the words compared after LOAD can have
  // come only from the file.
  SystemDataImage inFile = SystemData;
  PutFile(dir / "\xE6\x97\xA5\xE6\x9C\xAC.DBD", {'x'});  // two CJK characters
  PutFile(dir / "\xFF\xC3.DBD", {'x'});                  // not UTF-8
  SystemData = SystemDataImage{};

  Tool t(Start());
  Messages messages(t);
  OpenList(t);
  // Seven cells are read for six characters; the blank at the end shows that each character takes
  // one cell, however many bytes it has in the file name. The order follows the bytes of the real
  // names: 0xC3, 0xE6, 0xFF.
  EXPECT_EQ(t.Text(8, 7, 7), "\x8E\x99.DBD ");
  EXPECT_EQ(t.Text(8, 8, 7), "??.DBD ");
  // Neither byte forms a UTF-8 character, so each becomes its own "?". The row looks like the one
  // above although the files differ, which is why LOAD cannot go by the shown text.
  EXPECT_EQ(t.Text(8, 9, 7), "??.DBD ");
  t.Press(F1);
  EXPECT_EQ(messages.Last(), "System data loading completed");
  EXPECT_EQ(std::memcmp(SystemData.Words, inFile.Words, sizeof inFile.Words), 0);
}

TEST_F(DiskFileTest, ThirtyOneFilesMakeThreePages) {
  // A page has 15 rows, 7 to 21: files 0 to 14, 15 to 29, and number 30 alone on the third page.
  for (int i = 0; i < 31; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%02d.DBA", i);
    PutFile(dir / name, {'x'});
  }
  Tool t(Start());
  OpenList(t);
  EXPECT_EQ(t.Text(8, 7, 7), "F00.DBA");
  EXPECT_EQ(t.Text(8, 21, 7), "F14.DBA");
  t.Press(F6);
  EXPECT_EQ(t.Text(8, 7, 7), "F15.DBA");
  t.Press(PgDn);
  EXPECT_EQ(t.Text(8, 7, 7), "F30.DBA");
  EXPECT_EQ(t.Text(8, 8, 7), "       ");
  int beeps = t.Beeps();
  t.Press(F6);
  EXPECT_EQ(t.Beeps(), beeps + 1);
  // With one file on the page, Down and Up both wrap to the same row, so the bar must stay and not
  // move onto an empty row.
  t.Press(Down);
  EXPECT_EQ(t.Attr(7, 7), AttrReverse);
  t.Press(Up);
  EXPECT_EQ(t.Attr(7, 7), AttrReverse);
  t.Press(F5);
  EXPECT_EQ(t.Text(8, 7, 7), "F15.DBA");
  EXPECT_EQ(t.Attr(7, 7), AttrReverse);
  // Up from the first line goes to the last, Down from there back to the first.
  t.Press(Up);
  EXPECT_EQ(t.Attr(7, 21), AttrReverse);
  EXPECT_EQ(t.Attr(7, 7), AttrNormal);
  t.Press(Down);
  EXPECT_EQ(t.Attr(7, 7), AttrReverse);
  // Back on the first page, where PgUp has nowhere to go: it beeps and leaves the list, as F6 did
  // on the last page.
  t.Press(F5);
  beeps = t.Beeps();
  t.Press(PgUp);
  EXPECT_EQ(t.Beeps(), beeps + 1);
  EXPECT_EQ(t.Text(8, 7, 7), "F00.DBA");
}

TEST_F(DiskFileTest, LoadReadsTheSelectedFileAndAsciiFilesGiveLoadError) {
  // A complete image under an ASCII file's name is still not a system data file.
  PutSystemDataFile("A.DBD", 0, BothUnits, "");
  // Renaming keeps the contents complete, so only the extension can be the reason for the refusal.
  // The new name also sorts before SITE1.DBD and is therefore selected when the list opens.
  std::filesystem::rename(dir / "A.DBD", dir / "A.DBA");
  PutSystemDataFile("SITE1.DBD", 7, MasterUnitOnly, "site");
  SystemDataImage inFile = SystemData;
  // PC memory now differs from both files, so a refused LOAD that still changed something, and an
  // accepted one that changed nothing, would both be noticed.
  FillPattern(SystemData, 8);
  SystemData.UnitConfiguration = BothUnits;
  SystemDataImage before = SystemData;

  Tool t(Start());
  Messages messages(t);
  OpenList(t);
  t.Press(F1);  // A.DBA
  EXPECT_EQ(messages.Last(), "Load error");
  EXPECT_EQ(SystemDataLoaded, 0);
  EXPECT_EQ(std::memcmp(SystemData.Words, before.Words, sizeof before.Words), 0);

  t.Type(Down, F1);
  EXPECT_EQ(messages.Last(), "System data loading completed");
  // The flag went from 0 to 1 with this LOAD, which is why the next F1 asks before it clears the
  // data.
  EXPECT_EQ(SystemDataLoaded, 1);
  EXPECT_EQ(SystemData.UnitConfiguration, MasterUnitOnly);
  EXPECT_EQ(std::memcmp(SystemData.Words, inFile.Words, sizeof inFile.Words), 0);
  EXPECT_EQ(t.Text(1, 24, 38), "Select the file , and hit FUNCTION key");

  // With data loaded, LOAD asks first: N keeps the list, F8 leaves the screen.
  t.Press(F1);
  EXPECT_EQ(t.Text(1, 24, 44), "Old System Data will be cleared. OK?(Y/N) =>");
  t.Press(UpperN);
  EXPECT_EQ(t.Text(1, 24, 38), "Select the file , and hit FUNCTION key");
  t.Type(F1, F8);
  EXPECT_EQ(t.Text(1, 1, 9), "Main Menu");
}

TEST_F(DiskFileTest, SaveWritesTheNamedFileAndTheListShowsIt) {
  FillPattern(SystemData, 3);
  SystemData.UnitConfiguration = SlaveUnitOnly;
  SystemDataImage saved = SystemData;
  // Starts with data marked as loaded, since SAVE is refused without it.
  Tool t(Start(1));
  Messages messages(t);
  // F7 is pressed while still in the directory field: a SAVE does not need the list first, which
  // suits a directory that is empty.
  t.Type("3", Enter, CtrlHome, dir.Path().c_str(), F7);
  EXPECT_EQ(t.Text(1, 24, 27), "Enter  File Name [        ]");
  // The blank in the typed name is dropped and the extension added, giving SITE1.DBD. The second
  // text is the comment.
  t.Type("SI TE1", Enter, "Head office", Enter);
  EXPECT_EQ(messages.Last(), "System data save completed");
  EXPECT_EQ(t.Text(8, 7, 9), "SITE1.DBD");
  EXPECT_EQ(t.Text(23, 7, 11), "Head office");
  EXPECT_EQ(t.Text(62, 7, 8), TodayAsListed());

  // Overwrites the image so that the comparison checks what the file holds and not what memory
  // still had.
  FillPattern(SystemData, 4);
  ASSERT_EQ(ReadSystemDataFile(dir / "SITE1.DBD"), 0);
  EXPECT_EQ(SystemData.UnitConfiguration, SlaveUnitOnly);
  EXPECT_EQ(std::memcmp(SystemData.Words, saved.Words, sizeof saved.Words), 0);
}

TEST_F(DiskFileTest, SaveWithoutDataAndFailedWritesShowTheirErrors) {
  // Gives the list one file to show; an empty directory would end in "File not found" before F7
  // could be tried there.
  PutFile(dir / "X.DBA", {'x'});
  // A directory already has the name that SAVE will build from "BUSY", so the write must fail for
  // any user, even one whom file permissions do not stop.
  std::filesystem::create_directory(dir / "BUSY.DBD");
  Tool t(Start());
  Messages messages(t);
  OpenList(t);
  t.Press(F7);
  EXPECT_EQ(messages.Last(), "No Data Base error");
  SystemDataLoaded = 1;
  // The first Enter ends the file name, the second takes an empty comment.
  t.Type(F7, "BUSY", Enter, Enter);
  EXPECT_EQ(messages.Last(), "Save error");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "BUSY.DBD"));
}

TEST_F(DiskFileTest, DeleteAsksAndTheLastFileGoneLeavesFileNotFound) {
  PutFile(dir / "ONLY.DBA", {'x'});
  Tool t(Start());
  Messages messages(t);
  OpenList(t);
  t.Press(F3);
  EXPECT_EQ(t.Text(1, 24, 22), "Are you sure ?(Y/N) =>");
  t.Press(LowerN);
  EXPECT_TRUE(std::filesystem::exists(dir / "ONLY.DBA"));
  EXPECT_EQ(t.Text(8, 7, 8), "ONLY.DBA");
  t.Type(F3, UpperY);
  EXPECT_FALSE(std::filesystem::exists(dir / "ONLY.DBA"));
  // After the deletion the directory is read again. Nothing is left to list, so the operator is
  // back at the directory field, as the prompt on row 24 shows.
  EXPECT_EQ(messages.Last(), "File not found");
  EXPECT_EQ(t.Text(1, 24, 23), "Enter alphanumeric code");
}

TEST_F(DiskFileTest, DirectoryErrorsAndTheDirectoryKeptAfterF8) {
  Tool t(Start());
  Messages messages(t);
  // A directory that does not exist and one without matching files give different messages; the
  // scratch directory itself is still empty at this point.
  t.Type("3", Enter, CtrlHome, (dir / "none").c_str(), Enter);
  EXPECT_EQ(messages.Last(), "No Support Drive");
  EXPECT_EQ(t.Text(1, 24, 23), "Enter alphanumeric code");
  t.Type(CtrlHome, dir.Path().c_str(), Enter);
  EXPECT_EQ(messages.Last(), "File not found");

  std::filesystem::create_directory(dir / "DATA");
  PutFile(dir / "DATA/A.DBA", {'x'});
  // Spaces go, a backslash counts as "/", and the directory ends in "/".
  std::string typed = dir.Path().string() + "\\DA TA";
  t.Type(CtrlHome, typed.c_str(), Enter);
  EXPECT_EQ(t.Text(8, 7, 5), "A.DBA");
  t.Press(F8);
  EXPECT_EQ(t.Text(1, 1, 9), "Main Menu");
  std::string kept = dir.Path().string() + "/DATA/";
  // The text is padded to 30 characters, so the scratch path may have at most 24 before "/DATA/"
  // is added. With a longer one the unsigned subtraction would wrap and the string constructor
  // throw.
  EXPECT_EQ(std::string(DirectoryText), kept + std::string(30 - kept.size(), ' '));
  t.Type("3", Enter);
  // The field starts at column 31: "Directory [" begins at column 20 and takes 11 cells.
  EXPECT_EQ(t.Text(31, 3, 30), std::string(DirectoryText));
}

TEST(DirectoryInUseTest, SpacesBackslashesAndTheHomeDirectory) {
  EXPECT_EQ(DirectoryInUse("./                            "), "./");
  EXPECT_EQ(DirectoryInUse("A:\\DATA                       "), "A:/DATA/");
  // Without its blanks the text is empty, and the closing "/" is all that remains.
  EXPECT_EQ(DirectoryInUse("                              "), "/");
  setenv("HOME", "/home/tech", 1);
  // "~/" stands for the home directory only at the very start; after "./" it is an ordinary name.
  EXPECT_EQ(HostDirectory("~/sites/"), "/home/tech/sites/");
  EXPECT_EQ(HostDirectory("./~/"), "./~/");
  // Without HOME (a cron job, an emptied environment) "~/" is still the
  // user's home directory, not the root directory.
  const passwd* user = getpwuid(geteuid());
  ASSERT_NE(user, nullptr);
  // An empty HOME and a missing one are separate cases for getenv, which returns "" for the first
  // and null for the second; both must lead to the entry in the user database.
  for (const char* home : {"", static_cast<const char*>(nullptr)}) {
    if (home)
      setenv("HOME", home, 1);
    else
      unsetenv("HOME");
    EXPECT_EQ(HostDirectory("~/sites/"), std::string(user->pw_dir) + "/sites/");
  }
  // The environment belongs to the whole process, so HOME gets a value again after the last round
  // removed it.
  setenv("HOME", "/home/tech", 1);
  // The pattern is ".DB" in either case plus exactly one more character: "A.DB" has none, "A.DBDX"
  // has two and "DBD" has no dot.
  for (const char* name : {"A.DBD", "a.dba", "B.DBX", "x.Db1"}) EXPECT_EQ(MatchesFilePattern(name), 1) << name;
  for (const char* name : {"A.DB", "DBD", "A.DBDX", "A.TXT"}) EXPECT_EQ(MatchesFilePattern(name), 0) << name;
}

TEST_F(DiskFileTest, TheTableHoldsFifteenHundredFiles) {
  for (int i = 0; i < 1501; ++i) {
    char name[16];
    // Four digits with leading zeros make the name order the same as the number order, so the file
    // beyond the limit is F1500.
    std::snprintf(name, sizeof name, "F%04d.DBA", i);
    PutFile(dir / name, {});
  }
  Tool t(Start());
  OpenList(t);
  // 99 presses lead to page 100. It starts at file 99 * 15 = 1485 and ends at 1499, which fills
  // the table; F6 then beeps instead of showing F1500.
  for (int page = 1; page < 100; ++page) t.Press(F6);
  EXPECT_EQ(t.Text(8, 7, 9), "F1485.DBA");
  EXPECT_EQ(t.Text(8, 21, 9), "F1499.DBA");
  int beeps = t.Beeps();
  t.Press(F6);
  EXPECT_EQ(t.Beeps(), beeps + 1);
}

TEST_F(DiskFileTest, HelpAndTheAsciiKeyFromTheList) {
  PutFile(dir / "A.DBA", {'x'});
  Tool t(Start());
  Messages messages(t);
  OpenList(t);
  // The whole screen is kept, because leaving help must bring back every cell of the list,
  // including the bar.
  std::string list = t.ScreenDump();
  t.Press(F4);
  EXPECT_EQ(t.Text(1, 1, 20), "Disk File Management");
  EXPECT_EQ(t.Attr(1, 1), AttrReverse);
  t.Press(F8);
  EXPECT_EQ(t.ScreenDump(), list);

  t.Press(F2);
  EXPECT_EQ(messages.Last(), "No Data Base error");
  // This hook only renames A.DBA to B.DBA and returns the 0 of rename, so the new name appears
  // only if the list is read again. It joins the names without a separator and relies on the
  // directory ending in "/".
  ConvertToAscii = [](const std::string& directory) {
    return std::rename((directory + "A.DBA").c_str(), (directory + "B.DBA").c_str());
  };
  SystemDataLoaded = 1;
  t.Press(F2);
  // The hook is global; left in place, it would be called by later tests that press F2.
  ConvertToAscii = nullptr;
  // The list is read again after the conversion.
  EXPECT_EQ(t.Text(8, 7, 5), "B.DBA");
}

}  // namespace
}  // namespace velx::testing
