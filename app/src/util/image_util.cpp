/*
 * Loads theme pictures, cuts a rectangle out of a bitmap and covers one bitmap with copies of
 * another. The loaders set up a ThemeArchive on the install folder for each call and keep nothing
 * afterwards. Cutting and tiling both copy from one memory context to another and release both
 * bitmaps before they return.
 */
#include "util/image_util.h"

#include <wx/dcmemory.h>

#include <algorithm>

#include "util/app_util.h"
#include "util/theme_archive.h"

wxBitmap* ImageUtil::NewThemeBitmap(const wxString& entry, wxBitmapType type) {
  return ThemeArchive(AppUtil::GetInstallDir()).NewBitmap(entry, type);
}

wxBitmap ImageUtil::LoadThemeBitmap(const wxString& entry, wxBitmapType type) {
  return ThemeArchive(AppUtil::GetInstallDir()).LoadBitmap(entry, type);
}

wxBitmap* ImageUtil::NewMaskedThemeBitmap(const wxString& entry, int limit, wxBitmapType type) {
  return ThemeArchive(AppUtil::GetInstallDir()).NewMaskedBitmap(entry, limit, type);
}

wxBitmap ImageUtil::CutBitmap(wxBitmap& source, int x, int y, int width, int height) {
  // Windows cut by layout entries, which are all zeros when the layout file
  // lacks them; the toolkit cannot select such a bitmap into a context.
  if (width <= 0 || height <= 0 || !source.IsOk()) return wxNullBitmap;
  wxBitmap piece(width, height, -1);
  wxMemoryDC target(piece);
  wxMemoryDC from;
  // The source is only read; selecting it this way avoids the private copy that SelectObject would
  // make of shared bitmap data.
  from.SelectObjectAsSource(source);
  target.Blit(0, 0, width, height, &from, x, y, wxCOPY, true);
  // The piece must leave its context before it is handed on.
  target.SelectObject(wxNullBitmap);
  from.SelectObject(wxNullBitmap);
  return piece;
}

// The caller owns the result, which is not null even for a refused cut: test it with IsOk().
wxBitmap* ImageUtil::NewCutBitmap(wxBitmap& source, int x, int y, int width, int height) {
  return new wxBitmap(CutBitmap(source, x, y, width, height));
}

bool ImageUtil::TileBitmap(wxBitmap& destination, wxBitmap& tile) {
  if (!tile.IsOk() || !destination.IsOk()) return true;
  const int tileWidth = tile.GetWidth();
  const int tileHeight = tile.GetHeight();
  const int width = destination.GetWidth();
  const int height = destination.GetHeight();
  // A step of zero would keep the loops below from ever ending.
  if (tileWidth <= 0 || tileHeight <= 0) return true;

  wxMemoryDC target(destination);
  wxMemoryDC from;
  from.SelectObjectAsSource(tile);
  for (int y = 0; y <= height; y += tileHeight) {
    for (int x = 0; x <= width; x += tileWidth) {
      // With a width of 100 and a tile of 40, x is 0, 40 and 80, and the last copy is cut to 20.
      // With a width of 80, x still reaches 80, where 0 is left.
      const int blitWidth = std::min(tileWidth, width - x);
      const int blitHeight = std::min(tileHeight, height - y);
      // A column or row that starts at the very edge has nothing to copy.
      if (blitWidth > 0 && blitHeight > 0) target.Blit(x, y, blitWidth, blitHeight, &from, 0, 0, wxCOPY, true);
    }
  }
  target.SelectObject(wxNullBitmap);
  from.SelectObject(wxNullBitmap);
  return true;
}
