/*
 * Starts the program and shuts it down. OnInit registers the archive and image handlers before it
 * reads the layout or any theme image, and fills the shared `g_option` before it builds the
 * window.
 */
#include "window/main_app.h"

#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>

#include <cstdlib>

#include "domain/domain_option.h"
#include "util/app_util.h"
#include "util/face_layout.h"
#include "util/product_strings.h"
#include "window/main_frame_z_evarer_ududav.h"

bool MainApp::OnInit() {
  wxFileSystem::AddHandler(new wxArchiveFSHandler);
  wxInitAllImageHandlers();
  g_option = new DomainOption(GetOptionFilePath());
  g_option->LoadOptions();
  LoadFaceXml(AppUtil::GetInstallDir() + "/Themes/face.xml");

  const wxString title = GetProductTitle();
  auto* frame = new MainFrameZEvarerUdudav;
  frame->Create(kMainFrameId, title);
  SetTopWindow(frame);
  frame->Show(true);
  return true;
}

int MainApp::OnExit() {
  // The toolkit calls this after the windows are destroyed, so none of them can still reach the
  // options.
  delete g_option;
  g_option = nullptr;
  return 0;
}

void PreferX11Backend() {
  const char* chosen = getenv("GDK_BACKEND");
  // An empty value counts as no choice, and the overwrite flag of 1 is needed to replace it.
  if (chosen == nullptr || *chosen == '\0') setenv("GDK_BACKEND", "x11", 1);
}
