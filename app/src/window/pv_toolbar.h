// The strip below the title bar: its piece of the background, the
// application icon, the product name in large text with the brand above
// it, and the Help and Home buttons at its bottom right.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

#include <memory>

class PvBitmapButton;

class PvToolbar : public wxControl {
 public:
  enum { kHelpButtonId = 2, kHomeButtonId = 3 };

  PvToolbar() = default;
  ~PvToolbar() override;

  // Takes ownership of `piece`, the main window's background under the
  // toolbar, whether or not the creation succeeds.
  bool Create(wxBitmap* piece, wxWindow* parent, int id, const wxPoint& pos);

  // The large text: the title without the brand and the character after
  // it when the title starts with the brand, otherwise the whole title.
  static wxString ProductText(const wxString& title, const wxString& brand);

  // What a paint draws; the layout entries are read each time.
  void Draw(wxDC& dc);

  void OnPaint(wxPaintEvent& event);
  void OnHelp(wxCommandEvent& event);
  void OnHome(wxCommandEvent& event);

 private:
  std::unique_ptr<wxBitmap> background;
  int width = 0;
  int height = 0;
  std::unique_ptr<wxBitmap> icon;
  PvBitmapButton* homeButton = nullptr;
  PvBitmapButton* helpButton = nullptr;

  wxDECLARE_DYNAMIC_CLASS(PvToolbar);
  wxDECLARE_EVENT_TABLE();
};
