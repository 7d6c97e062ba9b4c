// Files that are not what they should be, and disks that will not take a file:
// Disk File Management's LOAD of short, long and garbage files, its SAVE into
// a directory that refuses writes and onto a full disk, and the print file on
// a full disk. Nothing already on disk or in PC memory is lost.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <cctype>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "link/comm_settings.h"
#include "model/system_data.h"
#include "platform/file_handle.h"
#include "screens/print_out.h"
#include "support/row24_log.h"
#include "support/tool.h"
#include "transfer/disk_file_management.h"
#include "transfer/scratch_dir.h"
#include "transfer/system_data_file.h"
#include "ui/video.h"

namespace velx::testing {
namespace {

namespace fs = std::filesystem;

// A directory in which no file can be made. Permissions do not stop root, so
// for root it is a read-only bind mount of itself.
class ReadOnlyDirectory {
 public:
  explicit ReadOnlyDirectory(const fs::path& path) : path_(path) {
    if (geteuid() != 0) {
      made_ = chmod(path.c_str(), 0555) == 0;
      return;
    }
    if (mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) return;
    mounted_ = true;
    made_ = mount(nullptr, path.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }
  ~ReadOnlyDirectory() {
    if (mounted_)
      umount2(path_.c_str(), MNT_DETACH);
    else
      chmod(path_.c_str(), 0755);
  }
  bool Made() const { return made_; }

 private:
  fs::path path_;
  bool mounted_ = false;
  bool made_ = false;
};

// A small file system of its own over the directory, so that it fills up.
class SmallDisk {
 public:
  SmallDisk(const fs::path& path, int kilobytes) : path_(path) {
    std::string options = "size=" + std::to_string(kilobytes) + "k";
    mounted_ = mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  bool Made() const { return mounted_; }
  // Writes a file that takes all the room left.
  void Fill() {
    std::vector<char> block(4096, 'x');
    std::FILE* f = std::fopen((path_ / "FILLER").c_str(), "wb");
    if (!f) return;
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
    }
    std::fclose(f);
  }

 private:
  fs::path path_;
  bool mounted_ = false;
};

class FileFaults : public ::testing::Test {
 protected:
  Tool::Setup Start(int dataLoaded) {
    Tool::Setup setup;
    setup.beforeMenu = [this, dataLoaded] {
      FillPattern(SystemData, 9);
      SystemData.UnitConfiguration = BothUnits;
      SystemDataLoaded = dataLoaded;
      memoryBefore = SystemData;
      std::strcpy(DirectoryText, "./                            ");
    };
    return setup;
  }
  void OpenList(Tool& t, const fs::path& where) { t.Type("3", Enter, CtrlHome, where.c_str(), Enter); }
  // SAVE from the list under the name, with a comment.
  void SaveAs(Tool& t, const char* name) { t.Type(F7, name, Enter, "NEW", Enter); }
  bool MemoryAsBefore() const {
    return SystemData.UnitConfiguration == memoryBefore.UnitConfiguration &&
           std::memcmp(SystemData.Words, memoryBefore.Words, sizeof SystemData.Words) == 0;
  }
  // A complete file of an image of its own, written by the tool.
  std::vector<uint8_t> GoodFile(const std::string& path) {
    SystemDataImage keep = SystemData;
    FillPattern(SystemData, 3);
    SystemData.UnitConfiguration = MasterUnitOnly;
    EXPECT_EQ(WriteSystemDataFile(path, "OLD SITE"), 0);
    SystemData = keep;
    return FileBytes(path);
  }

