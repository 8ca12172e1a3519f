#include "window/main_frame_z_evarer_ududav.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/uiaction.h>

#include <memory>
#include <string>
#include <vector>

#include "domain/domain_ib.h"
#include "domain/kind_task_args.h"
#include "testsupport/backup_writer.h"
#include "testsupport/http_test_server.h"
#include "testsupport/option_files.h"
#include "testsupport/sample_backup.h"
#include "testsupport/scoped_environment.h"
#include "util/task_thread.h"
#include "window/about_dialog.h"
#include "window/content/pv_recovery_list_window.h"
#include "window/pv_toolbar.h"
#include "window/round_shape.h"
#include "window/title_window.h"
#include "own_process.h"
#include "window_test_support.h"
#include "x_window_shape.h"

namespace {

using MainFrameTest = ProgramTest;

TEST_F(MainFrameTest, IsAsLargeAsTheBackgroundAndCentredWithItsBarsAtTheirKeys) {
  install.WriteStandard();
  MainFrameZEvarerUdudav* main = Start();
  ASSERT_NE(main, nullptr);

  EXPECT_EQ(main->GetClientSize(), wxSize(test_theme::kWidth, test_theme::kHeight));
  EXPECT_EQ(main->GetSize(), main->GetClientSize()) << "no caption or border of the desktop";
  const wxRect screen = wxDisplay(main).GetGeometry();
  // Centred in the whole display and not in its client area, so desktop panels don't shift the
  // expected place. The integer halves drop an odd pixel.
  EXPECT_EQ(main->GetPosition(), wxPoint(screen.x + (screen.width - test_theme::kWidth) / 2,
                                         screen.y + (screen.height - test_theme::kHeight) / 2));

  auto* title = Child<TitleWindow>(MainFrameZEvarerUdudav::kTitleWindowId);
  auto* toolbar = Child<PvToolbar>(MainFrameZEvarerUdudav::kToolbarId);
  ASSERT_NE(title, nullptr);
  ASSERT_NE(toolbar, nullptr);
  // The title bar takes the width of the display, not of the frame; its parent, the panel, clips
  // whatever goes past its edge.
  EXPECT_EQ(title->GetRect(), wxRect(0, 0, wxGetDisplaySize().GetWidth(), test_theme::kTitleHeight));
  EXPECT_EQ(toolbar->GetRect(), wxRect(0, test_theme::kToolbarY, test_theme::kWidth, test_theme::kToolbarHeight));
  EXPECT_EQ(title->GetParent(), toolbar->GetParent()) << "both on the frame's panel";
  EXPECT_EQ(title->GetParent()->GetRect(), wxRect(0, 0, test_theme::kWidth, test_theme::kHeight));
}

TEST_F(MainFrameTest, TheWindowOnTheScreenIsTheRoundedRectangle) {
  install.WriteStandard();
  MainFrameZEvarerUdudav* main = Start();
  ASSERT_NE(main, nullptr);
  // Asks the display for the window with this title, so the check covers the outline really in
  // force there and depends on the title staying the same.
  const auto shape = TopLevelShape("Velmora Quillbox");
  ASSERT_TRUE(shape.has_value()) << "the main window is on the display";
  for (const ShapePoint& p : CornerPoints(test_theme::kWidth, test_theme::kHeight, 6))
    EXPECT_EQ(Holds(*shape, p.x, p.y), p.inside) << "at " << p.x << ", " << p.y;
}

struct RadiusCase {
  const char* name;
  double radius;
  int corner;  // a little more than the radius
};

void PrintTo(const RadiusCase& c, std::ostream* out) { *out << c.name; }

class RoundedShapeTest : public ::testing::TestWithParam<RadiusCase> {
 protected:
  void SetUp() override {
    if (wxTheApp == nullptr || !wxTheApp->IsGUI()) GTEST_SKIP() << "drawing needs a display";
  }
};

TEST_P(RoundedShapeTest, RegionIsTheRoundedRectangleOverTheWholeSize) {
  const wxRegion region = RoundedShapeRegion(120, 80, GetParam().radius);
  EXPECT_EQ(region.GetBox(), wxRect(0, 0, 120, 80));
  for (const ShapePoint& p : CornerPoints(120, 80, GetParam().corner))
    EXPECT_EQ(region.Contains(p.x, p.y) == wxInRegion, p.inside) << "at " << p.x << ", " << p.y;
}

TEST_P(RoundedShapeTest, BitmapIsBlackOutsideTheCorners) {
  const wxImage image = RoundedShapeBitmap(120, 80, GetParam().radius).ConvertToImage();
  for (const ShapePoint& p : CornerPoints(120, 80, GetParam().corner)) {
    // One channel above zero makes a pixel count as inside, so neither the fill colour nor the
    // smoothing of the edge is fixed by this test.
    const bool black = image.GetRed(p.x, p.y) == 0 && image.GetGreen(p.x, p.y) == 0 && image.GetBlue(p.x, p.y) == 0;
    EXPECT_EQ(!black, p.inside) << "at " << p.x << ", " << p.y;
  }
}

TEST_P(RoundedShapeTest, NoSizeGivesNoRegion) {
  EXPECT_TRUE(RoundedShapeRegion(0, 80, GetParam().radius).IsEmpty());
  EXPECT_TRUE(RoundedShapeRegion(120, 0, GetParam().radius).IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Radii, RoundedShapeTest,
                         ::testing::Values(RadiusCase{"MainFrame", MainFrameZEvarerUdudav::kCornerRadius, 6},
                                           RadiusCase{"Dialog", AboutDialog::kCornerRadius, 9}),
                         [](const ::testing::TestParamInfo<RadiusCase>& info) { return std::string(info.param.name); });

struct UpdateCase {
  const char* name;
  // The version the server lists for the product; null: nothing served.
  const char* served;
  // The button id with which the caught message box is answered.
  int answer;
  const char* message;
  // The button bits expected in the style of the message box.
  long buttons;
  // The addresses that must reach the browser, in order; empty when no page may open.
  std::vector<std::string> opened;
};

void PrintTo(const UpdateCase& c, std::ostream* out) { *out << c.name; }

class UpdateAnswerTest : public ProgramTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdateAnswerTest, CheckForUpdateTellsTheAnswer) {
  const UpdateCase& c = GetParam();
  const std::string document =
      c.served != nullptr
          ? testsupport::UpdateDocumentXml({{{"name", "Velmora Other"}, {"version", "9.9"}},
                                            {{"name", "Velmora Quillbox"}, {"version", c.served}}})
          : std::string("<products/>");
  testsupport::HttpTestServer server("/quillbox-update.xml", document);
  install.WriteTheme(StandardThemeImages());
  install.WriteFace(StandardFaceEntries());
  install.WriteOptions(StandardOptionValues(server.Url("/quillbox")));
  MainFrameZEvarerUdudav* main = Start();
  ASSERT_NE(main, nullptr);
  auto* title = Child<TitleWindow>(MainFrameZEvarerUdudav::kTitleWindowId);
  ASSERT_NE(title, nullptr);
  BrowserLog browser;
  ModalCatcher catcher(c.answer);

