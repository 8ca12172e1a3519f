// What the control tests share: a shown frame to put controls in, pointer
// events delivered straight to a window, and images whose pixels tell
// which one was drawn.
#pragma once

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/event.h>
#include <wx/font.h>
#include <wx/frame.h>

#include <functional>
#include <ostream>

// A frame shown at a known place for each test; skipped without a display.
class ControlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  wxFrame* frame = nullptr;
};

// Sends a mouse event of `type` at `position` (in the window's own
// coordinates) to `window`, as the toolkit delivers it.
void SendMouse(wxWindow* window, wxEventType type, const wxPoint& position = wxPoint(0, 0),
               bool leftIsDown = false);

// How the top-left pixel of a test image differs from the rest.
enum class Corner {
  kSame,
  kClear,   // fully transparent in the image's alpha
  kMasked,  // kMaskColour in an image without alpha, left out by its mask
};
extern const wxColour kMaskColour;

// A new width x height image of `colour` but its top-left pixel, so a
// drawing shows whether alpha or mask were honoured.
wxBitmap* NewSolidBitmap(int width, int height, const wxColour& colour, Corner corner = Corner::kSame);

// A new width x height image whose pixels tell where they are: red is
// x % 256, green y % 256, blue `blue`.
wxBitmap* NewGradientBitmap(int width, int height, unsigned char blue = 0);

// Lets the display map `window` and paint what is invalid in it.
void PaintOnScreen(wxWindow* window);

// What `window`'s client area shows on the display now.
wxBitmap CaptureOnScreen(wxWindow* window);

// A width x height bitmap filled with `fill`, after `draw` has drawn on it.
wxBitmap Render(int width, int height, const wxColour& fill, const std::function<void(wxDC&)>& draw);

// The themed windows' font: Arial (Liberation Sans here), swiss family.
wxFont ArialFont(int points, wxFontWeight weight = wxFONTWEIGHT_NORMAL);

// The size of `text` in `font` as a bitmap's context measures it.
wxSize TextExtentInBitmap(const wxString& text, const wxFont& font);

wxColour PixelAt(const wxBitmap& bitmap, int x, int y);

// Colours and sizes in failure messages as numbers.
void PrintTo(const wxColour& colour, std::ostream* out);
void PrintTo(const wxSize& size, std::ostream* out);

// The number of pixels of exactly `colour`.
int CountPixels(const wxBitmap& bitmap, const wxColour& colour);
