/*
 * Keeps the value of a two-state button, draws it and turns a click into a selection. Without a
 * group the button changes value_ itself; with one, SetValue and clicks only pass on group_index_,
 * and the group writes the value back through StoreValue. Painting runs from OnPaint through Draw
 * to DrawLabel, while the background piece is drawn separately by the erase event. A subclass can
 * replace the mark through the virtual FitSize and Draw and still keep the label and click
 * handling.
 */
#include "window/control/pv_radio_button.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

#include "window/control/pv_radio_button_group.h"
#include "window/control/text_extent.h"

wxDEFINE_EVENT(PvRadioButtonEvent, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(PvRadioButton, wxControl);

wxBEGIN_EVENT_TABLE(PvRadioButton, wxControl)
  EVT_PAINT(PvRadioButton::OnPaint)
  EVT_LEFT_DOWN(PvRadioButton::OnLeftDown)
wxEND_EVENT_TABLE()

PvRadioButton::PvRadioButton(wxWindow* parent, wxWindowID id, const wxBitmap& normal, const wxBitmap& selected,
                             const wxString& label, const wxPoint& pos, const wxSize& size, long style,
                             const wxValidator& validator) {
  PvRadioButton::Create(parent, id, normal, selected, label, pos, size, style, validator);
}

PvRadioButton::~PvRadioButton() = default;

bool PvRadioButton::Create(wxWindow* parent, wxWindowID id, const wxBitmap& normal, const wxBitmap& selected,
                           const wxString& label, const wxPoint& pos, const wxSize& size, long style,
                           const wxValidator& validator) {
  // The background piece is drawn from erase events, which this style has the toolkit send.
  SetBackgroundStyle(wxBG_STYLE_ERASE);
  if (!wxControl::Create(parent, id, pos, size, style, validator, wxControlNameStr)) return false;
  normal_bitmap_ = normal;
  selected_bitmap_ = selected;
  label_ = label;
  value_ = false;
  group_index_ = -1;
  text_colour_ = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
  // During construction a virtual call stays in the class being built, so a subclass that uses
  // this constructor must call its own FitSize afterwards.
  FitSize();
  return true;
}

// Sends no PvRadioButtonEvent, with or without a group; only a click does.
void PvRadioButton::SetValue(bool value) {
  if (group_ == nullptr) {
    value_ = value;
    Refresh();
  } else if (value) {
    group_->Select(group_index_);
  } else {
    group_->Deselect(group_index_);
  }
}

void PvRadioButton::SetBackgroundBitmap(const wxBitmap& bitmap) {
  background_bitmap_ = bitmap;
  // Connected once however often a piece is given.
  Unbind(wxEVT_ERASE_BACKGROUND, &PvRadioButton::OnEraseBackground, this);
  Bind(wxEVT_ERASE_BACKGROUND, &PvRadioButton::OnEraseBackground, this);
}

void PvRadioButton::SetFontAndFit(const wxFont& font) {
  SetFont(font);
  FitSize();
}

const wxBitmap* PvRadioButton::GetCurrentBitmap() const { return value_ ? &selected_bitmap_ : &normal_bitmap_; }

wxSize PvRadioButton::GetLabelExtent() const {
  if (label_.empty()) return wxSize(0, 0);
  return ScreenTextExtent(label_, GetFont());
}

// A normal image of 16 by 16, spacing 6 and a label of 40 by 13 give 62 by 16. The spacing is
// counted even for an empty label, and the normal image is measured even while the selected one
// shows.
void PvRadioButton::FitSize() {
  const wxSize extent = GetLabelExtent();
  const wxSize image = normal_bitmap_.IsOk() ? normal_bitmap_.GetSize() : wxSize(0, 0);
  SetSize(image.GetWidth() + spacing_ + extent.GetWidth(), std::max(extent.GetHeight(), image.GetHeight()));
}

void PvRadioButton::OnEraseBackground(wxEraseEvent& event) {
  if (event.GetDC() != nullptr) DrawBackground(*event.GetDC());
}

void PvRadioButton::DrawBackground(wxDC& dc) {
  if (background_bitmap_.IsOk()) dc.DrawBitmap(background_bitmap_, 0, 0, true);
}

void PvRadioButton::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  Draw(dc);
}

void PvRadioButton::Draw(wxDC& dc) {
  const wxBitmap* image = GetCurrentBitmap();
  int labelX = spacing_;
  if (image != nullptr && image->IsOk()) {
    dc.DrawBitmap(*image, 0, (GetSize().GetHeight() - image->GetHeight()) / 2, true);
    labelX += image->GetWidth();
  }
  DrawLabel(dc, labelX);
}

void PvRadioButton::DrawLabel(wxDC& dc, int x) {
  if (label_.empty()) return;
  dc.SetFont(GetFont());
  const wxSize extent = dc.GetTextExtent(label_);
  dc.SetTextForeground(text_colour_);
  dc.SetBackgroundMode(wxTRANSPARENT);
  dc.DrawText(label_, x, (GetSize().GetHeight() - extent.GetHeight()) / 2);
}

void PvRadioButton::OnLeftDown(wxMouseEvent&) {
  // A click cannot clear a radio button, and a repeated click sends no second event.
  if (value_) return;
  if (group_ != nullptr) {
    group_->Select(group_index_);
  } else {
    value_ = true;
    Refresh();
  }
  auto* event = new wxCommandEvent(PvRadioButtonEvent, GetId());
  event->SetEventObject(this);
  // The handler takes ownership of the queued event and delivers it later, so the value and the
  // group are already up to date when it arrives.
  GetEventHandler()->QueueEvent(event);
}
