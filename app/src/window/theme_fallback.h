// The backgrounds a window is built on. A theme that lacks one gets a
// plain bitmap of a fixed size instead, so the window still shows and
// everything cut from it is a real image.
#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

// A bitmap of `size` in one calm colour.
wxBitmap PlainBitmap(const wxSize& size);

wxBitmap LoadThemeBitmapOrPlain(const wxString& entry, const wxSize& plainSize);
// Owned by the caller.
wxBitmap* NewThemeBitmapOrPlain(const wxString& entry, const wxSize& plainSize);
