// Theme images from the install folder's "Themes/default.zip", and the cut
// and tile operations the windows build their pieces with.
#pragma once

#include <wx/bitmap.h>
#include <wx/string.h>

class ImageUtil {
 public:
  virtual ~ImageUtil() = default;

  // A new bitmap of the archive entry, owned by the caller; null when the
  // entry is missing or does not decode.
  static wxBitmap* NewThemeBitmap(const wxString& entry, wxBitmapType type);
  // The same by value; an invalid bitmap in the same cases.
  static wxBitmap LoadThemeBitmap(const wxString& entry, wxBitmapType type);
  // The width x height rectangle of `source` whose top-left corner is
  // (x, y), mask honoured. An empty rectangle or an invalid source gives an
  // invalid bitmap.
  static wxBitmap CutBitmap(wxBitmap& source, int x, int y, int width, int height);
  static wxBitmap* NewCutBitmap(wxBitmap& source, int x, int y, int width, int height);

  // Fills `destination` with copies of `tile`, row by row from the top,
  // clipped at the right and bottom edges; always true.
  static bool TileBitmap(wxBitmap& destination, wxBitmap& tile);

  // Helpers that nothing in the system calls.
  // Like NewThemeBitmap, with the pixels whose alpha is above 0 and below
  // `limit` made fully transparent.
  static wxBitmap* NewMaskedThemeBitmap(const wxString& entry, int limit, wxBitmapType type);
};
