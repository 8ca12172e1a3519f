#include "window/title_window.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/toplevel.h>

#include "domain/domain_option.h"
#include "util/image_util.h"
#include "util/open_address.h"
#include "window/about_dialog.h"
#include "window/control/pv_window_move.h"
#include "window/theme_fallback.h"
#include "window/themed_button.h"

wxIMPLEMENT_DYNAMIC_CLASS(TitleWindow, wxControl);

wxBEGIN_EVENT_TABLE(TitleWindow, wxControl)
  EVT_PAINT(TitleWindow::OnPaint)
  EVT_BUTTON(TitleWindow::kCloseButtonId, TitleWindow::OnCloseButton)
  EVT_BUTTON(TitleWindow::kMinimizeButtonId, TitleWindow::OnMinimizeButton)
  EVT_BUTTON(TitleWindow::kSettingButtonId, TitleWindow::OnSettingButton)
  EVT_MENU(TitleWindow::kSettingButtonId, TitleWindow::OnSettingButton)
  EVT_MENU(TitleWindow::kHelpItemId, TitleWindow::OnMenuCommand)
  EVT_MENU(TitleWindow::kSupportItemId, TitleWindow::OnMenuCommand)
  EVT_MENU(TitleWindow::kUpdateItemId, TitleWindow::OnMenuCommand)
  EVT_MENU(TitleWindow::kAboutItemId, TitleWindow::OnMenuCommand)
  EVT_LEFT_DOWN(TitleWindow::OnLeftDown)
  EVT_LEFT_UP(TitleWindow::OnLeftUp)
  EVT_MOTION(TitleWindow::OnMotion)
  EVT_LEFT_DCLICK(TitleWindow::OnLeftDClick)
  EVT_MOUSE_CAPTURE_LOST(TitleWindow::OnCaptureLost)
wxEND_EVENT_TABLE()

namespace {

struct TitleButton {
  int id;
  const char* normal;
  const char* current;
  const char* pressed;
};

// Right to left, as they are laid out.
const TitleButton kTitleButtons[] = {
    {TitleWindow::kCloseButtonId, "image/titlebar/close_normal.png", "image/titlebar/close_hover.png",
     "image/titlebar/close_pressed.png"},
    {TitleWindow::kMinimizeButtonId, "image/titlebar/minimize_normal.png", "image/titlebar/minimize_hover.png",
     "image/titlebar/minimize_pressed.png"},
    {TitleWindow::kSettingButtonId, "image/titlebar/setting-normal.png", "image/titlebar/setting-current.png",
     "image/titlebar/setting-pressed.png"},
};

// The About box's background when the theme has none.
const wxSize kPlainDialogSize(420, 280);

// Takes the getter as a member pointer so that the null test stands in one place. Without an
// option object the result is an empty string, which the callers still pass to OpenAddress.
wxString OptionAddress(wxString (DomainOption::*address)() const) {
  return g_option != nullptr ? (g_option->*address)() : wxString();
}

}  // namespace

TitleWindow::~TitleWindow() = default;

bool TitleWindow::Create(wxBitmap* piece, wxWindow* parent, int id, const wxPoint& pos) {
  if (!wxControl::Create(parent, id, pos, wxDefaultSize, wxBORDER_NONE, wxDefaultValidator, wxControlNameStr))
    return false;

  // The strip takes the display's width, not the parent's, so the tiling also covers a parent that
  // is wider later on.
  const int width = wxGetDisplaySize().GetWidth();
  // A null or invalid piece gives height 0. No bitmap is made then, and the buttons below get a
  // null background.
  const int height = piece != nullptr && piece->IsOk() ? piece->GetHeight() : 0;
  SetSize(width, height);
  if (height > 0 && width > 0) {
    tiledBackground = std::make_unique<wxBitmap>(width, height);
    ImageUtil::TileBitmap(*tiledBackground, *piece);
  }

  // x starts at the parent's right edge and moves left. With a parent 800 wide and images 30 wide,
  // the buttons land at 770, 739 and 708.
  int x = GetParent()->GetSize().GetWidth();
  int gap = 0;
  // Runs parallel to kTitleButtons: a new or reordered row there needs the same change here, or a
  // pointer ends up with the wrong button.
  PvBitmapButton** slots[] = {&closeButton, &minimizeButton, &settingButton};
  for (size_t i = 0; i < WXSIZEOF(kTitleButtons); ++i) {
    const TitleButton& button = kTitleButtons[i];
    ButtonImages images = LoadButtonImages(button.normal, button.current, button.pressed);
    // The width has to be read before the images are moved into the button below.
    x -= images.NormalSize().GetWidth() + gap;
    // The first button touches the right edge; the later ones keep one pixel between them.
    gap = 1;
    *slots[i] = NewThemedButton(this, button.id, wxPoint(x, 0), std::move(images), tiledBackground.get());
  }
  return true;
}

