/*
 * Passes left-button presses, motions and releases to PvWindowMove, together with the target
 * window and this label. The press and the motions share `grab_offset_`, and without a target each
 * of them does nothing.
 */
#include "window/control/rk_title_label.h"

#include "window/control/pv_window_move.h"

// The capture-lost entry must stay: the toolkit asserts when a window that captured the mouse
// leaves that event unhandled.
wxBEGIN_EVENT_TABLE(RkTitleLabel, RkStaticLabel)
  EVT_LEFT_DOWN(RkTitleLabel::OnLeftDown)
  EVT_LEFT_UP(RkTitleLabel::OnLeftUp)
  EVT_MOTION(RkTitleLabel::OnMotion)
  EVT_MOUSE_CAPTURE_LOST(RkTitleLabel::OnCaptureLost)
wxEND_EVENT_TABLE()

void RkTitleLabel::OnLeftDown(wxMouseEvent& event) {
  if (target_ != nullptr) PvWindowMove::BeginDrag(target_, this, event, grab_offset_);
}

void RkTitleLabel::OnLeftUp(wxMouseEvent&) {
  if (target_ != nullptr) PvWindowMove::EndDrag(target_, this);
}

void RkTitleLabel::OnMotion(wxMouseEvent& event) {
  if (target_ != nullptr) PvWindowMove::DragTo(target_, this, event, grab_offset_);
}

// The desktop may take the pointer away mid-drag; the drag just ends.
void RkTitleLabel::OnCaptureLost(wxMouseCaptureLostEvent&) {}
