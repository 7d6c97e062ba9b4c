#include "screens/print_out.h"

#include "platform/file_handle.h"
#include "screens/programming_screen.h"
#include "screens/registry.h"
#include "ui/message_line.h"
#include "ui/prompts.h"
#include "ui/tables/messages.h"
#include "ui/text_utils.h"

namespace velx {

namespace {

// Each page is a file operation of its own, so a failure keeps every page before it.
int AppendPage(const std::string& path, const PageImage& page, int pageLength) {
  int handle = OpenFile(path, "AT");
  if (handle < 0) handle = OpenFile(path, "CT");
  if (handle < 0) return 0;
  long written = WriteToFile(handle, PageLines(page, pageLength));
  int closed = CloseFile(handle);
  return written >= 0 && closed == 0 ? 1 : 0;
}

// The name without its blanks; a backslash names a subdirectory, as on the PC.
std::string FileNameOf(const char* name) {
  std::string file;
  for (const char* c = name; *c; ++c)
    if (*c != ' ') file.push_back(*c == '\\' ? '/' : *c);
  return file;
}

}  // namespace

std::string PageLines(const PageImage& page, int pageLength) {
  std::string text;
  for (int row = 1; row <= pageLength; ++row) {
    if (row <= ScreenRows) {
      std::string line = page.Row(row);
      line.erase(line.find_last_not_of(' ') + 1);
      text += line;
    }
    text += '\n';
  }
  return text;
}

int WriteAsciiFile(const std::string& path, int pageLength) {
  // An old file that stayed would take the new pages after its own; the new
  // one keeps the old one's mode.
  if (!StartFileAfresh(path)) return 0;
  PageSink sink = [&](const PageImage& page) { return AppendPage(path, page, pageLength); };
  for (const ProgrammingScreen* screen : ProgrammingScreens)
    if (!PrintProgrammingScreen(*screen, sink)) return 0;
  return 1;
}

int ConvertToAsciiFile(const std::string& directory) {
  char name[9] = "        ";
  char length[3] = "25";
  if (PromptFileNamePageLength(name, length) != 0) return -1;
  ShowStatus(StatusConverting);
  if (!WriteAsciiFile(directory + FileNameOf(name) + ".DBA", static_cast<int>(DecimalValue(length)))) {
    ShowError(ErrorSave);
    return 0;
  }
  // Long enough to be read before the file list is shown again.
  ShowStatusTimed(StatusConverted, 2);
  return 1;
}

}  // namespace velx
