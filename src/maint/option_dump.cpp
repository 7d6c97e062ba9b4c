// The Option All Dump: every option display read once for each system and
// appended to the print file under its heading.
#include <cstdio>

#include "maint/maint_functions.h"
#include "maint/option_displays.h"
#include "maint/print_file.h"
#include "platform/services.h"
#include "ui/video.h"

namespace velx {

namespace {

// "MM/DD/YY" of today, and "HH:MM:SS" of the tool's clock.
constexpr size_t StampSize = 16;

void PcDateAndTime(char* date, char* time) {
  CalendarDate today = Svc().clock->Today();
  std::snprintf(date, StampSize, "%02d/%02d/%02d", today.month % 100, today.day % 100, today.year % 100);
  uint64_t seconds = Svc().clock->TimeOfDayMs() / 1000;
  std::snprintf(time, StampSize, "%02d:%02d:%02d", static_cast<int>(seconds / 3600 % 24),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
}

}  // namespace

int RunOptionAllDump() {
  if (ReadOptionSetUp() < 0) return 1;
  OptionAction = ActionNone;
  char date[StampSize];
  char time[StampSize];
  PcDateAndTime(date, time);
  char text[96];
  std::snprintf(text, sizeof text, "\n\n%s  DATE = %s, TIME = %s\n\n", "Option All Dump", date, time);
  if (!AppendPrintText(text)) return 1;
  // Each display is done for both systems before the next one starts.
  for (const OptionDisplay* display : OptionDisplays) {
    for (int system = 0; system < (OptionBothSystems ? 2 : 1); ++system) {
      for (int page = 0; page < display->pages; ++page) {
        OptionAction = ActionNone;
        display->paint(page, system);
        ShowSystemLabel(system);
        HighlightFunctionKey(7, true);
        display->read(page, system);
        HighlightFunctionKey(7, false);
        // F8 during the read ends the dump; that screen is not printed.
        if (OptionAction == ActionLeave) return 1;
        std::snprintf(text, sizeof text, "\n\n%s (%s)\n\n", display->heading[page], SystemLabel(system));
        if (!AppendPrintText(text) || !PrintScreen(0, 23)) return 1;
      }
    }
  }
  return 1;
}

}  // namespace velx
