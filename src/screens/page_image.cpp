/*
 * Draws one programming screen page into memory and keeps its characters. While an OffScreenVideo
 * exists, Svc().video points at its private buffer, so the painter calls in RenderPage land there.
 * The characters are then copied into a PageImage without their attributes.
 */
#include "screens/page_image.h"

#include "ui/painter.h"

namespace velx {

namespace {

// Points the video operations at a cell buffer of its own while a page is
// drawn, so the print-out reuses the painter without touching the screen.
class OffScreenVideo {
 public:
  OffScreenVideo() : saved_(Svc().video) { Svc().video = &page_; }
  ~OffScreenVideo() { Svc().video = saved_; }
  OffScreenVideo(const OffScreenVideo&) = delete;
  OffScreenVideo& operator=(const OffScreenVideo&) = delete;
  const Video& Page() const { return page_; }

 private:
  Video* saved_;
  Video page_;
};

}  // namespace

std::string PageImage::Row(int row) const {
  // Rows count from 1, cells from 0: with 80 columns, row 3 starts at cell 160.
  return std::string(reinterpret_cast<const char*>(&cells[(row - 1) * ScreenColumns]), ScreenColumns);
}

void DrawRowLabels(const RowLabels& labels, int page) {
  int first = labels.base + page * labels.count;
  if (!labels.oneDigit) {
    DrawNumberColumn(first, labels.count, labels.column, labels.row, labels.format);
    return;
  }
  // The remainder wraps the digit: with first 9, the second row shows 0.
  for (int i = 0; i < labels.count; ++i)
    PutCell(static_cast<uint8_t>('0' + (first + i) % 10), AttrNormal, labels.column, labels.row + i);
}

PageImage RenderPage(int screen, const EditBufferBinding& binding, std::span<const RowLabels> labels, int page,
                     PageTexts pageTexts) {
  // Must stand before ClearScreen, which would otherwise wipe the visible screen; its destructor
  // restores the old pointer on return.
  OffScreenVideo video;
  ClearScreen();
  for (const ScreenItem& item : ScreenOf(screen).items) {
    if ((item.kind == ItemText || item.kind == ItemReverseText) && item.text)
      PutText(item.text, AttrNormal, item.column, item.row);
    else if (item.kind == ItemFields)
      PaintFields(screen, binding);
  }
  for (const RowLabels& l : labels) DrawRowLabels(l, page);
  if (pageTexts) pageTexts(page);
  PageImage image;
  for (size_t i = 0; i < image.cells.size(); ++i) image.cells[i] = video.Page().cells[i].ch;
  return image;
}

}  // namespace velx
