// The program's table: the toolkit's grid with Ctrl+click toggling whole
// rows in and out of the selection, a click below the last row clearing
// the selection, a selection that stays readable without the keyboard, and
// the row and column operations the pages refill it with.
#pragma once

#include <wx/grid.h>

class GsGrid : public wxGrid {
 public:
  GsGrid() = default;
  GsGrid(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style, const wxString& name);
  ~GsGrid() override = default;

  bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style, const wxString& name);

  void OnCellLeftClick(wxGridEvent& event);
  void OnGridWindowLeftDown(wxMouseEvent& event);
  void OnGridWindowFocus(wxFocusEvent& event);

  // The rows selected as whole rows, then the rows of each selected block
  // from its top to its bottom; neither sorted nor made unique.
  wxArrayInt GetAllSelectedRows() const;

  void RefreshCell(int row, int col);

  // False, changing nothing, for a count of 0.
  bool RemoveRows(int pos, int numRows, bool updateLabels);
  bool RemoveAllRows();

  // Hides every column from `col` on; columns are never deleted.
  void HideColsFrom(int col);
  // Titles and sizes a column, which shows it again when it was hidden.
  void SetColumn(int col, const wxString& label, int width);

  // Helpers that nothing in the system calls.
  // The cell's renderer or editor without a reference for the caller,
  // unless the grid itself holds none.
  wxGridCellRenderer* PeekCellRenderer(int row, int col) const;
  wxGridCellEditor* PeekCellEditor(int row, int col) const;
  bool RemoveCols(int pos, int numCols, bool updateLabels);

 private:
  // The selection's text colour while the grid has the keyboard.
  wxColour focusedSelectionText;

  wxDECLARE_CLASS(GsGrid);
  wxDECLARE_EVENT_TABLE();
};
