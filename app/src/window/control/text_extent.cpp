/*
 * Measures text with a screen context, keeping that context's default font when `font` is invalid.
 */
#include "window/control/text_extent.h"

#include <wx/dcscreen.h>

wxSize ScreenTextExtent(const wxString& text, const wxFont& font) {
  wxScreenDC dc;
  if (font.IsOk()) dc.SetFont(font);
  wxCoord width = 0;
  wxCoord height = 0;
  dc.GetTextExtent(text, &width, &height);
  return wxSize(width, height);
}
