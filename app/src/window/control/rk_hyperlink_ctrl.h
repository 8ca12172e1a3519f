// A link: one line in blue, underlined, over a piece of its owner's
// background, sized to its text; the hand cursor over it, and a click opens
// its address in the browser.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

#include <memory>

class RkHyperlinkCtrl : public wxControl {
 public:
  RkHyperlinkCtrl();
  ~RkHyperlinkCtrl() override;

  bool Create(wxWindow* parent, int id, const wxString& label, const wxString& url, const wxPoint& pos);

  // Also fits the control to its label in the new font.
  bool SetFont(const wxFont& font) override;
  // Resizes the control to its label, keeping its position.
  void FitToLabel();
  // Takes ownership (a previous piece is deleted); no repaint.
  void SetBackgroundBitmap(wxBitmap* bitmap);

  // What the erase and the paint events draw.
  void DrawBackground(wxDC& dc);
  void DrawLabel(wxDC& dc);

 private:
  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnEnterWindow(wxMouseEvent& event);
  void OnLeaveWindow(wxMouseEvent& event);

  wxString label;
  wxString url;
  std::unique_ptr<wxBitmap> backgroundBitmap;

  wxDECLARE_DYNAMIC_CLASS(RkHyperlinkCtrl);
  wxDECLARE_EVENT_TABLE();
};
