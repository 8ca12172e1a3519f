// What the X server itself holds as the outline of a top-level window, seen
// through a connection of its own, as any other client of the display.
#pragma once

#include <wx/gdicmn.h>

#include <optional>
#include <string>
#include <vector>

// The rectangles of the bounding shape of the top-level window titled
// `title`; none when no such window is there.
std::optional<std::vector<wxRect>> TopLevelShape(const std::string& title);

// A point of a width x height window and whether its rounded shape holds it.
struct ShapePoint {
  int x;
  int y;
  bool inside;
};

// The corners just outside the rounding of `radius` pixels (a little more
// than the shape's radius), and points just inside it and in the middle.
std::vector<ShapePoint> CornerPoints(int width, int height, int radius);

// Whether one of the rectangles of `shape` holds (x, y).
bool Holds(const std::vector<wxRect>& shape, int x, int y);
