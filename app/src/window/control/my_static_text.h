// The program's text label: one line in a given font over a piece of its
// owner's background, sized to its text; given a window to move, a drag on
// the label moves that window.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/font.h>

class MyStaticText : public wxControl {
 public:
  MyStaticText();
  // `size` is not used: the label always takes the size of its text.
  MyStaticText(wxWindow* parent, int id, const wxString& label, const wxFont& font, wxWindow* moveTarget,
               const wxPoint& pos, const wxSize& size, long style, const wxValidator& validator);
  ~MyStaticText() override;

  virtual bool Create(wxWindow* parent, int id, const wxString& label, const wxFont& font, wxWindow* moveTarget,
                      const wxPoint& pos, const wxSize& size, long style, const wxValidator& validator);

  // Not owned: the maker keeps the piece alive while the label exists.
  void SetBackgroundBitmap(wxBitmap* bitmap);
  // Resizes the label to its text, keeping its position.
  void FitToText();
  // Replaces the text without resizing or repainting.
  void StoreText(const wxString& text);

  // What the erase and the paint events draw.
  void DrawBackground(wxDC& dc);
  void DrawLabel(wxDC& dc);

  // Helpers that nothing in the system calls.
  void SetText(const wxString& text);
  wxString GetText() const;

 protected:
  wxSize DoGetBestSize() const override;

  virtual void OnPaint(wxPaintEvent& event);
  virtual void OnEraseBackground(wxEraseEvent& event);

 private:
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);

  wxFont font;
  wxString text;
  wxPoint dragOffset;
  wxWindow* moveTarget = nullptr;
  wxBitmap* backgroundBitmap = nullptr;

  wxDECLARE_DYNAMIC_CLASS(MyStaticText);
  wxDECLARE_EVENT_TABLE();
};