  wxCommandEvent check(wxEVT_MENU, TitleWindow::kUpdateItemId);
  title->GetEventHandler()->ProcessEvent(check);
  EXPECT_TRUE(catcher.caught.empty()) << "the answer arrives after the menu handler returned";
  ASSERT_TRUE(PumpUntil([&catcher] { return !catcher.caught.empty(); }));
  PumpEvents();

  ASSERT_EQ(catcher.caught.size(), 1u);
  EXPECT_EQ(catcher.caught[0].message, c.message);
  EXPECT_EQ(catcher.caught[0].title, "Velmora Quillbox");
  EXPECT_EQ(catcher.caught[0].style & (wxOK | wxYES_NO), c.buttons);
  // The question is the main window's; the toolkit gives the two parentless
  // messages the top window, the main window too.
  EXPECT_EQ(catcher.caught[0].parent, main);
  EXPECT_EQ(browser.addresses, c.opened);
}

// The answers fit a comparison by parts from the left with 2.1.1. In 2.10 the second part, 10,
// beats 1, so it is newer, though as a decimal number it would equal 2.1. In 2.0.9 the second
// part, 0, decides before the 9 is reached.
INSTANTIATE_TEST_SUITE_P(
    Answers, UpdateAnswerTest,
    ::testing::Values(
        UpdateCase{"NotListed", nullptr, wxID_OK, "Update failed!Please check if the network is available.", wxOK,
                   {}},
        UpdateCase{"SameVersion", "2.1.1", wxID_OK,
                   "This version of Velmora Quillbox(2.1.1) is the latest version.", wxOK, {}},
        UpdateCase{"OlderVersion", "2.0.9", wxID_OK,
                   "This version of Velmora Quillbox(2.1.1) is the latest version.", wxOK, {}},
        UpdateCase{"NewerVersionYes", "2.10", wxID_YES,
                   "A new version of Velmora Quillbox(2.10) is available. Click Yes to open download page.",
                   wxYES_NO, {"https://velmora.test/quillbox"}},
        UpdateCase{"NewerVersionNo", "3.0", wxID_NO,
                   "A new version of Velmora Quillbox(3.0) is available. Click Yes to open download page.", wxYES_NO,
                   {}}),
    [](const ::testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.name); });

