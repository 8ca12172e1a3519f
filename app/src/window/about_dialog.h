// The About box: a borderless, rounded, modal dialog drawn on one
// background image, with a small title bar of its own ("About", minimise,
// close, dragging by the title), the product and version, the rights line,
// a link to the product page and an OK button.
#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/font.h>

#include <memory>
#include <vector>

class MyStaticText;

class AboutDialog : public wxDialog {
 public:
  enum { kCloseButtonId = 2, kMinimizeButtonId = 3 };
  static constexpr double kCornerRadius = 8.0;
  static constexpr int kProductLineY = 120;
  static constexpr int kRightsLineY = 150;
  static constexpr int kLinkY = 180;

  AboutDialog() = default;
  ~AboutDialog() override;

  // `background` is not owned; it must outlive the dialog. False only when
  // the dialog itself cannot be made.
  virtual bool Create(wxBitmap* background, wxWindow* parent, wxWindowID id, const wxString& title,
                      const wxPoint& pos);
  void CreateTitleBar();
  void SetRoundShape(int width, int height);

  // "Copyright (C) <build year> <brand>. All rights reserved."
  static wxString RightsText();

  // What a paint draws.
  void Draw(wxDC& dc);

  void OnPaint(wxPaintEvent& event);
  void OnCloseButton(wxCommandEvent& event);
  void OnMinimizeButton(wxCommandEvent& event);

 protected:
  // The part of the background under `rect`, kept while the dialog lives
  // (labels only point at theirs); null when the part has no pixels.
  wxBitmap* KeepPiece(const wxRect& rect);
  // A borderless label of `text`, centred at `y`, on its piece.
  MyStaticText* AddCentredLabel(const wxString& text, const wxFont& font, int y);
  // The borderless, shaped dialog as large as `background`, with nothing
  // in it yet; false when it cannot be made.
  bool CreateShapedDialog(wxBitmap* background, wxWindow* parent, wxWindowID id, const wxString& title,
                          const wxPoint& pos);
  // The OK button in the bottom right corner, `margin` pixels in from
  // both edges.
  void CreateOkButton(int margin);
  // The background's size; none when it has no pixels.
  wxSize BackgroundSize() const;

  wxBitmap* background_ = nullptr;
  MyStaticText* title_label_ = nullptr;

 private:
  void CreateProductLink(const wxFont& font);

  std::vector<std::unique_ptr<wxBitmap>> labelPieces_;

  wxDECLARE_DYNAMIC_CLASS(AboutDialog);
  wxDECLARE_EVENT_TABLE();
};
