// System Time: the exchange's own clock, read on entry and set with F7.
#include <algorithm>
#include <cstdio>

#include "link/packet.h"
#include "model/system_data.h"
#include "screens/page_diff.h"
#include "screens/page_image.h"
#include "screens/system_screens.h"
#include "transfer/audit_trail.h"
#include "ui/field_editor.h"
#include "ui/keyboard.h"
#include "ui/message_line.h"
#include "ui/painter.h"
#include "ui/prompts.h"
#include "ui/tables/messages.h"
#include "ui/text_utils.h"

namespace velx {

namespace {

// The clock's items in the order of the Packets of types 2 and 3.
enum ClockItem { Year, Month, Day, Weekday, Hour, Minute, Second, AmPm, ClockItems };

// The fields, one row of them, and the clock item each shows.
constexpr ClockItem FieldItems[] = {Year, Month, Day, Weekday, Hour, Minute, AmPm};
constexpr int FieldCount = sizeof FieldItems / sizeof FieldItems[0];

// The values each field may send; the month field holds its choice, month - 1.
struct FieldRange {
  int low;
  int high;
};
constexpr FieldRange FieldRanges[] = {{0, 99}, {0, 11}, {1, 31}, {0, 6}, {1, 12}, {0, 59}, {0, 1}};

void WriteSlot(int field, const char* format, int value) {
  char* slot = SlotOf(BindingOf(ScreenSystemTime), field);
  if (slot) std::snprintf(slot, BindingOf(ScreenSystemTime).slotWidth, format, value);
}

// A value the exchange should not have sent shows no choice, or the largest
// number the field holds; F7 then refuses it until it is put right.
void FillClock(const uint8_t* clock) {
  WriteSlot(0, "%02d", std::min<int>(clock[Year], 99));
  WriteSlot(1, "%02d", clock[Month] >= 1 && clock[Month] <= 12 ? clock[Month] - 1 : 12);
  WriteSlot(2, "%2d", std::min<int>(clock[Day], 99));
  WriteSlot(3, "%01d", std::min<int>(clock[Weekday], 7));
  WriteSlot(4, "%2d", std::min<int>(clock[Hour], 99));
  WriteSlot(5, "%02d", std::min<int>(clock[Minute], 99));
  WriteSlot(6, "%01d", std::min<int>(clock[AmPm], 2));
}

// The fields as the clock's items; 0 and the first field out of its range when
// one would set the clock to a time that does not exist.
int ReadClockFields(int (&clock)[ClockItems], int& field) {
  for (int f = 0; f < FieldCount; ++f) {
    const char* slot = SlotOf(BindingOf(ScreenSystemTime), f);
    long v = slot ? DecimalValue(slot) : -1;
    if (v < FieldRanges[f].low || v > FieldRanges[f].high) {
      field = f;
      return 0;
    }
    clock[FieldItems[f]] = static_cast<int>(FieldItems[f] == Month ? v + 1 : v);
  }
  clock[Second] = 0;
  return 1;
}

PageImage ClockAsShown() { return RenderPage(ScreenSystemTime, BindingOf(ScreenSystemTime), {}, 0); }

// shown: the clock as the screen last had it from the exchange, for the audit trail.
void SetClock(int& field, PageImage& shown) {
  int clock[ClockItems] = {};
  if (!ReadClockFields(clock, field)) {
    ShowError(ErrorInput);
    return;
  }
  MakeSetClock(SendBuffer, clock[Year], clock[Month], clock[Day], clock[Weekday], clock[Hour], clock[Minute],
               clock[Second], clock[AmPm]);
  PendingAuditRecord record("System Time: F7");
  PageImage sent = ClockAsShown();
  record.Entry().rows = ChangedPageRows("System Time", shown, sent);
  if (PacketTransaction(SendBuffer, ReplyBuffer) != PacketOk) {
    record.Finish(ErrorInput);
    ShowError(ErrorInput);
    return;
  }
  record.Finish(0);
  shown = sent;
  ShowStatusTimed(StatusSaveCompleted, 1);
  ChangedFlag = 0;
}

}  // namespace

int RunSystemTime() {
  MakeReadClock(SendBuffer);
  if (PacketTransaction(SendBuffer, ReplyBuffer) != PacketOk) {
    ShowError(ErrorCommunication);
    return 0;
  }
  FillClock(ReplyBuffer + 3);
  const EditBufferBinding& binding = BindingOf(ScreenSystemTime);
  PaintScreen(ScreenSystemTime, binding, 0);
  ChangedFlag = 0;
  PageImage shown = ClockAsShown();
  int field = 0;
  for (;;) {
    KeyCode key = FieldEditor(ScreenSystemTime, binding, 1, FieldCount, field);
    if (key == Key::F7)
      SetClock(field, shown);
    else if (key == Key::F8 && ConfirmLeaveUnsaved(ChangedFlag))
      return 1;
  }
}

}  // namespace velx
