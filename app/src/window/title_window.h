// The caption of the shaped main window: a strip tiled from the background
// under it, the settings, minimise and close buttons at its right end, and
// the settings menu. Dragging it moves the main window. It acts on the
// application's top window, looked up each time.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/menu.h>

#include <memory>

class PvBitmapButton;

class TitleWindow : public wxControl {
 public:
  enum {
    kCloseButtonId = 1,
    kMinimizeButtonId = 2,
    kSettingButtonId = 5,
    kHelpItemId = 6,
    kSupportItemId = 9,
    kUpdateItemId = 10,
    kAboutItemId = wxID_ABOUT,
  };

  TitleWindow() = default;
  ~TitleWindow() override;

  // `piece` is the main window's background under the title bar; it is
  // read only here.
  bool Create(wxBitmap* piece, wxWindow* parent, int id, const wxPoint& pos);

  // Help, Support, Check for Update and About, a separator between each two.
  static void AppendSettingsItems(wxMenu& menu);

  // What a paint draws.
  void Draw(wxDC& dc);

  virtual void OnPaint(wxPaintEvent& event);
  virtual void OnLeftDown(wxMouseEvent& event);
  virtual void OnLeftUp(wxMouseEvent& event);
  virtual void OnMotion(wxMouseEvent& event);
  virtual void OnLeftDClick(wxMouseEvent& event);

  void OnCloseButton(wxCommandEvent& event);
  void OnMinimizeButton(wxCommandEvent& event);
  void OnSettingButton(wxCommandEvent& event);
  void OnMenuCommand(wxCommandEvent& event);

  // Helpers that nothing in the system calls.
  void MoveMinimizeButton(int dx, int dy);
  void MoveCloseButton(int dx, int dy);

 private:
  static void ShowAboutDialog();
  void OnCaptureLost(wxMouseCaptureLostEvent& event);

  wxPoint dragOffset;
  PvBitmapButton* settingButton = nullptr;
  PvBitmapButton* minimizeButton = nullptr;
  PvBitmapButton* closeButton = nullptr;
  // Display width x piece height, tiled from the piece; none when the piece
  // has no pixels.
  std::unique_ptr<wxBitmap> tiledBackground;

  wxDECLARE_DYNAMIC_CLASS(TitleWindow);
  wxDECLARE_EVENT_TABLE();
};
