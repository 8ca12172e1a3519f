// The kind page's main grid: its set-up, the kind selection, one row per
// record with its check box, "Check All" and the conversation list.
#include <wx/checkbox.h>
#include <wx/intl.h>

#include "util/face_layout.h"
#include "window/content/kind_columns.h"
#include "window/content/pv_kind_message_window.h"
#include "window/content/pv_photo_check_cell_render.h"
#include "window/content/pv_recovery_kind_window.h"
#include "window/control/gs_grid.h"
#include "window/control/pv_tree_ctrl.h"
#include "window/theme_font.h"
#include "window/themed_grid.h"

namespace {

constexpr int kMainGridColumns = 10;
constexpr int kColumnTitleHeight = 12;

// Every cell is read-only; the value columns are left-aligned and centred
// vertically. Kept per column rather than per cell, so that a long list
// does not carry an attribute for each of its cells. A long text is cut at
// its cell's edge: run on over the empty cells beside it, it would read as
// their values.
void SetColumnLook(GsGrid* grid, int col, bool valueColumn) {
  auto* attr = new wxGridCellAttr;
  attr->SetReadOnly(true);
  attr->SetOverflow(false);
  if (valueColumn) attr->SetAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
  grid->SetColAttr(col, attr);
}

}  // namespace

GsGrid* PvRecoveryKindWindow::CreateMainGrid() {
  auto* grid = new GsGrid;
  const FaceRect rect = GetFaceRect("/face/kindwindow/grid");
  // The layout size is kept in the fields because Messages narrows the grid later and
  // RestoreGridSize has to bring it back.
  gridWidth = rect.width;
  gridHeight = rect.height;
  gridX = rect.x;
  gridY = rect.y;
  grid->Create(this, wxID_ANY, wxPoint(gridX, gridY), wxSize(gridWidth, gridHeight), wxWANTS_CHARS, wxGridNameStr);
  InitMainGrid(grid);
  shownConversationRow = -1;
  // Passing the page as the event sink makes the handler run with the page as `this`, although the
  // grid sends the event.
  grid->Connect(wxID_ANY, wxEVT_GRID_SELECT_CELL, wxGridEventHandler(PvRecoveryKindWindow::OnGridSelectCell), nullptr,
                this);
  grid->Connect(wxID_ANY, wxEVT_GRID_CELL_LEFT_CLICK, wxGridEventHandler(PvRecoveryKindWindow::OnGridCellClick),
                nullptr, this);
  return grid;
}

void PvRecoveryKindWindow::InitMainGrid(GsGrid* grid) {
  // Native titles take the desktop's header height; the page is laid out
  // for its own.
  InitThemedGrid(grid, {0, 36, GetFaceRect("/face/kindwindow/grid-label").height, wxGrid::wxGridSelectRows,
                        kColumnTitleHeight});
  // The themed face at 9 points: the desktop's larger default would cut a
  // date and time short in the fixed column widths.
  grid->SetDefaultCellFont(ThemeFont(9));
  for (int col = 0; col < kMainGridColumns; ++col) {
    AddColumn(grid, _("."), 1, true);
    SetColumnLook(grid, col, col > 0);
  }
}

wxString PvRecoveryKindWindow::AddColumn(GsGrid* grid, const wxString& title, int width, bool shown) {
  // The count before appending is the index of the new column. A hidden column gets neither title
  // nor width.
  const int col = grid->GetNumberCols();
  grid->AppendCols(1, true);
  if (shown) {
    grid->ShowCol(col);
    grid->SetColLabelValue(col, title);
    grid->SetColSize(col, width);
    grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
  } else {
    grid->HideCol(col);
  }
  return title;
}

void PvRecoveryKindWindow::OnKindSelected(wxTreeEvent& event) {
  shownConversationRow = -1;
  EndMessagesLayout();
  checkAllBox->SetValue(false);

  int kind = -1;
  for (int k = 0; k < kKindCount && device != nullptr; ++k) {
    if (kindItems[k] == event.GetItem() && HasKindList(k)) {
      kind = k;
      break;
    }
  }
  switch (kind) {
    case KindCameraRoll:
    case KindPhotos: {
      const bool cameraRoll = kind == KindCameraRoll;
      currentKind = kind;
      currentGrid = cameraRoll ? cameraRollGrid : photosGrid;
      PhotoList* photos = cameraRoll ? device->cameraRollList : device->photosList;
      currentList = photos;
      UncheckAllPhotos(currentGrid->GetNumberRows(), static_cast<int>(photos->size()) - 1);
      ShowGrids(false, cameraRoll, !cameraRoll);
      if (cameraRoll)
        ShowCameraRoll();
      else
        ShowPhotos();
      break;
    }
    case KindMessages:
      currentKind = kind;
      currentGrid = mainGrid;
      currentList = device->messagesList;
      ShowGrids(true, false, false);
      ShowMessagesRows();
      messageView->Show();
      break;
    case -1:
      break;
    default:
      currentKind = kind;
      currentGrid = mainGrid;
      ShowGrids(true, false, false);
      ShowTableKindRows(kind);
      break;
  }
  event.Skip(true);
}