  ScratchDir dir;
  SystemDataImage memoryBefore;
};

TEST_F(FileFaults, LoadTakesCompleteFilesOnlyAndLeavesMemoryAloneOtherwise) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool loads;
  };
  std::vector<uint8_t> good = GoodFile(dir / "GOOD.DBD");
  std::vector<uint8_t> badUnit = good;
  badUnit[30] = 7;
  std::vector<uint8_t> noise(SystemDataFileBytes);
  uint32_t x = 77;
  for (uint8_t& b : noise) b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 16);
  noise[30] = 0xFF;  // UnitConfiguration -1
  noise[31] = 0xFF;
  std::vector<uint8_t> longer = good;
  longer.resize(good.size() + 5000, 0xEE);
  const Case cases[] = {
      {"EMPTY", {}, false},
      {"COMMENT", std::vector<uint8_t>(good.begin(), good.begin() + 30), false},
      {"SHORT", std::vector<uint8_t>(good.begin(), good.end() - 1), false},
      {"BADUNIT", badUnit, false},
      {"NOISE", noise, true},
      {"LONGER", longer, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir one;
    PutFile(one / (std::string(c.what) + ".DBD"), c.bytes);
    Tool t(Start(1));
    Row24Log messages(t);
    OpenList(t, one.Path());
    t.Type(F1, UpperY);
    if (!c.loads) {
      EXPECT_TRUE(messages.Saw("Load error"));
      EXPECT_TRUE(MemoryAsBefore());
      EXPECT_EQ(SystemDataLoaded, 1);
      continue;
    }
    EXPECT_TRUE(messages.Saw("System data loading completed"));
    EXPECT_EQ(SystemDataLoaded, 1);
    std::vector<uint8_t> image(SystemDataFileBytes - 32);
    for (int index = 0, at = 0; index < BlockCount; ++index)
      at += BlockToBytes(SystemData, index, std::span(image).subspan(static_cast<size_t>(at)));
    EXPECT_TRUE(std::equal(image.begin(), image.end(), c.bytes.begin() + 32));
  }
}

TEST_F(FileFaults, SaveIntoADirectoryThatRefusesWritesKeepsTheOldFile) {
  std::vector<uint8_t> old = GoodFile(dir / "SITE.DBD");
  ReadOnlyDirectory readOnly(dir.Path());
  if (!readOnly.Made()) GTEST_SKIP() << "cannot make a read-only directory here";
  Tool t(Start(1));
  Row24Log messages(t);
  OpenList(t, dir.Path());
  SaveAs(t, "SITE");
  EXPECT_TRUE(messages.Saw("Save error"));
  EXPECT_EQ(FileBytes(dir / "SITE.DBD"), old);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"SITE.DBD"});
  EXPECT_TRUE(MemoryAsBefore());
  // The list is still there to work with.
  EXPECT_EQ(t.Text(8, 7, 8), "SITE.DBD");
}

// A file made read-only (chmod a-w, as the attribute on a floppy) is a
// backup someone meant to keep: SAVE and ASCII under its name refuse it.
TEST_F(FileFaults, SaveOrConvertOverAReadOnlyFileKeepsIt) {
  std::vector<uint8_t> old = GoodFile(dir / "SITE.DBD");
  const std::vector<uint8_t> oldText = {'o', 'l', 'd', '\r', '\n'};
  PutFile(dir / "SITE.DBA", oldText);
  chmod((dir / "SITE.DBD").c_str(), 0444);
  chmod((dir / "SITE.DBA").c_str(), 0444);
  Tool t(Start(1));
  Row24Log messages(t);
  OpenList(t, dir.Path());
  SaveAs(t, "SITE");
  EXPECT_TRUE(messages.Saw("Save error"));
  EXPECT_FALSE(messages.Saw("System data save completed"));
  t.Type(F2, "SITE", Enter, Enter);
  EXPECT_FALSE(messages.Saw("System data conversion completed"));
  EXPECT_EQ(FileBytes(dir / "SITE.DBD"), old);
  EXPECT_EQ(FileBytes(dir / "SITE.DBA"), oldText);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"SITE.DBA", "SITE.DBD"}));
  // Writable again, the same SAVE goes through.
  chmod((dir / "SITE.DBD").c_str(), 0600);
  SaveAs(t, "SITE");
  EXPECT_TRUE(messages.Saw("System data save completed"));
  EXPECT_NE(FileBytes(dir / "SITE.DBD"), old);
}

