// e4870 backup SITES.toml --archive DIR: every exchange of the sites file saved
// into a git archive, one commit for what changed.
#include <CLI/CLI.hpp>

#include <memory>

#include "cli/backup_run.h"
#include "cli/backup_sites.h"
#include "cli/command.h"
#include "cli/exchange_link.h"
#include "platform/child_jobs.h"

namespace velx {

std::string CheckWithSaveParser(const std::vector<std::string>& options) {
  CLI::App save;
  cli::ConnectionChoice choice;
  cli::AddConnectionOptions(save, choice);
  std::vector<std::string> reversed(options.rbegin(), options.rend());  // as CLI11 takes them
  try {
    save.parse(reversed);
  } catch (const CLI::RequiresError& error) {
    // One option alone may need another (--dial needs --modem): the site's whole set tells.
    return options.size() <= 2 ? "" : error.what();
  } catch (const CLI::ParseError& error) {
    return error.what();
  }
  return "";
}

namespace cli {

CommandRunner DefineBackup(CLI::App& command) {
  auto request = std::make_shared<BackupRequest>();
  command.add_option("SITES", request->sitesFile, "the sites file: [defaults] and one [site.NAME] per exchange")
      ->required()
      ->option_text("SITES.toml");
  command.add_option("--archive", request->archiveDir, "the git repository of the backups (made when missing)")
      ->required()
      ->option_text("DIR");
  command.add_option("--jobs", request->jobs, "saves at once (default: one per distinct port)")
      ->check(CLI::PositiveNumber)
      ->option_text("N");
  command.add_option("--site", request->sites, "back up this site only (may be repeated)")->option_text("NAME");
  command.add_option("--json", request->jsonFile, "write the report as JSON to FILE (- for standard output)")
      ->option_text("FILE");
  return [request](const CommandLineHost& host) {
    BackupRequest run = *request;
    run.program = OwnProgramPath();
    return RunBackup(run, {host.out, host.err, host.stderrIsTerminal});
  };
}

}  // namespace cli

}  // namespace velx
