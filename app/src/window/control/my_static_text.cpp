#include "window/control/my_static_text.h"

#include <wx/dcclient.h>

#include "window/control/pv_window_move.h"
#include "window/control/text_extent.h"

wxIMPLEMENT_DYNAMIC_CLASS(MyStaticText, wxControl);

wxBEGIN_EVENT_TABLE(MyStaticText, wxControl)
  EVT_PAINT(MyStaticText::OnPaint)
  EVT_ERASE_BACKGROUND(MyStaticText::OnEraseBackground)
  EVT_LEFT_DOWN(MyStaticText::OnLeftDown)
  EVT_LEFT_UP(MyStaticText::OnLeftUp)
  EVT_MOTION(MyStaticText::OnMotion)
  EVT_MOUSE_CAPTURE_LOST(MyStaticText::OnCaptureLost)
wxEND_EVENT_TABLE()

MyStaticText::MyStaticText() = default;

MyStaticText::MyStaticText(wxWindow* parent, int id, const wxString& label, const wxFont& labelFont,
                           wxWindow* target, const wxPoint& pos, const wxSize& size, long style,
                           const wxValidator& validator) {
  MyStaticText::Create(parent, id, label, labelFont, target, pos, size, style, validator);
}

MyStaticText::~MyStaticText() = default;

bool MyStaticText::Create(wxWindow* parent, int id, const wxString& label, const wxFont& labelFont,
                          wxWindow* target, const wxPoint& pos, const wxSize&, long style,
                          const wxValidator& validator) {
  text = label;
  font = labelFont;
  moveTarget = target;
  SetBackgroundStyle(wxBG_STYLE_ERASE);
  // Needs the text and font stored above; the window is then created at its final size.
  const wxSize measured = ScreenTextExtent(text, font);
  return wxControl::Create(parent, id, pos, measured, style, validator, wxControlNameStr);
}

void MyStaticText::SetBackgroundBitmap(wxBitmap* bitmap) { backgroundBitmap = bitmap; }

void MyStaticText::FitToText() {
  const wxSize measured = ScreenTextExtent(text, font);
  SetSize(measured.x, measured.y);
}

void MyStaticText::StoreText(const wxString& newText) { text = newText; }

void MyStaticText::SetText(const wxString& newText) {
  StoreText(newText);
  FitToText();
  Refresh(true, nullptr);
}

wxString MyStaticText::GetText() const { return text; }

// Reports the current size, so a layout asking for the best size leaves the label as it is.
wxSize MyStaticText::DoGetBestSize() const { return GetSize(); }

void MyStaticText::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  DrawLabel(dc);
}

void MyStaticText::OnEraseBackground(wxEraseEvent& event) {
  if (event.GetDC() != nullptr) DrawBackground(*event.GetDC());
}

void MyStaticText::DrawBackground(wxDC& dc) {
  // A piece cut for an empty rectangle is an invalid bitmap.
  if (backgroundBitmap != nullptr && backgroundBitmap->IsOk()) dc.DrawBitmap(*backgroundBitmap, 0, 0, false);
}

void MyStaticText::DrawLabel(wxDC& dc) {
  if (font.IsOk()) dc.SetFont(font);
  // Transparent mode leaves the background piece visible between the letters.
  dc.SetBackgroundMode(wxTRANSPARENT);
  dc.SetTextForeground(GetForegroundColour());
  dc.SetTextBackground(*wxStockGDI::GetColour(wxStockGDI::COLOUR_WHITE));
  dc.DrawText(text, 0, 0);
}

void MyStaticText::OnLeftDown(wxMouseEvent& event) {
  // The same dragOffset goes to BeginDrag here and to DragTo on each motion, which ties the
  // motions to this press.
  if (moveTarget != nullptr) PvWindowMove::BeginDrag(moveTarget, this, event, dragOffset);
}

void MyStaticText::OnLeftUp(wxMouseEvent&) {
  if (moveTarget != nullptr) PvWindowMove::EndDrag(moveTarget, this);
}

void MyStaticText::OnMotion(wxMouseEvent& event) {
  // Motion events also arrive with no button down; this handler does not check for that and passes
  // them on.
  if (moveTarget != nullptr) PvWindowMove::DragTo(moveTarget, this, event, dragOffset);
}

// The desktop may take the pointer away mid-drag; the drag simply ends. The
// toolkit asserts when a window holding the capture leaves this unhandled.
void MyStaticText::OnCaptureLost(wxMouseCaptureLostEvent&) {}
