#include "window/content/pv_recovery_kind_window.h"

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/gauge.h>
#include <wx/intl.h>

#include <memory>

#include "domain/domain_export.h"
#include "domain/domain_ib.h"
#include "domain/kind_task_args.h"
#include "domain/task_payloads.h"
#include "domain/task_event_id.h"
#include "util/face_layout.h"
#include "util/task_thread.h"
#include "wb_new.h"
#include "window/content/pv_kind_message_window.h"
#include "window/control/gs_grid.h"
#include "window/control/pv_bitmap_button.h"
#include "window/control/pv_tree_ctrl.h"
#include "window/themed_button.h"

wxIMPLEMENT_DYNAMIC_CLASS(PvRecoveryKindWindow, wxControl);

// clang-format off
wxBEGIN_EVENT_TABLE(PvRecoveryKindWindow, wxControl)
  EVT_PAINT(PvRecoveryKindWindow::OnPaint)
  EVT_BUTTON(PvRecoveryKindWindow::kBackButtonId, PvRecoveryKindWindow::OnBack)
  EVT_BUTTON(PvRecoveryKindWindow::kRecoverButtonId, PvRecoveryKindWindow::OnRecover)
  EVT_THREAD(KindCallHistory, PvRecoveryKindWindow::OnCallHistoryLoaded)
  EVT_THREAD(KindNotes, PvRecoveryKindWindow::OnNotesLoaded)
  EVT_THREAD(KindSafari, PvRecoveryKindWindow::OnSafariLoaded)
  EVT_THREAD(KindCalendar, PvRecoveryKindWindow::OnCalendarLoaded)
  EVT_THREAD(KindReminders, PvRecoveryKindWindow::OnRemindersLoaded)
  EVT_THREAD(KindMessages, PvRecoveryKindWindow::OnMessagesLoaded)
  EVT_THREAD(KindContacts, PvRecoveryKindWindow::OnContactsLoaded)
  EVT_THREAD(KindVoiceMemos, PvRecoveryKindWindow::OnVoiceMemosLoaded)
  EVT_THREAD(KindCameraRoll, PvRecoveryKindWindow::OnCameraRollLoaded)
  EVT_THREAD(KindPhotos, PvRecoveryKindWindow::OnPhotosLoaded)
  EVT_THREAD(ThumbnailBatchReady, PvRecoveryKindWindow::OnThumbnailBatchReady)
  EVT_THREAD(ThumbnailsDone, PvRecoveryKindWindow::OnThumbnailsDone)
  EVT_THREAD(ExportDone, PvRecoveryKindWindow::OnExportDone)
  EVT_THREAD(ExportProgressed, PvRecoveryKindWindow::OnExportProgressed)
  EVT_TREE_SEL_CHANGED(PvRecoveryKindWindow::kKindTreeId, PvRecoveryKindWindow::OnKindSelected)
  EVT_CHECKBOX(PvRecoveryKindWindow::kCheckAllId, PvRecoveryKindWindow::OnCheckAll)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

// In kind code order; the same index picks the tree item and its image.
const char* const kKindNames[PvRecoveryKindWindow::kKindCount] = {
    "Call History", "Contacts", "Messages",    "Notes",       "Safari",
    "Calendar",     "Reminders", "Voice Memos", "Camera Roll", "Photos",
};

template <class List>
int SizeOf(const List* list) {
  return list != nullptr ? static_cast<int>(list->size()) : 0;
}

wxPoint PlaceOf(const FaceRect& rect) { return wxPoint(rect.x, rect.y); }

wxSize SizeOf(const FaceRect& rect) { return wxSize(rect.width, rect.height); }

}  // namespace

PvRecoveryKindWindow::PvRecoveryKindWindow() = default;

PvRecoveryKindWindow::~PvRecoveryKindWindow() {
  // A task still running would queue its events on this page; closing the
  // main window has stopped them all by now.
  if (pendingTasks > 0) TaskThread::WaitForAll();
}

