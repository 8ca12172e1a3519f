// The program's top-level frame, made to be shaped: it has no caption of
// the desktop's, closes itself when asked and answers the update check.
#pragma once

#include <wx/frame.h>

class MainFrame : public wxFrame {
 public:
  // Borderless, so that only the theme's drawing shows, yet it can be
  // minimised and closed.
  static constexpr long kStyle = wxBORDER_NONE | wxMINIMIZE_BOX | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_SHAPED;

  MainFrame() = default;
  ~MainFrame() override = default;

  virtual bool Create(int id, const wxString& title);
  // A top-level frame of `size` with no parent.
  virtual bool CreateFrame(int id, const wxString& title, const wxSize& size);
  // Destroys the frame; never vetoed.
  virtual void OnClose(wxCloseEvent& event);

  // The update check's answer: the version it found, empty when it failed.
  void OnUpdateInfo(wxCommandEvent& event);

  wxDECLARE_DYNAMIC_CLASS(MainFrame);
  wxDECLARE_EVENT_TABLE();
};
