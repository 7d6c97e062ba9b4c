// The registry of subcommands: a new one is its file plus one line here.
#include "cli/command.h"

namespace velx::cli {

// The table below takes the address of each of these, so a new command needs its declaration here
// as well as its row; one that is declared but never defined fails at link time.
CommandRunner DefineDiff(CLI::App&);
CommandRunner DefineConvert(CLI::App&);
CommandRunner DefineSave(CLI::App&);
CommandRunner DefineLoad(CLI::App&);
CommandRunner DefineBackup(CLI::App&);
CommandRunner DefineExport(CLI::App&);
CommandRunner DefineImport(CLI::App&);
CommandRunner DefineCheck(CLI::App&);
CommandRunner DefineAudit(CLI::App&);
CommandRunner DefineServe(CLI::App&);

namespace {

// Names must differ, since CLI11 throws when a second subcommand of the same name is added, and
// none may be "help", which Dispatch answers before any lookup. The synopsis is only text for
// usage lines: a changed argument has to be changed in the command's define function too.
const Subcommand Registry[] = {
    {"diff", "A.DBD B.DBD", "compare two system data files page by page", DefineDiff},
    {"convert", "A.DBD OUT.DBA|- [--page-length N]", "write the ASCII converted file of a system data file",
     DefineConvert},
    {"save", "OUT.DBD [--port DEV] [--comment TEXT]", "copy the exchange's system data into a file", DefineSave},
    {"load", "IN.DBD [--port DEV] [--preview] [--dry-run] [--verify] [--yes]", "load a file into the exchange",
     DefineLoad},
    {"backup", "SITES.toml --archive DIR [--jobs N] [--site NAME]... [--json FILE]",
     "save every exchange of a sites file into a versioned git archive", DefineBackup},
    {"export", "A.DBD TABLE [-o FILE.csv] | --list", "write a table of a system data file as CSV for a spreadsheet",
     DefineExport},
    {"import", "A.DBD TABLE FILE.csv -o B.DBD [--in-place]",
     "put a spreadsheet's rows into a system data file, checked as the screens check them", DefineImport},
    {"check", "A.DBD", "run every screen's checks over every page of a system data file", DefineCheck},
    {"audit", "[--since DATE] [--port DEV] [--json]", "show the audit trail: every change sent to an exchange",
     DefineAudit},
    {"serve", "--archive DIR [--listen HOST:PORT]", "show the backup archive's history as web pages", DefineServe},
};

}  // namespace

// The table lasts as long as the process, so the span and pointers into it, such as those Find
// returns, stay valid.
std::span<const Subcommand> Subcommands() { return Registry; }

}  // namespace velx::cli