// How a close request reaches the main window.
struct CloseCase {
  const char* name;
  // Takes both windows so that all ways of closing fit one table; each function uses just the one
  // it needs.
  void (*close)(MainFrameZEvarerUdudav* main, TitleWindow* title);
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

// Sends the click as an event straight to the button, from where a command event can travel up to
// its parents. The handlers have run when this returns, which lets a test look at the state right
// after them.
void PressCloseButton(MainFrameZEvarerUdudav* /*main*/, TitleWindow* title) {
  wxWindow* button = title->FindWindow(TitleWindow::kCloseButtonId);
  wxCommandEvent click(wxEVT_BUTTON, TitleWindow::kCloseButtonId);
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

void ClickCloseButtonWithThePointer(MainFrameZEvarerUdudav* /*main*/, TitleWindow* title) {
  wxWindow* button = title->FindWindow(TitleWindow::kCloseButtonId);
  wxUIActionSimulator pointer;
  pointer.MouseMove(button->ClientToScreen(wxPoint(button->GetSize().GetWidth() / 2, button->GetSize().GetHeight() / 2)));
  // Lets the button see the pointer arrive before it is pressed. The click itself is only queued
  // here and takes effect when the caller pumps events.
  PumpEvents();
  pointer.MouseClick();
}

// Raises the close event on the frame without passing through the title bar, and without forcing
// it, so a handler could still veto.
void SystemClose(MainFrameZEvarerUdudav* main, TitleWindow* /*title*/) { main->Close(); }

class CloseTest : public ProgramTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, EndsInDestroyAfterTheRequestWasHandled) {
  install.WriteStandard();
  MainFrameZEvarerUdudav* main = Start();
  ASSERT_NE(main, nullptr);
  auto* title = Child<TitleWindow>(MainFrameZEvarerUdudav::kTitleWindowId);
  ASSERT_NE(title, nullptr);

