/*
 * Measures and paints a radio button with the platform renderer's mark; FitSize and Draw both rely
 * on MarkSize, so the label starts exactly where the fitted width left room for it, and value,
 * label and spacing stay in the base class.
 */
#include "window/control/pv_native_radio_button.h"

#include <wx/renderer.h>

#include <algorithm>

PvNativeRadioButton::~PvNativeRadioButton() = default;

wxSize PvNativeRadioButton::MarkSize() const {
  return wxRendererNative::Get().GetCheckBoxSize(const_cast<PvNativeRadioButton*>(this));
}

void PvNativeRadioButton::FitSize() {
  const wxSize mark = MarkSize();
  const wxSize extent = GetLabelExtent();
  SetSize(mark.GetWidth() + spacing_ + extent.GetWidth(), std::max(mark.GetHeight(), extent.GetHeight()));
}

void PvNativeRadioButton::Draw(wxDC& dc) {
  const wxSize mark = MarkSize();
  wxRendererNative::Get().DrawRadioBitmap(this, dc, wxRect(mark), value_ ? static_cast<int>(wxCONTROL_CHECKED) : 0);
  DrawLabel(dc, mark.GetWidth() + spacing_);
}
