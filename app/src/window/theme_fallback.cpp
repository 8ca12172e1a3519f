/*
 * Loads a theme's PNG image or, when the result is invalid, paints a plain one; a loaded image
 * keeps its own size and `plainSize` is ignored.
 */
#include "window/theme_fallback.h"

#include <wx/dcmemory.h>

#include "util/image_util.h"

wxBitmap PlainBitmap(const wxSize& size) {
  wxBitmap bitmap(size.GetWidth(), size.GetHeight());
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(wxColour(96, 110, 128)));
  dc.Clear();
  // The bitmap must leave the context before it is returned and used.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

wxBitmap LoadThemeBitmapOrPlain(const wxString& entry, const wxSize& plainSize) {
  const wxBitmap bitmap = ImageUtil::LoadThemeBitmap(entry, wxBITMAP_TYPE_PNG);
  return bitmap.IsOk() ? bitmap : PlainBitmap(plainSize);
}

wxBitmap* NewThemeBitmapOrPlain(const wxString& entry, const wxSize& plainSize) {
  return new wxBitmap(LoadThemeBitmapOrPlain(entry, plainSize));
}
