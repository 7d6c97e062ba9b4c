/*
 * Checks system data files on a real disk: what is written, what is read back, which files are
 * refused, and what remains after a failed write. The image and its loaded flag are globals that
 * the reader and writer work on directly, so the fixture sets them before each test and a test
 * changes them between writing and reading. The tests for failed writes start from a good file and
 * afterwards compare its bytes and the names in the directory. The last test covers the open modes
 * of the file handle functions and needs no image.
 */
#include "transfer/system_data_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstring>

#include "model/system_data.h"
#include "platform/file_handle.h"
#include "transfer/scratch_dir.h"

namespace velx::testing {
namespace {

class SystemDataFileTest : public ::testing::Test {
 protected:
  // Gives every test the same known image and an unset flag, whatever the test before it left in
  // the globals.
  void SetUp() override {
    FillPattern(SystemData, 1);
    SystemData.UnitConfiguration = BothUnits;
    SystemDataLoaded = 0;
  }
  ScratchDir dir;
};

TEST_F(SystemDataFileTest, RoundTripRestoresEveryByteAndTheUnitConfiguration) {
  for (int16_t unit : {NoUnit, MasterUnitOnly, SlaveUnitOnly, BothUnits}) {
    SCOPED_TRACE(unit);
    // The seed depends on the unit, so each round writes other words and a file left from the
    // round before would not pass.
    FillPattern(SystemData, static_cast<uint16_t>(unit + 10));
    SystemData.UnitConfiguration = unit;
    SystemDataImage written = SystemData;
    std::string path = dir / "SITE1.DBD";
    ASSERT_EQ(WriteSystemDataFile(path, "first site"), 0);

    FillPattern(SystemData, 99);
    // Memory is changed in every part that the reader should restore; a reader that skipped the
    // unit would leave the 7.
    SystemData.UnitConfiguration = 7;
    SystemDataLoaded = 0;
    ASSERT_EQ(ReadSystemDataFile(path), 0);
    EXPECT_EQ(SystemDataLoaded, 1);
    EXPECT_EQ(SystemData.UnitConfiguration, unit);
    EXPECT_EQ(std::memcmp(SystemData.Words, written.Words, sizeof written.Words), 0);
  }
}

TEST_F(SystemDataFileTest, LayoutIsCommentUnitThenBlocksLowByteFirst) {
  SystemData.UnitConfiguration = NoUnit;
  BlockWords(SystemData, 0)[0] = 0x1234;                   // speed dial numbers, first word
  BlockWords(SystemData, BlockCount - 1).back() = 0xABCD;  // dial pool, last word
  std::string path = dir / "LAYOUT.DBD";
  // The text is cut after 30 characters, which here leaves the blank after "than" as the last one.
  ASSERT_EQ(WriteSystemDataFile(path, "a comment that is longer than thirty characters"), 0);

  auto bytes = FileBytes(path);
  // 30 bytes of comment, 2 of unit and 51470 of words, that is 25735 words of two bytes.
  ASSERT_EQ(bytes.size(), 51502u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 30), "a comment that is longer than ");
  // NoUnit is -1, stored as a 16-bit number: both bytes are 0xFF.
  EXPECT_EQ(bytes[30], 0xFF);
  EXPECT_EQ(bytes[31], 0xFF);
  EXPECT_EQ(bytes[32], 0x34);
  EXPECT_EQ(bytes[33], 0x12);
  EXPECT_EQ(bytes[51500], 0xCD);
  EXPECT_EQ(bytes[51501], 0xAB);
  // The words of each block lie at its location, in table order.
  const auto& keys = BlockTable[FindBlock(0x4C)];
  uint16_t word = BlockWords(SystemData, FindBlock(0x4C))[0];
  // Location counts words from the start of the image, so it is doubled and added to the 32 bytes
  // before the first block.
  EXPECT_EQ(bytes[32 + keys.Location * 2], word & 0xFF);
  EXPECT_EQ(bytes[33 + keys.Location * 2], word >> 8);

