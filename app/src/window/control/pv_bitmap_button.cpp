/*
 * Draws a button from up to four owned images and turns a press and release into a button command.
 * Pointer handlers and Enable move the state through ChangeState, which repaints at once; Draw
 * then lays the background and picks an image for the state, or for the forced one. The command
 * depends on the live state alone, so forcing a look does not stop clicks. Create drops the
 * images, so they have to be set after it.
 */
#include "window/control/pv_bitmap_button.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/gdicmn.h>

namespace {

// kReleased and kLeft are painted like kNormal but record how the button got there. kPressedLook
// paints as pressed without being a press: OnLeftUp sends a command only from kPressed.
enum ButtonState {
  kNormal = 0,
  kCurrent = 1,
  kPressed = 2,
  kReleased = 3,
  kLeft = 4,
  kPressedLook = 5,
  kDisabled = 6,
};

// A missing entry or a piece cut for an empty rectangle gives a null or an
// invalid bitmap; neither is drawn.
bool IsDrawable(const wxBitmap* bitmap) { return bitmap != nullptr && bitmap->IsOk(); }

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(PvBitmapButton, wxControl);

wxBEGIN_EVENT_TABLE(PvBitmapButton, wxControl)
  EVT_PAINT(PvBitmapButton::OnPaint)
  EVT_ENTER_WINDOW(PvBitmapButton::OnEnterWindow)
  EVT_LEAVE_WINDOW(PvBitmapButton::OnLeaveWindow)
  EVT_LEFT_DOWN(PvBitmapButton::OnLeftDown)
  EVT_LEFT_DCLICK(PvBitmapButton::OnLeftDClick)
  EVT_LEFT_UP(PvBitmapButton::OnLeftUp)
wxEND_EVENT_TABLE()

PvBitmapButton::PvBitmapButton() = default;

PvBitmapButton::PvBitmapButton(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                               const wxValidator& validator) {
  Create(parent, id, pos, size, style, validator);
}

PvBitmapButton::~PvBitmapButton() = default;

bool PvBitmapButton::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                            const wxValidator& validator) {
  normalBitmap.reset();
  pressedBitmap.reset();
  currentBitmap.reset();
  disabledBitmap.reset();
  if (!wxControl::Create(parent, id, pos, size, style, validator, wxControlNameStr)) return false;
  hasBackgroundBitmap = false;
  stateForced = false;
  forcedState = kNormal;
  state = kNormal;
  return true;
}

// Takes ownership and deletes the image held before, so a pointer already held must not be passed
// again. Returning this lets the setters be chained; the three below work alike.
PvBitmapButton* PvBitmapButton::SetNormalBitmap(wxBitmap* bitmap) {
  normalBitmap.reset(bitmap);
  return this;
}

PvBitmapButton* PvBitmapButton::SetPressedBitmap(wxBitmap* bitmap) {
  pressedBitmap.reset(bitmap);
  return this;
}

PvBitmapButton* PvBitmapButton::SetCurrentBitmap(wxBitmap* bitmap) {
  currentBitmap.reset(bitmap);
  return this;
}

PvBitmapButton* PvBitmapButton::SetDisabledBitmap(wxBitmap* bitmap) {
  disabledBitmap.reset(bitmap);
  return this;
}

PvBitmapButton* PvBitmapButton::SetBackgroundBitmap(const wxBitmap& bitmap) {
  hasBackgroundBitmap = true;
  backgroundBitmap = bitmap;
  return this;
}

// This and SetBackgroundBitmap override each other: the last call decides what DrawBackground
// uses, though an invalid bitmap falls back to the colour.
bool PvBitmapButton::SetBackgroundColour(const wxColour& colour) {
  hasBackgroundBitmap = false;
  return wxControl::SetBackgroundColour(colour);
}

bool PvBitmapButton::Enable(bool enable) {
  // The state is reset even when the button is already enabled, so enabling during a press cancels
  // it and the release sends nothing.
  ChangeState(enable ? kNormal : kDisabled, false);
  return wxControl::Enable(enable);
}

bool PvBitmapButton::Disable() { return Enable(false); }

wxSize PvBitmapButton::DoGetBestSize() const { return GetSize(); }

void PvBitmapButton::SetState(int newState) { ChangeState(newState, true); }

