// A dialog listing eight properties of a file as label and value rows, in
// the About box's borderless, rounded frame, whose title bar, background
// and buttons it shares. The values read "unknown" until they are set; the
// user cannot edit them.
#pragma once

#include <wx/textctrl.h>

#include "window/about_dialog.h"

// Helpers that nothing in the system calls.
class PvInfoDialog : public AboutDialog {
 public:
  static constexpr int kRowX = 20;
  static constexpr int kFirstRowY = 60;
  static constexpr int kValueHeight = 18;

  PvInfoDialog() = default;
  ~PvInfoDialog() override;

  // The title argument is what the title bar shows.
  bool Create(wxBitmap* background, wxWindow* parent, wxWindowID id, const wxString& title,
              const wxPoint& pos) override;

  void SetInfoName(const wxString& value) { name_value_->SetValue(value); }
  void SetInfoType(const wxString& value) { type_value_->SetValue(value); }
  void SetInfoLocation(const wxString& value) { location_value_->SetValue(value); }
  void SetInfoSize(const wxString& value) { size_value_->SetValue(value); }
  void SetInfoCreated(const wxString& value) { created_value_->SetValue(value); }
  void SetInfoModified(const wxString& value) { modified_value_->SetValue(value); }
  void SetInfoContains(const wxString& value) { contains_value_->SetValue(value); }
  void SetInfoDescription(const wxString& value) { description_value_->SetValue(value); }

 private:
  void CreateRows();

  wxTextCtrl* name_value_ = nullptr;
  wxTextCtrl* type_value_ = nullptr;
  wxTextCtrl* location_value_ = nullptr;
  wxTextCtrl* size_value_ = nullptr;
  wxTextCtrl* created_value_ = nullptr;
  wxTextCtrl* modified_value_ = nullptr;
  wxTextCtrl* contains_value_ = nullptr;
  wxTextCtrl* description_value_ = nullptr;
};
