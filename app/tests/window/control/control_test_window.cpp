/*
 * Gives the window tests a shown frame, synthetic mouse events, bitmaps with recognisable pixels
 * and ways to read back what was drawn. A drawing can be captured off screen through Render, or on
 * screen by calling PaintOnScreen and then CaptureOnScreen. Either way the result is a bitmap that
 * PixelAt and CountPixels compare by exact colour.
 */
#include "control_test_window.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "toolkit_setup.h"

// Last: its macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

void ControlWindowTest::SetUp() {
  if (!HasGuiApp()) GTEST_SKIP() << "real windows need a display (run under xvfb-run)";
  frame = new wxFrame(nullptr, wxID_ANY, "Controls", wxPoint(200, 150), wxSize(480, 320));
  frame->Show();
  frame->Update();
}

// Gone before the next test: labels keep only pointers to their pieces,
// which the test bodies own, so no later paint may reach them.
void ControlWindowTest::TearDown() {
  // SetUp leaves the frame null when it skips the test.
  if (frame == nullptr) return;
  delete frame;
}

void SendMouse(wxWindow* window, wxEventType type, const wxPoint& position, bool leftIsDown) {
  wxMouseEvent event(type);
  event.SetEventObject(window);
  event.SetId(window->GetId());
  event.SetPosition(position);
  event.SetLeftDown(leftIsDown);
  // Handlers run inside this call, so their effects can be checked as soon as it returns. The real
  // pointer does not move.
  window->GetEventHandler()->ProcessEvent(event);
}

const wxColour kMaskColour(255, 0, 255);

wxBitmap* NewSolidBitmap(int width, int height, const wxColour& colour, Corner corner) {
  wxImage image(width, height);
  image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
  if (corner == Corner::kMasked) {
    image.SetRGB(0, 0, kMaskColour.Red(), kMaskColour.Green(), kMaskColour.Blue());
    // The mask replaces alpha here: the image gets no alpha channel, and its one pixel of this
    // colour is left out.
    image.SetMaskColour(kMaskColour.Red(), kMaskColour.Green(), kMaskColour.Blue());
    return new wxBitmap(image, -1);
  }
  // SetAlpha needs an alpha channel to exist. kSame gets one too, opaque throughout.
  image.InitAlpha();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.SetAlpha(x, y, 255);
  if (corner == Corner::kClear) image.SetAlpha(0, 0, 0);
  // Depth 32 keeps the alpha channel in the bitmap.
  return new wxBitmap(image, 32);
}

wxBitmap* NewGradientBitmap(int width, int height, unsigned char blue) {
  wxImage image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.SetRGB(x, y, x % 256, y % 256, blue);
  return new wxBitmap(image, 24);
}

void PaintOnScreen(wxWindow* window) {
  // Mapping and exposures reach the display asynchronously.
  for (int round = 0; round < 10; ++round) {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
  window->Update();
}

// Read from the display server itself: the toolkit's screen context keeps
// what it read first.
wxBitmap CaptureOnScreen(wxWindow* window) {
  // The root window is read in screen coordinates, so a window lying over this one would be
  // captured as well.
  const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
  const wxSize size = window->GetClientSize();
  wxImage image(size.x, size.y);
  Display* display = XOpenDisplay(nullptr);
  // Without a connection the result is an all black image of the right size, as it is when
  // XGetImage fails.
  if (display == nullptr) return wxBitmap(image);
  XImage* shot = XGetImage(display, DefaultRootWindow(display), origin.x, origin.y, size.x, size.y, AllPlanes,
                           ZPixmap);
  if (shot != nullptr) {
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) {
        const unsigned long pixel = XGetPixel(shot, x, y);
        // Takes the pixel as 0xRRGGBB: 0xD21E1E becomes 210, 30, 30.
        image.SetRGB(x, y, (pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
      }
    }
    XDestroyImage(shot);
  }
  XCloseDisplay(display);
  return wxBitmap(image);
}

wxBitmap Render(int width, int height, const wxColour& fill, const std::function<void(wxDC&)>& draw) {
  wxBitmap target(width, height, 24);
  wxMemoryDC dc(target);
  dc.SetBackground(wxBrush(fill));
  dc.Clear();
  draw(dc);
  // Released from the context before it is returned, so the caller can select or convert it
  // freely.
  dc.SelectObject(wxNullBitmap);
  return target;
}

wxFont ArialFont(int points, wxFontWeight weight) {
  return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, weight, false, "Arial", wxFONTENCODING_ISO8859_1);
}

wxSize TextExtentInBitmap(const wxString& text, const wxFont& font) {
  // A context needs a bitmap to measure with, but the extent does not depend on its size, so a
  // small one will do.
  wxBitmap bitmap(10, 10, 24);
  wxMemoryDC dc(bitmap);
  dc.SetFont(font);
  return dc.GetTextExtent(text);
}

wxColour PixelAt(const wxBitmap& bitmap, int x, int y) {
  // Converts the whole bitmap for each pixel asked for, and the position must lie inside it.
  const wxImage image = bitmap.ConvertToImage();
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

int CountPixels(const wxBitmap& bitmap, const wxColour& colour) {
  const wxImage image = bitmap.ConvertToImage();
  int count = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) == colour) ++count;
  return count;
}

void PrintTo(const wxColour& colour, std::ostream* out) {
  *out << "rgb(" << int(colour.Red()) << ", " << int(colour.Green()) << ", " << int(colour.Blue()) << ")";
}

void PrintTo(const wxSize& size, std::ostream* out) { *out << size.x << " x " << size.y; }
