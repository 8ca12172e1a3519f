// A picture control: one bitmap over the piece of its owner's background
// that lies under it, as large as the bitmap.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

// Helpers that nothing in the system calls.
class MyStaticBitmap : public wxControl {
 public:
  MyStaticBitmap() = default;
  ~MyStaticBitmap() override;

  // Keeps a shared copy of `bitmap`. What `size` leaves open is the bitmap's.
  virtual bool Create(const wxBitmap& bitmap, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                      long style, const wxValidator& validator);
  // Not owned: the owner keeps the piece alive while the control exists.
  void SetBackgroundBitmap(wxBitmap* piece) { backgroundBitmap = piece; }

  virtual void OnPaint(wxPaintEvent& event);
  virtual void OnEraseBackground(wxEraseEvent& event);

  // What the paint and the erase events draw.
  void DrawPicture(wxDC& dc);
  void DrawBackground(wxDC& dc);

 protected:
  wxSize DoGetBestSize() const override;

 private:
  wxBitmap bitmap;
  wxBitmap* backgroundBitmap = nullptr;

  wxDECLARE_DYNAMIC_CLASS(MyStaticBitmap);
  wxDECLARE_EVENT_TABLE();
};
