/*
 * Runs the program's start-up and exit against an install folder that each test fills before it
 * calls Start, since the program reads its files from there. One test follows a complete install
 * through to Stop; the table of damaged installs leaves out the layout, the options, some images
 * or the whole archive and still expects a window that paints and answers About and Help. The last
 * suite starts no program and checks only how the GDK backend variable is chosen.
 */
#include "window/main_app.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "domain/domain_option.h"
#include "testsupport/scoped_environment.h"
#include "window/main_frame_z_evarer_ududav.h"
#include "window/pv_toolbar.h"
#include "window/title_window.h"
#include "window_test_support.h"

namespace {

using MainAppTest = ProgramTest;

TEST_F(MainAppTest, StartUpShowsTheMainWindowAndExitReleasesTheOptions) {
  install.WriteStandard();
  MainFrameZEvarerUdudav* main = Start();
  ASSERT_NE(main, nullptr);

  EXPECT_EQ(main->GetId(), MainApp::kMainFrameId);
  EXPECT_EQ(main->GetTitle(), "Velmora Quillbox");
  EXPECT_TRUE(main->IsShown());
  ASSERT_NE(g_option, nullptr);
  EXPECT_EQ(g_option->GetHelpUrl(), "file:///opt/quillbox/help/index.html");
  EXPECT_NE(Child<TitleWindow>(MainFrameZEvarerUdudav::kTitleWindowId), nullptr);
  EXPECT_NE(Child<PvToolbar>(MainFrameZEvarerUdudav::kToolbarId), nullptr);

  Stop();
  // From Stop on, `main` points at a window that is gone, so only the fixture's `frame` and the
  // global are looked at.
  EXPECT_EQ(frame, nullptr);
  EXPECT_EQ(g_option, nullptr) << "the deleted options must not stay reachable";
}

// Paints the main frame on the screen and its title bar and toolbar into
// bitmaps.
void PaintEverything(MainFrameZEvarerUdudav* main, TitleWindow* title, PvToolbar* toolbar) {
  // Refresh only marks the frame as dirty; Update and the pumped events let the paint handlers
  // run. The results are not compared: drawing just has to get through with images missing.
  main->Refresh();
  main->Update();
  PumpEvents();
  DrawnImage(title->GetSize(), [title](wxDC& dc) { title->Draw(dc); });
  DrawnImage(toolbar->GetSize(), [toolbar](wxDC& dc) { toolbar->Draw(dc); });
}

struct DamagedInstallCase {
  const char* name;
  // False leaves the layout description unwritten; `options` does the same for the option file.
  bool face;
  bool options;
  // Entries left out of the theme; "*" leaves out the archive itself.
  std::vector<std::string> missingEntries;
  // The size expected of the frame, which depends on whether the background image can be loaded.
  wxSize clientSize;
};

void PrintTo(const DamagedInstallCase& c, std::ostream* out) { *out << c.name; }

class DamagedInstallTest : public ProgramTest, public ::testing::WithParamInterface<DamagedInstallCase> {};

const wxSize kThemeSize(test_theme::kWidth, test_theme::kHeight);

TEST_P(DamagedInstallTest, StillShowsAWindowThatWorks) {
  const DamagedInstallCase& c = GetParam();
  if (c.face) install.WriteFace(StandardFaceEntries());
  if (c.options) install.WriteOptions(StandardOptionValues("http://127.0.0.1:9/quillbox"));
  // Compares the whole list, so "*" works only as its single entry. An empty list writes the
  // complete theme.
  if (c.missingEntries != std::vector<std::string>{"*"}) install.WriteTheme(ThemeImagesWithout(c.missingEntries));
  BrowserLog browser;

  MainFrameZEvarerUdudav* main = Start();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->IsShownOnScreen());
  EXPECT_EQ(main->GetClientSize(), c.clientSize);
  auto* title = Child<TitleWindow>(MainFrameZEvarerUdudav::kTitleWindowId);
  auto* toolbar = Child<PvToolbar>(MainFrameZEvarerUdudav::kToolbarId);
  ASSERT_NE(title, nullptr);
  ASSERT_NE(toolbar, nullptr);
  PaintEverything(main, title, toolbar);
  {
    // Answers the modal dialog in place of a user, so that the handler returns instead of waiting
    // in ShowModal. The block ends the catcher before the help step.
    ModalCatcher catcher(wxID_OK);
    wxCommandEvent about(wxEVT_MENU, TitleWindow::kAboutItemId);
    title->GetEventHandler()->ProcessEvent(about);
    EXPECT_EQ(catcher.caught.size(), 1u) << "the About box shows";
  }
  wxCommandEvent help(wxEVT_BUTTON, PvToolbar::kHelpButtonId);
  // Sent to the toolbar itself and not to the button, so the handler is reached without a click on
  // a button whose image may be missing.
  toolbar->GetEventHandler()->ProcessEvent(help);
  EXPECT_EQ(browser.addresses.size(), c.options ? 1u : 0u) << "an empty address is not opened";
}

