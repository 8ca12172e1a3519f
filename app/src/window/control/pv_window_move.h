// Dragging a window by another one (its handle): while the left button is
// held on the handle, the window follows the pointer and keeps the
// pointer's offset from its top-left corner as it was at the press.
#pragma once

#include <wx/dc.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

class PvWindowMove {
 public:
  virtual ~PvWindowMove() = default;

  // Captures the mouse on `handle`; `offset` becomes the pointer's screen
  // position minus the target's position.
  static void BeginDrag(wxWindow* target, wxWindow* handle, const wxMouseEvent& event, wxPoint& offset);
  static void EndDrag(wxWindow* target, wxWindow* handle);
  // Moves the target with the pointer during a left-button drag that
  // `handle` holds the capture of; nothing otherwise.
  static void DragTo(wxWindow* target, wxWindow* handle, const wxMouseEvent& event, const wxPoint& offset);

  // Helpers that nothing in the system calls.
  // The same drag shown as an outline of the target on the screen; the
  // target moves only when the drag ends.
  static void BeginOutlineDrag(wxWindow* target, wxWindow* handle, const wxMouseEvent& event, wxPoint& offset,
                               wxPoint& outlineOrigin);
  static void OutlineDragTo(wxWindow* target, wxWindow* handle, const wxMouseEvent& event, const wxPoint& offset,
                            wxPoint& outlineOrigin);
  static void EndOutlineDrag(wxWindow* target, wxWindow* handle, const wxMouseEvent& event, const wxPoint& offset,
                             wxPoint& outlineOrigin);
  // Their outline: every second point of the rectangle's edges, corners
  // included.
  static void DrawDottedRect(wxDC& dc, const wxRect& rect);
};
