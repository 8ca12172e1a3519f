#include "kind_page_program.h"

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/msgdlg.h>
#include <wx/treectrl.h>

#include <algorithm>

#include "domain/domain_ib.h"
#include "own_process.h"
#include "task_event_gate.h"
#include "testsupport/backup_writer.h"
#include "window/control/gs_grid.h"
#include "window/content/pv_recovery_list_window.h"
#include "window/control/pv_tree_ctrl.h"
#include "window/main_frame_z_evarer_ududav.h"

namespace {

// Takes the pointer by reference so that it can be set to null. A null list, as on a device that
// was never scanned, is left alone.
template <class Record>
void ReleaseList(std::vector<Record*>*& list) {
  if (list == nullptr) return;
  for (Record* record : *list) delete record;
  delete list;
  list = nullptr;
}

// Deleting the device is left to the caller, which must call this first, while the list pointers
// can still be reached.
void ReleaseLists(Device* device) {
  ReleaseList(device->callHistoryList);
  ReleaseList(device->contactsList);
  ReleaseList(device->messagesList);
  ReleaseList(device->notesList);
  ReleaseList(device->safariList);
  ReleaseList(device->calendarList);
  ReleaseList(device->remindersList);
  ReleaseList(device->voiceMemosList);
  ReleaseList(device->cameraRollList);
  ReleaseList(device->photosList);
}

// The program's own theme and page template, as the build made them.
void InstallBuildFiles(const std::string& installDir) {
  for (const char* name : {"Themes/default.zip", "Themes/face.xml", "template.html"})
    testsupport::WriteFile(installDir + name, testsupport::ReadFile(std::string(QUILLBOX_BUILD_DIR) + "/" + name));
}

// Other windows carry the pages' ids as well (the kind page's own Recover
// button among them): a page is the panel's child of its id.
template <class Page>
Page* PageOf(MainFrameZEvarerUdudav* main, int id) {
  for (wxWindow* panel : main->GetChildren())
    for (wxWindow* child : panel->GetChildren())
      if (child->GetId() == id && dynamic_cast<Page*>(child) != nullptr) return dynamic_cast<Page*>(child);
  return nullptr;
}

}  // namespace

const char* const kKindTreeNames[PvRecoveryKindWindow::kKindCount] = {
    "Call History", "Contacts",  "Messages",    "Notes",       "Safari",
    "Calendar",     "Reminders", "Voice Memos", "Camera Roll", "Photos"};

// The array is indexed by kind, so its order must follow the kind numbers, and `kind` must lie
// from 0 to 9. Kind 4 adds two counts: 3 bookmarks and 2 history entries give 5. Kinds 5 and 6
// both use the calendar count.
int SampleKindCount(const testsupport::SampleBackupSize& size, int kind) {
  const size_t counts[] = {size.calls,          size.contacts,     size.chats,
                           size.notes,          size.bookmarks + size.historyEntries,
                           size.calendarItems,  size.calendarItems, size.voiceMemos,
                           size.cameraRollPhotos, size.otherPhotos};
  return static_cast<int>(counts[kind]);
}

KindPageProgram::KindPageProgram() {
  unexpectedDialogs.onShow = [](wxDialog* dialog) {
    const auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
    ADD_FAILURE() << "a dialog the test did not expect: \"" << dialog->GetTitle() << "\" "
                  << (box != nullptr ? box->GetMessage() : wxString());
    return wxID_CANCEL;
  };
}

KindPageProgram::~KindPageProgram() = default;

void KindPageProgram::RunInOwnProcess(const std::vector<SampleDevice>& backups, const std::function<void()>& steps) {
  ExpectInOwnProcess([this, &backups, &steps] {
    appData = std::make_unique<testsupport::TempDir>();
    // Set before Start, so that the program looks for its backups in the temporary folder and not
    // in the user's own.
    appDataVariable = std::make_unique<testsupport::ScopedEnvironment>("APPDATA", appData->path().c_str());
    for (const SampleDevice& backup : backups) {
      // The rest is appended directly, so path() has to end with a separator.
      testsupport::BackupWriter writer(appData->path() + "Apple Computer/MobileSync/Backup/" + backup.name);
      testsupport::WriteSampleBackup(writer, backup.size, backup.name);
    }
    InstallBuildFiles(install.dir());
    install.WriteOptions(StandardOptionValues("http://127.0.0.1:9/quillbox"));
    // An empty answer counts as a cancelled dialog, the default until AnswerFolder is called. The
    // chooser replaced here is kept for Release to put back.
    previousChooser = ReplaceFolderChooser([this](wxWindow*, const wxString& message) {
      folderQuestions.push_back(message);
      return wxString();
    });
    MainFrameZEvarerUdudav* main = Start();
    ASSERT_NE(main, nullptr);
    page = PageOf<PvRecoveryKindWindow>(main, MainFrameZEvarerUdudav::kKindWindowId);
    listPage = PageOf<PvRecoveryListWindow>(main, MainFrameZEvarerUdudav::kListPageId);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(listPage, nullptr);
    // The list may still be empty right after the start, so events are pumped until devices
    // appear. The assertions in this lambda leave it on failure, skipping both the steps and
    // Release.
    ASSERT_TRUE(PumpUntil([this] { return !listPage->GetDevices().empty(); }));
    devices = listPage->GetDevices();
    ASSERT_EQ(devices.size(), backups.size());
    steps();
    // Reached even when an assertion in `steps` fails, as that returns only from the steps
    // themselves.
    Release();
  });
}

