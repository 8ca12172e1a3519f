// The list page's first-column renderer: a lock or delete icon followed by
// a text, over the background the string renderer paints.
#pragma once

#include <wx/grid.h>

class PvPdfItemGridCellRenderer : public wxGridCellStringRenderer {
 public:
  enum IconKind { NoIcon = 0, LockIcon = 1, DeleteIcon = 2 };

  // Loads the lock and the delete image from the theme.
  PvPdfItemGridCellRenderer();
  ~PvPdfItemGridCellRenderer() override;

  PvPdfItemGridCellRenderer(const PvPdfItemGridCellRenderer&) = delete;
  PvPdfItemGridCellRenderer& operator=(const PvPdfItemGridCellRenderer&) = delete;

  // Neither repaints; the caller refreshes the cell.
  void SetIconKind(int kind) { iconKind = kind; }
  void SetText(const wxString& value) { text = value; }

  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
            bool isSelected) override;

 private:
  static constexpr int kMargin = 4;

  wxBitmap* deleteBitmap = nullptr;
  // Its size places both icons and the text.
  wxBitmap* lockBitmap = nullptr;
  int iconKind = NoIcon;
  wxString text;
};
