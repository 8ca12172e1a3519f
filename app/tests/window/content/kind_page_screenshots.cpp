// The whole program on a sample backup, as a user goes through it: the
// kind page with every kind shown, a conversation, both photo grids and
// the answer to Recover with nothing checked, saved as PNG files for a
// person to look at. Runs from the build tree, whose theme it wears:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/kind_page_screenshots OUTPUT_FOLDER
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "testsupport/backup_writer.h"
#include "testsupport/sample_backup.h"
#include "testsupport/temp_dir.h"
#include "window/content/pv_photo_check_cell_render.h"
#include "window/content/pv_recovery_kind_window.h"
#include "window/content/pv_recovery_list_window.h"
#include "window/control/gs_grid.h"
#include "window/control/pv_tree_ctrl.h"
#include "window/main_app.h"
#include "window/main_frame_z_evarer_ududav.h"

namespace {

void Pump(int rounds = 10) {
  for (int round = 0; round < rounds; ++round) {
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// The desktop draws a window when its event loop runs, not when events are
// merely dispatched.
void RunLoopFor(int milliseconds) {
  wxGUIEventLoop loop;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
  timer.StartOnce(milliseconds);
  loop.Run();
}

bool PumpUntil(const std::function<bool()>& done) {
  for (int round = 0; round < 6000 && !done(); ++round) Pump(1);
  return done();
}

// What the display shows of `rect`, read from the display server itself:
// the toolkit's screen context keeps what it read first.
bool SaveScreen(const wxRect& rect, const std::string& path) {
  wxImage image(rect.width, rect.height);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XImage* shot =
      XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, rect.width, rect.height, AllPlanes, ZPixmap);
  if (shot != nullptr) {
    for (int y = 0; y < rect.height; ++y) {
      for (int x = 0; x < rect.width; ++x) {
        const unsigned long pixel = XGetPixel(shot, x, y);
        image.SetRGB(x, y, (pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
      }
    }
    XDestroyImage(shot);
  }
  XCloseDisplay(display);
  const bool saved = shot != nullptr && image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
  printf("%s %s\n", saved ? "wrote" : "could not write", path.c_str());
  return saved;
}

template <class Page>
Page* PageOf(wxWindow* frame, int id) {
  for (wxWindow* panel : frame->GetChildren())
    for (wxWindow* child : panel->GetChildren())
      if (child->GetId() == id && dynamic_cast<Page*>(child) != nullptr) return dynamic_cast<Page*>(child);
  return nullptr;
}

// Lets a message box show, pictures the screen under it and answers it.
class MessageShot : public wxModalDialogHook {
 public:
  explicit MessageShot(std::string path) : path_(std::move(path)) { Register(); }
  ~MessageShot() override { Unregister(); }

 protected:
  int Enter(wxDialog* /*dialog*/) override {
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      SaveScreen(wxGetTopLevelParent(wxTheApp->GetTopWindow())->GetScreenRect(), path_);
      wxUIActionSimulator().Char(WXK_RETURN);
    });
    timer_.StartOnce(800);
    return wxID_NONE;
  }
  void Exit(wxDialog* /*dialog*/) override {}

 private:
  std::string path_;
  wxTimer timer_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string output = std::string(argv[1]) + "/";
  testsupport::TempDir appData;
  setenv("APPDATA", appData.path().c_str(), 1);
  testsupport::SampleBackupSize size;
  size.calls = 40;
  size.contacts = 30;
  size.chats = 12;
  size.messagesPerChat = 9;
  size.notes = 20;
  size.cameraRollPhotos = 23;
  size.otherPhotos = 12;
  testsupport::BackupWriter writer(appData.path() + "Apple Computer/MobileSync/Backup/sample");
  testsupport::WriteSampleBackup(writer, size, "Anna's Phone");

  PreferX11Backend();
  wxApp::SetInstance(new MainApp);
  int one = 1;
  if (!wxEntryStart(one, argv)) {
    fprintf(stderr, "needs a display\n");
    return 1;
  }
  wxTheApp->OnInit();
  wxWindow* frame = wxTheApp->GetTopWindow();
  auto* list = PageOf<PvRecoveryListWindow>(frame, MainFrameZEvarerUdudav::kListPageId);
  auto* kind = PageOf<PvRecoveryKindWindow>(frame, MainFrameZEvarerUdudav::kKindWindowId);
  if (list == nullptr || kind == nullptr || !PumpUntil([list] { return !list->GetDevices().empty(); })) return 1;

  list->GetGrid()->SelectRow(0);
  wxCommandEvent scan(wxEVT_BUTTON, PvRecoveryListWindow::kScanButtonId);
  list->FindWindow(PvRecoveryListWindow::kScanButtonId)->GetEventHandler()->ProcessEvent(scan);
  PumpUntil([kind] { return kind->GetPendingTasks() == 0; });

  bool ok = true;
  for (int k = 0; k < PvRecoveryKindWindow::kKindCount; ++k) {
    kind->GetKindTree()->SelectItem(kind->GetKindItem(k));
    PumpUntil([kind] { return kind->GetPendingTasks() == 0; });
    if (k == KindMessages) kind->GetMainGrid()->SetGridCursor(1, 0);
    if (k == KindCallHistory) {
      kind->GetRowCheck(1)->SetCheck(true);
      kind->GetRowCheck(3)->SetCheck(true);
      kind->GetMainGrid()->Refresh();
    }
    RunLoopFor(400);
    std::string name = PvRecoveryKindWindow::KindName(k).Lower().utf8_string();
    for (char& c : name)
      if (c == ' ') c = '-';
    ok = SaveScreen(frame->GetScreenRect(), output + "kind-" + std::to_string(k) + "-" + name + ".png") && ok;
  }

  kind->GetKindTree()->SelectItem(kind->GetKindItem(KindNotes));
  RunLoopFor(400);
  {
    MessageShot shot(output + "no-item-selected.png");
    wxCommandEvent recover(wxEVT_BUTTON, PvRecoveryKindWindow::kRecoverButtonId);
    kind->GetEventHandler()->ProcessEvent(recover);
  }
  Pump(5);

  frame->Close();
  Pump(20);
  wxTheApp->OnExit();
  wxEntryCleanup();
  return ok ? 0 : 1;
}