wxString PvRecoveryKindWindow::KindName(int kind) {
  return kind >= 0 && kind < kKindCount ? wxString(kKindNames[kind]) : wxString();
}

bool PvRecoveryKindWindow::Create(wxBitmap* pageBackground, wxWindow* parent, int id, const wxPoint& pos,
                                  const wxSize& size, long /*style*/, const wxValidator& validator) {
  if (pageBackground != nullptr) background = *pageBackground;
  if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE, validator, wxControlNameStr)) return false;

  mainGrid = CreateMainGrid();

  cameraRollGrid = new GsGrid(this, wxID_ANY, wxPoint(gridX, gridY), wxSize(gridWidth, gridHeight), wxWANTS_CHARS,
                              wxGridNameStr);
  photosGrid = new GsGrid(this, wxID_ANY, wxPoint(gridX, gridY), wxSize(gridWidth, gridHeight), wxWANTS_CHARS,
                          wxGridNameStr);
  InitPhotoGrid(cameraRollGrid);
  InitPhotoGrid(photosGrid);
  for (GsGrid* grid : {cameraRollGrid, photosGrid}) {
    grid->Connect(wxEVT_GRID_CELL_LEFT_CLICK, wxGridEventHandler(PvRecoveryKindWindow::OnPhotoCellClick), nullptr,
                  this);
    grid->Hide();
  }

  checkAllBox = new wxCheckBox(this, kCheckAllId, _("Check All"), wxPoint(gridX + 4, gridY + gridHeight + 2),
                               wxDefaultSize, 0, wxDefaultValidator, wxCheckBoxNameStr);
  // No colour of its own: the toolkit would paint the box's inside in it
  // as well, over the tick. The box shows the white card it lies on.

  messageView = new PvKindMessageWindow(this, wxID_ANY, wxPoint(gridX + kMessagesGridWidth, gridY),
                                        wxSize(std::max(0, gridWidth - kMessagesGridWidth), gridHeight));
  messageView->Hide();

  CreateButtons();

  const FaceRect gaugeRect = GetFaceRect("/face/kindwindow/gauge");
  gauge = new wxGauge(this, wxID_ANY, 100, PlaceOf(gaugeRect), SizeOf(gaugeRect), wxGA_HORIZONTAL | wxBORDER_NONE,
                      wxDefaultValidator, wxGaugeNameStr);

  CreateKindTree();
  return true;
}

void PvRecoveryKindWindow::CreateButtons() {
  wxBitmap* owner = background.IsOk() ? &background : nullptr;
  const FaceRect recoverRect = GetFaceRect("/face/kindwindow/recover-button");
  NewThemedButton(this, kRecoverButtonId, PlaceOf(recoverRect),
                  LoadButtonImages("image/content/recover-normal.png", "image/content/recover-current.png",
                                   "image/content/recover-pressed.png"),
                  owner);

  const FaceRect backRect = GetFaceRect("/face/kindwindow/back-button");
  ButtonImages backImages = LoadButtonImages("image/content/back-normal.png", "image/content/back-current.png",
                                             "image/content/back-pressed.png");
  // The greyed image is made from the normal one before backImages is moved into the button, as it
  // must not be read after that.
  std::unique_ptr<wxBitmap> disabled;
  if (backImages.normal) disabled = std::make_unique<wxBitmap>(backImages.normal->ConvertToImage().ConvertToDisabled(100));
  backButton = NewThemedButton(this, kBackButtonId, PlaceOf(backRect), std::move(backImages), owner);
  if (disabled) backButton->SetDisabledBitmap(disabled.release());
}

void PvRecoveryKindWindow::CreateKindTree() {
  const FaceRect rect = GetFaceRect("/face/kindwindow/treectrl");
  kindTree = new PvTreeCtrl(this, kKindTreeId, PlaceOf(rect), SizeOf(rect),
                            wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxBORDER_NONE);
  // This entry holds a colour, not a place: x, y and width are red, green and blue.
  const FaceRect colour = GetFaceRect("/face/kindwindow/treectrl/colour");
  kindTree->SetBackgroundColour(wxColour(colour.x, colour.y, colour.width, 255));
  kindTree->SetIndent(4);
  const wxTreeItemId root = kindTree->AddRoot("root", -1, -1, nullptr);
  for (int kind = 0; kind < kKindCount; ++kind)
    kindItems[kind] = kindTree->AppendItem(root, KindName(kind), kind, kind, nullptr);
}

