// The main window's first page: two lines of explanation, the table of the
// backups found on the PC and the scan button. The backups are listed once,
// on the first idle moment after the page is created; the scan button hands
// the selected backup to the observer (the kind page), which hands control
// back through OnNotify.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "domain/kind_obj.h"
#include "util/lmo_observer.h"
#include "util/lmo_subject.h"

class GsGrid;

class PvRecoveryListWindow : public wxControl, public LmoObserver, public LmoSubject {
 public:
  static constexpr int kScanButtonId = 0;
  enum Column { DeviceNameColumn = 0, BackupDateColumn = 1, SerialNumberColumn = 2 };

  PvRecoveryListWindow();
  ~PvRecoveryListWindow() override;

  // Takes ownership of `piece`, the main window's background under the
  // page, whether or not the creation succeeds. `style` is not used: the
  // page is always borderless.
  bool Create(wxBitmap* piece, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
              const wxValidator& validator);

  // Shows the page again; both arguments are ignored.
  void OnNotify(LmoSubject* subject, intptr_t arg) override;

  // What a paint draws.
  void Draw(wxDC& dc);

  void OnIdle(wxIdleEvent& event);
  void OnNext(wxCommandEvent& event);
  void OnPaint(wxPaintEvent& event);

  // Read by the tests, the screenshots and the benchmarks.
  GsGrid* GetGrid() const { return grid; }
  // The backups in table order; the records belong to the run, not to the
  // page.
  const std::vector<Device*>& GetDevices() const { return devices; }

 private:
  void CreateDescriptions();
  void CreateDescription(const wxString& key, const wxString& text, wxFontWeight weight);
  void InitListGrid();
  void AddColumn(const wxString& label, int width, bool shown);
  void AddBackupRow(const wxString& deviceName, const wxString& backupDate, const wxString& serialNumber);
  void CreateScanButton();

  std::vector<Device*> devices;
  GsGrid* grid = nullptr;
  bool listed = false;
  std::unique_ptr<wxBitmap> background;
  // The labels' backgrounds: the labels only point at them.
  std::vector<std::unique_ptr<wxBitmap>> descriptionPieces;

  wxDECLARE_DYNAMIC_CLASS(PvRecoveryListWindow);
  wxDECLARE_EVENT_TABLE();
};
