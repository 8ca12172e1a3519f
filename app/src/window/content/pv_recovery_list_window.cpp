#include "window/content/pv_recovery_list_window.h"

#include <wx/dcclient.h>
#include <wx/intl.h>

#include <algorithm>

#include "domain/domain_ib.h"
#include "util/face_layout.h"
#include "util/image_util.h"
#include "window/control/gs_grid.h"
#include "window/control/my_static_text.h"
#include "window/control/pv_pdf_item_grid_cell_renderer.h"
#include "window/control/text_extent.h"
#include "window/theme_font.h"
#include "window/themed_button.h"
#include "window/themed_grid.h"

wxIMPLEMENT_DYNAMIC_CLASS(PvRecoveryListWindow, wxControl);

// The idle handler is not in this table: Create binds it at run time so that OnIdle can unbind it
// after its single run.
wxBEGIN_EVENT_TABLE(PvRecoveryListWindow, wxControl)
  EVT_PAINT(PvRecoveryListWindow::OnPaint)
  EVT_BUTTON(PvRecoveryListWindow::kScanButtonId, PvRecoveryListWindow::OnNext)
wxEND_EVENT_TABLE()

namespace {

// Each label's background reaches this far down from its top.
constexpr int kDescriptionPieceHeight = 28;
constexpr int kColumnTitleHeight = 12;
// The native header's line above and below its title.
constexpr int kTitleLine = 1;
constexpr int kRowHeight = 36;

// A row holds one line; each line break of the text becomes a space.
wxString OnOneLine(wxString text) {
  text.Replace("\r\n", " ");
  text.Replace("\r", " ");
  text.Replace("\n", " ");
  return text;
}

}  // namespace

PvRecoveryListWindow::PvRecoveryListWindow() = default;

PvRecoveryListWindow::~PvRecoveryListWindow() = default;

bool PvRecoveryListWindow::Create(wxBitmap* piece, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                  long /*style*/, const wxValidator& validator) {
  background.reset(piece);
  if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE, validator, wxControlNameStr)) return false;

  CreateDescriptions();

  const FaceRect gridRect = GetFaceRect("/face/listwindow/grid");
  grid = new GsGrid;
  grid->Create(this, -1, wxPoint(gridRect.x, gridRect.y), wxSize(gridRect.width, gridRect.height), wxWANTS_CHARS,
               wxGridNameStr);
  InitListGrid();
  // AddColumn numbers columns in call order, so these calls must follow the Column enum: 0, 1, 2.
  // Together they are 290 + 170 + 138 = 598 pixels wide.
  AddColumn(_("Device Name"), 290, true);
  AddColumn(_("Backup Date"), 170, true);
  AddColumn(_("Serial Number"), 138, true);

  CreateScanButton();

  Bind(wxEVT_IDLE, &PvRecoveryListWindow::OnIdle, this);
  return true;
}

