#pragma once
// Every screen of the tool as data, addressed by its ScreenNumber: the items the
// painter draws, its KeySet, its input fields, and the EditBuffer behind them.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

#include "ui/tables/field_types.h"
#include "ui/tables/screen_list.h"

namespace velx {

// The system's numbers of its screens, from the list: ScreenCoLineSetting = 3, ...
enum ScreenNumber : int {
#define VELX_SCREEN_NUMBER(name, number, ...) Screen##name = number,
  VELX_SCREENS(VELX_SCREEN_NUMBER, VELX_SCREEN_NUMBER)
#undef VELX_SCREEN_NUMBER
};
#define VELX_ONE_MORE(...) +1
constexpr int ScreenCount = 0 VELX_SCREENS(VELX_ONE_MORE, VELX_ONE_MORE);
#undef VELX_ONE_MORE

enum ItemKind : uint8_t {
  ItemText = 0,
  ItemFields = 1,
  ItemBoxCorner = 2,  // this item top-left, the next one bottom-right
  ItemVerticalLine = 3,
  ItemHorizontalLine = 4,
  ItemReverseText = 5,
};

struct ScreenItem {
  uint8_t kind = ItemText;
  uint8_t column = 0;
  uint8_t row = 0;
  const char* text = nullptr;  // kinds 0 and 5
  uint8_t end = 0;             // kind 3: bottom row; kind 4: right column
};

constexpr ScreenItem TextItem(int column, int row, const char* text) {
  return {ItemText, static_cast<uint8_t>(column), static_cast<uint8_t>(row), text, 0};
}
constexpr ScreenItem ReverseTextItem(int column, int row, const char* text) {
  return {ItemReverseText, static_cast<uint8_t>(column), static_cast<uint8_t>(row), text, 0};
}
constexpr ScreenItem FieldsItem() { return {ItemFields, 0, 0, nullptr, 0}; }
constexpr ScreenItem BoxCornerItem(int column, int row) {
  return {ItemBoxCorner, static_cast<uint8_t>(column), static_cast<uint8_t>(row), nullptr, 0};
}
constexpr ScreenItem VerticalLineItem(int column, int topRow, int bottomRow) {
  return {ItemVerticalLine, static_cast<uint8_t>(column), static_cast<uint8_t>(topRow), nullptr,
          static_cast<uint8_t>(bottomRow)};
}
constexpr ScreenItem HorizontalLineItem(int leftColumn, int row, int rightColumn) {
  return {ItemHorizontalLine, static_cast<uint8_t>(leftColumn), static_cast<uint8_t>(row), nullptr,
          static_cast<uint8_t>(rightColumn)};
}

// Field i owns the slot at i x slotWidth.
struct EditBufferBinding {
  uint16_t slotWidth = 0;
  char* buffer = nullptr;
  size_t size = 0;
};

// Item 0 is the title on every screen with a header. The function-key labels
// are those of the KeySet.
struct ScreenDefinition {
  std::span<const ScreenItem> items;
  uint8_t keySet = 0;
  std::span<const FieldDescriptor> fields;
  // The screen's own EditBuffer; none on menus and screens without fields.
  EditBufferBinding buffer{};
};

// A screen's EditBuffer, sized by its fields: one slot of SlotWidth bytes a
// field, statically allocated and kept between visits.
template <const auto& Fields, int SlotWidth>
struct EditBuffer {
  static inline char bytes[std::size(Fields) * SlotWidth] = {};
  static constexpr EditBufferBinding Binding() { return {SlotWidth, bytes, sizeof bytes}; }
};

// The slot of field i, or null when it lies outside the buffer.
char* SlotOf(const EditBufferBinding& binding, int field);

// Screens that draw everything themselves: one BracketedText of width 0 at
// column 0, which draws nothing.
extern const FieldDescriptor DummyField[1];

// Indexed by ScreenNumber.
extern const ScreenDefinition* const ScreenTable[ScreenCount];

// The definition of a screen; numbers outside the list get an empty one.
const ScreenDefinition& ScreenOf(int screen);
std::span<const FieldDescriptor> FieldsOf(int screen);
const EditBufferBinding& BindingOf(int screen);

// The option displays 50-54 are painted without the standard header.
constexpr bool HasNoHeader(int screen) { return screen >= ScreenTswResource && screen <= ScreenDbErrorCounter; }

// Where a menu's number is typed, one digit or two.
inline constexpr char SelectOne[] = "Select the number: [ ]";
inline constexpr char SelectTwo[] = "Select the number: [  ]";

// A menu's number field: the list of items and where the number is typed.
constexpr FieldDescriptor MenuField(std::span<const char* const> items, int listColumn, int listRow, int rowStep,
                                    int inputColumn, int inputRow, int width, int choiceWidth, int helpTopic,
                                    int helpItem) {
  FieldDescriptor f;
  f.type = FieldType::MenuNumber;
  f.count = static_cast<uint8_t>(items.size());
  f.inputColumn = static_cast<uint8_t>(inputColumn);
  f.inputRow = static_cast<uint8_t>(inputRow);
  f.column = static_cast<uint8_t>(listColumn);
  f.row = static_cast<uint8_t>(listRow);
  f.rowStep = static_cast<uint8_t>(rowStep);
  f.width = static_cast<uint8_t>(width);
  f.minimum = 1;
  f.choiceWidth = static_cast<uint8_t>(choiceWidth);
  f.alphabet = DigitAlphabet;
  f.choices = items;
  f.helpTopic = static_cast<uint8_t>(helpTopic);
  f.helpItem = static_cast<uint8_t>(helpItem);
  return f;
}

// The definitions, one per ScreenNumber (NameDefinition), kept in the files of
// their screen groups.
#define VELX_DEFINITION(name, ...) extern const ScreenDefinition name##Definition;
VELX_SCREENS(VELX_DEFINITION, VELX_DEFINITION)
#undef VELX_DEFINITION

}  // namespace velx
