// A one-line label drawn by the program over the part of its parent's
// background image that lies under it, so that it looks transparent on the
// themed windows. Its size always follows its text.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/control.h>
#include <wx/font.h>

// Helpers that nothing in the system calls.
class RkStaticLabel : public wxControl {
 public:
  RkStaticLabel();
  // `background` is the parent's whole background, not owned; it must
  // outlive the label.
  RkStaticLabel(wxBitmap* background, const wxString& label, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                const wxFont& font, const wxColour& colour);
  ~RkStaticLabel() override;

  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos);

  // These take their argument by value on purpose: they hide the toolkit's
  // operations of the same name instead of replacing them, and resize and
  // repaint the label at once.
  void SetLabel(wxString label);
  void SetFont(wxFont font);

  wxBitmap* GetBackgroundImage() const { return background_; }
  wxFont GetLabelFont() const { return font_; }
  wxString GetLabelString() const { return label_; }
  wxColour GetLabelColour() const { return colour_; }

  // What the erase and the paint events draw.
  void DrawBackground(wxDC& dc);
  void DrawLabel(wxDC& dc);

 protected:
  wxSize DoGetBestSize() const override;

 private:
  wxSize TextSize() const;
  void FitAndRepaint();

  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent& event);

  wxBitmap* background_ = nullptr;
  wxString label_;
  wxFont font_;
  wxColour colour_;

  wxDECLARE_DYNAMIC_CLASS(RkStaticLabel);
  wxDECLARE_EVENT_TABLE();
};
