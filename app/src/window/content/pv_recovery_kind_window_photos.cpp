// The kind page's photo grids with their thumbnails and checks, Recover
// (the export of what is checked) and Back.
#include <wx/arrstr.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <memory>

#include "domain/domain_export.h"
#include "domain/domain_ib.h"
#include "domain/kind_task_args.h"
#include "domain/task_payloads.h"
#include "domain/thumbnail_task.h"
#include "util/product_strings.h"
#include "wb_new.h"
#include "window/content/choose_output_folder.h"
#include "window/content/pv_kind_message_window.h"
#include "window/content/pv_photo_check_cell_render.h"
#include "window/content/pv_recovery_kind_window.h"
#include "window/control/gs_grid.h"
#include "window/control/pv_bitmap_button.h"
#include "window/themed_grid.h"

namespace {

// Lays a photo list out in a grid of five columns and turns the checks into the index list an
// export task receives. A photo's index gives its cell, and the placed renderers are kept under
// that same index, so clicks, Check All and Recover reach a check without asking the grid. On a
// first visit a worker task sends thumbnails in batches as thread events; a later visit builds one
// batch event for the whole list and runs it through the same handler. Each task is counted before
// it is launched, and its closing event takes the count back.
constexpr int kPhotoRowLabelWidth = 32;
constexpr int kPhotoRowHeight = 140;
constexpr int kPhotoColumnWidth = 112;

}  // namespace

void PvRecoveryKindWindow::InitPhotoGrid(GsGrid* grid) {
  // No column titles: the photos fill the grid.
  InitThemedGrid(grid, {kPhotoRowLabelWidth, kPhotoRowHeight, 9, wxGrid::wxGridSelectCells, 0});
  grid->EnableGridLines(true);
  for (int col = 0; col < kPhotoColumns; ++col) {
    AddColumn(grid, ".", kPhotoColumnWidth, true);
    auto* attr = new wxGridCellAttr;
    attr->SetReadOnly(true);
    grid->SetColAttr(col, attr);
  }
}

// Gives null for the main grid and while no Device is set, so callers must allow for a grid
// without photos.
PhotoList* PvRecoveryKindWindow::PhotoListOf(const GsGrid* grid) const {
  if (device == nullptr) return nullptr;
  if (grid == cameraRollGrid) return device->cameraRollList;
  if (grid == photosGrid) return device->photosList;
  return nullptr;
}

PvRecoveryKindWindow::PlacedPhotos* PvRecoveryKindWindow::PlacedOf(const GsGrid* grid) {
  // Reuses the const overload's choice; dropping const is valid because this overload runs on a
  // non-const page.
  return const_cast<PlacedPhotos*>(static_cast<const PvRecoveryKindWindow*>(this)->PlacedOf(grid));
}

const PvRecoveryKindWindow::PlacedPhotos* PvRecoveryKindWindow::PlacedOf(const GsGrid* grid) const {
  if (grid == cameraRollGrid) return &cameraRollCells;
  if (grid == photosGrid) return &photosCells;
  return nullptr;
}

// Null also comes back for an index inside the vector whose photo has not been placed yet, since
// the vector grows with null entries.
PvPhotoCheckCellRender* PvRecoveryKindWindow::GetPhotoCheck(GsGrid* grid, int index) const {
  const PlacedPhotos* placed = PlacedOf(grid);
  if (placed == nullptr || index < 0 || index >= static_cast<int>(placed->cells.size())) return nullptr;
  return placed->cells[index];
}

void PvRecoveryKindWindow::ShowCameraRoll() {
  if (cameraRollPlaced) return;
  // Set before the placing starts, so that selecting the kind again while batches still arrive
  // does not start a second task. OnBack clears it.
  cameraRollPlaced = true;
  PlacePhotos(device->cameraRollList);
}

void PvRecoveryKindWindow::ShowPhotos() {
  if (photosPlaced) return;
  photosPlaced = true;
  PlacePhotos(device->photosList);
}

