// The second page of the main window: the ten kinds of one backup in a
// tree whose labels carry the record counts, the chosen kind in a grid of
// checkable rows, a grid of photo thumbnails or a list of conversations
// beside the conversation view, and the buttons that export the checked
// items and go back to the backup list. The scan, the thumbnail tasks and
// the exports run on worker threads and report back through thread events.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/grid.h>
#include <wx/treebase.h>

#include <functional>
#include <set>
#include <vector>

#include "domain/kind_obj.h"
#include "util/lmo_observer.h"
#include "util/lmo_subject.h"

class GsGrid;
class PvBitmapButton;
class PvKindMessageWindow;
class PvPhotoCheckCellRender;
class PvTreeCtrl;
class wxCheckBox;
class wxGauge;
class wxThreadEvent;
struct ExportTaskArgs;
struct KindTaskArgs;

class PvRecoveryKindWindow : public wxControl, public LmoObserver, public LmoSubject {
 public:
  enum { kBackButtonId = 0, kRecoverButtonId = 1, kKindTreeId = 2, kCheckAllId = 3 };
  static constexpr int kKindCount = 10;
  static constexpr int kPhotoColumns = 5;
  static constexpr int kMessagesGridWidth = 280;
  // Units a scan counts: one per kind.
  static constexpr int kScanUnits = 10;

  PvRecoveryKindWindow();
  // Waits for the tasks that still report to this page.
  ~PvRecoveryKindWindow() override;

  // `background` is copied; the caller keeps its own. `style` is not used:
  // the page is always borderless.
  bool Create(wxBitmap* background, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
              const wxValidator& validator);

  // `arg` is the Device chosen on the list page.
  void OnNotify(LmoSubject* subject, intptr_t arg) override;

  void StartTask();
  void FinishTask();

  void SetKindLabel(const wxTreeItemId& item, const wxString& name, int count);
  void RelabelKinds();
  void ResetKindLabels();

  // The name a kind's tree item carries, "Call History" ... "Photos".
  static wxString KindName(int kind);

  // The check box renderer of a main-grid row, or of a placed photo by its
  // index in the kind's list; null when there is none.
  PvPhotoCheckCellRender* GetRowCheck(int row) const;
  PvPhotoCheckCellRender* GetPhotoCheck(GsGrid* grid, int index) const;

  // Grids, rows and checks.
  GsGrid* CreateMainGrid();
  void InitMainGrid(GsGrid* grid);
  static wxString AddColumn(GsGrid* grid, const wxString& title, int width, bool shown);
  void OnKindSelected(wxTreeEvent& event);
  void ShowCallHistoryRows();
  void ShowContactsRows();
  void ShowMessagesRows();
  void ShowNotesRows();
  void ShowSafariRows();
  void ShowCalendarRows();
  void ShowRemindersRows();
  void ShowVoiceMemosRows();
  void AddRow(const wxArrayString& values);
  void ShowGrids(bool main, bool cameraRoll, bool photos);
  void RestoreGridSize();
  // The main grid back to its full width and the conversation view hidden:
  // the view shows only beside the conversations of Messages.
  void EndMessagesLayout();
  void OnGridCellClick(wxGridEvent& event);
  void OnGridSelectCell(wxGridEvent& event);
  void OnCheckAll(wxCommandEvent& event);

  // Photos, recover and back.
  void InitPhotoGrid(GsGrid* grid);
  void ShowCameraRoll();
  void ShowPhotos();
  void PlacePhotos(PhotoList* photos);
  void OnThumbnailBatchReady(wxThreadEvent& event);
  void OnThumbnailsDone(wxThreadEvent& event);
  void OnExportDone(wxThreadEvent& event);
  void OnExportProgressed(wxThreadEvent& event);
  void OnPhotoCellClick(wxGridEvent& event);
  void SetAllPhotoChecks(int rows, int last, bool value);
  void UncheckAllPhotos(int rows, int last);
  void OnRecover(wxCommandEvent& event);
  GsGrid* CollectChecked(ExportTaskArgs* args);
  void CollectCheckedPhotos(int last, std::vector<int>& out);
  void OnBack(wxCommandEvent& event);
  void ResetGrids();

  // What a paint draws: the background; the children draw themselves.
  void Draw(wxDC& dc);
  void OnPaint(wxPaintEvent& event);

  void OnCallHistoryLoaded(wxThreadEvent& event);
  void OnContactsLoaded(wxThreadEvent& event);
  void OnMessagesLoaded(wxThreadEvent& event);
  void OnNotesLoaded(wxThreadEvent& event);
  void OnSafariLoaded(wxThreadEvent& event);
  void OnCalendarLoaded(wxThreadEvent& event);
  void OnRemindersLoaded(wxThreadEvent& event);
  void OnVoiceMemosLoaded(wxThreadEvent& event);
  void OnCameraRollLoaded(wxThreadEvent& event);
  void OnPhotosLoaded(wxThreadEvent& event);

