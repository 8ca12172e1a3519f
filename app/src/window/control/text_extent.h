// The size of one line of text in a font, measured on the screen: a window
// that is not created yet (or has no native widget yet) measures nothing.
#pragma once

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

wxSize ScreenTextExtent(const wxString& text, const wxFont& font);
