// The whole program on a backup root of real sample backups, with the kind
// page at hand: the tests visit a backup as the list page hands it over,
// select kinds in the tree and press the page's buttons with real events.
// Once closing began no task starts again in a process, so every test runs
// its steps in a process of its own.
#pragma once

#include <wx/grid.h>
#include <wx/image.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "domain/kind_obj.h"
#include "testsupport/sample_backup.h"
#include "testsupport/scoped_environment.h"
#include "testsupport/temp_dir.h"
#include "window/content/choose_output_folder.h"
#include "window/content/pv_recovery_kind_window.h"
#include "window/window_test_support.h"

class PvRecoveryListWindow;
class TaskEventGate;

// The sample backups the tests scan, one per device name.
struct SampleDevice {
  std::string name;
  testsupport::SampleBackupSize size;
};

class KindPageProgram : public ProgramTest {
 protected:
  KindPageProgram();
  ~KindPageProgram() override;

  // In a process of its own: writes `backups` under the backup root,
  // starts the program on the build's own theme, runs `steps` and ends the
  // program, releasing every record the run kept.
  void RunInOwnProcess(const std::vector<SampleDevice>& backups, const std::function<void()>& steps);

  // Chooses `device` on the list page and presses its scan button.
  void Visit(Device* device);
  // Visits and waits until the page has nothing pending.
  void VisitAndWait(Device* device);
  bool WaitUntilIdle(int timeoutMs = 60000);
  // From now on the events of the page's tasks wait until DeliverUntil
  // hands them over, one at a time, until `done` holds (false after a
  // minute); WaitUntilIdle lets them all through again.
  void HoldTaskEvents();
  bool DeliverUntil(const std::function<bool()>& done);
  // Selects the kind's tree item, as a click on it does.
  void SelectKind(int kind);
  // The same without letting any queued event through.
  void SelectKindNow(int kind);
  void PressButton(int id);
  void ClickCheckAll(bool value);
  // A left click on a cell of `grid`, as the grid sends it.
  void ClickCell(wxGrid* grid, int row, int col);
  // The tree label of `kind`.
  wxString KindLabel(int kind) const;
  // The device of that name.
  Device* DeviceNamed(const std::string& name) const;

  // What the folder dialog answers from now on; empty: cancelled.
  void AnswerFolder(const std::string& folder);

  std::unique_ptr<testsupport::TempDir> appData;
  std::unique_ptr<testsupport::ScopedEnvironment> appDataVariable;
  PvRecoveryKindWindow* page = nullptr;
  PvRecoveryListWindow* listPage = nullptr;
  std::vector<Device*> devices;
  // The folders the dialog was asked for, by its message.
  std::vector<wxString> folderQuestions;

 private:
  void Release();
  // Ends holding, once nothing is pending any more.
  void ReleaseTaskEvents();

  FolderChooser previousChooser;
  std::unique_ptr<TaskEventGate> gate;
  // Answers, and fails the test on, a dialog that no catcher of the test
  // took: shown for real it would wait for a user until the test timed out.
  ModalCatcher unexpectedDialogs{wxID_CANCEL};
};

// What the cell area of `grid` shows on the display, once what is queued
// has been handled.
wxImage ShownCells(wxGrid* grid);

// What a user sees of cell (row, col) of `grid` when `renderer` draws it.
wxImage DrawnCell(wxGrid* grid, int row, int col, wxGridCellRenderer& renderer);

// The name the tree shows for each kind, in kind order.
extern const char* const kKindTreeNames[PvRecoveryKindWindow::kKindCount];

// The number of records each kind of a sample backup of `size` holds.
int SampleKindCount(const testsupport::SampleBackupSize& size, int kind);
