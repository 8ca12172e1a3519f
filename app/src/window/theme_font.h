// Fonts of the themed windows: face "Arial" (on this desktop its metric
// twin Liberation Sans answers to the name), swiss family, upright,
// ISO 8859-1.
#pragma once

#include <wx/font.h>

// A size of 0 or less, what a layout entry the description lacks gives,
// becomes the desktop's default GUI size.
int PointSizeOrDefault(int pointSize);

wxFont ThemeFont(int pointSize, wxFontWeight weight = wxFONTWEIGHT_NORMAL);
