/*
 * Reads the TOML sites file into a list of sites with their connection options, and turns a site
 * back into the command line of a save. ReadSitesFile collects the defaults first, then walks the
 * site tables in file order, lays each site's keys over the defaults and hands the result to the
 * given check. Faults found in the tables meet in one Reader, which keeps a single message. The
 * result is all or nothing: either every site, or a fault with an empty list.
 */
#include "cli/backup_sites.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <map>
#include <sstream>
#include <string_view>

#include <toml.hpp>

#include "cli/data_files.h"
#include "platform/file_handle.h"

namespace velx {

namespace {

enum class Kind { Text, Number };

struct OptionRule {
  const char* key;
  Kind kind;
};

// The connection options of `save`; their values are checked by its own parser.
const std::array<OptionRule, 10> OptionRules = {{
    {"port", Kind::Text},
    {"baud", Kind::Number},
    {"nl", Kind::Text},
    {"bits", Kind::Number},
    {"parity", Kind::Text},
    {"stop", Kind::Number},
    {"modem", Kind::Text},
    {"dial", Kind::Text},
    {"init", Kind::Text},
    {"password_file", Kind::Text},
}};

const OptionRule* RuleOf(const std::string& key) {
  for (const OptionRule& rule : OptionRules)
    if (key == rule.key) return &rule;
  return nullptr;
}

using Value = toml::value;

// Far beyond a fleet's sites: what is longer is no sites file.
constexpr size_t LongestSitesFile = 16u << 20;

// "password_file" is --password-file on the command line.
std::string Flag(const std::string& key) {
  std::string flag = "--" + key;
  std::replace(flag.begin(), flag.end(), '_', '-');
  return flag;
}

std::string Where(const std::string& path, const Value& value) {
  return path + ":" + std::to_string(value.location().line());
}

std::string KeyNames() {
  std::string text;
  for (const OptionRule& rule : OptionRules) text += (text.empty() ? "" : ", ") + std::string(rule.key);
  return text;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A refusal stops nothing: it is noted in fault and the walk goes on, so a fault found later but
// standing earlier in the file can still win.
struct Reader {
  std::string path;
  std::filesystem::path base;  // the file's directory
  std::string fault;
  size_t faultLine = 0;

  // Tables come in no fixed order: the fault reported is the first in the file.
  void Refuse(const Value& at, const std::string& key, const std::string& why) {
    size_t line = at.location().line();
    if (!fault.empty() && line >= faultLine) return;
    fault = Where(path, at) + ": key `" + key + "`: " + why;
    faultLine = line;
  }

  // Each value alone names its own line; the whole set (options that exclude
  // each other) names the site's.
  void Check(const Site& site, const Value& table, const std::string& key, const SaveOptionCheck& check) {
    for (const SiteOption& option : site.options) {
      std::string complaint = check({Flag(option.key), option.value});
      // option.where may point into [defaults], where the value really stands. faultLine stays 0,
      // so no later Refuse replaces this message.
      if (!complaint.empty() && fault.empty()) fault = option.where + ": " + complaint;
    }
    if (!fault.empty()) return;
    std::string complaint = check(SaveOptions(site));
    if (!complaint.empty()) Refuse(table, key, complaint);
  }

  // The options of one table, checked; a refusal leaves fault set.
  std::map<std::string, SiteOption> Options(const Value& table, const std::string& prefix) {
    std::map<std::string, SiteOption> options;
    for (const auto& [key, value] : table.as_table()) {
      std::string name = prefix + key;
      const OptionRule* rule = RuleOf(key);
      if (!rule) {
        Refuse(value, name, "unknown key (known: " + KeyNames() + ")");
        continue;
      }
      std::string text;
      // The TOML type must fit the rule: baud = 9600 becomes the text "9600", while baud = "9600"
      // is refused.
      if (rule->kind == Kind::Number && value.is_integer()) {
        text = std::to_string(value.as_integer());
      } else if (rule->kind == Kind::Text && value.is_string()) {
        text = value.as_string().str;
      } else {
        Refuse(value, name, rule->kind == Kind::Number ? "must be a number" : "must be a quoted string");
        continue;
      }
      // Other texts may be empty here and are left to the check; an empty port would look like one
      // never set, as Site::Option returns "" for both.
      if (text.empty() && (name.ends_with("port") || name.ends_with("password_file"))) {
        Refuse(value, name, "is empty");
        continue;
      }
      // An absolute name replaces base, a relative one is joined to it: "../pw/hq" in a file under
      // /etc/e4870 becomes /etc/pw/hq. The disk is not consulted.
      if (key == "password_file") text = (base / text).lexically_normal().string();
      options[key] = {key, text, Where(path, value) + ": key `" + name + "`"};
    }
    return options;
  }
};

}  // namespace

std::string Site::Option(const std::string& key) const {
  for (const SiteOption& option : options)
    if (option.key == key) return option.value;
  return "";
}

// Keeping out dots and slashes makes NAME.DBD a plain file name directly inside the archive and
// stage directories. The unsigned char matters, since isalnum is undefined for other negative
// values.
int IsSiteName(const std::string& name) {
  if (name.empty() || name.size() > 64) return 0;
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '-' && c != '_') return 0;
  return 1;
}

SitesFile ReadSitesFile(const std::string& path, const SaveOptionCheck& check) {
  SitesFile result;
  Value root;
  // Read first as a plain file: a FIFO or a device in its place is refused, not waited on.
  std::string text;
  if (ReadRegularFile(path, text, LongestSitesFile) != 0) {
    result.fault = path + ": cannot be read (" + cli::ReadFault(errno) + ")";
    return result;
  }
  try {
    std::istringstream stream(text);
    root = toml::parse(stream, path);
  } catch (const toml::syntax_error& error) {
    // toml11 names the line in its own multi-line text; its first line is the reason.
    std::string what = error.what();
    what = what.substr(0, what.find('\n'));
    if (what.rfind("[error] ", 0) == 0) what.erase(0, 8);
    result.fault = path + ":" + std::to_string(error.location().line()) + ": " + what;
    return result;
  } catch (const std::exception& error) {
    result.fault = path + ": cannot be read (" + std::string(error.what()) + ")";
    return result;
  }

  Reader reader{path, std::filesystem::absolute(path).parent_path(), "", 0};
  std::map<std::string, SiteOption> defaults;
  // Only remembered in the loop below: every default must be known before a site is built,
  // whichever table comes first. It points into root, which must outlive it.
  const Value* sites = nullptr;
  for (const auto& [key, value] : root.as_table()) {
    if (key == "defaults" && value.is_table()) {
      defaults = reader.Options(value, "defaults.");
    } else if (key == "site" && value.is_table()) {
      sites = &value;
    } else {
      reader.Refuse(value, key, "unknown table (a sites file holds [defaults] and [site.NAME] tables)");
    }
  }

  std::map<std::string, std::string> lowerNames;
  std::vector<std::pair<std::string, const Value*>> tables;
  if (sites)
    for (const auto& [name, table] : sites->as_table()) tables.emplace_back(name, &table);
  // Gives result.sites the order of the file, and makes the later of two clashing names the one
  // refused.
  std::stable_sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) {
    return a.second->location().line() < b.second->location().line();
  });
  {
    for (const auto& [name, tablePointer] : tables) {
      const Value& table = *tablePointer;
      std::string key = "site." + name;
      if (!table.is_table()) {
        reader.Refuse(table, key, "must be a table [" + key + "]");
        continue;
      }
      if (!IsSiteName(name)) {
        reader.Refuse(table, key, "a site name is letters, digits, '-' and '_' (it names the archive's file)");
        continue;
      }
      // Two names apart only in case would be one file on a case-blind file system.
      auto [other, fresh] = lowerNames.emplace(Lower(name), name);
      // With HQ first and hq after it, emplace leaves the entry of HQ in place, and the refusal
      // names it through other.
      if (!fresh) {
        reader.Refuse(table, key, "the same name as site." + other->second + " but for case");
        continue;
      }
      // Each site starts from its own copy of the defaults: with baud 9600 there and 19200 in the
      // site, 19200 stays. The map also gives Site::options its key order.
      std::map<std::string, SiteOption> options = defaults;
      for (auto& [k, v] : reader.Options(table, key + ".")) options[k] = v;
      // Asks the table, not options: a port refused above for its kind is absent from options but
      // is not reported as missing too.
      if (!table.contains("port") && defaults.find("port") == defaults.end())
        reader.Refuse(table, key + ".port", "missing (no port in the site or [defaults])");
      Site site{name, {}, static_cast<int>(table.location().line())};
      for (auto& [k, v] : options) site.options.push_back(v);
      // The check runs only while nothing has been refused, so it never sees a site with refused
      // keys left out.
      if (check && reader.fault.empty()) reader.Check(site, table, key, check);
      result.sites.push_back(std::move(site));
    }
  }
  if (reader.fault.empty() && result.sites.empty()) reader.fault = path + ": no [site.NAME] table";
  if (!reader.fault.empty()) {
    result.sites.clear();
    result.fault = reader.fault;
    return result;
  }
  return result;
}

// Flag and value are separate words, so a value with spaces needs no quoting: baud 9600 gives
// "--baud", "9600".
std::vector<std::string> SaveOptions(const Site& site) {
  std::vector<std::string> options;
  for (const SiteOption& option : site.options) {
    options.push_back(Flag(option.key));
    options.push_back(option.value);
  }
  return options;
}

std::vector<std::string> SaveArguments(const Site& site, const std::string& out) {
  std::vector<std::string> args = {"save", out};
  for (const std::string& word : SaveOptions(site)) args.push_back(word);
  return args;
}

}  // namespace velx