TEST_F(FileFaults, SaveOntoAFullDiskKeepsTheOldFileAndLeavesNothingBehind) {
  SmallDisk disk(dir.Path(), 128);
  if (!disk.Made()) GTEST_SKIP() << "cannot mount a small file system here";
  std::vector<uint8_t> old = GoodFile(dir / "SITE.DBD");
  disk.Fill();
  Tool t(Start(1));
  Row24Log messages(t);
  OpenList(t, dir.Path());
  SaveAs(t, "SITE");
  EXPECT_TRUE(messages.Saw("Save error"));
  SaveAs(t, "OTHER");
  EXPECT_EQ(FileBytes(dir / "SITE.DBD"), old);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"FILLER", "SITE.DBD"}));
  // Room again: the same SAVE goes through.
  fs::remove(dir / "FILLER");
  SaveAs(t, "SITE");
  EXPECT_TRUE(messages.Saw("System data save completed"));
  ASSERT_EQ(ReadSystemDataFile(dir / "SITE.DBD"), 0);
  EXPECT_TRUE(MemoryAsBefore());
}

// The settings of a connect are kept only where they can be: a directory that
// refuses the file costs the next visit its settings, never the connect.
TEST_F(FileFaults, ASettingsFileThatCannotBeWrittenIsPassedOverSilently) {
  const fs::path previous = fs::current_path();
  // The guard of the settings file: the tool's own program file here.
  PutFile(dir / fs::read_symlink("/proc/self/exe").filename().string(), {});
  ReadOnlyDirectory readOnly(dir.Path());
  if (!readOnly.Made()) GTEST_SKIP() << "cannot make a read-only directory here";
  fs::current_path(dir.Path());
  {
    Tool::Setup setup;
    setup.args = {"--com1=sim"};
    setup.beforeMenu = [] { ResetConnectFields(); };
    Tool t(setup);
    Row24Log messages(t);
    t.Type("5", Enter, "1", Enter, Tab, Tab, Tab, Tab, Tab, Tab, "1234", F7);
    EXPECT_EQ(t.Text(1, 24, 25), "VELX Connection completed");
    EXPECT_EQ(LinkType, 1);
    EXPECT_FALSE(messages.Saw("Save error"));
    t.Type(F8, F8, "6", Enter);
    EXPECT_TRUE(t.Finished());
  }
  fs::current_path(previous);
  EXPECT_FALSE(fs::exists(dir / "E4870COM.DAT"));
}

// Dates no floppy ever held: the list still shows two digits each.
TEST_F(FileFaults, FilesDatedFarBackOrFarAheadAreListed) {
  // tmpfs keeps any time it is given; most disks would clamp these.
  SmallDisk disk(dir.Path(), 1024);
  if (!disk.Made()) GTEST_SKIP() << "cannot mount a small file system here";
  // The last second whose year the C library can tell, the second before 1970,
  // the first of year 1, and a time with no calendar year at all.
  const int64_t times[] = {67768036191676799, -1, -62135596800, INT64_MAX};
  const char* names[] = {"AHEAD.DBD", "BEFORE.DBD", "YEAR1.DBD", "END.DBD"};
  for (int i = 0; i < 4; ++i) {
    PutFile(dir / names[i], {});
    struct timespec when[2] = {{static_cast<time_t>(times[i]), 0}, {static_cast<time_t>(times[i]), 0}};
    utimensat(AT_FDCWD, (dir / names[i]).c_str(), when, 0);
  }
  Tool t(Start(0));
  OpenList(t, dir.Path());
  ASSERT_TRUE(t.Failure().empty()) << t.Failure();
  for (int row = 7; row < 11; ++row) {
    const std::string date = t.Text(62, row, 8);
    SCOPED_TRACE(t.Text(8, row, 12) + " " + date);
    for (int c : {0, 1, 3, 4, 6, 7}) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(date[c])));
    EXPECT_EQ(date[2], '.');
    EXPECT_EQ(date[5], '.');
  }
}

