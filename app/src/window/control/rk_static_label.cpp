/*
 * Draws a text over the part of a larger image that lies under it, so that the label looks
 * transparent. The image is in the parent's coordinates, and the label's own rectangle picks the
 * part to copy. Text and font are kept in this class, and each change of them resizes the control
 * and repaints it at once.
 */
#include "window/control/rk_static_label.h"

#include <wx/dcclient.h>

#include <utility>

#include "window/control/text_extent.h"

wxIMPLEMENT_DYNAMIC_CLASS(RkStaticLabel, wxControl);

wxBEGIN_EVENT_TABLE(RkStaticLabel, wxControl)
  EVT_PAINT(RkStaticLabel::OnPaint)
  EVT_ERASE_BACKGROUND(RkStaticLabel::OnEraseBackground)
wxEND_EVENT_TABLE()

RkStaticLabel::RkStaticLabel() = default;

RkStaticLabel::RkStaticLabel(wxBitmap* background, const wxString& label, wxWindow* parent, wxWindowID id,
                             const wxPoint& pos, const wxFont& font, const wxColour& colour)
    : background_(background), label_(label), font_(font), colour_(colour) {
  // Create measures label_ with font_, so both must be set by the initialisers first.
  Create(parent, id, pos);
}

RkStaticLabel::~RkStaticLabel() = default;

bool RkStaticLabel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos) {
  return wxControl::Create(parent, id, pos, TextSize(), wxNO_BORDER, wxDefaultValidator, wxControlNameStr);
}

void RkStaticLabel::SetLabel(wxString label) {
  label_ = std::move(label);
  FitAndRepaint();
}

// Taking the font by value, this hides the toolkit's virtual SetFont instead of overriding it; a
// call through a wxWindow pointer leaves font_ as it is.
void RkStaticLabel::SetFont(wxFont font) {
  font_ = std::move(font);
  FitAndRepaint();
}

wxSize RkStaticLabel::TextSize() const { return ScreenTextExtent(label_, font_); }

void RkStaticLabel::FitAndRepaint() {
  // The resize comes first because DrawBackground cuts the image by the control's current
  // rectangle; Update then paints without waiting for the event loop.
  SetSize(TextSize());
  Refresh(true);
  Update();
}

wxSize RkStaticLabel::DoGetBestSize() const { return TextSize(); }

void RkStaticLabel::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  DrawLabel(dc);
}

void RkStaticLabel::DrawLabel(wxDC& dc) {
  if (font_.IsOk()) dc.SetFont(font_);
  dc.SetTextForeground(colour_);
  dc.SetBackgroundMode(wxTRANSPARENT);
  dc.DrawText(label_, 0, 0);
}

void RkStaticLabel::OnEraseBackground(wxEraseEvent& event) {
  if (event.GetDC() != nullptr) {
    DrawBackground(*event.GetDC());
    return;
  }
  wxClientDC dc(this);
  DrawBackground(dc);
}

// The label's rectangle in its parent, clipped to the image: only what lies
// inside it is drawn, at the place of the label it belongs to. A label
// wholly or partly off the image leaves the rest as it was.
void RkStaticLabel::DrawBackground(wxDC& dc) {
  if (background_ == nullptr || !background_->IsOk()) return;
  const wxRect label = GetRect();
  // A label at (-5, 10) of 50 by 20 over an image of 200 by 100 gives (0, 10) of 45 by 20, drawn
  // at (5, 0) in the label.
  const wxRect inside = label.Intersect(wxRect(background_->GetSize()));
  if (inside.GetWidth() <= 0 || inside.GetHeight() <= 0) return;
  dc.DrawBitmap(background_->GetSubBitmap(inside), inside.x - label.x, inside.y - label.y, false);
}
