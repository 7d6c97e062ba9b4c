/*
 * Lets the operator type a directory and then load, save, convert or delete the files listed from
 * it. DiskFileManagement alternates between editing the directory text and ListPhase, which
 * searches the directory, shows the result in pages and hands each key to SelectionKey. The
 * Outcome of that key decides whether the list stays up, is read again, or the screen ends. One
 * FileList, allocated once at the start, carries the entries, directory, page and selected row
 * through all of this. Operations that need system data in memory go through WithSystemData.
 */
#include "transfer/disk_file_management.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "model/system_data.h"
#include "platform/cp437.h"
#include "platform/file_handle.h"
#include "transfer/system_data_file.h"
#include "ui/help.h"
#include "ui/field_editor.h"
#include "ui/keyboard.h"
#include "ui/message_line.h"
#include "ui/painter.h"
#include "ui/prompts.h"
#include "ui/tables/messages.h"
#include "ui/tables/screens.h"
#include "ui/video.h"

namespace velx {

char DirectoryText[DirectoryTextLength + 1] = "./                            ";
int (*ConvertToAscii)(const std::string& directory) = nullptr;

namespace {

constexpr int MostFiles = 1500;
constexpr int FewestFiles = 165;
constexpr int PageEntries = 15;
constexpr int FirstListRow = 7;
constexpr int LastListRow = FirstListRow + PageEntries - 1;
constexpr int ListLeft = 7;
constexpr int ListRight = 72;
constexpr int NameColumn = 8;
constexpr int CommentColumn = 23;
constexpr int DateColumn = 62;
// Names longer than this are cut on the list, so that they stop short of the comment.
constexpr int NameCells = CommentColumn - NameColumn - 1;

struct FileEntry {
  char name[256];
  char comment[FileCommentLength + 1];
  int month, day, year;
};

// Selected() and the paging need count above 0 and a row within OnPage(), so ListPhase sets page
// and row back after each search. Entries from count on are uninitialised.
struct FileList {
  std::unique_ptr<FileEntry[]> entries;
  int capacity = 0;
  int count = 0;
  std::string directory;   // the directory in use
  int page = 1;            // from 1
  int row = FirstListRow;  // the selected line

