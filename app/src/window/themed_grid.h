// The list page's grid, the kind page's main grid and its photo grids are
// set up the same way; what differs between them is their look.
#pragma once

#include <wx/grid.h>

#include <optional>

#include "window/control/gs_grid.h"

struct ThemedGridLook {
  // 0: no row labels.
  int rowLabelWidth;
  int rowHeight;
  // The column titles' themed font.
  int labelPointSize;
  wxGrid::wxGridSelectionModes selection;
  // None: the height the desktop gives native column titles.
  std::optional<int> columnTitleHeight;
};

// Makes the grid's table (no rows, no columns) and gives it `look`: one
// pixel per horizontal scroll step, no cursor frame, no resizing by
// dragging, native column titles, editing left on for the cells to refuse
// one by one.
void InitThemedGrid(GsGrid* grid, const ThemedGridLook& look);
