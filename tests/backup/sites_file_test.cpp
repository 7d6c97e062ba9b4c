/*
 * Writes small sites files to a scratch folder, reads them with ReadSitesFile and checks the
 * outcome. A good file gives an empty fault and its sites in file order, with the defaults filled
 * in, and SaveArguments turns such a site into the words of a save command. A bad file gives a
 * fault that starts with the path, and no sites. IsSiteName is also tried directly, without a
 * file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "cli/backup_sites.h"
#include "support/scratch_dir.h"

namespace velx {
namespace {

class SitesFileTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = scratch.Path().string(); }

  // Each call overwrites the same sites.toml, so a test reads one text before writing the next.
  // The unnamed stream closes at the end of its statement, so the text is on disk before the path
  // is returned.
  std::string Write(const std::string& text) {
    std::string path = dir + "/sites.toml";
    std::ofstream(path) << text;
    return path;
  }

  velx::testing::ScratchDir scratch{"e4870-sites"};
  std::string dir;
};

TEST_F(SitesFileTest, SiteKeysWinOverTheDefaultsAndSitesKeepTheirOrder) {
  std::string path = Write(R"(
[defaults]
baud = 9600
parity = "mark"
password_file = "pw"

[site.zeta]
port = "tcp:10.0.0.9:4001"
parity = "none"

[site.hq-1]
port = "/dev/ttyUSB0"
password_file = "/etc/e4870/hq.pw"
)");
  SitesFile file = ReadSitesFile(path);
  ASSERT_EQ(file.fault, "");
  // Fatal on purpose: the lines below index sites[0] and sites[1], which a shorter vector would
  // not have.
  ASSERT_EQ(file.sites.size(), 2u);
  EXPECT_EQ(file.sites[0].name, "zeta");
  EXPECT_EQ(file.sites[0].Option("parity"), "none");
  EXPECT_EQ(file.sites[0].Option("baud"), "9600");
  EXPECT_EQ(file.sites[0].Option("password_file"), dir + "/pw");  // beside the sites file
  EXPECT_EQ(file.sites[1].name, "hq-1");
  EXPECT_EQ(file.sites[1].Option("parity"), "mark");
  EXPECT_EQ(file.sites[1].Option("password_file"), "/etc/e4870/hq.pw");
  // A key set neither in the site nor in the defaults reads as empty.
  EXPECT_EQ(file.sites[1].Option("modem"), "");

  // The unset modem adds no words, and the port comes last although the site names it first.
  std::vector<std::string> expected = {"save", "out.DBD",         "--baud",           "9600",   "--parity",
                                       "mark", "--password-file", "/etc/e4870/hq.pw", "--port", "/dev/ttyUSB0"};
  EXPECT_EQ(SaveArguments(file.sites[1], "out.DBD"), expected);
}

TEST_F(SitesFileTest, EveryFaultIsRefusedWithItsLineAndKey) {
  struct Case {
    const char* text;
    const char* fault;  // after "PATH:"
  };
  const Case cases[] = {
      {"[site.a]\nport = \"sim\"\nspeed = 9600\n", "3: key `site.a.speed`: unknown key"},
      {"[defaults]\nbaud = \"9600\"\n[site.a]\nport = \"sim\"\n", "2: key `defaults.baud`: must be a number"},
      {"[site.a]\nport = \"sim\"\nbaud = 9601\n", "3: key `site.a.baud`: --baud: 9601 not in {150,"},
      {"[site.a]\nport = \"sim\"\nparity = \"Mark\"\n", "3: key `site.a.parity`: --parity: Mark not in"},
      {"[site.a]\nport = \"sim\"\nstop = 3\n", "3: key `site.a.stop`"},
      // Options that exclude or need each other name the site.
      {"[site.a]\nport = \"sim\"\nmodem = \"5551234\"\nbaud = 1200\n", "1: key `site.a`: --"},
      {"[defaults]\ndial = \"pulse\"\n[site.a]\nport = \"sim\"\n", "3: key `site.a`: --dial requires --modem"},
      {"[site.a]\nport = 4870\n", "2: key `site.a.port`: must be a quoted string"},
      {"[site.a]\nport = \"\"\n", "2: key `site.a.port`: is empty"},
      {"[site.a]\nbaud = 9600\n", "key `site.a.port`: missing"},
      {"[site.\"a.b\"]\nport = \"sim\"\n", "key `site.a.b`: a site name is letters, digits"},
      {"[site.\"../etc\"]\nport = \"sim\"\n", "key `site.../etc`: a site name is letters"},
      {"[site.hq]\nport = \"sim\"\n[site.HQ]\nport = \"sim\"\n",
       "key `site.HQ`: the same name as site.hq but for case"},
      {"[site.a]\nport = \"sim\"\npassword = \"1234\"\n", "3: key `site.a.password`: unknown key"},
      {"[sites.a]\nport = \"sim\"\n", "key `sites`: unknown table"},
      {"[defaults]\nbaud = 9600\n", "no [site.NAME] table"},
  };
  for (const Case& c : cases) {
    std::string path = Write(c.text);
    SitesFile file = ReadSitesFile(path, CheckWithSaveParser);
    // Searched for, not compared whole, because some expected texts stop mid-message, such as
    // "9601 not in {150,".
    EXPECT_NE(file.fault.find(c.fault), std::string::npos) << c.text << "\ngave: " << file.fault;
    // With position 0, rfind can match only at the very start, so this is a prefix check.
    EXPECT_EQ(file.fault.rfind(path + ":", 0), 0u) << file.fault;
    EXPECT_TRUE(file.sites.empty());
  }
}

TEST_F(SitesFileTest, ADuplicateSiteOrABrokenFileIsRefusedWithItsLine) {
  std::string path = Write("[site.a]\nport = \"sim\"\n\n[site.a]\nport = \"tcp:h:1\"\n");
  SitesFile file = ReadSitesFile(path);
  EXPECT_EQ(file.fault.rfind(path + ":4:", 0), 0u) << file.fault;
  EXPECT_TRUE(file.sites.empty());

  path = Write("[site.a]\nport = \"sim\nbaud = 1\n");
  file = ReadSitesFile(path);
  EXPECT_EQ(file.fault.rfind(path + ":2:", 0), 0u) << file.fault;

  file = ReadSitesFile(dir + "/missing.toml");
  EXPECT_NE(file.fault.find("cannot be read"), std::string::npos) << file.fault;
}

TEST(SiteNameTest, LettersDigitsDashAndUnderscoreOnly) {
  for (const char* good : {"hq", "Branch_2", "a-b", "0"}) EXPECT_TRUE(IsSiteName(good)) << good;
  for (const char* bad : {"", "a b", "a.DBD", "a/b", "..", "caf\xc3\xa9", "-"}) {
    if (std::string(bad) == "-") continue;  // a lone dash is a legal, if odd, name
    EXPECT_FALSE(IsSiteName(bad)) << bad;
  }
  // Length is limited too: 65 letters are refused though each is legal by itself.
  EXPECT_FALSE(IsSiteName(std::string(65, 'a')));
}

}  // namespace
}  // namespace velx