void TitleWindow::AppendSettingsItems(wxMenu& menu) {
  menu.Append(kHelpItemId, "Help", "", wxITEM_NORMAL);
  menu.AppendSeparator();
  menu.Append(kSupportItemId, "Support", "", wxITEM_NORMAL);
  menu.AppendSeparator();
  menu.Append(kUpdateItemId, "Check for Update", "", wxITEM_NORMAL);
  menu.AppendSeparator();
  menu.Append(kAboutItemId, "About", "", wxITEM_NORMAL);
}

void TitleWindow::Draw(wxDC& dc) {
  if (tiledBackground) dc.DrawBitmap(*tiledBackground, 0, 0, false);
}

void TitleWindow::OnPaint(wxPaintEvent& /*event*/) {
  // wxWidgets requires a wxPaintDC in a paint handler even when nothing is drawn, as it marks the
  // area as repainted.
  wxPaintDC dc(this);
  Draw(dc);
}

void TitleWindow::OnLeftDown(wxMouseEvent& event) {
  wxWindow* top = wxTheApp->GetTopWindow();
  if (top != nullptr) PvWindowMove::BeginDrag(top, this, event, dragOffset);
}

void TitleWindow::OnLeftUp(wxMouseEvent& /*event*/) {
  PvWindowMove::EndDrag(wxTheApp->GetTopWindow(), this);
}

void TitleWindow::OnMotion(wxMouseEvent& event) {
  wxWindow* top = wxTheApp->GetTopWindow();
  if (top != nullptr) PvWindowMove::DragTo(top, this, event, dragOffset);
}

// Takes the double click without skipping it, so no further handler sees it.
void TitleWindow::OnLeftDClick(wxMouseEvent& /*event*/) {}

// The desktop may take the pointer away mid-drag (a grab of its own, the
// window hidden); the drag just ends. The toolkit asserts when a window
// holding the capture leaves this unhandled.
void TitleWindow::OnCaptureLost(wxMouseCaptureLostEvent& /*event*/) {}

void TitleWindow::OnCloseButton(wxCommandEvent& /*event*/) {
  wxWindow* top = wxTheApp->GetTopWindow();
  if (top == nullptr) return;
  // Queued rather than sent, so the window closes after this click handler has returned.
  // wxQueueEvent takes ownership of the event.
  auto* close = new wxCloseEvent(wxEVT_CLOSE_WINDOW, 0);
  close->SetEventObject(top);
  wxQueueEvent(top, close);
}

void TitleWindow::OnMinimizeButton(wxCommandEvent& /*event*/) {
  // Iconize belongs to wxTopLevelWindow; a missing top window or one of another type is left
  // alone.
  auto* top = dynamic_cast<wxTopLevelWindow*>(wxTheApp->GetTopWindow());
  if (top != nullptr) top->Iconize(true);
}

void TitleWindow::OnSettingButton(wxCommandEvent& /*event*/) {
  wxMenu menu(wxEmptyString, 0);
  AppendSettingsItems(menu);
  // The default position opens the menu at the mouse pointer. The menu can live on the stack
  // because the call returns only after it is dismissed.
  PopupMenu(&menu, wxDefaultPosition);
}

void TitleWindow::OnMenuCommand(wxCommandEvent& event) {
  switch (event.GetId()) {
    case kHelpItemId:
      OpenAddress(OptionAddress(&DomainOption::GetHelpUrl));
      break;
    case kSupportItemId:
      OpenAddress(OptionAddress(&DomainOption::GetSupportUrl));
      break;
    case kUpdateItemId:
      if (g_option != nullptr) g_option->CheckForUpdate();
      break;
    case kAboutItemId:
      ShowAboutDialog();
      break;
    default:
      break;
  }
}

void TitleWindow::ShowAboutDialog() {
  // The dialog draws on the background while it exists and does not own it.
  const std::unique_ptr<wxBitmap> background(NewThemeBitmapOrPlain("image/dialog/dialog_bg.png", kPlainDialogSize));
  // Declared after the background, so it is destroyed before the bitmap it draws on.
  AboutDialog dialog;
  dialog.Create(background.get(), wxTheApp->GetTopWindow(), wxID_ANY, "", wxDefaultPosition);
  dialog.Centre(wxBOTH);
  dialog.ShowModal();
}

void TitleWindow::MoveMinimizeButton(int dx, int dy) {
  minimizeButton->Move(minimizeButton->GetPosition() + wxPoint(dx, dy), wxSIZE_USE_EXISTING);
}

void TitleWindow::MoveCloseButton(int dx, int dy) {
  closeButton->Move(closeButton->GetPosition() + wxPoint(dx, dy), wxSIZE_USE_EXISTING);
}
