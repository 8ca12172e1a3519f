// The rounded outline of the shaped windows: a bitmap of the window's size,
// black except for a white rounded rectangle over all of it, turned into a
// region with black as the transparent colour.
#pragma once

#include <wx/bitmap.h>
#include <wx/region.h>

// Cleared to black first: a new bitmap's pixels are not defined here.
wxBitmap RoundedShapeBitmap(int width, int height, double radius);
// Empty for a width or height of 0 or less.
wxRegion RoundedShapeRegion(int width, int height, double radius);
