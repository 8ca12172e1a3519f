#include "window/content/pv_photo_check_cell_render.h"

#include <wx/dc.h>
#include <wx/renderer.h>

namespace {

// Measured for the grid's window (the toolkit needs one for the theme's
// metrics) once it gives a size, then reused for every cell.
wxSize NativeCheckBoxSize(wxGrid& grid) {
  static wxSize measured;
  if (measured.GetWidth() == 0) measured = wxRendererNative::Get().GetCheckBoxSize(&grid);
  return measured;
}

}  // namespace

wxRect PvPhotoCheckCellRender::CheckBoxRect(const wxRect& rect, const wxSize& boxSize) const {
  const int y = textOnly ? rect.y + (rect.height - boxSize.GetHeight()) / 2 : rect.y + checkY;
  return wxRect(wxPoint(rect.x + checkX, y), boxSize);
}

void PvPhotoCheckCellRender::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
                                  bool isSelected) {
  // Leaves a solid brush of the background colour on the DC, which keeps
  // the frame below from filling the cell.
  wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);

  const wxRect box = CheckBoxRect(rect, NativeCheckBoxSize(grid));
  if (IsChecked() && !textOnly) {
    dc.SetPen(wxPen(*wxStockGDI::GetColour(wxStockGDI::COLOUR_BLUE), 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(rect.x + 1, rect.y + 1, rect.width - 2, rect.height - 2);
  }
  wxRendererNative::Get().DrawCheckBox(&grid, dc, box, IsChecked() ? int{wxCONTROL_CHECKED} : 0);
  if (image != nullptr && image->IsOk()) dc.DrawBitmap(*image, rect.x + kImageOffset, rect.y + kImageOffset, false);

  // Keeps whatever clipping the grid had set for its own painting.
  wxDCClipper clip(dc, rect);
  dc.DrawText(caption, box.GetRight() + 1 + kCaptionGap, box.y);
}

wxSize PvPhotoCheckCellRender::GetBestSize(wxGrid& grid, wxGridCellAttr&, wxDC&, int, int) {
  return NativeCheckBoxSize(grid);
}

wxGridCellRenderer* PvPhotoCheckCellRender::Clone() const { return new PvPhotoCheckCellRender; }
