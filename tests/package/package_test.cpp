// The .deb as a user gets it: built by CPack, unpacked with dpkg-deb, its
// programs run and its man pages read from the unpacked tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "cli/command.h"
#include "package_tools.h"
#include "package_version.h"
#include "package/shell.h"
#include "ui/tables/banner.h"

namespace velx::test {
namespace {

const std::string BinaryDir = VELX_BINARY_DIR;

// man with groff's warnings on, as a Debian check runs it; the rendering is thrown away.
ShellResult CheckManPage(const std::string& page, const ScratchDir& scratch) {
  // Only stdout is discarded, so groff's warnings stay in the result's err, which is what the
  // callers look at. The path is put between single quotes and so must not hold one itself.
  return Shell(
      "LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z '" + page + "' >/dev/null",
      scratch);
}

std::string RenderManPage(const std::string& page, const ScratchDir& scratch) {
  // Only the text comes back, so a failed man run shows up as missing strings in the caller's
  // searches. The 200 columns leave fewer line breaks that could split a searched phrase.
  return Shell("LC_ALL=C.UTF-8 MANWIDTH=200 man -l '" + page + "'", scratch).out;
}

TEST(Package, TheDebHoldsRunnableProgramsTheirPagesAndTheirCompletion) {
  ScratchDir scratch;
  // An empty path would turn the directories below into "/out" and "/root" at the top of the file
  // system, so the test stops here first.
  ASSERT_FALSE(scratch.Path().empty());
  // CPack reads the build tree's configuration, but -B puts the package under the scratch
  // directory.
  ShellResult built = Shell(std::string(CpackCommand) + " -G DEB --config '" + BinaryDir + "/CPackConfig.cmake' -B '" +
                                scratch.Path() + "/out'",
                            scratch);
  ASSERT_EQ(built.exitCode, 0) << built.out << built.err;

  std::string arch = Shell("dpkg --print-architecture", scratch).out;
  // Cuts the newline that dpkg prints, so "amd64\n" becomes "amd64" and can go into a file name.
  arch = arch.substr(0, arch.find('\n'));
  // With version 1.2 on amd64 this gives out/e4870_1.2_amd64.deb. If CPack names the file
  // differently, the dpkg-deb call below fails and the message shows the expected path.
  std::string deb = scratch.Path() + "/out/e4870_" + PackageVersion + "_" + arch + ".deb";
  ShellResult fields = Shell("dpkg-deb -f '" + deb + "' Package Version Architecture Depends Description", scratch);
  ASSERT_EQ(fields.exitCode, 0) << "no " << deb << "\n" << built.out << fields.err;
  EXPECT_NE(fields.out.find("Package: e4870\n"), std::string::npos) << fields.out;
  // The closing newline makes the whole value count: 1.2 does not match a field that reads 1.2.1.
  EXPECT_NE(fields.out.find(std::string("Version: ") + PackageVersion + "\n"), std::string::npos) << fields.out;
  // dpkg-shlibdeps found the libraries the programs are linked with.
  EXPECT_NE(fields.out.find("libc6"), std::string::npos) << fields.out;
  EXPECT_NE(fields.out.find("libncursesw6"), std::string::npos) << fields.out;
  EXPECT_NE(fields.out.find("VB-MX4870"), std::string::npos) << fields.out;

  // The listing is in tar's long format, where the sixth column is the path, after mode, owner,
  // size, date and time.
  ShellResult contents = Shell("dpkg-deb -c '" + deb + "' | awk '{print $6}'", scratch);
  ASSERT_EQ(contents.exitCode, 0) << contents.err;
  for (const char* path : {"./usr/bin/e4870", "./usr/bin/velx-sim", "./usr/share/man/man1/e4870.1.gz",
                           "./usr/share/man/man1/velx-sim.1.gz", "./usr/share/bash-completion/completions/e4870",
                           "./usr/share/bash-completion/completions/velx-sim", "./usr/share/doc/e4870/README.md",
                           "./usr/share/doc/e4870/copyright", "./usr/share/doc/e4870/changelog.gz"})
    EXPECT_NE(contents.out.find(std::string(path) + "\n"), std::string::npos) << path << " missing from\n"
                                                                              << contents.out;
  // Nothing of the build (libraries, tests, benchmarks) and nothing outside /usr.
  std::istringstream lines(contents.out);
  // Directories are listed too, with a trailing slash, so "./usr/" passes the prefix test and the
  // root entry "./" needs its own case.
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(line.rfind("./usr/", 0) == 0 || line == "./", true) << line;
    EXPECT_EQ(line.find("test"), std::string::npos) << line;
    EXPECT_EQ(line.find("bench"), std::string::npos) << line;
    // The length test must come first: size() is unsigned, and subtracting 2 from a shorter line
    // would wrap to a huge position and make compare throw.
    EXPECT_FALSE(line.size() > 2 && line.compare(line.size() - 2, 2, ".a") == 0) << line;
  }

