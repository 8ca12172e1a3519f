// The window the program shows: the backup service lives as long as it
// does, and it builds the whole themed user interface on one panel that
// carries the background image, each child on the piece of the background
// under its layout rectangle.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

#include "util/face_layout.h"
#include "window/main_frame.h"

class PvRecoveryKindWindow;
class PvRecoveryListWindow;
class PvToolbar;
class TitleWindow;

class MainFrameZEvarerUdudav : public MainFrame {
 public:
  static constexpr int kTitleWindowId = 2001;
  static constexpr int kToolbarId = 2003;
  static constexpr int kListPageId = 0;
  static constexpr int kKindWindowId = 1;
  // The frame's size when the theme has no background image.
  static const wxSize kPlainSize;
  static constexpr double kCornerRadius = 5.4;

  // Creates the backup service.
  MainFrameZEvarerUdudav();
  // Stops the running tasks and waits for them, then frees the service, so
  // that no task uses it or queues events on a window that is gone.
  ~MainFrameZEvarerUdudav() override;

  // `title` is not used: the frame's title is always the product title.
  bool Create(int id, const wxString& title) override;
  // Clips the window to a rounded rectangle of that size.
  void SetRoundShape(int width, int height);

 private:
  // The part of `image` under `rect`, owned by the caller.
  static wxBitmap* NewPiece(wxBitmap& image, const FaceRect& rect);

  void CreateTitleWindow(wxPanel* panel, wxBitmap& background);
  void CreateToolbar(wxPanel* panel, wxBitmap& background);
  void CreateListPage(wxPanel* panel, wxBitmap& background);
  // Hidden until a backup is chosen.
  void CreateKindWindow(wxPanel* panel);
  // Each page hands control to the other through the observer pair.
  void WatchEachOther();

  PvToolbar* toolbar = nullptr;
  TitleWindow* titleWindow = nullptr;
  PvRecoveryListWindow* listPage = nullptr;
  PvRecoveryKindWindow* kindWindow = nullptr;

  wxDECLARE_DYNAMIC_CLASS(MainFrameZEvarerUdudav);
  wxDECLARE_EVENT_TABLE();
};
