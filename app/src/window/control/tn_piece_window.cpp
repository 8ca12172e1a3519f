#include "window/control/tn_piece_window.h"

#include <wx/dcclient.h>

wxIMPLEMENT_DYNAMIC_CLASS(TnPieceWindow, wxPanel);

wxBEGIN_EVENT_TABLE(TnPieceWindow, wxPanel)
  EVT_PAINT(TnPieceWindow::OnPaint)
wxEND_EVENT_TABLE()

TnPieceWindow::TnPieceWindow(wxWindow* parent, wxBitmap* newBitmap, int id, const wxPoint& pos, const wxSize& size,
                             long style, const wxString& name) {
  Create(parent, newBitmap, id, pos, size, style, name);
}

TnPieceWindow::~TnPieceWindow() { delete bitmap; }

bool TnPieceWindow::Create(wxWindow* parent, wxBitmap* newBitmap, int id, const wxPoint& pos, const wxSize& size,
                           long style, const wxString& name) {
  if (!wxPanel::Create(parent, id, pos, size, style, name)) return false;
  SetBitmap(newBitmap);
  return true;
}

void TnPieceWindow::SetBitmap(wxBitmap* newBitmap) {
  // Setting the held bitmap again must stop here, or the delete below would free it and leave the
  // member dangling.
  if (newBitmap == bitmap) return;
  delete bitmap;
  bitmap = newBitmap;
}

void TnPieceWindow::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  Draw(dc);
}

void TnPieceWindow::OnEraseBackground(wxEraseEvent& event) {
  if (event.GetDC() != nullptr) Draw(*event.GetDC());
}

void TnPieceWindow::Draw(wxDC& dc) {
  // Without a valid bitmap nothing is drawn. The last argument honours a mask or alpha, so
  // transparent pixels keep what lies beneath.
  if (bitmap != nullptr && bitmap->IsOk()) dc.DrawBitmap(*bitmap, 0, 0, true);
}
