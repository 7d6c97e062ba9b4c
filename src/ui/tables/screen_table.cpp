/*
 * Collects the screen definitions into one table and answers lookups by screen number. A number
 * outside the list gets an empty definition or binding instead of an invalid read, so callers may
 * pass any integer. SlotOf then turns a binding and a field number into a place in the buffer, or
 * null.
 */
#include "ui/tables/screens.h"

#include "ui/tables/key_sets.h"

namespace velx {

const FieldDescriptor DummyField[1] = {TextField(FieldType::BracketedText, 0, 0, 0, nullptr, 0, 0)};

namespace {
// Rows in ScreenNumber order, so the table is indexed by it.
constexpr int ListedNumbers[] = {
#define VELX_NUMBER(name, number, ...) number,
    VELX_SCREENS(VELX_NUMBER, VELX_NUMBER)
#undef VELX_NUMBER
};
// Were number 5 left out, place 5 would hold 6 and the build would stop.
constexpr bool NumberedInOrder() {
  for (int i = 0; i < ScreenCount; ++i)
    if (ListedNumbers[i] != i) return false;
  return true;
}
static_assert(NumberedInOrder(), "the screen list runs 0, 1, 2, ... without a gap");
}  // namespace

constinit const ScreenDefinition* const ScreenTable[ScreenCount] = {
#define VELX_ROW(name, ...) &name##Definition,
    VELX_SCREENS(VELX_ROW, VELX_ROW)
#undef VELX_ROW
};

char* SlotOf(const EditBufferBinding& binding, int field) {
  if (binding.buffer == nullptr || binding.slotWidth == 0 || field < 0) return nullptr;
  size_t start = static_cast<size_t>(field) * binding.slotWidth;
  // A slot must fit whole: with 13 slots of 7 bytes, field 12 ends at 91 and fits, but field 13
  // gets null.
  if (start + binding.slotWidth > binding.size) return nullptr;
  return binding.buffer + start;
}

namespace {
// An array cannot have length zero, so the empty span is taken over one unused item.
constexpr ScreenItem NoItems[1] = {};
constexpr ScreenDefinition NoScreen{std::span<const ScreenItem>(NoItems, 0), KeySetNone, {}};
}  // namespace

const ScreenDefinition& ScreenOf(int screen) {
  if (screen < 0 || screen >= ScreenCount) return NoScreen;
  return *ScreenTable[screen];
}

std::span<const FieldDescriptor> FieldsOf(int screen) { return ScreenOf(screen).fields; }

const EditBufferBinding& BindingOf(int screen) {
  // Every menu, and every screen without fields, shares this one; no menu reads it.
  static char menuBytes[2] = {};
  static constexpr EditBufferBinding menus{2, menuBytes, sizeof menuBytes};
  static constexpr EditBufferBinding none{};
  if (screen < 0 || screen >= ScreenCount) return none;
  const EditBufferBinding& own = ScreenTable[screen]->buffer;
  // A null buffer marks a definition without its own.
  return own.buffer ? own : menus;
}

}  // namespace velx
