// The grid cell renderer that carries a check mark. Text-only: a check box
// centred vertically at the cell's left edge with a caption beside it (a
// record row). Otherwise: a thumbnail at the top left, the check box and
// caption under it, and a blue frame while checked (a photo cell). It only
// draws; the kind page changes the check and repaints.
#pragma once

#include <wx/grid.h>

class PvPhotoCheckCellRender : public wxGridCellRenderer {
 public:
  PvPhotoCheckCellRender() = default;
  ~PvPhotoCheckCellRender() override = default;

  void SetCaption(const wxString& text) { caption = text; }
  // Not owned: the photo record keeps its thumbnail.
  void SetImage(wxBitmap* bitmap) { image = bitmap; }
  // There is no way back.
  void SetTextOnly() { textOnly = true; }
  void SetCheck(bool checked) { checkState = checked ? 1 : 0; }
  void ToggleCheck() { checkState = checkState == 0 ? 1 : 0; }
  bool IsChecked() const { return checkState != 0; }

  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
            bool isSelected) override;
  // The native check box's size.
  wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override;
  // A fresh renderer: no image, no caption, not text-only, not checked.
  wxGridCellRenderer* Clone() const override;

 private:
  // Where the check box goes in a cell at `rect` for a box of `boxSize`.
  wxRect CheckBoxRect(const wxRect& rect, const wxSize& boxSize) const;

  static constexpr int kImageOffset = 6;
  static constexpr int kCaptionGap = 4;

  wxBitmap* image = nullptr;
  wxString caption;
  int checkX = 2;
  int checkY = 120;
  bool textOnly = false;
  int checkState = 0;
};