  ASSERT_EQ(WriteSystemDataFile(path, "short"), 0);
  bytes = FileBytes(path);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 30), "short" + std::string(25, ' '));
}

TEST_F(SystemDataFileTest, CommentOfTheFileListIsReadFromTheFileOrFixedForOthers) {
  std::string path = dir / "SITE1.DBD";
  ASSERT_EQ(WriteSystemDataFile(path, "Main office"), 0);
  // Room for 30 characters and the closing zero.
  char comment[31];
  EXPECT_EQ(ReadFileComment(path, comment), 0);
  EXPECT_STREQ(comment, ("Main office" + std::string(19, ' ')).c_str());

  PutFile(dir / "PRINT.DBA", {'x', '\r', '\n'});
  // The result is -1 although the buffer is filled: it says that no comment was read from the
  // file, not that there is nothing to show.
  EXPECT_EQ(ReadFileComment(dir / "PRINT.DBA", comment), -1);
  EXPECT_STREQ(comment, "ASCII CONVERTED FILE");

  // Unreadable system data files leave the buffer as the caller set it.
  PutFile(dir / "TINY.DBD", {'a', 'b'});
  std::filesystem::create_directory(dir / "SUB.DBD");
  for (const char* name : {"TINY.DBD", "MISSING.DBD", "SUB.DBD"}) {
    // Set anew for each name, so that a write to the buffer by one call cannot be hidden by the
    // call before.
    std::strcpy(comment, "untouched");
    EXPECT_EQ(ReadFileComment(dir / name, comment), -1) << name;
    EXPECT_STREQ(comment, "untouched") << name;
  }
  // Only the file's own name counts, not the directory it is in.
  PutFile(dir / "SUB.DBD/IN.DBA", {'x'});
  EXPECT_EQ(ReadFileComment(dir / "SUB.DBD/IN.DBA", comment), -1);
  EXPECT_STREQ(comment, "ASCII CONVERTED FILE");
}

TEST_F(SystemDataFileTest, OnlyPathsWithTheSystemDataExtensionAreTaken) {
  EXPECT_EQ(WriteSystemDataFile(dir / "SITE1.DBA", ""), -1);
  EXPECT_EQ(WriteSystemDataFile(dir / "SITE1", ""), -1);
  // A refused name must leave nothing behind, not even an empty file.
  EXPECT_TRUE(dir.Names().empty());

  ASSERT_EQ(WriteSystemDataFile(dir / "site1.dbd", ""), 0);
  // The copy has valid contents, so the refusal below can be due only to its extension. The flag
  // is set to 1 first to show that a refused read does not clear it either.
  std::filesystem::copy_file(dir / "site1.dbd", dir / "SITE1.DBA");
  SystemDataLoaded = 1;
  EXPECT_EQ(ReadSystemDataFile(dir / "SITE1.DBA"), -1);
  EXPECT_EQ(SystemDataLoaded, 1);
  SystemDataLoaded = 0;
  EXPECT_EQ(ReadSystemDataFile(dir / "site1.dbd"), 0);
}

