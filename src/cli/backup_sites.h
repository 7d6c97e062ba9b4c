#pragma once
// The sites file of `e4870 backup`: a [defaults] table and one [site.NAME]
// table per exchange, each holding the connection options of `e4870 save`.
#include <functional>
#include <string>
#include <vector>

namespace velx {

// A connection option as `save` takes it: the key of the sites file and its value as text.
struct SiteOption {
  std::string key;  // "port", "baud", ... "password_file"
  std::string value;
  std::string where;  // "sites.toml:7: key `defaults.baud`", for a refusal
};

struct Site {
  std::string name;                 // the archive's file name without ".DBD"
  std::vector<SiteOption> options;  // the defaults overlaid by the site's own keys, in key order
  int line = 0;                     // where the site's table starts in the file

  // The value of key, or "" when neither the site nor the defaults set it.
  std::string Option(const std::string& key) const;
};

struct SitesFile {
  std::vector<Site> sites;  // in the order of the file
  std::string fault;        // "sites.toml:12: key `baud`: ..." when the file is refused; empty when read
};

// Letters, digits, '-' and '_', 1 to 64 of them.
int IsSiteName(const std::string& name);

// The parser of `save` over the options of a site ("--baud", "9600", ...):
// empty when it takes them, else its complaint.
using SaveOptionCheck = std::function<std::string(const std::vector<std::string>& options)>;

// Reads and checks the whole file before anything connects: each key's kind
// here, then its value and the site's whole set by check. Relative file names
// in it (password_file) count from the file's own directory and come back absolute.
SitesFile ReadSitesFile(const std::string& path, const SaveOptionCheck& check = {});

// The connection options' own parser, that of `save` (in backup.cpp).
std::string CheckWithSaveParser(const std::vector<std::string>& options);

// The options of the site as `save` takes them, without the file to write.
std::vector<std::string> SaveOptions(const Site& site);

// The command line of the `save` child that backs the site up into out.
std::vector<std::string> SaveArguments(const Site& site, const std::string& out);

}  // namespace velx
