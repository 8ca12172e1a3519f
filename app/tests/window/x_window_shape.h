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
