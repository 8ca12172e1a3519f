/*
 * Asks the X server for a window's outline over a separate connection: the title is matched
 * against the root's direct children, then the bounding shape of the match is copied into wxRects.
 */
#include "x_window_shape.h"

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <memory>

namespace {

Window TopLevelTitled(Display* display, const std::string& title) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return 0;
  // Children come in stacking order from the bottom up, so of several windows with the same title
  // the lowest one wins.
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
      if (title == name) found = children[i];
      XFree(name);
    }
  }
  XFree(children);
  return found;
}

}  // namespace

std::optional<std::vector<wxRect>> TopLevelShape(const std::string& title) {
  // The owner closes the connection on every return path below.
  const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
  if (display == nullptr) return std::nullopt;
  const Window window = TopLevelTitled(display.get(), title);
  if (window == 0) return std::nullopt;

  // Count starts at 0, so a null answer yields an empty list, distinct from the nullopt of a
  // missing window.
  int count = 0;
  int ordering = 0;
  XRectangle* rectangles = XShapeGetRectangles(display.get(), window, ShapeBounding, &count, &ordering);
  std::vector<wxRect> shape;
  for (int i = 0; i < count; ++i)
    shape.emplace_back(rectangles[i].x, rectangles[i].y, rectangles[i].width, rectangles[i].height);
  XFree(rectangles);
  return shape;
}