  // Read by the tests, the screenshots and the benchmarks; the page owns
  // all of them.
  PvTreeCtrl* GetKindTree() const { return kindTree; }
  wxTreeItemId GetKindItem(int kind) const { return kindItems[kind]; }
  GsGrid* GetMainGrid() const { return mainGrid; }
  GsGrid* GetCameraRollGrid() const { return cameraRollGrid; }
  GsGrid* GetPhotosGrid() const { return photosGrid; }
  GsGrid* GetCurrentGrid() const { return currentGrid; }
  PvKindMessageWindow* GetMessageView() const { return messageView; }
  wxCheckBox* GetCheckAllBox() const { return checkAllBox; }
  PvBitmapButton* GetBackButton() const { return backButton; }
  wxGauge* GetGauge() const { return gauge; }
  Device* GetDevice() const { return device; }
  int GetPendingTasks() const { return pendingTasks; }
  int GetTotalTasks() const { return totalTasks; }
  int GetShownConversationRow() const { return shownConversationRow; }

 private:
  // The renderers of the photos placed in one photo grid, by their index
  // in the kind's list.
  struct PlacedPhotos {
    std::vector<PvPhotoCheckCellRender*> cells;
  };

  // Sets the gauge from the task units and the share of them the running
  // exports have done.
  void ShowProgress();
  void CreateButtons();
  void CreateKindTree();
  // Stores a scanned list, labels its kind and finishes one scan unit.
  template <class List>
  void StoreKindList(wxThreadEvent& event, KindCode kind, List*& field, List* (*take)(wxThreadEvent&));
  // The number of records of `kind` in the Device, 0 while it has none.
  int KindCount(int kind) const;
  // Whether the Device holds the list of `kind` (it is there).
  bool HasKindList(int kind) const;
  void ShowTableKindRows(int kind);
  // Starts a task; one that does not start releases `args` and finishes
  // its `units` again.
  template <class Args>
  bool StartTaskOrRelease(Args* args, void (*body)(void*), int units);

  // Refills the main grid with one row per record, in one batch: the
  // kind's columns titled and sized, the others hidden.
  template <class Record>
  void ShowRows(int kind, const std::vector<Record*>* list, void (*values)(const Record&, wxArrayString&));
  // Fills row `row`, which exists already.
  void FillRow(int row, const wxArrayString& values);
  void RemoveAllMainRows();

  PhotoList* PhotoListOf(const GsGrid* grid) const;
  PlacedPhotos* PlacedOf(const GsGrid* grid);
  const PlacedPhotos* PlacedOf(const GsGrid* grid) const;
  // Visits every placed photo of the current grid with an index up to
  // `last` in its first `rows` rows, in index order.
  void ForEachPhotoCheck(int rows, int last, const std::function<void(int, PvPhotoCheckCellRender*)>& visit);
  void RemoveAllPhotoRows(GsGrid* grid);

  PvBitmapButton* backButton = nullptr;
  int pendingTasks = 0;
  int totalTasks = 0;
  // The percents of a unit the running exports reported done, summed.
  int exportShare = 0;
  wxGauge* gauge = nullptr;
  wxCheckBox* checkAllBox = nullptr;
  GsGrid* mainGrid = nullptr;
  int shownConversationRow = -1;
  int gridWidth = 0;
  int gridHeight = 0;
  int gridX = 0;
  int gridY = 0;
  PvTreeCtrl* kindTree = nullptr;
  Device* device = nullptr;
  wxBitmap background;
  // -1 until a kind was shown.
  int currentKind = -1;
  void* currentList = nullptr;
  wxTreeItemId kindItems[kKindCount];
  PvKindMessageWindow* messageView = nullptr;
  GsGrid* cameraRollGrid = nullptr;
  bool cameraRollPlaced = false;
  GsGrid* photosGrid = nullptr;
  bool photosPlaced = false;
  GsGrid* currentGrid = nullptr;

  // The check renderers of the main grid's rows, in row order.
  std::vector<PvPhotoCheckCellRender*> rowChecks;
  PlacedPhotos cameraRollCells;
  PlacedPhotos photosCells;
  // Photo lists whose thumbnail task was started in this run: their
  // thumbnails are made once, and later visits place them at once.
  std::set<const PhotoList*> thumbnailsMade;
  // Set while the main grid is refilled, when its selection events say
  // nothing about the user's choice.
  bool refilling = false;

  wxDECLARE_DYNAMIC_CLASS(PvRecoveryKindWindow);
  wxDECLARE_EVENT_TABLE();
};
