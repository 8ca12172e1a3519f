/*
 * Builds the themed fonts, passing each size through PointSizeOrDefault first, so 12 stays 12
 * while 0 takes the desktop's size.
 */
#include "window/theme_font.h"

#include <wx/settings.h>

int PointSizeOrDefault(int pointSize) {
  return pointSize > 0 ? pointSize : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize();
}

wxFont ThemeFont(int pointSize, wxFontWeight weight) {
  return wxFont(PointSizeOrDefault(pointSize), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, weight, false, "Arial",
                wxFONTENCODING_ISO8859_1);
}