  std::string root = scratch.Path() + "/root";
  // -x only extracts the files, so nothing is installed on the machine and the programs run from
  // the scratch tree.
  ASSERT_EQ(Shell("dpkg-deb -x '" + deb + "' '" + root + "'", scratch).exitCode, 0);
  ShellResult version = Shell("'" + root + "/usr/bin/e4870' --version", scratch);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string("e4870 ") + PackageVersion + "\n" + ProductBanner + "\n");
  ShellResult simHelp = Shell("'" + root + "/usr/bin/velx-sim' --help", scratch);
  EXPECT_EQ(simHelp.exitCode, 0);
  for (const char* part : {"--pty", "Exit codes:", "environment variables"})
    EXPECT_NE(simHelp.out.find(part), std::string::npos) << part << " not in\n" << simHelp.out;
  EXPECT_EQ(Shell("'" + root + "/usr/bin/velx-sim' --version", scratch).out,
            std::string("velx-sim ") + PackageVersion + "\n");

  for (const char* page : {"e4870", "velx-sim"}) {
    std::string path = root + "/usr/share/man/man1/" + page + ".1.gz";
    ShellResult checked = CheckManPage(path, scratch);
    EXPECT_EQ(checked.exitCode, 0) << page;
    // The exit code alone is not enough, because a warning is reported as text on stderr.
    EXPECT_EQ(checked.err, "") << page;
  }
  // The page of e4870 carries what its option tables say.
  std::string manual = RenderManPage(root + "/usr/share/man/man1/e4870.1.gz", scratch);
  EXPECT_NE(manual.find(std::string("e4870 ") + PackageVersion), std::string::npos);
  for (const EnvironmentVariable& variable : EnvironmentVariables())
    EXPECT_NE(manual.find(variable.name), std::string::npos) << variable.name;
  // A name must start an indented line and end at a space or newline, so a mention in running text
  // or a longer name with the same beginning does not count.
  for (const cli::Subcommand& command : cli::Subcommands())
    EXPECT_TRUE(manual.find(std::string("\n   ") + command.name + " ") != std::string::npos ||
                manual.find(std::string("\n   ") + command.name + "\n") != std::string::npos)
        << command.name;
  // The table holds names without their dashes, which are added here to match the page.
  for (const ToolOptionSpec& option : ToolOptionSpecs())
    EXPECT_NE(manual.find(std::string("--") + option.name), std::string::npos) << option.name;
  std::string simManual = RenderManPage(root + "/usr/share/man/man1/velx-sim.1.gz", scratch);
  for (const char* option : {"--pty", "--listen", "--data", "--dial-result", "--refuse", "--baud"})
    EXPECT_NE(simManual.find(option), std::string::npos) << option;
}

// The check above would see a fault: a page with an unknown request does not pass it.
TEST(Package, TheManPageCheckFailsOnGroffWarnings) {
  ScratchDir scratch;
  std::string page = scratch.Path() + "/bad.1";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // page before man reads it. Both the undefined request .XY and the unknown font Q give groff
  // something to warn about.
  std::ofstream(page) << ".TH BAD 1\n.SH NAME\nbad \\- a page\n.SH DESCRIPTION\n.XY unknown request\n\\fQ font\n";
  EXPECT_NE(CheckManPage(page, scratch).err, "");
}

}  // namespace
}  // namespace velx::test
