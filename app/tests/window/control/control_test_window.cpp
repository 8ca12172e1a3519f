#include "control_test_window.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "toolkit_setup.h"

void ControlWindowTest::SetUp() {
  if (!HasGuiApp()) GTEST_SKIP() << "real windows need a display (run under xvfb-run)";
  frame = new wxFrame(nullptr, wxID_ANY, "Controls", wxPoint(200, 150), wxSize(480, 320));
  frame->Show();
  frame->Update();
}

void ControlWindowTest::TearDown() {
  if (frame != nullptr) frame->Destroy();
}

void SendMouse(wxWindow* window, wxEventType type, const wxPoint& position, bool leftIsDown) {
  wxMouseEvent event(type);
  event.SetEventObject(window);
  event.SetId(window->GetId());
  event.SetPosition(position);
  event.SetLeftDown(leftIsDown);
  window->GetEventHandler()->ProcessEvent(event);
}

const wxColour kMaskColour(255, 0, 255);

wxBitmap* NewSolidBitmap(int width, int height, const wxColour& colour, Corner corner) {
  wxImage image(width, height);
  image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
  if (corner == Corner::kMasked) {
    image.SetRGB(0, 0, kMaskColour.Red(), kMaskColour.Green(), kMaskColour.Blue());
    image.SetMaskColour(kMaskColour.Red(), kMaskColour.Green(), kMaskColour.Blue());
    return new wxBitmap(image, -1);
  }
  image.InitAlpha();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.SetAlpha(x, y, 255);
  if (corner == Corner::kClear) image.SetAlpha(0, 0, 0);
  return new wxBitmap(image, 32);
}

wxBitmap Render(int width, int height, const wxColour& fill, const std::function<void(wxDC&)>& draw) {
  wxBitmap target(width, height, 24);
  wxMemoryDC dc(target);
  dc.SetBackground(wxBrush(fill));
  dc.Clear();
  draw(dc);
  dc.SelectObject(wxNullBitmap);
  return target;
}

wxColour PixelAt(const wxBitmap& bitmap, int x, int y) {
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
