// The application object: registers what the theme images need, reads the
// option file and the layout description, then shows the main window.
// The program has no command-line options; arguments are ignored.
#pragma once

#include <wx/app.h>

class MainApp : public wxApp {
 public:
  // The main window's id.
  static constexpr int kMainFrameId = 2000;

  ~MainApp() override = default;

  // Never fails: a missing option file, layout description or theme still
  // gives a window.
  bool OnInit() override;
  // Releases the options.
  int OnExit() override;
};

wxDECLARE_APP(MainApp);

// Shaping a window and moving it by program need an X11 display; a Wayland
// session offers one through XWayland. Chooses it unless the user chose a
// backend. Must run before the toolkit starts.
void PreferX11Backend();
