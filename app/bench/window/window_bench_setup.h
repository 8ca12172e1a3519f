// What the window benchmarks share: the toolkit started as the program
// starts it, and the build's theme in the install folder they run from.
#pragma once

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>

#include "util/app_util.h"
#include "util/face_layout.h"

// A GUI application object with the archive and image handlers; false, with
// a word, when there is no display.
inline bool StartToolkit(int& argc, char** argv) {
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv)) {
    fprintf(stderr, "needs a display\n");
    return false;
  }
  wxFileSystem::AddHandler(new wxArchiveFSHandler);
  wxInitAllImageHandlers();
  return true;
}

// The build's real theme copied into the install folder, its layout loaded;
// false, with a word, when that fails.
inline bool InstallBuildTheme() {
  const wxString themes = AppUtil::GetInstallDir() + "/Themes";
  bool installed = wxDirExists(themes) || wxMkdir(themes);
  for (const char* file : {"default.zip", "face.xml"})
    installed = installed && wxCopyFile(wxString(QUILLBOX_THEME_DIR "/") + file, themes + "/" + file);
  installed = installed && LoadFaceXml(themes + "/face.xml") == 0;
  if (!installed) fprintf(stderr, "could not install the theme from %s\n", QUILLBOX_THEME_DIR);
  return installed;
}
