#pragma once
// A toll restriction code: 7 characters of the ARS alphabet in the nibbles
// after bits 15-12 of two words, those bits always 15. Both TRS screens keep
// level l (LVL2-LVL6) of location r in item l, words 2r and 2r + 1.
#include <array>

#include "screens/columns.h"

namespace velx {

constexpr int TrsCodeWidth = 7;
constexpr int TrsLevels = 5;

// The column's item is the level, the row's entity the location. An entry
// whose first word has bits 11-0 all set is empty and shows as blanks; a code
// typed shorter than 7 characters is stored with "*" in the other positions.
void FormatTrsCode(const Column& column, int location, char* text);
void ParseTrsCode(const Column& column, int location, const char* text);
inline constexpr ColumnCodec TrsCode{FormatTrsCode, ParseTrsCode};

// LVL2-LVL6 of a block of codes, one column each.
constexpr std::array<Column, TrsLevels> TrsLevelColumns(uint8_t block) {
  constexpr const char* headings[TrsLevels] = {"LVL2", "LVL3", "LVL4", "LVL5", "LVL6"};
  std::array<Column, TrsLevels> columns{};
  for (int l = 0; l < TrsLevels; ++l)
    columns[static_cast<size_t>(l)] = {
        headings[l], FieldType::BracketedText, {block, static_cast<int16_t>(l)}, TrsCode};
  return columns;
}

}  // namespace velx