  GetParam().close(main, title);
  // Waits on `frame` because `main` may already be freed at this point.
  EXPECT_TRUE(PumpUntil([this] { return frame == nullptr; })) << "the main window is destroyed";
}

INSTANTIATE_TEST_SUITE_P(Requests, CloseTest,
                         ::testing::Values(CloseCase{"CloseButton", PressCloseButton},
                                           CloseCase{"PointerOnCloseButton", ClickCloseButtonWithThePointer},
                                           CloseCase{"SystemClose", SystemClose}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(MainFrameTest, TheCloseButtonClosesOnlyAfterItsHandlerReturned) {
  install.WriteStandard();
  MainFrameZEvarerUdudav* main = Start();
  ASSERT_NE(main, nullptr);
  auto* title = Child<TitleWindow>(MainFrameZEvarerUdudav::kTitleWindowId);
  ASSERT_NE(title, nullptr);

  PressCloseButton(main, title);
  // The close must only have been queued so far. Destroying the window at once would delete the
  // button while its own click handler is still on the stack.
  EXPECT_NE(frame, nullptr);
  EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(main));
  wxTheApp->ProcessPendingEvents();
  // Destroy on a top-level window only puts it on a list that is deleted later, so both stages
  // count as closed.
  EXPECT_TRUE(frame == nullptr || wxTheApp->IsScheduledForDestruction(main));
}

TEST_F(MainFrameTest, ClosingDuringAScanStopsItBeforeTheServiceGoes) {
  // Once closing began no task starts again in the process.
  ExpectInOwnProcess([this] {
    testsupport::TempDir appData;
    // The backups are looked for under APPDATA, so the variable must point at the temporary folder
    // before Start.
    testsupport::ScopedEnvironment appDataVariable("APPDATA", appData.path().c_str());
    testsupport::BackupWriter backup(appData.path() + "Apple Computer/MobileSync/Backup/large");
    // Enough that the scan still runs when the close comes.
    testsupport::SampleBackupSize size;
    size.calls = 5000;
    size.contacts = 2000;
    size.chats = 100;
    size.messagesPerChat = 20;
    size.notes = 500;
    size.cameraRollPhotos = 2000;
    size.otherPhotos = 500;
    testsupport::WriteSampleBackup(backup, size, "Large Phone");
    install.WriteStandard();
    MainFrameZEvarerUdudav* main = Start();
    ASSERT_NE(main, nullptr);
    auto* list = Child<PvRecoveryListWindow>(MainFrameZEvarerUdudav::kListPageId);
    ASSERT_NE(list, nullptr);
    // The device list fills while events are handled, so it may still be empty right after Start.
    ASSERT_TRUE(PumpUntil([list] { return !list->GetDevices().empty(); }));
    // Copies the pointers, because the list window goes with the frame while the devices are
    // needed until the end, where this test deletes them.
    const std::vector<Device*> devices = list->GetDevices();
    ASSERT_EQ(devices.size(), 1u);
    // Stands in for the kind page; the lists queued on it are released
    // with their events.
    auto* page = new wxWindow(main->GetChildren().front(), wxID_ANY);
    auto* args = new KindTaskArgs;
    args->device = devices[0];
    args->handler = page;
    // Starts the scan directly on a task thread with `page` as the receiver of its events, so a
    // task is surely under way before the close is asked for.
    ASSERT_EQ(StartTaskThread(new TaskThread(args, DomainIB::ScanThreadMain, nullptr, nullptr)), wxTHREAD_NO_ERROR);

    auto* title = Child<TitleWindow>(MainFrameZEvarerUdudav::kTitleWindowId);
    ASSERT_NE(title, nullptr);
    PressCloseButton(main, title);
    // Closing has to wait for the scan to notice the stop request and end, hence a limit far above
    // that of the other tests.
    EXPECT_TRUE(PumpUntil([this] { return frame == nullptr; }, 60000));
    // The request outlasts the window, which is why this test cannot share its process with others
    // that start tasks.
    EXPECT_TRUE(TaskThread::IsStopRequested());
    Stop();

    // The nodes outlive the service table; a new table releases them.
    DomainIB::CreateBackupService();
    // The order counts: the list is reached through the device and released through the service,
    // so it goes first, then the service, and the Device objects last.
    g_recoveryService->FreeBackupInfoList(devices[0]->backupInfo);
    DomainIB::FreeBackupService();
    for (Device* device : devices) delete device;
  });
}

}  // namespace
