#pragma once
// Table screens repeat one row of fields down the page: the field table is
// that row, moved down a row at a time.
#include <array>
#include <cstddef>

#include "ui/tables/field_types.h"

namespace velx {

template <int Rows, size_t Columns>
constexpr std::array<FieldDescriptor, Rows * Columns> FieldGrid(const std::array<FieldDescriptor, Columns>& firstRow,
                                                                int rowStep = 1) {
  std::array<FieldDescriptor, Rows * Columns> fields{};
  for (int r = 0; r < Rows; ++r) {
    for (size_t c = 0; c < Columns; ++c) {
      FieldDescriptor f = firstRow[c];
      if (f.row != 0) f.row = static_cast<uint8_t>(f.row + r * rowStep);
      if (f.inputRow != 0) f.inputRow = static_cast<uint8_t>(f.inputRow + r * rowStep);
      fields[r * Columns + c] = f;
    }
  }
  return fields;
}

template <int Rows, size_t Columns>
constexpr std::array<FieldDescriptor, Rows * Columns> FieldGrid(const FieldDescriptor (&firstRow)[Columns],
                                                                int rowStep = 1) {
  return FieldGrid<Rows>(std::to_array(firstRow), rowStep);
}

}  // namespace velx
