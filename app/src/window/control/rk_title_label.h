// A static label that moves another window while the user drags it with
// the left button, as a title does.
#pragma once

#include "window/control/rk_static_label.h"

// Helpers that nothing in the system calls.
class RkTitleLabel : public RkStaticLabel {
 public:
  using RkStaticLabel::RkStaticLabel;

  // Not owned; null (the start) leaves presses and motions alone.
  void SetTarget(wxWindow* target) { target_ = target; }
  wxWindow* GetTarget() const { return target_; }

 private:
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);

  wxWindow* target_ = nullptr;
  // At the press: the pointer on the screen minus the target's position.
  wxPoint grab_offset_;

  wxDECLARE_EVENT_TABLE();
};