void PvRecoveryListWindow::CreateDescriptions() {
  // The x of this font entry is a flag, not a position: a non-zero value makes the first label
  // bold. The entry's height is read separately in CreateDescription.
  const FaceRect firstFont = GetFaceRect("/face/listwindow/description1/font");
  CreateDescription("/face/listwindow/description1",
                    "Select an iTunes backup file of your iOS device below to scan.",
                    firstFont.x != 0 ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
  CreateDescription("/face/listwindow/description2",
                    "If your iOS device is not listed here, it may be because iTunes has not made backup for the "
                    "device.",
                    wxFONTWEIGHT_NORMAL);
}

void PvRecoveryListWindow::CreateDescription(const wxString& key, const wxString& text, wxFontWeight weight) {
  const FaceRect at = GetFaceRect(key);
  const wxFont font = ThemeFont(GetFaceRect(key + "/font").height, weight);
  auto* label = new MyStaticText;
  label->Create(this, -1, text, font, nullptr, wxPoint(at.x, at.y), wxDefaultSize, wxBORDER_NONE,
                wxDefaultValidator);

  // From the label to the page's right edge; none for a label placed
  // beyond that edge.
  const int pageWidth = background && background->IsOk() ? background->GetWidth() : 0;
  // On a page 600 wide, a label at x 20 gets 580, while one at 650 would give -50 and is held at
  // 0.
  const int width = std::max(0, pageWidth - at.x);
  std::unique_ptr<wxBitmap> piece;
  if (background) piece.reset(ImageUtil::NewCutBitmap(*background, at.x, at.y, width, kDescriptionPieceHeight));
  label->SetBackgroundBitmap(piece.get());
  // Moving the pointer into the vector leaves the bitmap where it is, so the address given to the
  // label stays good even when the vector grows.
  descriptionPieces.push_back(std::move(piece));
}

void PvRecoveryListWindow::InitListGrid() {
  // Every cell is made read-only when its row is added. The page is laid
  // out for a title row of its own height, not the desktop's.
  InitThemedGrid(grid, {0, kRowHeight, GetFaceRect("/face/listwindow/grid-label").height, wxGrid::wxGridSelectRows,
                        kColumnTitleHeight});
}

void PvRecoveryListWindow::AddColumn(const wxString& label, int width, bool shown) {
  const int col = grid->GetNumberCols();
  grid->AppendCols(1, true);
  if (!shown) {
    grid->HideCol(col);
    return;
  }
  grid->ShowCol(col);
  grid->SetColumn(col, label, width);
  grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
  // A title row lower than its text would cut the descenders off.
  const int titleHeight = ScreenTextExtent(label, grid->GetLabelFont()).GetHeight() + 2 * kTitleLine;
  if (titleHeight > grid->GetColLabelSize()) grid->SetColLabelSize(titleHeight);
}

void PvRecoveryListWindow::AddBackupRow(const wxString& deviceName, const wxString& backupDate,
                                        const wxString& serialNumber) {
  const int row = grid->GetNumberRows();
  grid->InsertRows(row, 1, false);
  for (int col = DeviceNameColumn; col <= SerialNumberColumn; ++col) {
    grid->SetCellAlignment(row, col, wxALIGN_LEFT, wxALIGN_CENTRE);
    grid->SetReadOnly(row, col, true);
  }
  // The renderer draws the name after the lock; the cell's value stays
  // empty.
  auto* renderer = new PvPdfItemGridCellRenderer;
  renderer->SetIconKind(PvPdfItemGridCellRenderer::LockIcon);
  renderer->SetText(OnOneLine(deviceName));
  grid->SetCellRenderer(row, DeviceNameColumn, renderer);
  grid->SetCellValue(row, BackupDateColumn, backupDate);
  grid->SetCellValue(row, SerialNumberColumn, OnOneLine(serialNumber));
}

void PvRecoveryListWindow::CreateScanButton() {
  const FaceRect at = GetFaceRect("/face/listwindow/scan-button");
  NewThemedButton(this, kScanButtonId, wxPoint(at.x, at.y),
                  LoadButtonImages("image/base/next-normal.png", "image/base/next-current.png",
                                   "image/base/next-pressed.png"),
                  background.get());
}

void PvRecoveryListWindow::OnNotify(LmoSubject* /*subject*/, intptr_t /*arg*/) {
  Show(true);
  // The keyboard went with the page that hid; without it the grid paints
  // the chosen backup white on pale grey, hard to read.
  if (grid != nullptr) grid->SetFocus();
}

void PvRecoveryListWindow::OnIdle(wxIdleEvent& /*event*/) {
  if (listed) return;
  // Set before the slow listing, so an idle event handled while it runs would return at the check
  // above instead of listing twice.
  listed = true;
  Unbind(wxEVT_IDLE, &PvRecoveryListWindow::OnIdle, this);
  // Reads every backup's manifest before it returns; the rows then appear
  // together.
  devices = DomainIB::GetBackupList();
  grid->BeginBatch();
  for (Device* device : devices) {
    const Device* shown = CheckedAccess(device);
    AddBackupRow(shown->deviceName, shown->lastBackupDate, shown->serialNumber);
  }
  grid->EndBatch();
}

// A click with nothing selected is ignored, which also covers clicks before the rows exist. Of
// several selected rows only the first in the list is used: for {3, 1}, devices[3] goes out. The
// pointer travels as an integer, so the observer has to cast it back.
void PvRecoveryListWindow::OnNext(wxCommandEvent& /*event*/) {
  const wxArrayInt rows = grid->GetAllSelectedRows();
  if (rows.empty()) return;
  Hide();
  Notify(reinterpret_cast<intptr_t>(devices[static_cast<size_t>(rows.front())]));
}

void PvRecoveryListWindow::Draw(wxDC& dc) {
  if (background && background->IsOk()) dc.DrawBitmap(*background, wxPoint(0, 0), false);
}

void PvRecoveryListWindow::OnPaint(wxPaintEvent& /*event*/) {
  wxPaintDC dc(this);
  Draw(dc);
}
