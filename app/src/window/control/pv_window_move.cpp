/*
 * Moves a target window by dragging a handle, either live or as an outline on the screen. Each
 * style runs as begin, any number of moves, then end, and the caller keeps the offset and outline
 * origin between the calls. Mouse capture on the handle marks a drag in progress, so moves and
 * ends without it do nothing.
 */
#include "window/control/pv_window_move.h"

#include <wx/dcscreen.h>

namespace {

wxPoint PointerOnScreen(wxWindow* handle, const wxMouseEvent& event) {
  return handle->ClientToScreen(event.GetPosition());
}

bool IsCapturedLeftDrag(wxWindow* handle, const wxMouseEvent& event) {
  // The capture test matters because motion with the button held can also come from a press made
  // elsewhere, for which no offset was taken.
  return event.Dragging() && event.LeftIsDown() && handle->HasCapture();
}

// Outlines are drawn with XOR, so drawing one twice at the same place
// leaves the screen as it was.
void DrawOutline(wxWindow* target, const wxPoint& origin) {
  const wxRect outline(origin, target->GetSize());
  if (outline.IsEmpty()) return;
  wxScreenDC dc;
  const wxRasterOperationMode previous = dc.GetLogicalFunction();
  dc.SetLogicalFunction(wxXOR);
  const wxColour white = *wxStockGDI::GetColour(wxStockGDI::COLOUR_WHITE);
  dc.SetPen(wxPen(white, 1, wxPENSTYLE_SOLID));
  dc.SetBrush(wxBrush(white, wxBRUSHSTYLE_TRANSPARENT));
  dc.DrawRectangle(outline);
  dc.SetLogicalFunction(previous);
}

}  // namespace

void PvWindowMove::BeginDrag(wxWindow* target, wxWindow* handle, const wxMouseEvent& event, wxPoint& offset) {
  handle->CaptureMouse();
  // A press at screen (130, 90) on a target at (100, 80) stores (30, 10); a pointer at (150, 95)
  // then puts the target at (120, 85).
  offset = PointerOnScreen(handle, event) - target->GetPosition();
}

void PvWindowMove::EndDrag(wxWindow*, wxWindow* handle) {
  if (handle->HasCapture()) handle->ReleaseMouse();
}

void PvWindowMove::DragTo(wxWindow* target, wxWindow* handle, const wxMouseEvent& event, const wxPoint& offset) {
  if (!IsCapturedLeftDrag(handle, event)) return;
  target->Move(PointerOnScreen(handle, event) - offset, wxSIZE_USE_EXISTING);
}

void PvWindowMove::BeginOutlineDrag(wxWindow* target, wxWindow* handle, const wxMouseEvent& event, wxPoint& offset,
                                    wxPoint& outlineOrigin) {
  BeginDrag(target, handle, event, offset);
  // The outline is drawn in screen coordinates, and GetPosition gives those only for a top-level
  // window, so the target must be one.
  outlineOrigin = target->GetPosition();
  DrawOutline(target, outlineOrigin);
}

void PvWindowMove::OutlineDragTo(wxWindow* target, wxWindow* handle, const wxMouseEvent& event,
                                 const wxPoint& offset, wxPoint& outlineOrigin) {
  if (!IsCapturedLeftDrag(handle, event)) return;
  // Erases the old outline by drawing it again. The origin must be unchanged since the last draw,
  // and the target's size too, or traces stay on the screen.
  DrawOutline(target, outlineOrigin);
  outlineOrigin = PointerOnScreen(handle, event) - offset;
  DrawOutline(target, outlineOrigin);
}

void PvWindowMove::EndOutlineDrag(wxWindow* target, wxWindow* handle, const wxMouseEvent& event,
                                  const wxPoint& offset, wxPoint& outlineOrigin) {
  if (!handle->HasCapture()) return;
  handle->ReleaseMouse();
  const wxPoint pointer = PointerOnScreen(handle, event);
  // The outline is erased before the move, while the screen below it is still what it was drawn
  // over.
  DrawOutline(target, outlineOrigin);
  target->Freeze();
  target->Move(pointer - offset, wxSIZE_USE_EXISTING);
  target->Thaw();
}

void PvWindowMove::DrawDottedRect(wxDC& dc, const wxRect& rect) {
  // A rectangle at (0, 0) of 10 by 6 gets points at columns 0, 2 to 10 on rows 0 and 6, and at
  // rows 0, 2, 4 and 6 on columns 0 and 10.
  const int right = rect.x + rect.width;
  const int bottom = rect.y + rect.height;
  for (int column = rect.x; column <= right; column += 2) {
    dc.DrawPoint(column, rect.y);
    dc.DrawPoint(column, bottom);
  }
  for (int row = rect.y; row <= bottom; row += 2) {
    dc.DrawPoint(rect.x, row);
    dc.DrawPoint(right, row);
  }
}