// The disk fills up in the middle of a screen print: the file keeps what it
// held, and the operator hears that the copy did not make it.
TEST_F(FileFaults, ScreenPrintOntoAFullDiskSaysSoAndKeepsWhatThePrintFileHeld) {
  const fs::path previous = fs::current_path();
  fs::current_path(dir.Path());
  std::string kept(3000, 'k');
  PutFile("P4870.PRT", std::vector<uint8_t>(kept.begin(), kept.end()));
  {
    Tool t(Start(0));
    Row24Log messages(t);
    struct rlimit saved, limit;
    getrlimit(RLIMIT_FSIZE, &saved);
    limit = saved;
    limit.rlim_cur = kept.size() + 100;
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    t.Press(AltP);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(messages.Saw("Save error"));
    EXPECT_EQ(t.Text(1, 1, 9), "Main Menu");
  }
  std::vector<uint8_t> now = FileBytes("P4870.PRT");
  fs::current_path(previous);
  ASSERT_EQ(now.size(), kept.size() + 100);
  EXPECT_TRUE(std::equal(kept.begin(), kept.end(), now.begin()));
}

// A system data file carries the system password: a new one is its owner's
// alone, one that replaces another keeps that one's mode; so does the ASCII file.
TEST(FileModes, NewSystemDataFilesArePrivateAndReplacedFilesKeepTheirMode) {
  ScratchDir dir;
  const mode_t mask = umask(022);
  FillPattern(SystemData, 3);
  auto modeOf = [](const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0u;
  };
  ASSERT_EQ(WriteSystemDataFile(dir / "NEW.DBD", "new"), 0);
  EXPECT_EQ(modeOf(dir / "NEW.DBD"), 0600u);
  PutFile(dir / "OLD.DBD", std::vector<uint8_t>(10, 0));
  chmod((dir / "OLD.DBD").c_str(), 0640);
  ASSERT_EQ(WriteSystemDataFile(dir / "OLD.DBD", "old"), 0);
  EXPECT_EQ(modeOf(dir / "OLD.DBD"), 0640u);
  EXPECT_EQ(FileBytes(dir / "OLD.DBD").size(), static_cast<size_t>(SystemDataFileBytes));

  PutFile(dir / "OLD.DBA", std::vector<uint8_t>(10, 'x'));
  chmod((dir / "OLD.DBA").c_str(), 0604);
  ASSERT_EQ(WriteAsciiFile(dir / "OLD.DBA", 25), 1);
  EXPECT_EQ(modeOf(dir / "OLD.DBA"), 0604u);
  EXPECT_GT(FileBytes(dir / "OLD.DBA").size(), 1000u);
  umask(mask);
}

// A FIFO named like a settings, print, system data or ASCII file held the tool
// in open(); now every such file is refused at once, as an unreadable one is.
TEST(NotAFile, FifosAndDevicesAreRefusedWithoutBlocking) {
  ScratchDir dir;
  const std::string fifo = dir / "FIFO.DBD";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/null")}) {
    for (const char* mode : {"RB", "AT", "CT", "WB"}) EXPECT_EQ(OpenFile(path, mode), -1) << path << " " << mode;
  }
  SystemDataLoaded = 1;
  EXPECT_EQ(ReadSystemDataFile(fifo), -1);
  EXPECT_EQ(SystemDataLoaded, 1);
  char comment[FileCommentLength + 1] = "kept";
  EXPECT_EQ(ReadFileComment(fifo, comment), -1);
  EXPECT_STREQ(comment, "kept");
  EXPECT_EQ(WriteSystemDataFile(fifo, "x"), -1);
}

}  // namespace
}  // namespace velx::testing