// Places into currentGrid, so the caller must have switched that to the grid of `photos` first.
void PvRecoveryKindWindow::PlacePhotos(PhotoList* photos) {
  if (photos == nullptr) return;
  if (thumbnailsMade.count(photos) != 0) {
    // Made during an earlier visit: placed at once, in one batch.
    const std::unique_ptr<wxThreadEvent> batch(
        NewThumbnailBatchEvent(currentGrid, photos, 0, static_cast<int>(photos->size()) - 1));
    // Called directly rather than queued, so the photos are in place on return. An empty list
    // gives the range 0 to -1, which places nothing.
    OnThumbnailBatchReady(*batch);
    return;
  }
  // Counted before the launch, because a task that fails to start gives its unit back inside
  // StartTaskOrRelease.
  StartTask();
  backButton->Disable();
  auto* args = new KindTaskArgs;
  args->photos = photos;
  args->device = device;
  args->grid = currentGrid;
  args->handler = GetEventHandler();
  // `args` belongs to the task or is already released after this call, so it must not be touched
  // again. Only a started task marks the list as made; otherwise the visit after Back tries again.
  if (StartTaskOrRelease(args, DomainIB::ThumbnailThreadMain, 1)) thumbnailsMade.insert(photos);
}

void PvRecoveryKindWindow::OnThumbnailBatchReady(wxThreadEvent& event) {
  KindTaskArgs* args = TakeThumbnailBatch(event);
  if (args == nullptr) return;
  GsGrid* grid = args->grid;
  const PhotoList* photos = args->photos;
  PlacedPhotos* placed = PlacedOf(grid);
  // A range that does not read places nothing; only photos of the list
  // are placed, each in the cell its index gives.
  int first = 0;
  int last = -1;
  ThumbnailBatchRange(event, &first, &last);
  first = std::max(first, 0);
  if (photos != nullptr) last = std::min(last, static_cast<int>(photos->size()) - 1);
  if (placed != nullptr && photos != nullptr && first <= last) {
    grid->BeginBatch();
    const int rowsNeeded = last / kPhotoColumns + 1;
    if (grid->GetNumberRows() < rowsNeeded) grid->AppendRows(rowsNeeded - grid->GetNumberRows(), false);
    if (static_cast<int>(placed->cells.size()) <= last) placed->cells.resize(last + 1, nullptr);
    // While "Check All" is ticked over this grid, what arrives is checked
    // too, as the box says.
    const bool checkAll = grid == currentGrid && checkAllBox->GetValue();
    for (int index = first; index <= last; ++index) {
      const Photo* photo = (*photos)[index];
      auto* cell = new PvPhotoCheckCellRender;
      cell->SetImage(photo->thumbnail);
      cell->SetCaption(photo->file_name);
      cell->SetCheck(checkAll);
      grid->SetCellRenderer(index / kPhotoColumns, index % kPhotoColumns, cell);
      placed->cells[index] = cell;
    }
    grid->EndBatch();
  }
  wbDELETE(__FILE__, __LINE__, args);
}

void PvRecoveryKindWindow::OnThumbnailsDone(wxThreadEvent& /*event*/) { FinishTask(); }

void PvRecoveryKindWindow::OnExportProgressed(wxThreadEvent& event) {
  exportShare += event.GetInt();
  ShowProgress();
}

void PvRecoveryKindWindow::OnExportDone(wxThreadEvent& event) {
  // The export's share becomes a whole finished unit.
  exportShare = std::max(0, exportShare - 100);
  FinishTask();
  const int missing = static_cast<int>(event.GetExtraLong());
  const int notWritten = event.GetInt();
  wxArrayString lines;
  if (missing > 0) lines.Add(wxString::Format(_("%d of the checked items were missing from the backup."), missing));
  if (notWritten > 0)
    lines.Add(wxString::Format(_("%d of the checked items could not be written into %s."), notWritten,
                               event.GetString()));
  if (lines.empty()) return;
  wxMessageBox(wxJoin(lines, '\n', '\0'), GetProductTitle(), wxOK | wxCENTRE, nullptr);
}

void PvRecoveryKindWindow::OnPhotoCellClick(wxGridEvent& event) {
  auto* grid = event.GetEventObject() == cameraRollGrid ? cameraRollGrid
               : event.GetEventObject() == photosGrid   ? photosGrid
                                                        : nullptr;
  if (grid != nullptr && event.GetCol() >= 0 && event.GetCol() < kPhotoColumns && event.GetRow() >= 0) {
    // Row 2, column 3 is photo 2 * 5 + 3 = 13. In a list of 13 photos that cell is past the end,
    // has no renderer and ignores the click.
    if (PvPhotoCheckCellRender* cell = GetPhotoCheck(grid, event.GetRow() * kPhotoColumns + event.GetCol())) {
      cell->ToggleCheck();
      grid->RefreshCell(event.GetRow(), event.GetCol());
    }
  }
  event.Skip(true);
}

