/*
 * Exports a table as CSV, imports a CSV into a system data file, checks such a file and lists the
 * tables. The three that take a file share the global SystemData: ReadDataFile fills it, then the
 * sheet and check functions work on it without being handed the data, and an import writes it out
 * again. The file must therefore be read first, and each such read replaces what an earlier call
 * left there. Results go to the caller's out and complaints to its err, and the return value is
 * one of the three codes below.
 */
#include "cli/sheet_commands.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "cli/sheets.h"
#include "model/system_data.h"
#include "screens/file_check.h"
#include "screens/sheet_tables.h"
#include "transfer/system_data_file.h"
#include "ui/tables/messages.h"

namespace velx {

namespace {

constexpr int Done = 0;
// Only CheckFile returns this: the file could be read, but the screens would refuse something in
// it.
constexpr int Faults = 1;
// The request was not carried out; the reason has already gone to err.
constexpr int Refused = 2;

void Complain(const SheetOutput& output, const std::string& text) { output.err("e4870: " + text + "\n"); }

// Reads the file into SystemData: true, or false after the reader's error text.
bool ReadDataFile(const std::string& path, const SheetOutput& output) {
  if (ReadSystemDataFile(path) == 0) return true;
  // The read has failed already; stat only picks the words, telling a file that is there but does
  // not load from one that is not found.
  struct stat info;
  Complain(output, path + ": " + ErrorText(stat(path.c_str(), &info) == 0 ? ErrorLoad : ErrorFileNotFound));
  return false;
}

// Null once the complaint has been made, so a caller has only to return Refused.
const SheetTable* TableNamed(const std::string& name, const SheetOutput& output) {
  const SheetTable* table = FindSheetTable(name);
  if (!table) Complain(output, "no table \"" + name + "\"; the tables are:\n" + SheetTableList());
  return table;
}

bool ReadText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  // An empty file sets the fail bit on the string stream, not on the input, so it still counts as
  // read and gives an empty text.
  all << in.rdbuf();
  text = all.str();
  return !in.bad();
}

// The 30 bytes of the file's comment as they stand, so that the new file keeps them exactly.
std::string RawComment(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string comment(FileCommentLength, ' ');
  // With a file shorter than the comment, the bytes not read stay blank.
  in.read(comment.data(), FileCommentLength);
  return comment;
}

// Catches links and other spellings of one path. A target that does not exist yet has nothing to
// be equivalent to, so the normalised paths decide.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error) && !error;
}

std::string Counted(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

}  // namespace

std::string SheetTableList() {
  std::string list;
  for (const SheetTable& t : SheetTables) {
    // Names are padded to 20 columns so that the descriptions line up.
    char line[160];
    std::snprintf(line, sizeof line, "%-20s %s\n", t.name, t.what);
    list += line;
  }
  return list;
}

int ExportTable(const ExportRequest& request, const SheetOutput& output) {
  // The table is looked up before the file is read, so a misspelt name leaves SystemData
  // untouched.
  const SheetTable* table = TableNamed(request.table, output);
  if (!table) return Refused;
  if (!ReadDataFile(request.file, output)) return Refused;
  std::string text = ExportSheet(*table);
  // No name and "-" both mean the caller's out; a file really called "-" has to be given as "./-".
  if (request.output.empty() || request.output == "-") {
    output.out(text);
    return Done;
  }
  // A spreadsheet's file never takes the place of a system data file.
  if (IsSystemDataPath(request.output) ||
      ReplaceWholeFile(request.output, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())) != 0) {
    Complain(output, request.output + ": " + ErrorText(ErrorSave));
    return Refused;
  }
  return Done;
}

int ImportTable(const ImportRequest& request, const SheetOutput& output) {
  const SheetTable* table = TableNamed(request.table, output);
  if (!table) return Refused;
  // An explicit output wins over inPlace; the input file becomes the target only when no output is
  // named.
  std::string target = request.output.empty() && request.inPlace ? request.file : request.output;
  if (target.empty()) {
    Complain(output, "give the file to write with -o B.DBD, or --in-place");
    return Refused;
  }
  if (!IsSystemDataPath(target)) {
    Complain(output, target + ": a system data file's name holds .DBD");
    return Refused;
  }
  // Keeps the input from being replaced by accident; with inPlace that is what was asked for, so
  // the test is skipped.
  if (!request.inPlace && SameFile(request.file, target)) {
    Complain(output, target + ": is " + request.file + " itself; give --in-place to replace it");
    return Refused;
  }
  std::string csv;
  if (!ReadText(request.csv, csv)) {
    Complain(output, request.csv + ": cannot be read");
    return Refused;
  }
  if (!ReadDataFile(request.file, output)) return Refused;
  // Must come before the write, since the target may be this very file.
  std::string comment = RawComment(request.file);
  SheetImport result = ImportSheet(*table, csv, request.csv);
  // All the errors are listed at once, and one is enough to leave the target unwritten.
  if (!result.errors.empty()) {
    std::string text;
    for (const std::string& e : result.errors) text += e + "\n";
    output.err(text);
    Complain(output, Counted(static_cast<int>(result.errors.size()), "error", "errors") + "; nothing written");
    return Refused;
  }
  if (WriteSystemDataFile(target, comment) != 0) {
    Complain(output, target + ": " + ErrorText(ErrorSave));
    return Refused;
  }
  output.out(Counted(result.rowsChanged, "row", "rows") + " changed on " + Counted(result.pagesChanged, "page", "pages") +
             "\n");
  return Done;
}

int CheckFile(const std::string& file, const SheetOutput& output) {
  if (!ReadDataFile(file, output)) return Refused;
  std::vector<std::string> faults = CheckSystemData();
  std::string text;
  for (const std::string& f : faults) text += f + "\n";
  // The faults are the result asked for, so they go to out and not err; a file without faults
  // gives an empty text.
  output.out(text);
  return faults.empty() ? Done : Faults;
}

}  // namespace velx
