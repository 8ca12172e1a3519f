/*
 * Builds the main window from one background image and keeps the backup service around it. Create
 * sizes the frame, the panel and the shape from that image, then puts each child at its layout
 * rectangle on a piece cut from the same spot; the kind page alone takes its piece from a second
 * image. The two pages are linked once both exist. The constructor and the destructor bracket the
 * service's life.
 */
#include "window/main_frame_z_evarer_ududav.h"

#include <wx/custombgwin.h>

#include <memory>

#include "domain/domain_ib.h"
#include "util/image_util.h"
#include "util/product_strings.h"
#include "util/task_thread.h"
#include "window/content/pv_recovery_kind_window.h"
#include "window/content/pv_recovery_list_window.h"
#include "window/pv_toolbar.h"
#include "window/round_shape.h"
#include "window/theme_fallback.h"
#include "window/title_window.h"

wxIMPLEMENT_DYNAMIC_CLASS(MainFrameZEvarerUdudav, MainFrame);

wxBEGIN_EVENT_TABLE(MainFrameZEvarerUdudav, MainFrame)
wxEND_EVENT_TABLE()

const wxSize MainFrameZEvarerUdudav::kPlainSize(960, 640);

MainFrameZEvarerUdudav::MainFrameZEvarerUdudav() { DomainIB::CreateBackupService(); }

MainFrameZEvarerUdudav::~MainFrameZEvarerUdudav() {
  // The tasks must end before the service goes. The child windows still exist during this wait,
  // since the base class destructors delete them after this body.
  TaskThread::StopAllAndWait();
  DomainIB::FreeBackupService();
}

bool MainFrameZEvarerUdudav::Create(int id, const wxString& /*title*/) {
  // A missing image gives a plain one of 960 x 640, so there is still a size for the window and
  // something to cut the pieces from.
  wxBitmap background = LoadThemeBitmapOrPlain("image/base/bg.png", kPlainSize);
  const int width = background.GetWidth();
  const int height = background.GetHeight();
  // CreateFrame is called directly because the base Create would use the default size. If it
  // fails, no child is built.
  if (!MainFrame::CreateFrame(id, GetProductTitle(), wxSize(width, height))) return false;

  auto* panel = new wxCustomBackgroundWindow<wxPanel>;
  // The panel starts at the frame's origin and has the image's size, so a layout point such as
  // (10, 30) names the same spot in the panel and in the image.
  panel->Create(this, wxID_ANY, wxPoint(0, 0), wxSize(width, height), wxBORDER_NONE, wxPanelNameStr);
  panel->SetBackgroundBitmap(background);

  CreateTitleWindow(panel, background);
  CreateToolbar(panel, background);
  CreateListPage(panel, background);
  CreateKindWindow(panel);
  WatchEachOther();

  CentreOnScreen(wxBOTH);
  SetRoundShape(width, height);
  Fit();
  return true;
}

void MainFrameZEvarerUdudav::SetRoundShape(int width, int height) {
  SetShape(RoundedShapeRegion(width, height, kCornerRadius));
}

wxBitmap* MainFrameZEvarerUdudav::NewPiece(wxBitmap& image, const FaceRect& rect) {
  return ImageUtil::NewCutBitmap(image, rect.x, rect.y, rect.width, rect.height);
}

void MainFrameZEvarerUdudav::CreateTitleWindow(wxPanel* panel, wxBitmap& background) {
  const FaceRect rect = GetFaceRect("/face/titlewindow");
  // The title bar reads its piece only while it is created.
  const std::unique_ptr<wxBitmap> piece(NewPiece(background, rect));
  titleWindow = new TitleWindow;
  titleWindow->Create(piece.get(), panel, kTitleWindowId, wxPoint(rect.x, rect.y));
}

void MainFrameZEvarerUdudav::CreateToolbar(wxPanel* panel, wxBitmap& background) {
  const FaceRect rect = GetFaceRect("/face/toolwindow");
  toolbar = new PvToolbar;
  // The toolbar takes ownership of its piece, so no unique_ptr holds it here as one does for the
  // title bar.
  toolbar->Create(NewPiece(background, rect), panel, kToolbarId, wxPoint(rect.x, rect.y));
}

void MainFrameZEvarerUdudav::CreateListPage(wxPanel* panel, wxBitmap& background) {
  const FaceRect rect = GetFaceRect("/face/listwindow");
  listPage = new PvRecoveryListWindow;
  listPage->Create(NewPiece(background, rect), panel, kListPageId, wxPoint(rect.x, rect.y),
                   wxSize(rect.width, rect.height), wxSUNKEN_BORDER, wxDefaultValidator);
}

void MainFrameZEvarerUdudav::CreateKindWindow(wxPanel* panel) {
  const FaceRect rect = GetFaceRect("/face/kindwindow");
  wxBitmap kindImage = ImageUtil::LoadThemeBitmap("image/base/bg2.png", wxBITMAP_TYPE_PNG);
  // The page keeps its own copy of its piece.
  const std::unique_ptr<wxBitmap> piece(NewPiece(kindImage, rect));
  kindWindow = new PvRecoveryKindWindow;
  kindWindow->Create(piece.get(), panel, kKindWindowId, wxPoint(rect.x, rect.y), wxSize(rect.width, rect.height),
                     wxSUNKEN_BORDER, wxDefaultValidator);
  kindWindow->Hide();
}

void MainFrameZEvarerUdudav::WatchEachOther() {
  // Needs both page pointers, so it must run after CreateListPage and CreateKindWindow.
  listPage->Attach(kindWindow);
  kindWindow->Attach(listPage);
}
