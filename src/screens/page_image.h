#pragma once
// One page of the print-out: a programming screen's texts and field values as
// characters (code page 437), rows 1-25 of 80 columns, without the header and
// the function-key row.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/services.h"
#include "ui/tables/screens.h"
#include "ui/video.h"

namespace velx {

struct PageImage {
  std::array<uint8_t, ScreenRows * ScreenColumns> cells;

  uint8_t At(int column, int row) const { return cells[(row - 1) * ScreenColumns + (column - 1)]; }
  // Row r (1-based) as text, trailing blanks included.
  std::string Row(int row) const;
};

// Numbers written beside the rows: first + i for row i of the page, with the
// painter's number formats (Station screens: two rows per number, "-1" and "-2").
struct RowLabels {
  NumberFormat format;
  uint8_t column;
  uint8_t row;    // screen row of the first number
  uint8_t count;  // numbers per page
  uint8_t base;   // the number of the first row of page 0
  // "%01d" (the DSS console number), which the painter's formats lack
  bool oneDigit = false;
};

// The page's row labels on screen: base + page x count onwards.
void DrawRowLabels(const RowLabels& labels, int page);

// Texts of a screen that change with the page beyond its row labels, drawn
// after them (on the screen, or into a printed page).
using PageTexts = void (*)(int page);

// The screen's texts, its fields from the binding and the row labels, drawn by
// the painter's own rules into a page instead of the screen.
PageImage RenderPage(int screen, const EditBufferBinding& binding, std::span<const RowLabels> labels, int page,
                     PageTexts pageTexts = nullptr);

// Takes each printed page in turn; 0 stops the print (the file could not be written).
using PageSink = std::function<int(const PageImage&)>;

}  // namespace velx
