// The one way the kind page asks where to export: a folder dialog, which
// a test can replace.
#pragma once

#include <wx/string.h>
#include <wx/window.h>

#include <functional>

// The folder the user chose, or an empty text when the dialog was
// cancelled.
wxString ChooseOutputFolder(wxWindow* parent, const wxString& message);

using FolderChooser = std::function<wxString(wxWindow* parent, const wxString& message)>;

// Puts `chooser` in place of the current one and returns that one, so a
// caller (a test) can restore it. An empty chooser restores the dialog.
FolderChooser ReplaceFolderChooser(FolderChooser chooser);