TEST_F(SystemDataFileTest, IncompleteOrImpossibleFilesAreRefusedWithoutTouchingPcMemory) {
  ASSERT_EQ(WriteSystemDataFile(dir / "GOOD.DBD", "good"), 0);
  auto good = FileBytes(dir / "GOOD.DBD");
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // Replaces the two unit bytes of a good file, low byte first, and leaves the rest valid: 0xFE,
  // 0xFF is -2, one below NoUnit.
  auto withUnit = [&](uint8_t low, uint8_t high) {
    auto bytes = good;
    bytes[30] = low;
    bytes[31] = high;
    return bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"comment only", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
      {"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"unit 3", withUnit(3, 0)},
      {"unit -2", withUnit(0xFE, 0xFF)},
  };
  // Memory gets other words than the good file, so even a partly accepted file would be noticed.
  FillPattern(SystemData, 5);
  SystemData.UnitConfiguration = SlaveUnitOnly;
  SystemDataImage before = SystemData;
  // Both values are tried because a refused read may neither set the flag nor clear it.
  for (int loaded : {0, 1}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      SystemDataLoaded = loaded;
      PutFile(dir / "BAD.DBD", c.bytes);
      EXPECT_EQ(ReadSystemDataFile(dir / "BAD.DBD"), -1);
      EXPECT_EQ(SystemDataLoaded, loaded);
      EXPECT_EQ(SystemData.UnitConfiguration, SlaveUnitOnly);
      EXPECT_EQ(std::memcmp(SystemData.Words, before.Words, sizeof before.Words), 0);
    }
  }
  EXPECT_EQ(ReadSystemDataFile(dir / "MISSING.DBD"), -1);
  std::filesystem::create_directory(dir / "SUB.DBD");
  EXPECT_EQ(ReadSystemDataFile(dir / "SUB.DBD"), -1);
}

TEST_F(SystemDataFileTest, LongerFileIsReadAndReplacedByExactlyOneImage) {
  std::string path = dir / "OLD.DBD";
  ASSERT_EQ(WriteSystemDataFile(path, "old"), 0);
  auto longer = FileBytes(path);
  // Adds 8498 bytes after the image. Reading ignores them, and the next write must not leave them
  // in place, so the size has to come back to 51502.
  longer.resize(60000, 0x5A);
  PutFile(path, longer);
  EXPECT_EQ(ReadSystemDataFile(path), 0);

  ASSERT_EQ(WriteSystemDataFile(path, "new"), 0);
  EXPECT_EQ(FileBytes(path).size(), 51502u);
  // The name list also shows that the write left no second file in the directory.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"OLD.DBD"});
}

// Failures of the write must leave the file it would replace exactly as it was.
class FailedWriteTest : public SystemDataFileTest {
 protected:
  // The base SetUp has to run first, as it fills the image that goes into KEEP.DBD. The new
  // pattern afterwards makes any byte of a failed replacement differ in origin from the kept file.
  void SetUp() override {
    SystemDataFileTest::SetUp();
    ASSERT_EQ(WriteSystemDataFile(dir / "KEEP.DBD", "keep me"), 0);
    kept = FileBytes(dir / "KEEP.DBD");
    FillPattern(SystemData, 2);
  }
  // Takes the names that the test itself created. KEEP.DBD is added and the list sorted before it
  // is compared, so any leftover file of the failed write makes the check fail.
  void ExpectKeptAndNothingElse(std::vector<std::string> names) {
    EXPECT_EQ(FileBytes(dir / "KEEP.DBD"), kept);
    names.push_back("KEEP.DBD");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(dir.Names(), names);
  }
  std::vector<uint8_t> kept;
};

TEST_F(FailedWriteTest, DiskFullPartWayThrough) {
  struct sigaction ignore {
  }, previous{};
  // Going over the file size limit raises SIGXFSZ, which ends the process by default. When it is
  // ignored, the write call fails instead and the writer can return its error.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  struct rlimit limit, small;
  getrlimit(RLIMIT_FSIZE, &limit);
  small = limit;
  // The limit lies inside the 51502 bytes of an image, so the write starts well and breaks off.
  // Only the soft limit is lowered, which lets the process raise it again without special rights.
  small.rlim_cur = 20000;
  setrlimit(RLIMIT_FSIZE, &small);
  int result = WriteSystemDataFile(dir / "KEEP.DBD", "replacement");
  // Limit and signal are put back before the checks, so that their own output to a file is not cut
  // off.
  setrlimit(RLIMIT_FSIZE, &limit);
  sigaction(SIGXFSZ, &previous, nullptr);

  EXPECT_EQ(result, -1);
  ExpectKeptAndNothingElse({});
}

