#include "window/control/gs_grid.h"

#include <wx/settings.h>

#include <algorithm>

wxIMPLEMENT_CLASS(GsGrid, wxGrid);

wxBEGIN_EVENT_TABLE(GsGrid, wxGrid) EVT_GRID_CELL_LEFT_CLICK(GsGrid::OnCellLeftClick) wxEND_EVENT_TABLE()

    GsGrid::GsGrid(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style, const wxString& name) {
  Create(parent, id, pos, size, style, name);
}

bool GsGrid::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                    const wxString& name) {
  if (!wxGrid::Create(parent, id, pos, size, style, name)) return false;
  GetGridWindow()->Bind(wxEVT_LEFT_DOWN, &GsGrid::OnGridWindowLeftDown, this);
  focusedSelectionText = GetSelectionForeground();
  GetGridWindow()->Bind(wxEVT_SET_FOCUS, &GsGrid::OnGridWindowFocus, this);
  GetGridWindow()->Bind(wxEVT_KILL_FOCUS, &GsGrid::OnGridWindowFocus, this);
  return true;
}

void GsGrid::OnGridWindowFocus(wxFocusEvent& event) {
  // Without the keyboard the toolkit paints the selection pale grey, on
  // which the selection's white text hardly shows: it takes the window's
  // text colour there. The toolkit repaints the selection after this.
  SetSelectionForeground(event.GetEventType() == wxEVT_SET_FOCUS
                             ? focusedSelectionText
                             : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  event.Skip();
}

void GsGrid::OnCellLeftClick(wxGridEvent& event) {
  if (!event.ControlDown()) {
    event.Skip();
    return;
  }
  // Consumed: the grid's own handling would replace the selection.
  const int row = event.GetRow();
  // Column 0 stands for the whole row, since this handler selects and deselects whole rows.
  if (IsInSelection(row, 0)) {
    DeselectRow(row);
    Refresh(true, nullptr);
  } else {
    SelectRow(row, true);
  }
}

void GsGrid::OnGridWindowLeftDown(wxMouseEvent& event) {
  // The event's position is in the scrolled cell area; rows are found by
  // their place in the whole grid.
  const int y = CalcUnscrolledPosition(event.GetPosition()).y;
  // Passing false makes a position below the last row give wxNOT_FOUND instead of being clamped to
  // the last row.
  if (YToRow(y, false) == wxNOT_FOUND) ClearSelection();
  event.Skip();
}

wxArrayInt GsGrid::GetAllSelectedRows() const {
  wxArrayInt rows = GetSelectedRows();
  const wxGridCellCoordsArray topLeft = GetSelectionBlockTopLeft();
  const wxGridCellCoordsArray bottomRight = GetSelectionBlockBottomRight();
  if (topLeft.empty() || bottomRight.empty()) return rows;
  for (size_t block = 0; block < topLeft.size() && block < bottomRight.size(); ++block) {
    // The toolkit keeps whole rows as blocks too; they are listed above.
    if (topLeft[block].GetCol() == 0 && bottomRight[block].GetCol() == GetNumberCols() - 1) continue;
    for (int row = topLeft[block].GetRow(); row <= bottomRight[block].GetRow(); ++row) rows.push_back(row);
  }
  return rows;
}

wxGridCellRenderer* GsGrid::PeekCellRenderer(int row, int col) const {
  wxGridCellRenderer* renderer = GetCellRenderer(row, col);
  // GetCellRenderer adds a reference for its caller; it is given back here while another one keeps
  // the object alive. At a count of 1 dropping it would delete the object.
  if (renderer != nullptr && renderer->GetRefCount() > 1) renderer->DecRef();
  return renderer;
}

wxGridCellEditor* GsGrid::PeekCellEditor(int row, int col) const {
  wxGridCellEditor* editor = GetCellEditor(row, col);
  if (editor != nullptr && editor->GetRefCount() > 1) editor->DecRef();
  return editor;
}

void GsGrid::RefreshCell(int row, int col) {
  wxRect rect = CellToRect(row, col);
  if (rect.width <= 0 || rect.height <= 0) return;
  // CellToRect answers in whole-grid coordinates, but Refresh wants window ones: scrolled down by
  // 100 pixels, a cell at y 140 is refreshed at 40.
  rect.SetTopLeft(CalcScrolledPosition(rect.GetTopLeft()));
  GetGridWindow()->Refresh(true, &rect);
}

bool GsGrid::RemoveRows(int pos, int numRows, bool updateLabels) {
  if (numRows == 0) return false;
  return DeleteRows(pos, numRows, updateLabels);
}

bool GsGrid::RemoveAllRows() { return RemoveRows(0, GetNumberRows(), true); }

bool GsGrid::RemoveCols(int pos, int numCols, bool updateLabels) {
  if (numCols == 0) return false;
  return DeleteCols(pos, numCols, updateLabels);
}

void GsGrid::HideColsFrom(int col) {
  // A negative start is raised to 0. With 5 columns, a start of 2 hides columns 2, 3 and 4, and a
  // start of 5 hides none.
  for (int c = std::max(col, 0); c < GetNumberCols(); ++c) HideCol(c);
}

void GsGrid::SetColumn(int col, const wxString& label, int width) {
  SetColLabelValue(col, label);
  SetColSize(col, width);
}
