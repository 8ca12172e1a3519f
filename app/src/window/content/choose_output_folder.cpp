/*
 * Routes the folder question through one function object shared by all callers, which starts as
 * the native folder dialog.
 */
#include "window/content/choose_output_folder.h"

#include <wx/dirdlg.h>

namespace {

wxString AskWithDialog(wxWindow* parent, const wxString& message) {
  wxDirDialog dialog(parent, message, wxEmptyString, 0, wxDefaultPosition, wxDefaultSize, wxDirDialogNameStr);
  return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

FolderChooser& CurrentChooser() {
  static FolderChooser chooser = AskWithDialog;
  return chooser;
}

}  // namespace

wxString ChooseOutputFolder(wxWindow* parent, const wxString& message) { return CurrentChooser()(parent, message); }

FolderChooser ReplaceFolderChooser(FolderChooser chooser) {
  FolderChooser previous = CurrentChooser();
  // Calling an empty function would throw, so an empty chooser is turned into the dialog here.
  CurrentChooser() = chooser ? std::move(chooser) : FolderChooser(AskWithDialog);
  return previous;
}
