/*
 * Registers the toolkit's handlers through a function-local static, whose initialiser runs on the
 * first call alone, and tells whether the application object is a GUI one.
 */
#include "toolkit_setup.h"

#include <wx/app.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>

void RegisterStartupHandlers() {
  static const bool registered = [] {
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    wxInitAllImageHandlers();
    return true;
  }();
  (void)registered;
}

bool HasGuiApp() { return wxAppConsole::GetInstance() != nullptr && wxAppConsole::GetInstance()->IsGUI(); }