// `arg` is the Device pointer itself. With null the page is shown and nothing else happens. A call
// history list that is already there means the device was scanned before, so its counts are shown
// without a new scan.
void PvRecoveryKindWindow::OnNotify(LmoSubject* /*subject*/, intptr_t arg) {
  device = reinterpret_cast<Device*>(arg);
  Show();
  if (device == nullptr) return;
  if (device->callHistoryList != nullptr) {
    RelabelKinds();
    kindTree->SelectItem(kindItems[KindCallHistory]);
    return;
  }
  backButton->Disable();
  // The gauge keeps its value until the first kind arrives.
  pendingTasks += kScanUnits;
  totalTasks += kScanUnits;
  auto* args = new KindTaskArgs;
  args->device = device;
  args->handler = GetEventHandler();
  // The units are counted before the start because a failed start takes them back through
  // FinishTask, which ignores calls once nothing is pending.
  StartTaskOrRelease(args, DomainIB::ScanThreadMain, kScanUnits);
}

// After a successful start `args` is no longer this page's to free; after a failed one it is
// deleted here and its units are finished, so that the gauge and the back button do not wait for
// events that cannot come. Either way the caller must not use `args` afterwards.
template <class Args>
bool PvRecoveryKindWindow::StartTaskOrRelease(Args* args, void (*body)(void*), int units) {
  if (StartTaskThread(new TaskThread(args, body, nullptr, nullptr)) == wxTHREAD_NO_ERROR) return true;
  // The thread was not made (or closing began): nothing will report these
  // units, and the arguments are still ours.
  wbDELETE(__FILE__, __LINE__, args);
  for (int unit = 0; unit < units; ++unit) FinishTask();
  return false;
}

// The template's body is visible only in this source file, so others can link to it just for the
// argument types listed here.
template bool PvRecoveryKindWindow::StartTaskOrRelease(KindTaskArgs*, void (*)(void*), int);
template bool PvRecoveryKindWindow::StartTaskOrRelease(ExportTaskArgs*, void (*)(void*), int);

void PvRecoveryKindWindow::StartTask() {
  pendingTasks += 1;
  totalTasks += 1;
  ShowProgress();
}

void PvRecoveryKindWindow::FinishTask() {
  if (pendingTasks == 0) return;
  pendingTasks -= 1;
  if (pendingTasks == 0) {
    backButton->Enable(true);
    totalTasks = 0;
  }
  ShowProgress();
}

void PvRecoveryKindWindow::ShowProgress() {
  // The finished units, and what the running exports did of theirs.
  gauge->SetValue(totalTasks == 0 ? 100 : ((totalTasks - pendingTasks) * 100 + exportShare) / totalTasks);
}

void PvRecoveryKindWindow::SetKindLabel(const wxTreeItemId& item, const wxString& name, int count) {
  kindTree->SetItemText(item, name + wxString::Format(" (%d)", count));
}

int PvRecoveryKindWindow::KindCount(int kind) const {
  if (device == nullptr) return 0;
  switch (kind) {
    case KindCallHistory: return SizeOf(device->callHistoryList);
    case KindContacts: return SizeOf(device->contactsList);
    case KindMessages: return SizeOf(device->messagesList);
    case KindNotes: return SizeOf(device->notesList);
    case KindSafari: return SizeOf(device->safariList);
    case KindCalendar: return SizeOf(device->calendarList);
    case KindReminders: return SizeOf(device->remindersList);
    case KindVoiceMemos: return SizeOf(device->voiceMemosList);
    case KindCameraRoll: return SizeOf(device->cameraRollList);
    case KindPhotos: return SizeOf(device->photosList);
  }
  return 0;
}