// The size tells which loss matters for the frame. Without a layout, options, dialog background or
// button images it keeps the theme's size; without image/base/bg.png, missing alone or with the
// whole archive, it takes kPlainSize.
INSTANTIATE_TEST_SUITE_P(
    Installs, DamagedInstallTest,
    ::testing::Values(
        DamagedInstallCase{"NoLayoutDescription", false, true, {}, kThemeSize},
        DamagedInstallCase{"NoOptionFile", true, false, {}, kThemeSize},
        DamagedInstallCase{"NoBackgroundImage", true, true, {"image/base/bg.png"}, MainFrameZEvarerUdudav::kPlainSize},
        DamagedInstallCase{"NoDialogBackground", true, true, {"image/dialog/dialog_bg.png"}, kThemeSize},
        DamagedInstallCase{"NoButtonImages",
                           true,
                           true,
                           {"image/titlebar/close_normal.png", "image/titlebar/minimize_hover.png",
                            "image/titlebar/setting-pressed.png", "image/toolbar/help-normal.png",
                            "image/toolbar/home-normal.png", "image/toolbar/application.png",
                            "image/base/ok-normal.png"},
                           kThemeSize},
        DamagedInstallCase{"NoThemeArchive", true, true, {"*"}, MainFrameZEvarerUdudav::kPlainSize},
        DamagedInstallCase{"NothingAtAll", false, false, {"*"}, MainFrameZEvarerUdudav::kPlainSize}),
    [](const ::testing::TestParamInfo<DamagedInstallCase>& info) { return std::string(info.param.name); });

struct BackendCase {
  const char* name;
  const char* before;  // null: not set
  const char* after;
};

void PrintTo(const BackendCase& c, std::ostream* out) { *out << c.name; }

// Needs neither an install folder nor a window, as the function's effect shows in the environment
// alone.
class BackendTest : public ::testing::TestWithParam<BackendCase> {};

TEST_P(BackendTest, X11IsChosenOnlyWhenNoBackendIs) {
  testsupport::ScopedEnvironment variable("GDK_BACKEND", GetParam().before);
  // An empty value counts like a missing one and becomes "x11", while a backend that the user
  // named, such as "wayland", must come through unchanged.
  PreferX11Backend();
  const char* value = getenv("GDK_BACKEND");
  ASSERT_NE(value, nullptr);
  EXPECT_STREQ(value, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Environments, BackendTest,
                         ::testing::Values(BackendCase{"Unset", nullptr, "x11"}, BackendCase{"Empty", "", "x11"},
                                           BackendCase{"Wayland", "wayland", "wayland"},
                                           BackendCase{"Broadway", "broadway", "broadway"}),
                         [](const ::testing::TestParamInfo<BackendCase>& info) { return std::string(info.param.name); });

}  // namespace