// The live state goes on changing under the forced look, and shows again once forced is false.
void PvBitmapButton::SetForcedState(bool forced, int newState) {
  stateForced = forced;
  forcedState = newState;
  Refresh(true, nullptr);
  Update();
}

void PvBitmapButton::ChangeState(int newState, bool erase) {
  state = newState;
  Refresh(erase, nullptr);
  // Paints now instead of waiting for the event loop, so the released look is drawn before
  // OnLeftUp runs the click handlers.
  Update();
}

// A disabled button takes no pointer input, whoever delivers it, so it
// never shows the pointer nor sends its command.
void PvBitmapButton::OnEnterWindow(wxMouseEvent&) {
  if (IsEnabled()) ChangeState(kCurrent, true);
}

void PvBitmapButton::OnLeaveWindow(wxMouseEvent&) {
  if (IsEnabled()) ChangeState(kLeft, true);
}

void PvBitmapButton::OnLeftDown(wxMouseEvent&) {
  if (IsEnabled()) ChangeState(kPressed, true);
}

void PvBitmapButton::OnLeftDClick(wxMouseEvent&) {
  // The second press of a double click arrives as this event instead of a left down; without it
  // the second release would send no command.
  if (IsEnabled()) ChangeState(kPressed, false);
}

// The mouse is not captured: a press that left the button and came back
// is no longer a press, and sends nothing.
void PvBitmapButton::OnLeftUp(wxMouseEvent&) {
  if (state != kPressed) return;
  ChangeState(kReleased, true);
  wxCommandEvent click(wxEVT_COMMAND_BUTTON_CLICKED, GetId());
  click.SetEventObject(this);
  // Handled before the call returns and kept as the last step, so nothing here touches the button
  // after the handlers have run.
  GetEventHandler()->ProcessEvent(click);
}

void PvBitmapButton::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  Draw(dc);
}

void PvBitmapButton::Draw(wxDC& dc) {
  DrawBackground(dc);
  DrawState(dc, stateForced ? forcedState : state);
}

void PvBitmapButton::DrawBackground(wxDC& dc) {
  if (hasBackgroundBitmap && backgroundBitmap.IsOk()) {
    dc.DrawBitmap(backgroundBitmap, 0, 0, true);
    return;
  }
  const wxSize size = GetSize();
  if (size.x <= 0 || size.y <= 0) return;
  const wxColour colour = GetBackgroundColour();
  dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
  dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
  dc.DrawRectangle(0, 0, size.x, size.y);
}

void PvBitmapButton::DrawState(wxDC& dc, int paintedState) {
  // Values outside the list, including negative ones, which become very large here, are painted as
  // normal.
  switch (static_cast<unsigned>(paintedState)) {
    case kNormal:
    case kReleased:
    case kLeft:
      DrawBitmapOr(dc, normalBitmap.get(), nullptr);
      break;
    case kCurrent:
      if (IsDrawable(currentBitmap.get())) {
        DrawBitmapOr(dc, currentBitmap.get(), nullptr);
      } else {
        DrawOutline(dc);
      }
      break;
    case kPressed:
    case kPressedLook:
      DrawBitmapOr(dc, pressedBitmap.get(), normalBitmap.get());
      break;
    case kDisabled:
      DrawBitmapOr(dc, disabledBitmap.get(), normalBitmap.get());
      break;
    default:
      DrawBitmapOr(dc, normalBitmap.get(), nullptr);
      break;
  }
}

void PvBitmapButton::DrawBitmapOr(wxDC& dc, wxBitmap* first, wxBitmap* second) {
  // The second image is chosen unchecked, hence the test below; when neither can be drawn, only
  // the background shows.
  wxBitmap* chosen = IsDrawable(first) ? first : second;
  if (IsDrawable(chosen)) dc.DrawBitmap(*chosen, 0, 0, true);
}

// Without a current image the pointer's presence shows as a red edge.
void PvBitmapButton::DrawOutline(wxDC& dc) {
  const wxSize size = DoGetBestSize();
  if (size.x <= 0 || size.y <= 0) return;
  dc.SetPen(*wxStockGDI::GetPen(wxStockGDI::PEN_RED));
  dc.SetBrush(*wxStockGDI::GetBrush(wxStockGDI::BRUSH_TRANSPARENT));
  dc.DrawRectangle(0, 0, size.x, size.y);
}
