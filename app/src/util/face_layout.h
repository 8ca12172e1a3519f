// The theme's layout table: positions, sizes, colours and font sizes read
// from "Themes/face.xml", one entry per element that carries attributes,
// under the element's slash-joined path ("/face/kindwindow/grid").
#pragma once

#include <wx/string.h>

#include <map>

// Read as a rectangle, or as a colour (x, y, width = red, green, blue), or
// as a font size (height).
struct FaceRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct LayoutKeyLess {
  bool operator()(const wxString& a, const wxString& b) const { return a.compare(b) < 0; }
};

using FaceRectMap = std::map<wxString, FaceRect*, LayoutKeyLess>;

// Empty until LoadFaceXml fills it; it and its entries live until the
// process ends.
extern FaceRectMap* FaceLayoutMap;

// Reads the layout description at `path` into FaceLayoutMap: -1 when the
// file cannot be opened, 0 otherwise, also after a syntax error, which is
// reported on the standard error stream. Entries read before an error stay.
int LoadFaceXml(const wxString& path);

// The entry under `path`, or all zeros when the description defines none;
// the windows place themselves by it.
FaceRect GetFaceRect(const wxString& path);
