// A white bitmap to draw grid cells into, and what the tests read back.
#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/image.h>

// For colours in failure messages.
#include "window/control/control_test_window.h"

class CellCanvas {
 public:
  explicit CellCanvas(const wxSize& size);

  wxDC& Dc() { return dc; }
  // Draws cell (row, col) of `grid` at `rect` with the cell's attributes.
  void Draw(wxGrid& grid, wxGridCellRenderer& renderer, const wxRect& rect, int row = 0, int col = 0,
            bool selected = false);
  // The pixels drawn so far; the canvas can be drawn on afterwards.
  wxImage Pixels();

 private:
  wxBitmap bitmap;
  wxMemoryDC dc;
};

wxColour PixelAt(const wxImage& image, int x, int y);
// The smallest rectangle within `area` holding every pixel that is not
// `background`; empty when there is none.
wxRect InkBounds(const wxImage& image, const wxRect& area, const wxColour& background = *wxWHITE);