  // With 32 entries, page 3 starts at entry 30 and OnPage() is 2; row 8 there selects 30 + 8 - 7 =
  // 31, the last one.
  int First() const { return (page - 1) * PageEntries; }
  int OnPage() const { return std::min(PageEntries, count - First()); }
  const FileEntry& Selected() const { return entries[First() + row - FirstListRow]; }
  std::string PathOf(const FileEntry& entry) const { return HostDirectory(directory) + entry.name; }
};

// From SelectionKey, RereadList searches the same directory again; from ListPhase it sends the
// operator back to the directory field.
enum Outcome { StayInList, RereadList, LeaveScreen };

// As much of the table as memory allows, in steps of one page.
bool AllocateFileList(FileList& list) {
  // Both limits are multiples of 15, so every capacity tried is a number of whole pages, from 100
  // down to 11.
  for (int capacity = MostFiles; capacity >= FewestFiles; capacity -= PageEntries) {
    list.entries.reset(new (std::nothrow) FileEntry[capacity]);
    if (list.entries) {
      list.capacity = capacity;
      return true;
    }
  }
  return false;
}

EditBufferBinding DirectoryBinding() { return {DirectoryTextLength + 1, DirectoryText, sizeof DirectoryText}; }

void PaintDiskFileScreen() {
  PaintScreen(ScreenDiskFileManagement, DirectoryBinding(), 0);
  ShowCursor(false);
}

int IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? 1 : 0;
}

void DateOf(const std::string& path, FileEntry& entry) {
  struct stat info;
  // A link whose target is gone fails stat but not lstat and then shows the link's own date; when
  // both fail, the date falls back to the epoch.
  if (stat(path.c_str(), &info) != 0 && lstat(path.c_str(), &info) != 0) info.st_mtime = 0;
  struct tm local {};
  if (!localtime_r(&info.st_mtime, &local)) {
    const time_t epoch = 0;
    localtime_r(&epoch, &local);
  }
  entry.month = local.tm_mon + 1;
  entry.day = local.tm_mday;
  // Only two digits are shown; a file dated near the end of time must not
  // overflow the year on the way there.
  entry.year = 1900 + local.tm_year % 100;
}

// The matching names in name order, at most the table's capacity, each with
// its comment and date. 0 when nothing matches.
int SearchDirectory(FileList& list) {
  std::vector<std::string> names;
  std::error_code error;
  std::string host = HostDirectory(list.directory);
  // The error_code overloads keep an unreadable directory from throwing: the loop ends with the
  // names found so far, and with none the caller reports that no file was found.
  for (std::filesystem::directory_iterator it(host, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (MatchesFilePattern(name) && name.size() < sizeof FileEntry::name) names.push_back(std::move(name));
  }
  // Sorting comes before the cut to capacity, so a directory too large for the table loses the
  // names last in order, not whichever the system gave last. The order is by byte, upper case
  // ahead of lower.
  std::sort(names.begin(), names.end());
  list.count = std::min(static_cast<int>(names.size()), list.capacity);
  for (int i = 0; i < list.count; ++i) {
    FileEntry& entry = list.entries[i];
    std::memcpy(entry.name, names[i].c_str(), names[i].size() + 1);
    // A system data file whose comment cannot be read shows none.
    std::memset(entry.comment, ' ', FileCommentLength);
    entry.comment[FileCommentLength] = '\0';
    // A name without ".DBD" gets the fixed ASCII text here, 20 characters and a terminator, so the
    // comment then ends short of 30.
    ReadFileComment(host + entry.name, entry.comment);
    DateOf(host + entry.name, entry);
  }
  return list.count;
}

void ShowPage(const FileList& list) {
  for (int r = FirstListRow; r <= LastListRow; ++r) BlankCells(AttrNormal, ListLeft, r, ListRight);
  for (int i = 0; i < list.OnPage(); ++i) {
    const FileEntry& entry = list.entries[list.First() + i];
    int row = FirstListRow + i;
    // The name as the terminal writes it, in the screen's characters; the
    // entry keeps the real one for LOAD, DELETE and the print-out.
    PutTextN(Utf8ToCp437(entry.name).c_str(), AttrNormal, NameColumn, row, NameCells);
    PutTextN(entry.comment, AttrNormal, CommentColumn, row, FileCommentLength);
    // Two digits of the year, so that 2003 shows as 03.
    char date[16];
    std::snprintf(date, sizeof date, "%02d.%02d.%02d", entry.month % 100, entry.day % 100, entry.year % 100);
    PutText(date, AttrNormal, DateColumn, row);
  }
}

void HighlightSelected(const FileList& list, bool on) {
  SetAttributes(on ? AttrReverse : AttrNormal, ListLeft, list.row, ListRight);
}

void AcknowledgeStatus(int statusNumber) {
  ShowStatusTimed(statusNumber, 2);
  FlushKeyboard();
}

// 1 when the operator may go on, -1 when F8 asked to leave the screen.
int ConfirmOverwrite() {
  if (SystemDataLoaded != 1) return 1;
  int answer = AskYesNoOrExit("Old System Data will be cleared. OK?(Y/N) =>");
  // AskYesNoOrExit gives 0 for yes, which becomes 1 here; a no becomes 0 and F8 stays negative.
  return answer < 0 ? -1 : answer == 0 ? 1 : 0;
}

// -1 when F8 asked to leave the screen.
int LoadFromFile(const FileList& list) {
  int go = ConfirmOverwrite();
  if (go <= 0) return go;
  ShowStatus(StatusLoading);
  if (ReadSystemDataFile(list.PathOf(list.Selected())) != 0) {
    ShowError(ErrorLoad);
    return 0;
  }
  AcknowledgeStatus(StatusLoaded);
  return 1;
}

void SaveToFile(const std::string& directory) {
  char name[9] = "        ";
  char comment[FileCommentLength + 1];
  std::memset(comment, ' ', FileCommentLength);
  comment[FileCommentLength] = '\0';
  if (PromptFileNameComment(name, comment) != 0) return;
  std::string file;
  // Spaces are dropped and "\" becomes "/": "AB CD" is saved as ABCD.DBD, and "SUB\AB" goes into
  // the directory SUB below this one.
  for (const char* c = name; *c; ++c)
    if (*c != ' ') file.push_back(*c == '\\' ? '/' : *c);
  ShowStatus(StatusSaving);
  if (WriteSystemDataFile(HostDirectory(directory) + file + ".DBD", comment) != 0) {
    ShowError(ErrorSave);
    return;
  }
  AcknowledgeStatus(StatusSaved);
}

void WithSystemData(void (*operation)(const std::string&), const std::string& directory) {
  if (SystemDataLoaded != 1) {
    ShowError(ErrorNoDataBase);
    return;
  }
  operation(directory);
}

void AsciiConversion(const std::string& directory) {
  if (ConvertToAscii == nullptr) {
    Beep();
    return;
  }
  ConvertToAscii(HostDirectory(directory));
}

// Wraps within the page and never turns it: with two entries shown, Down from row 8 goes to row 7.
// Only the row changes; ListPhase moves the highlight.
void MoveSelection(FileList& list, KeyCode key) {
  int last = FirstListRow + list.OnPage() - 1;
  if (key == Key::Up)
    list.row = list.row <= FirstListRow ? last : list.row - 1;
  else
    list.row = list.row >= last ? FirstListRow : list.row + 1;
}

void TurnPage(FileList& list, KeyCode key) {
  bool forward = key == Key::F6 || key == Key::PgDn;
  // With 30 entries page 2 is the last, since 2 * 15 >= 30; a 31st entry allows page 3.
  if (forward ? list.page * PageEntries >= list.count : list.page <= 1) {
    Beep();
    return;
  }
  list.page += forward ? 1 : -1;
  list.row = FirstListRow;
  ShowPage(list);
}

void KeepDirectory(const FileList& list) {
  std::memset(DirectoryText, ' ', DirectoryTextLength);
  // A text that fills the field without a closing "/" is one character too long after
  // DirectoryInUse adds it; the cut drops it and the next DirectoryInUse adds it again.
  std::memcpy(DirectoryText, list.directory.data(), std::min<size_t>(list.directory.size(), DirectoryTextLength));
  DirectoryText[DirectoryTextLength] = '\0';
}

Outcome SelectionKey(FileList& list, KeyCode key) {
  switch (key) {
    case Key::F1: HighlightSelected(list, true); return LoadFromFile(list) < 0 ? LeaveScreen : StayInList;
    case Key::F2: WithSystemData(AsciiConversion, list.directory); return RereadList;
    case Key::F3: {
      HighlightSelected(list, true);
      int answer = AskYesNoOrExit("Are you sure ?(Y/N) =>");
      if (answer < 0) return LeaveScreen;
      // 0 is yes. A failed delete only beeps, and the list is read again on a no as well, starting
      // from page 1.
      if (answer == 0 && unlink(list.PathOf(list.Selected()).c_str()) != 0) Beep();
      return RereadList;
    }
    case Key::F4: ShowHelp(ScreenDiskFileManagement, 1); return StayInList;
    case Key::F5:
    case Key::PgUp:
    case Key::F6:
    case Key::PgDn: TurnPage(list, key); return StayInList;
    case Key::F7: WithSystemData(SaveToFile, list.directory); return RereadList;
    case Key::F8: KeepDirectory(list); return LeaveScreen;
    case Key::Up:
    case Key::Down: MoveSelection(list, key); return StayInList;
    default: Beep(); return StayInList;
  }
}

// LeaveScreen, or RereadList when the directory holds nothing to list.
Outcome ListPhase(FileList& list) {
  for (;;) {
    // Also reached after the last listed file is deleted; leaving here keeps Selected() from being
    // used on an empty list.
    if (SearchDirectory(list) == 0) {
      ShowError(ErrorFileNotFound);
      return RereadList;
    }
    PaintDiskFileScreen();
    list.page = 1;
    list.row = FirstListRow;
    ShowPage(list);
    Outcome outcome;
    do {
      ClearRow(24);
      PutText("Select the file , and hit FUNCTION key", AttrNormal, 1, 24);
      HighlightSelected(list, true);
      KeyCode key = ReadKey();
      // The highlight must come off before the key is handled, because HighlightSelected goes by
      // list.row, which the key may change; the old line would stay reversed.
      HighlightSelected(list, false);
      outcome = SelectionKey(list, key);
    } while (outcome == StayInList);
    if (outcome == LeaveScreen) return LeaveScreen;
  }
}

}  // namespace

// Spaces inside the name go as well: "MY DIR\A" gives "MYDIR/A/". A blank text gives "/", the root
// directory.
std::string DirectoryInUse(const char* directoryText) {
  std::string directory;
  for (const char* c = directoryText; *c; ++c)
    if (*c != ' ') directory.push_back(*c == '\\' ? '/' : *c);
  if (directory.empty() || directory.back() != '/') directory.push_back('/');
  return directory;
}

std::string HostDirectory(const std::string& directoryInUse) {
  if (directoryInUse.rfind("~/", 0) != 0) return directoryInUse;
  // Without a home directory "~/" would name the root directory.
  std::string home = HomeDirectory();
  return home.empty() ? directoryInUse : home + directoryInUse.substr(1);
}

int MatchesFilePattern(const std::string& name) {
  size_t n = name.size();
  // Shorter names have no character at n - 4. "A.DBD" and "a.dbx" match, "A.DB" does not, because
  // its dot is third from the end.
  if (n < 4) return 0;
  return name[n - 4] == '.' && std::toupper(static_cast<unsigned char>(name[n - 3])) == 'D' &&
                 std::toupper(static_cast<unsigned char>(name[n - 2])) == 'B'
             ? 1
             : 0;
}

int DiskFileManagement() {
  FileList list;
  if (!AllocateFileList(list)) {
    ShowError(ErrorInternalMemory);
    return 0;
  }
  for (;;) {
    PaintDiskFileScreen();
    KeyCode key = EditTextField(DirectoryField[0], DirectoryText, sizeof DirectoryText);
    list.directory = DirectoryInUse(DirectoryText);
    // Other keys that end the field, such as Up, skip this check and go to the list, where an
    // unusable directory shows up as no file found.
    if (key == Key::Enter || key == Key::F2 || key == Key::F7) {
      if (!IsDirectory(HostDirectory(list.directory))) {
        ShowError(ErrorNoSupportDrive);
        continue;
      }
      if (key == Key::F2) WithSystemData(AsciiConversion, list.directory);
      if (key == Key::F7) WithSystemData(SaveToFile, list.directory);
    }
    if (key == Key::F8) return 1;
    if (ListPhase(list) == LeaveScreen) return 1;
  }
}

}  // namespace velx
