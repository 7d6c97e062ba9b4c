/*
 * Writes errors, notices and status texts straight to fixed screen rows. A notice borrows row 24
 * for its delay and then gives it back, while a status text stays until something else overwrites
 * it.
 */
#include "ui/message_line.h"

#include "ui/keyboard.h"
#include "ui/tables/messages.h"
#include "ui/video.h"

namespace velx {

std::function<void(const char*)> NoticeSink;

void ShowError(int errorNumber) { ShowNotice(ErrorText(errorNumber)); }

void ShowNotice(const char* text) {
  if (NoticeSink) {
    NoticeSink(text);
    return;
  }
  RowCopyPtr copy = SaveRow(24);
  if (!copy) ClearRow(24);
  PutText(text, AttrNormal, 1, 24);
  Beep();
  DelaySeconds(3);
  FlushKeyboard();
  // Without a copy the row is left empty rather than holding a stale error.
  if (copy)
    RestoreRow(std::move(copy), 24);
  else
    ClearRow(24);
}

void ShowStatus(int statusNumber) {
  // A number outside the table draws nothing and clears no row, yet ShowStatusTimed still waits
  // its full delay.
  if (statusNumber < 0 || statusNumber >= StatusMessageCount) return;
  const StatusMessage& m = StatusMessages[statusNumber];
  ClearRow(m.row);
  PutText(m.text, m.attribute, m.column, m.row);
}

void ShowStatusTimed(int statusNumber, int seconds) {
  ShowStatus(statusNumber);
  DelaySeconds(seconds);
}

void HoldMessageLine() { HoldRow24(); }

}  // namespace velx
