// What the window tests share: an install folder of their own that the
// program believes it runs from, the theme written into it, message boxes
// caught before they show, the browser replaced, and the event pumping
// that real windows need.
#pragma once

#include <gtest/gtest.h>
#include <wx/dc.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/weakref.h>
#include <wx/window.h>
#include <wx/modalhook.h>
#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

#include "testsupport/scoped_environment.h"
#include "testsupport/temp_dir.h"
#include "testsupport/theme_files.h"
#include "util/open_address.h"

// The program path that the toolkit reports while a TestInstall exists.
void SetExecutablePathForTests(const wxString& path);
wxString ExecutablePathForTests();

// Empties the layout table, which start-up fills for the whole process.
void ClearFaceLayout();

// Sizes and colours of the standard test theme, for the tests' own sums.
namespace test_theme {
constexpr int kWidth = 800;
constexpr int kHeight = 560;
constexpr int kTitleHeight = 30;
constexpr int kToolbarY = 30;
constexpr int kToolbarHeight = 80;
constexpr int kCloseWidth = 28;
constexpr int kMinimizeWidth = 26;
constexpr int kSettingWidth = 24;
constexpr int kTitleButtonHeight = 22;
constexpr int kIconSize = 40;
constexpr int kHelpWidth = 30;
constexpr int kHomeWidth = 34;
constexpr int kToolButtonHeight = 24;
constexpr int kDialogWidth = 400;
constexpr int kDialogHeight = 300;
constexpr int kOkWidth = 70;
constexpr int kOkHeight = 26;
const testsupport::Pixel kTextColour{10, 20, 30, 255};
const testsupport::Pixel kIconColour{250, 200, 0, 255};
}  // namespace test_theme

// Every image the main window and the About box use.
std::vector<testsupport::ThemeImage> StandardThemeImages();
// The same without the named entries.
std::vector<testsupport::ThemeImage> ThemeImagesWithout(const std::vector<std::string>& entries);
std::vector<testsupport::FaceEntry> StandardFaceEntries();
// Help, 2, support, 4, update base, product, 7.
std::vector<std::string> StandardOptionValues(const std::string& updateBase);

// A fresh install folder that the program finds as its own: the program
// path points into its "bin/" while the object lives.
class TestInstall {
 public:
  TestInstall();
  ~TestInstall();
  TestInstall(const TestInstall&) = delete;
  TestInstall& operator=(const TestInstall&) = delete;

  const std::string& dir() const { return dir_.path(); }

  void WriteTheme(const std::vector<testsupport::ThemeImage>& images) const;
  void WriteFace(const std::vector<testsupport::FaceEntry>& entries) const;
  void WriteOptions(const std::vector<std::string>& values) const;
  // All three in their standard form.
  void WriteStandard() const;
  // Loads the install's layout description into the layout table, as
  // start-up does.
  void LoadFace() const;

 private:
  testsupport::TempDir dir_;
};

// What a caught modal dialog showed.
struct CaughtDialog {
  wxString title;
  wxWindow* parent = nullptr;
  wxString message;  // message boxes only
  long style = 0;    // message boxes only
};

// Catches every modal dialog before it shows and answers it with `answer`;
// `onShow` (when set) runs first, with the dialog built, and may change
// the answer: wxID_NONE lets the dialog run its modal loop.
class ModalCatcher : public wxModalDialogHook {
 public:
  explicit ModalCatcher(int answer);
  ~ModalCatcher() override;

  std::vector<CaughtDialog> caught;
  std::function<int(wxDialog*)> onShow;

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

 private:
  int answer_;
};

// Records what would have been opened in the browser.
class BrowserLog {
 public:
  BrowserLog();
  ~BrowserLog();
  BrowserLog(const BrowserLog&) = delete;
  BrowserLog& operator=(const BrowserLog&) = delete;

  std::vector<std::string> addresses;

 private:
  BrowserLauncher previous_;
};

// The standard theme's close and minimise buttons at the right end of a
// themed dialog's title bar, and its OK button `okMargin` pixels in from
// the bottom right corner.
void ExpectTitleAndOkButtons(wxWindow* dialog, int okMargin);

// A press at `from`, a move to `to` and the release there, in `handle`'s own
// coordinates, delivered to it as the toolkit delivers mouse events.
void DragWithLeftButton(wxWindow* handle, const wxPoint& from, const wxPoint& to);

// What `draw` paints on a memory context over a black bitmap of `size`
// (at least 1 x 1).
wxImage DrawnImage(const wxSize& size, const std::function<void(wxDC&)>& draw);

// The pixels of `area` (all of `a` when empty) in which `b` differs in
// colour; every pixel of `a` when their sizes differ.
int DifferentPixels(const wxImage& a, const wxImage& b, const wxRect& area = wxRect());

// Lets the toolkit handle what is queued: native events, pending events
// and idle work (delayed destruction among it).
void PumpEvents();
// Pumps until `done` holds or `timeoutMs` passes; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000);

class MainFrameZEvarerUdudav;

// Runs the program's start-up in a test install folder and ends it as the
// program does: the main window closed, then the application's exit.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Start-up on what the install folder holds; the main window when it is
  // shown and on the screen.
  MainFrameZEvarerUdudav* Start();
  // Closes the main window (when it is still there), waits until it is
  // gone and runs the application's exit.
  void Stop();

  // A window of the main frame by its id; fails the test when missing.
  template <class Window>
  Window* Child(int id) const;

  TestInstall install;
  // The program lists no backup of the machine it runs on: its root is an
  // empty folder unless a test points APPDATA elsewhere.
  testsupport::TempDir emptyAppData;
  testsupport::ScopedEnvironment appDataVariable{"APPDATA", emptyAppData.path().c_str()};
  wxWeakRef<wxWindow> frame;
  bool started = false;
};

template <class Window>
Window* ProgramTest::Child(int id) const {
  wxWindow* found = frame != nullptr ? frame->FindWindow(id) : nullptr;
  EXPECT_NE(dynamic_cast<Window*>(found), nullptr) << "no window of id " << id;
  return dynamic_cast<Window*>(found);
}
