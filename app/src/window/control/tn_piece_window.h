// A panel that shows one bitmap, typically a piece cut from a window's
// background, at its top-left corner; what the bitmap does not cover shows
// the panel's own background.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

// Helpers that nothing in the system calls.
class TnPieceWindow : public wxPanel {
 public:
  TnPieceWindow() = default;
  TnPieceWindow(wxWindow* parent, wxBitmap* bitmap, int id, const wxPoint& pos, const wxSize& size, long style,
                const wxString& name);
  ~TnPieceWindow() override;

  // The window owns `bitmap` once this succeeds; on failure the caller
  // keeps it.
  bool Create(wxWindow* parent, wxBitmap* bitmap, int id, const wxPoint& pos, const wxSize& size, long style,
              const wxString& name);

  wxBitmap* GetBitmap() const { return bitmap; }
  // Takes `bitmap` and releases the one held before; no repaint.
  void SetBitmap(wxBitmap* bitmap);

  void OnPaint(wxPaintEvent& event);
  // The same drawing on the erase event's context, for an owner that
  // connects it.
  void OnEraseBackground(wxEraseEvent& event);
  // What both draw.
  void Draw(wxDC& dc);

 private:
  wxBitmap* bitmap = nullptr;

  wxDECLARE_DYNAMIC_CLASS(TnPieceWindow);
  wxDECLARE_EVENT_TABLE();
};