// Messages and the two photo kinds have no case because OnKindSelected handles them itself.
void PvRecoveryKindWindow::ShowTableKindRows(int kind) {
  switch (kind) {
    case KindCallHistory: ShowCallHistoryRows(); break;
    case KindContacts: ShowContactsRows(); break;
    case KindNotes: ShowNotesRows(); break;
    case KindSafari: ShowSafariRows(); break;
    case KindCalendar: ShowCalendarRows(); break;
    case KindReminders: ShowRemindersRows(); break;
    case KindVoiceMemos: ShowVoiceMemosRows(); break;
  }
}

// Reads `device` unchecked, so the caller must make sure there is one. A list that is there but
// empty counts as present.
bool PvRecoveryKindWindow::HasKindList(int kind) const {
  switch (kind) {
    case KindCallHistory: return device->callHistoryList != nullptr;
    case KindContacts: return device->contactsList != nullptr;
    case KindMessages: return device->messagesList != nullptr;
    case KindNotes: return device->notesList != nullptr;
    case KindSafari: return device->safariList != nullptr;
    case KindCalendar: return device->calendarList != nullptr;
    case KindReminders: return device->remindersList != nullptr;
    case KindVoiceMemos: return device->voiceMemosList != nullptr;
    case KindCameraRoll: return device->cameraRollList != nullptr;
    case KindPhotos: return device->photosList != nullptr;
  }
  return false;
}

template <class Record>
void PvRecoveryKindWindow::ShowRows(int kind, const std::vector<Record*>* list,
                                    void (*values)(const Record&, wxArrayString&)) {
  currentList = const_cast<std::vector<Record*>*>(list);
  const std::vector<KindColumn>& columns = KindColumns(kind);
  // Selections the refill causes are not the user's.
  refilling = true;
  mainGrid->BeginBatch();
  RemoveAllMainRows();
  mainGrid->HideColsFrom(static_cast<int>(columns.size()));
  for (size_t col = 0; col < columns.size(); ++col)
    mainGrid->SetColumn(static_cast<int>(col), wxGetTranslation(columns[col].title), columns[col].WidthIn(gridWidth));
  if (kind == KindMessages) mainGrid->SetSize(kMessagesGridWidth, gridHeight);
  // All rows at once: appending them one by one costs the grid a walk
  // over every cell attribute each time.
  mainGrid->AppendRows(static_cast<int>(list->size()), false);
  rowChecks.reserve(list->size());
  wxArrayString rowValues;
  for (size_t row = 0; row < list->size(); ++row) {
    values(*CheckedAccess((*list)[row]), rowValues);
    FillRow(static_cast<int>(row), rowValues);
  }
  mainGrid->EndBatch();
  // A kind shows from its first row and column, wherever the rows shown
  // before were scrolled to.
  mainGrid->Scroll(0, 0);
  refilling = false;
}

void PvRecoveryKindWindow::ShowCallHistoryRows() { ShowRows(KindCallHistory, device->callHistoryList, RowValues); }

void PvRecoveryKindWindow::ShowContactsRows() { ShowRows(KindContacts, device->contactsList, RowValues); }

void PvRecoveryKindWindow::ShowMessagesRows() { ShowRows(KindMessages, device->messagesList, RowValues); }

void PvRecoveryKindWindow::ShowNotesRows() { ShowRows(KindNotes, device->notesList, RowValues); }

void PvRecoveryKindWindow::ShowSafariRows() { ShowRows(KindSafari, device->safariList, RowValues); }

void PvRecoveryKindWindow::ShowCalendarRows() { ShowRows(KindCalendar, device->calendarList, CalendarRowValues); }

void PvRecoveryKindWindow::ShowRemindersRows() { ShowRows(KindReminders, device->remindersList, ReminderRowValues); }

void PvRecoveryKindWindow::ShowVoiceMemosRows() { ShowRows(KindVoiceMemos, device->voiceMemosList, RowValues); }