TEST_F(FailedWriteTest, PathsThatCannotTakeTheFile) {
  PutFile(dir / "plain", {1, 2, 3});
  std::filesystem::create_directory(dir / "DIR.DBD");
  // Three reasons why a path cannot be written: its parent is a plain file, its parent does not
  // exist, or the path itself is a directory.
  for (std::string path : {dir / "plain/KEEP.DBD", dir / "missing/KEEP.DBD", dir / "DIR.DBD"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(WriteSystemDataFile(path, "x"), -1);
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir / "DIR.DBD"));
  ExpectKeptAndNothingElse({"DIR.DBD", "plain"});
}

TEST_F(FailedWriteTest, TargetThroughALinkIsReplacedAndTheLinkKept) {
  std::filesystem::create_symlink(dir / "KEEP.DBD", dir / "LINK.DBD");
  ASSERT_EQ(WriteSystemDataFile(dir / "LINK.DBD", "through the link"), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "LINK.DBD"));
  // The new comment begins with "t", the old one with "k", so the first byte tells that the target
  // was replaced.
  EXPECT_EQ(FileBytes(dir / "KEEP.DBD")[0], 't');
  // A device is never written over.
  std::filesystem::create_symlink("/dev/null", dir / "NULL.DBD");
  // The link has the right extension, so it is the device behind it that leads to the refusal.
  EXPECT_EQ(WriteSystemDataFile(dir / "NULL.DBD", "x"), -1);
}

TEST(OpenFileTest, ModesOpenAsTheirLettersSay) {
  ScratchDir dir;
  std::string path = dir / "P4870.PRT";
  // Refused are an empty mode, an unknown first letter and an unknown second one. R, W and A with
  // a valid mode still need an existing file; only C creates one.
  for (const char* bad : {"", "X", "RX", "Zb"}) EXPECT_EQ(OpenFile(path, bad), -1) << bad;
  for (const char* needsFile : {"R", "W", "AT"}) EXPECT_EQ(OpenFile(path, needsFile), -1) << needsFile;
  EXPECT_TRUE(dir.Names().empty());

  int handle = OpenFile(path, "CT");
  ASSERT_GE(handle, 0);
  // The result counts the 8 characters given, although text mode writes 10 bytes by turning each
  // "\n" into "\r\n".
  EXPECT_EQ(WriteToFile(handle, std::string_view("one\ntwo\n")), 8);
  EXPECT_EQ(CloseFile(handle), 0);

  handle = OpenFile(path, "at");
  ASSERT_GE(handle, 0);
  EXPECT_EQ(WriteToFile(handle, std::string_view("three\n")), 6);
  CloseFile(handle);
  auto text = FileBytes(path);
  EXPECT_EQ(std::string(text.begin(), text.end()), "one\r\ntwo\r\nthree\r\n");

  // C never shortens; binary writes go out as they are.
  handle = OpenFile(path, "cb");
  ASSERT_GE(handle, 0);
  // The three bytes replace "one" at the start of the file; the old "\r\n" after it remains, which
  // gives the "\n\r\n" expected below.
  EXPECT_EQ(WriteToFile(handle, std::string_view("ON\n")), 3);
  CloseFile(handle);
  text = FileBytes(path);
  EXPECT_EQ(std::string(text.begin(), text.end()), "ON\n\r\ntwo\r\nthree\r\n");

  handle = OpenFile(path, "RB");
  ASSERT_GE(handle, 0);
  uint8_t first[4];
  // The count is limited by the buffer of 4 bytes, not by the longer file. Writing through the
  // same handle fails because it was opened for reading.
  EXPECT_EQ(ReadFromFile(handle, first), 4);
  EXPECT_EQ(WriteToFile(handle, std::string_view("x")), -1);
  CloseFile(handle);
}

}  // namespace
}  // namespace velx::testing
