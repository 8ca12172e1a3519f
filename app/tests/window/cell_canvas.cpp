/*
 * Draws grid cells into an off-screen bitmap and reads the pixels back for measuring.
 */
#include "window/cell_canvas.h"

#include <algorithm>

CellCanvas::CellCanvas(const wxSize& size) : bitmap(size, 24) {
  dc.SelectObject(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
}

void CellCanvas::Draw(wxGrid& grid, wxGridCellRenderer& renderer, const wxRect& rect, int row, int col, bool selected) {
  wxGridCellAttrPtr attr = grid.GetOrCreateCellAttrPtr(row, col);
  renderer.Draw(grid, *attr, dc, rect, row, col, selected);
}

wxImage CellCanvas::Pixels() {
  // The bitmap is taken out of the device context while it is read and selected again afterwards,
  // so later drawing still lands in it.
  dc.SelectObject(wxNullBitmap);
  wxImage image = bitmap.ConvertToImage();
  dc.SelectObject(bitmap);
  return image;
}

wxColour PixelAt(const wxImage& image, int x, int y) {
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

wxRect InkBounds(const wxImage& image, const wxRect& area, const wxColour& background) {
  // The bounds start inside out, just beyond the opposite edges: for x from 0 to 9, left is 10 and
  // right is -1. The first ink pixel sets all four; with none, right stays below left.
  int left = area.GetRight() + 1, top = area.GetBottom() + 1, right = area.x - 1, bottom = area.y - 1;
  for (int y = area.y; y <= area.GetBottom(); ++y)
    for (int x = area.x; x <= area.GetRight(); ++x) {
      if (PixelAt(image, x, y) == background) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  if (right < left) return wxRect();
  return wxRect(wxPoint(left, top), wxPoint(right, bottom));
}
