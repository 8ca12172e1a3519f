/*
 * Paints in two steps driven by separate events: the erase event lays the background piece, then
 * the paint event draws the picture over it. Create settles the size from the caller's values and
 * the bitmap.
 */
#include "window/control/my_static_bitmap.h"

#include <wx/dcclient.h>

wxIMPLEMENT_DYNAMIC_CLASS(MyStaticBitmap, wxControl);

wxBEGIN_EVENT_TABLE(MyStaticBitmap, wxControl)
  EVT_PAINT(MyStaticBitmap::OnPaint)
  EVT_ERASE_BACKGROUND(MyStaticBitmap::OnEraseBackground)
wxEND_EVENT_TABLE()

MyStaticBitmap::~MyStaticBitmap() = default;

bool MyStaticBitmap::Create(const wxBitmap& picture, wxWindow* parent, int id, const wxPoint& pos,
                            const wxSize& size, long style, const wxValidator& validator) {
  bitmap = picture;
  if (!wxControl::Create(parent, id, pos, size, style, validator, wxControlNameStr)) return false;
  SetBackgroundStyle(wxBG_STYLE_ERASE);
  wxSize shown = size;
  // Only components left at -1 are filled in: size (-1, 20) with a 64 by 48 bitmap becomes (64,
  // 20).
  shown.SetDefaults(DoGetBestSize());
  SetSize(shown);
  return true;
}

wxSize MyStaticBitmap::DoGetBestSize() const { return bitmap.IsOk() ? bitmap.GetSize() : wxSize(0, 0); }

void MyStaticBitmap::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  DrawPicture(dc);
}

void MyStaticBitmap::OnEraseBackground(wxEraseEvent& event) {
  if (event.GetDC() != nullptr) DrawBackground(*event.GetDC());
}

void MyStaticBitmap::DrawPicture(wxDC& dc) {
  if (bitmap.IsOk()) dc.DrawBitmap(bitmap, 0, 0, true);
}

void MyStaticBitmap::DrawBackground(wxDC& dc) {
  // Drawn without a mask, unlike the picture, whose transparent parts let this piece show through.
  if (backgroundBitmap != nullptr && backgroundBitmap->IsOk()) dc.DrawBitmap(*backgroundBitmap, 0, 0, false);
}
