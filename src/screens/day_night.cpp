// Day/Night: how the exchange changes between day and night service, and the
// times at which each weekday's day and night service start.
#include <array>
#include <cstdio>

#include "link/packet.h"
#include "model/codecs.h"
#include "screens/system_screens.h"
#include "screens/registry.h"

namespace velx {

namespace {

constexpr uint16_t BlockList[] = {0x09, 0x15};

constexpr int Weekdays = 7;

// A time switched off is valid whatever it holds; a time that is set needs an
// hour 1-12 and minutes below 60.
int ValidTime(const char* text) {
  char time[TimeWidth + 1];
  std::snprintf(time, sizeof time, "%-9s", text);
  if (time[0] != '1') return 1;
  return IsClockHour(time + 2) && IsClockMinute(time + 5);
}

// Field 0 the mode, field 1 empty, then SUN to SAT with Day and Night side by
// side in words 1-14 of block 09.
std::array<FormField, 1 + 2 * Weekdays> DayNightForm() {
  std::array<FormField, 1 + 2 * Weekdays> form{};
  form[0] = {0, 0, {"Mode", FieldType::Choice, {0x15, 0, 0, 0x1, 6}, ChoiceBits}};
  for (int day = 0; day < Weekdays; ++day) {
    uint8_t word = static_cast<uint8_t>(2 * day + 1);
    form[static_cast<size_t>(1 + 2 * day)] = {
        2 * day + 2, 0, {"Day", FieldType::TimeOfDay, {0x09, 0, word}, TimeOfDayWord, ValidTime}};
    form[static_cast<size_t>(2 + 2 * day)] = {
        2 * day + 3,
        0,
        {"Night", FieldType::TimeOfDay, {0x09, 0, static_cast<uint8_t>(word + 1)}, TimeOfDayWord, ValidTime}};
  }
  return form;
}
const auto Form = DayNightForm();

// The exchange takes the new switching times into use on this notice; it sends no reply.
void NotifyDataChanged() {
  MakeDataChanged(SendBuffer);
  SendPacket(SendBuffer);
}

}  // namespace

const ProgrammingScreen DayNight{
    .screen = ScreenDayNight,
    .fetchList = BlockList,
    .sendList = BlockList,
    .rows = 8,
    .fieldsPerRow = 2,
    .form = Form,
    .paintEachEdit = true,
    .afterSend = NotifyDataChanged,
};

}  // namespace velx