void PvRecoveryKindWindow::RelabelKinds() {
  for (int kind = 0; kind < kKindCount; ++kind) SetKindLabel(kindItems[kind], KindName(kind), KindCount(kind));
}

void PvRecoveryKindWindow::ResetKindLabels() {
  for (int kind = 0; kind < kKindCount; ++kind) SetKindLabel(kindItems[kind], KindName(kind), 0);
  // With nothing selected, choosing any kind next counts as a change and raises the selection
  // event.
  kindTree->Unselect();
}

template <class List>
void PvRecoveryKindWindow::StoreKindList(wxThreadEvent& event, KindCode kind, List*& field,
                                         List* (*take)(wxThreadEvent&)) {
  List* list = take(event);
  field = list != nullptr ? list : new List;
  SetKindLabel(kindItems[kind], KindName(kind), static_cast<int>(field->size()));
  // Call History shows as the first list arrives; a kind the user selected
  // before its list was there shows once it is, or the tree would name one
  // kind over the rows of another.
  const bool selected = kindTree->GetSelection() == kindItems[kind];
  if (kind == KindCallHistory || selected) {
    // Selecting the item that is selected already would show nothing new.
    if (selected) kindTree->Unselect();
    kindTree->SelectItem(kindItems[kind]);
  }
  FinishTask();
}

// This handler and the nine after it differ only in kind code, device list and take function. The
// three must belong together: a wrong code would label another kind's tree item.
void PvRecoveryKindWindow::OnCallHistoryLoaded(wxThreadEvent& event) {
  if (device != nullptr) StoreKindList(event, KindCallHistory, device->callHistoryList, TakeCallHistoryList);
}

void PvRecoveryKindWindow::OnContactsLoaded(wxThreadEvent& event) {
  if (device != nullptr) StoreKindList(event, KindContacts, device->contactsList, TakeContactsList);
}

void PvRecoveryKindWindow::OnMessagesLoaded(wxThreadEvent& event) {
  if (device != nullptr) StoreKindList(event, KindMessages, device->messagesList, TakeMessagesList);
}

void PvRecoveryKindWindow::OnNotesLoaded(wxThreadEvent& event) {
  if (device != nullptr) StoreKindList(event, KindNotes, device->notesList, TakeNotesList);
}

void PvRecoveryKindWindow::OnSafariLoaded(wxThreadEvent& event) {
  if (device != nullptr) StoreKindList(event, KindSafari, device->safariList, TakeSafariList);
}

void PvRecoveryKindWindow::OnCalendarLoaded(wxThreadEvent& event) {
  if (device != nullptr) StoreKindList(event, KindCalendar, device->calendarList, TakeCalendarList);
}

void PvRecoveryKindWindow::OnRemindersLoaded(wxThreadEvent& event) {
  if (device != nullptr) StoreKindList(event, KindReminders, device->remindersList, TakeRemindersList);
}

void PvRecoveryKindWindow::OnVoiceMemosLoaded(wxThreadEvent& event) {
  if (device != nullptr) StoreKindList(event, KindVoiceMemos, device->voiceMemosList, TakeVoiceMemosList);
}

void PvRecoveryKindWindow::OnCameraRollLoaded(wxThreadEvent& event) {
  if (device != nullptr) StoreKindList(event, KindCameraRoll, device->cameraRollList, TakeCameraRollList);
}

void PvRecoveryKindWindow::OnPhotosLoaded(wxThreadEvent& event) {
  if (device != nullptr) StoreKindList(event, KindPhotos, device->photosList, TakePhotosList);
}

void PvRecoveryKindWindow::Draw(wxDC& dc) {
  if (background.IsOk()) dc.DrawBitmap(background, 0, 0, false);
}

void PvRecoveryKindWindow::OnPaint(wxPaintEvent& /*event*/) {
  // Needed even when there is no background to draw: without a wxPaintDC the window is not marked
  // as painted, and Windows keeps sending paint requests.
  wxPaintDC dc(this);
  Draw(dc);
}