void PvRecoveryKindWindow::ForEachPhotoCheck(int rows, int last,
                                             const std::function<void(int, PvPhotoCheckCellRender*)>& visit) {
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < kPhotoColumns; ++col) {
      const int index = row * kPhotoColumns + col;
      // Indexes only rise, so the first one past `last` ends both loops. With `last` at -1 nothing
      // is visited.
      if (index > last) return;
      if (PvPhotoCheckCellRender* cell = GetPhotoCheck(currentGrid, index)) visit(index, cell);
    }
  }
}

void PvRecoveryKindWindow::SetAllPhotoChecks(int rows, int last, bool value) {
  ForEachPhotoCheck(rows, last, [value](int, PvPhotoCheckCellRender* cell) { cell->SetCheck(value); });
}

void PvRecoveryKindWindow::UncheckAllPhotos(int rows, int last) { SetAllPhotoChecks(rows, last, false); }

void PvRecoveryKindWindow::OnRecover(wxCommandEvent& /*event*/) {
  if (currentGrid == nullptr) return;
  auto* args = new ExportTaskArgs;
  args->handler = GetEventHandler();
  // This function owns `args` until the task start takes it, so both early returns below must
  // delete it. The records are passed as a pointer to the Device's list, not as a copy.
  args->kind = static_cast<KindCode>(currentKind);
  args->records = currentList;
  GsGrid* grid = CollectChecked(args);
  if (args->checkedRows.empty()) {
    wxMessageBox(_("No item selected!"), GetProductTitle(), wxOK | wxCENTRE, nullptr);
    wbDELETE(__FILE__, __LINE__, args);
    return;
  }
  const wxString folder = ChooseOutputFolder(this, "Select a output folder");
  if (folder.empty()) {
    wbDELETE(__FILE__, __LINE__, args);
    return;
  }
  args->outputDir = folder;
  args->grid = grid;
  StartTask();
  backButton->Disable();
  StartTaskOrRelease(args, DomainExport::ExportThreadMain, 1);
}

GsGrid* PvRecoveryKindWindow::CollectChecked(ExportTaskArgs* args) {
  const int rows = currentGrid->GetNumberRows();
  if (currentKind == KindCameraRoll || currentKind == KindPhotos) {
    const PhotoList* photos = PhotoListOf(currentGrid);
    CollectCheckedPhotos(photos != nullptr ? static_cast<int>(photos->size()) - 1 : -1, args->checkedRows);
  } else {
    for (int row = 0; row < rows; ++row) {
      const PvPhotoCheckCellRender* check = GetRowCheck(row);
      if (check != nullptr && check->IsChecked()) args->checkedRows.push_back(row);
    }
  }
  return currentGrid;
}

void PvRecoveryKindWindow::CollectCheckedPhotos(int last, std::vector<int>& out) {
  // While "Check All" is ticked, the photos whose thumbnails are still on
  // their way arrive checked: they are checked already, or Recover pressed
  // before they came would leave them out unseen.
  const bool arrivingChecked = checkAllBox->GetValue();
  for (int index = 0; index <= last; ++index) {
    const PvPhotoCheckCellRender* cell = GetPhotoCheck(currentGrid, index);
    if (cell != nullptr ? cell->IsChecked() : arrivingChecked) out.push_back(index);
  }
}

void PvRecoveryKindWindow::OnBack(wxCommandEvent& /*event*/) {
  cameraRollPlaced = false;
  photosPlaced = false;
  ResetGrids();
  ResetKindLabels();
  messageView->Clear();
  EndMessagesLayout();
  // Nothing shown is checked any more, so the box must not say so.
  checkAllBox->SetValue(false);
  // The next visit shows nothing until its first kind is selected.
  currentKind = -1;
  currentGrid = nullptr;
  currentList = nullptr;
  Hide();
  Notify(0);
}

void PvRecoveryKindWindow::RemoveAllPhotoRows(GsGrid* grid) {
  grid->RemoveAllRows();
  // The borrowed renderer pointers must go with the rows that held them. `grid` has to be one of
  // the two photo grids, as PlacedOf gives null for others.
  PlacedOf(grid)->cells.clear();
}

void PvRecoveryKindWindow::ResetGrids() {
  ShowGrids(true, false, false);
  RemoveAllMainRows();
  RemoveAllPhotoRows(cameraRollGrid);
  RemoveAllPhotoRows(photosGrid);
}
