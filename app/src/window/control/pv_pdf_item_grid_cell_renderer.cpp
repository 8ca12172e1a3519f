/*
 * Paints a cell in layers: the string renderer's output, then an optional icon, then a clipped
 * text. The icon kind and the text are state of the renderer, not of the cell, so both must be set
 * before the grid calls Draw.
 */
#include "window/control/pv_pdf_item_grid_cell_renderer.h"

#include <wx/dc.h>

#include "util/image_util.h"

PvPdfItemGridCellRenderer::PvPdfItemGridCellRenderer() {
  lockBitmap = ImageUtil::NewThemeBitmap("image/base/lock.png", wxBITMAP_TYPE_PNG);
  deleteBitmap = ImageUtil::NewThemeBitmap("image/base/delete.png", wxBITMAP_TYPE_PNG);
}

PvPdfItemGridCellRenderer::~PvPdfItemGridCellRenderer() {
  delete lockBitmap;
  delete deleteBitmap;
}

void PvPdfItemGridCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
                                     bool isSelected) {
  // The base call also draws the cell's own grid value, so a value that is not empty would show
  // under the icon and text.
  wxGridCellStringRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);

  // A missing lock image places icon and text as if it were 0 by 0.
  const int iconWidth = lockBitmap != nullptr ? lockBitmap->GetWidth() : 0;
  const int iconHeight = lockBitmap != nullptr ? lockBitmap->GetHeight() : 0;
  const wxPoint iconAt(rect.x + kMargin, rect.y + (rect.height - iconHeight) / 2);
  const wxBitmap* icon = iconKind == LockIcon ? lockBitmap : iconKind == DeleteIcon ? deleteBitmap : nullptr;
  if (icon != nullptr) dc.DrawBitmap(*icon, iconAt, true);

  if (text.empty()) return;
  const int textHeight = dc.GetTextExtent(text).GetHeight();
  // Keeps whatever clipping the grid had set for its own painting.
  wxDCClipper clip(dc, rect);
  // With rect.x 10 and a lock 16 wide, the icon starts at 14 and the text at 10 + 16 + 8 = 34,
  // even when no icon is drawn.
  dc.DrawText(text, rect.x + iconWidth + 2 * kMargin, rect.y + (rect.height - textHeight) / 2);
}
