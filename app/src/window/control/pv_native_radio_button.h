// A radio button that draws the platform's own radio mark in place of
// images.
#pragma once

#include "window/control/pv_radio_button.h"

// Helpers that nothing in the system calls.
class PvNativeRadioButton : public PvRadioButton {
 public:
  PvNativeRadioButton() = default;
  ~PvNativeRadioButton() override;

  const wxBitmap* GetCurrentBitmap() const override { return nullptr; }
  void FitSize() override;
  void Draw(wxDC& dc) override;

 private:
  wxSize MarkSize() const;
};
