#include "window/themed_grid.h"

#include "window/theme_font.h"

void InitThemedGrid(GsGrid* grid, const ThemedGridLook& look) {
  grid->CreateGrid(0, 0, wxGrid::wxGridSelectCells);
  grid->SetRowLabelSize(look.rowLabelWidth);
  grid->SetDefaultRowSize(look.rowHeight, false);
  grid->SetScrollLineX(1);
  grid->SetLabelFont(ThemeFont(look.labelPointSize));
  grid->SetSelectionMode(look.selection);
  grid->HideCellEditControl();
  grid->EnableEditing(true);
  grid->SetCellHighlightPenWidth(0);
  grid->EnableDragGridSize(false);
  // Native titles take the desktop's header height.
  grid->SetUseNativeColLabels(true);
  if (look.columnTitleHeight) grid->SetColLabelSize(*look.columnTitleHeight);
}
