/*
 * Opens a parentless frame, destroys it on close and turns the update check's answer into one of
 * three messages: failure, newer version or up to date. Create is the default-size form of
 * CreateFrame, which a derived frame can call with its own size.
 */
#include "window/main_frame.h"

#include <wx/msgdlg.h>

#include "domain/domain_option.h"
#include "domain/update_info_event.h"
#include "domain/version_compare.h"
#include "util/open_address.h"
#include "util/product_strings.h"

wxIMPLEMENT_DYNAMIC_CLASS(MainFrame, wxFrame);

wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
  EVT_COMMAND(wxID_ANY, EVT_UPDATE_INFO, MainFrame::OnUpdateInfo)
  EVT_CLOSE(MainFrame::OnClose)
wxEND_EVENT_TABLE()

bool MainFrame::Create(int id, const wxString& title) { return CreateFrame(id, title, wxDefaultSize); }

bool MainFrame::CreateFrame(int id, const wxString& title, const wxSize& size) {
  return wxFrame::Create(nullptr, id, title, wxDefaultPosition, size, kStyle, wxFrameNameStr);
}

// Destroy puts off the deletion until pending events are handled, so this handler still returns to
// a live frame.
void MainFrame::OnClose(wxCloseEvent& /*event*/) { Destroy(); }

void MainFrame::OnUpdateInfo(wxCommandEvent& event) {
  const wxString remote = event.GetString();
  const wxString title = GetProductTitle();
  // Tested first, so that an empty answer is reported as a failure and never compared as a
  // version.
  if (remote.empty()) {
    wxMessageBox("Update failed!Please check if the network is available.", title, wxOK | wxCENTRE, nullptr);
    return;
  }
  // A negative result is taken to mean that the installed version is older, as 1.2 is against 1.3;
  // zero or more falls through to the last message.
  if (CompareVersions(GetVersion(), remote) < 0) {
    wxMessageDialog question(this,
                             "A new version of " + title + "(" + remote +
                                 ") is available. Click Yes to open download page.",
                             title, wxYES_NO | wxCENTRE, wxDefaultPosition);
    question.SetTitle(title);
    if (question.ShowModal() == wxID_YES && g_option != nullptr) OpenAddress(g_option->GetProductUrl());
    return;
  }
  wxMessageBox("This version of " + title + "(" + GetVersion() + ") is the latest version.", title,
               wxOK | wxCENTRE, nullptr);
}