void PvRecoveryKindWindow::AddRow(const wxArrayString& values) {
  // FillRow reads values[0] without a test, so an empty array has to stop here.
  if (values.empty()) return;
  // The old row count is the index of the new row, and also the place its check takes at the end
  // of rowChecks.
  const int row = mainGrid->GetNumberRows();
  mainGrid->InsertRows(row, 1, false);
  FillRow(row, values);
}

// Rows must be filled in order, with `row` equal to the size of rowChecks, and `values` must hold
// at least one text. The first text becomes the caption beside the check box, so it is not a cell
// value.
void PvRecoveryKindWindow::FillRow(int row, const wxArrayString& values) {
  auto* check = new PvPhotoCheckCellRender;
  check->SetCaption(values[0]);
  check->SetTextOnly();
  // The grid owns the renderer from here on; rowChecks only borrows it.
  mainGrid->SetCellRenderer(row, 0, check);
  rowChecks.push_back(check);
  // Texts beyond the last column are dropped: 12 values in a grid of 10 columns fill the caption
  // and columns 1 to 9.
  const int shown = std::min(static_cast<int>(values.size()), mainGrid->GetNumberCols());
  for (int col = 1; col < shown; ++col) mainGrid->SetCellValue(row, col, values[col]);
}

void PvRecoveryKindWindow::RemoveAllMainRows() {
  // Rows and borrowed renderer pointers go together, so no check is looked up for a row that is
  // gone.
  mainGrid->RemoveAllRows();
  rowChecks.clear();
}

PvPhotoCheckCellRender* PvRecoveryKindWindow::GetRowCheck(int row) const {
  return row >= 0 && row < static_cast<int>(rowChecks.size()) ? rowChecks[row] : nullptr;
}

void PvRecoveryKindWindow::ShowGrids(bool main, bool cameraRoll, bool photos) {
  mainGrid->Show(main);
  cameraRollGrid->Show(cameraRoll);
  photosGrid->Show(photos);
}

void PvRecoveryKindWindow::RestoreGridSize() {
  // Comparing the width is enough, as ShowRows changes the width and keeps gridHeight.
  if (mainGrid->GetSize().GetWidth() != gridWidth) mainGrid->SetSize(gridWidth, gridHeight);
}

void PvRecoveryKindWindow::EndMessagesLayout() {
  RestoreGridSize();
  messageView->Hide();
}

void PvRecoveryKindWindow::OnGridCellClick(wxGridEvent& event) {
  // Only a click in the check box column toggles; the other columns just select the row.
  if (event.GetCol() == 0) {
    if (PvPhotoCheckCellRender* check = GetRowCheck(event.GetRow())) {
      check->ToggleCheck();
      mainGrid->RefreshCell(event.GetRow(), 0);
    }
  }
  // Skipping lets the grid handle the click itself, which moves the selection and so leads to
  // OnGridSelectCell.
  event.Skip(true);
}

void PvRecoveryKindWindow::OnGridSelectCell(wxGridEvent& event) {
  const int row = event.GetRow();
  const bool showsMessages = !refilling && device != nullptr && device->messagesList != nullptr &&
                             kindTree->GetSelection() == kindItems[KindMessages];
  // A move to another column of the same row sends this event too; comparing with the shown row
  // avoids loading the conversation again. The row number is also the conversation's index, hence
  // the check against the list size.
  if (showsMessages && row != shownConversationRow && row >= 0 &&
      row < static_cast<int>(device->messagesList->size())) {
    shownConversationRow = row;
    messageView->ShowConversation((*device->messagesList)[row]);
  }
  event.Skip(true);
}

void PvRecoveryKindWindow::OnCheckAll(wxCommandEvent& /*event*/) {
  if (currentGrid == nullptr) return;
  const bool value = checkAllBox->GetValue();
  const int rows = currentGrid->GetNumberRows();
  if (currentKind == KindCameraRoll || currentKind == KindPhotos) {
    // The last index keeps the spare cells of the final row out: 13 photos take 3 rows, and the
    // visit ends after index 12. The list is there, since a photo kind becomes current only when
    // HasKindList finds it.
    SetAllPhotoChecks(rows, static_cast<int>(PhotoListOf(currentGrid)->size()) - 1, value);
  } else {
    for (int row = 0; row < rows; ++row)
      if (PvPhotoCheckCellRender* check = GetRowCheck(row)) check->SetCheck(value);
  }
  // SetCheck changes only the renderers, so the grid is repainted once for all of them, without
  // erasing its background first.
  currentGrid->Refresh(false);
}
