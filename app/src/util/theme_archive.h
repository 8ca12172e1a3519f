// The theme archive "Themes/default.zip" of an install folder: its entries
// read as bitmaps through the toolkit's file system ("#zip:" addresses).
// Needs the archive file-system handler and the image handlers that
// start-up registers. Nothing is kept here: every call opens the entry anew.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

class ThemeArchive {
 public:
  explicit ThemeArchive(const wxString& installDir);

  // A new bitmap the caller owns; null when the entry is missing or does
  // not decode.
  wxBitmap* NewBitmap(const wxString& entry, wxBitmapType type) const;
  // The same by value; an invalid bitmap in the same cases.
  wxBitmap LoadBitmap(const wxString& entry, wxBitmapType type) const;
  // Serves ImageUtil::NewMaskedThemeBitmap, which nothing in the system
  // calls. Like NewBitmap, but in an image with alpha every pixel whose alpha is
  // above 0 and below `limit` is made fully transparent in the mask colour.
  wxBitmap* NewMaskedBitmap(const wxString& entry, int limit, wxBitmapType type) const;

 private:
  // The archive's file URL + "#zip:" + entry.
  wxString EntryAddress(const wxString& entry) const;
  wxImage LoadImage(const wxString& entry, wxBitmapType type) const;

  wxString archivePath;
};
