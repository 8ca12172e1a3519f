/*
 * Shows a clickable text whose control is as large as the text itself. Create must run before use,
 * as it stores label and address, sets the link look and connects the erase handler. The toolkit's
 * font and foreground colour are the only copies of that look, and DrawLabel reads them back at
 * every paint. The background piece is drawn on erase, the text over it on paint.
 */
#include "window/control/rk_hyperlink_ctrl.h"

#include <wx/cursor.h>
#include <wx/dcclient.h>

#include "util/open_address.h"
#include "window/control/text_extent.h"

wxIMPLEMENT_DYNAMIC_CLASS(RkHyperlinkCtrl, wxControl);

wxBEGIN_EVENT_TABLE(RkHyperlinkCtrl, wxControl)
  EVT_PAINT(RkHyperlinkCtrl::OnPaint)
  EVT_LEFT_DOWN(RkHyperlinkCtrl::OnLeftDown)
  EVT_LEAVE_WINDOW(RkHyperlinkCtrl::OnLeaveWindow)
  EVT_ENTER_WINDOW(RkHyperlinkCtrl::OnEnterWindow)
wxEND_EVENT_TABLE()

RkHyperlinkCtrl::RkHyperlinkCtrl() = default;

RkHyperlinkCtrl::~RkHyperlinkCtrl() = default;

bool RkHyperlinkCtrl::Create(wxWindow* parent, int id, const wxString& linkLabel, const wxString& linkUrl,
                             const wxPoint& pos) {
  if (!wxControl::Create(parent, id, pos, wxDefaultSize, wxBORDER_NONE, wxDefaultValidator, wxControlNameStr)) {
    return false;
  }
  // The label is stored before the font is set, because this class's SetFont measures it at once.
  label = linkLabel;
  url = linkUrl;
  SetForegroundColour(*wxStockGDI::GetColour(wxStockGDI::COLOUR_BLUE));
  wxFont underlined = GetFont();
  underlined.SetUnderlined(true);
  SetFont(underlined);
  FitToLabel();
  Bind(wxEVT_ERASE_BACKGROUND, &RkHyperlinkCtrl::OnEraseBackground, this);
  return true;
}

bool RkHyperlinkCtrl::SetFont(const wxFont& font) {
  const bool changed = wxControl::SetFont(font);
  // Fits even when the toolkit reports the font as unchanged.
  FitToLabel();
  return changed;
}

void RkHyperlinkCtrl::FitToLabel() {
  const wxSize measured = ScreenTextExtent(label, GetFont());
  SetSize(measured.x, measured.y);
}

void RkHyperlinkCtrl::SetBackgroundBitmap(wxBitmap* bitmap) {
  // Resetting the pointer to the bitmap it already holds would delete that bitmap and keep a
  // dangling pointer. Null drops the piece.
  if (bitmap != backgroundBitmap.get()) backgroundBitmap.reset(bitmap);
}

void RkHyperlinkCtrl::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  DrawLabel(dc);
}

void RkHyperlinkCtrl::OnEraseBackground(wxEraseEvent& event) {
  if (event.GetDC() != nullptr) DrawBackground(*event.GetDC());
}

void RkHyperlinkCtrl::DrawBackground(wxDC& dc) {
  // A piece cut for an empty rectangle is an invalid bitmap.
  if (backgroundBitmap != nullptr && backgroundBitmap->IsOk()) dc.DrawBitmap(*backgroundBitmap, 0, 0, false);
}

void RkHyperlinkCtrl::DrawLabel(wxDC& dc) {
  dc.SetFont(GetFont());
  dc.SetBackgroundMode(wxTRANSPARENT);
  dc.SetTextForeground(GetForegroundColour());
  dc.DrawText(label, 0, 0);
}

// Acts on the press, without waiting for the release.
void RkHyperlinkCtrl::OnLeftDown(wxMouseEvent&) { OpenAddress(url); }

// A cursor by value: the window shares it, so none is left behind.
void RkHyperlinkCtrl::OnEnterWindow(wxMouseEvent&) { SetCursor(wxCursor(wxCURSOR_HAND)); }

// The null cursor drops the hand and gives the window back its default one.
void RkHyperlinkCtrl::OnLeaveWindow(wxMouseEvent&) { SetCursor(wxNullCursor); }
