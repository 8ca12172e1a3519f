/*
 * Turns a drawn mask into a window region: RoundedShapeRegion has RoundedShapeBitmap paint white
 * on black, then leaves the black pixels out.
 */
#include "window/round_shape.h"

#include <wx/dcmemory.h>
#include <wx/gdicmn.h>

wxBitmap RoundedShapeBitmap(int width, int height, double radius) {
  wxBitmap bitmap(width, height);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxStockGDI::GetBrush(wxStockGDI::BRUSH_BLACK));
  dc.Clear();
  dc.SetPen(*wxStockGDI::GetPen(wxStockGDI::PEN_WHITE));
  dc.SetBrush(*wxStockGDI::GetBrush(wxStockGDI::BRUSH_WHITE));
  dc.DrawRoundedRectangle(wxPoint(0, 0), wxSize(width, height), radius);
  // Releases the bitmap from the context, so that the finished pixels can be used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

wxRegion RoundedShapeRegion(int width, int height, double radius) {
  if (width <= 0 || height <= 0) return wxRegion();
  // A tolerance of 0 leaves out exact black only, so a pixel blended at the edge would stay in the
  // region.
  return wxRegion(RoundedShapeBitmap(width, height, radius), *wxStockGDI::GetColour(wxStockGDI::COLOUR_BLACK), 0);
}
