/*
 * Judges a number typed for a floating destination, first against the numbering plan, then against
 * the ports and last against the other floating destinations, stopping at the first check that
 * fails. That check leaves its reason in RefusalReason; an index outside the list is refused
 * without one.
 */
#include "screens/floating_numbers.h"

#include <cstring>

#include "model/codecs.h"
#include "model/system_data.h"
#include "model/value_formats.h"
#include "screens/station_screens.h"

namespace velx {

namespace {

void ShownNumber(const ProgrammingScreen& s, int field, char* number) {
  char text[ColumnTextBytes];
  ReadFieldText(s, field, text);
  ExtensionNumberOf(text, number);
}

}  // namespace

const char* const FloatingNames[7] = {"external pager 1", "external pager 2", "external pager 3", "external pager 4",
                                      "DISA 1",           "DISA 2",           "the modem"};

int ValidFloatingNumber(const ProgrammingScreen& s, std::span<const FloatingField> shown, int k) {
  if (k < 0 || static_cast<size_t>(k) >= shown.size()) return 0;
  char number[ExtensionNumberWidth + 1];
  ShownNumber(s, shown[k].field, number);
  if (!IsValidExtensionNumber(number)) {
    RefusalReason = "no extension number of the numbering plan";
    return 0;
  }
  if (int port = FindPortByNumber(number); port != NoPort) {
    RefusalReason = "the same number as jack " + PortName(port);
    return 0;
  }
  for (int position = 0; position < FloatingCount; ++position) {
    if (position == shown[k].position) continue;
    char other[ExtensionNumberWidth + 1];
    FormatExtensionNumber(other, ImageWord(SystemData, FloatingNumberBlockId, 0, position));
    // A number on the screen replaces the one from the image, so when pagers 1 and 2 swap numbers
    // in one edit, neither is refused for the other's old number.
    for (const FloatingField& f : shown)
      if (f.position == position) ShownNumber(s, f.field, other);
    if (std::strcmp(number, other) == 0) {
      RefusalReason = std::string("the same number as ") + FloatingNames[position];
      return 0;
    }
  }
  return 1;
}

}  // namespace velx