void KindPageProgram::Release() {
  ReleaseTaskEvents();
  std::vector<IBInfo*> nodes;
  for (Device* device : devices) nodes.push_back(device->backupInfo);
  Stop();
  // The nodes outlive the service table; a new table releases them.
  DomainIB::CreateBackupService();
  if (!nodes.empty()) g_recoveryService->FreeBackupInfoList(nodes.front());
  DomainIB::FreeBackupService();
  for (Device* device : devices) {
    ReleaseLists(device);
    delete device;
  }
  devices.clear();
  ReplaceFolderChooser(previousChooser);
}

// The list page must be showing, so after an earlier visit the Back button has to be pressed
// first. Grid rows follow the order of `devices`; a device not found gives a row equal to the
// size, which the assertion stops.
void KindPageProgram::Visit(Device* device) {
  ASSERT_TRUE(listPage->IsShown());
  const auto row = std::find(devices.begin(), devices.end(), device) - devices.begin();
  ASSERT_LT(row, static_cast<long>(devices.size()));
  listPage->GetGrid()->SelectRow(static_cast<int>(row));
  wxWindow* button = listPage->FindWindow(PvRecoveryListWindow::kScanButtonId);
  ASSERT_NE(button, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, PvRecoveryListWindow::kScanButtonId);
  click.SetEventObject(button);
  // Handled before the call returns, so the change of page can be checked at once, while a scan
  // may still be running.
  button->GetEventHandler()->ProcessEvent(click);
  EXPECT_FALSE(listPage->IsShown());
  EXPECT_TRUE(page->IsShown());
}

void KindPageProgram::VisitAndWait(Device* device) {
  Visit(device);
  EXPECT_TRUE(WaitUntilIdle());
}

bool KindPageProgram::WaitUntilIdle(int timeoutMs) {
  if (gate != nullptr) gate->Open();
  const bool done = PumpUntil([this] { return page->GetPendingTasks() == 0; }, timeoutMs);
  PumpEvents();
  return done;
}

void KindPageProgram::HoldTaskEvents() { gate = std::make_unique<TaskEventGate>(page); }

bool KindPageProgram::DeliverUntil(const std::function<bool()>& done) {
  if (gate == nullptr) {
    ADD_FAILURE() << "no events are held";
    return false;
  }
  return gate->DeliverUntil(done);
}

void KindPageProgram::ReleaseTaskEvents() {
  if (gate == nullptr) return;
  // The tasks queue on the gate until they end.
  WaitUntilIdle();
  gate.reset();
}

void KindPageProgram::SelectKind(int kind) {
  SelectKindNow(kind);
  PumpEvents();
}

void KindPageProgram::SelectKindNow(int kind) { page->GetKindTree()->SelectItem(page->GetKindItem(kind)); }

// The event goes straight to the button's handler, which it reaches even while the button is
// disabled.
void KindPageProgram::PressButton(int id) {
  wxWindow* button = page->FindWindow(id);
  ASSERT_NE(button, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

void KindPageProgram::ClickCheckAll(bool value) {
  wxCheckBox* box = page->GetCheckAllBox();
  // SetValue sends no event of its own, so the click is built by hand and carries the new state as
  // its integer.
  box->SetValue(value);
  wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
  click.SetEventObject(box);
  click.SetInt(value ? 1 : 0);
  box->GetEventHandler()->ProcessEvent(click);
}

void KindPageProgram::ClickCell(wxGrid* grid, int row, int col) {
  wxGridEvent click(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, row, col);
  grid->GetEventHandler()->ProcessEvent(click);
}

wxString KindPageProgram::KindLabel(int kind) const { return page->GetKindTree()->GetItemText(page->GetKindItem(kind)); }

// A missing name records a failure and yields null, which Visit then rejects because no row
// matches it.
Device* KindPageProgram::DeviceNamed(const std::string& name) const {
  for (Device* device : devices)
    if (device->deviceName == wxString::FromUTF8(name)) return device;
  ADD_FAILURE() << "no device " << name;
  return nullptr;
}

void KindPageProgram::AnswerFolder(const std::string& folder) {
  // The folder is captured by value because the chooser is called long after this returns.
  // `previousChooser` is left untouched, so Release still restores the original.
  ReplaceFolderChooser([this, folder](wxWindow*, const wxString& message) {
    folderQuestions.push_back(message);
    return wxString::FromUTF8(folder);
  });
}

wxImage DrawnCell(wxGrid* grid, int row, int col, wxGridCellRenderer& renderer) {
  const wxRect rect(0, 0, grid->GetColSize(col), grid->GetRowSize(row));
  wxBitmap canvas(rect.width, rect.height, 24);
  wxGridCellAttr* attr = grid->GetOrCreateCellAttr(row, col);
  {
    wxMemoryDC dc(canvas);
    renderer.Draw(*grid, *attr, dc, rect, row, col, false);
  }
  attr->DecRef();
  return canvas.ConvertToImage();
}

wxImage ShownCells(wxGrid* grid) {
  PumpEvents();
  wxWindow* cells = grid->GetGridWindow();
  cells->Update();
  wxClientDC screen(cells);
  wxBitmap shot(cells->GetClientSize(), 24);
  {
    wxMemoryDC dc(shot);
    dc.Blit(0, 0, shot.GetWidth(), shot.GetHeight(), &screen, 0, 0);
  }
  return shot.ConvertToImage();
}
