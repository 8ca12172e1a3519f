/*
 * Builds the folder, theme, layout and options a window test runs on, and drives the program's
 * start-up and exit around it. TestInstall points the reported program path into a temporary
 * folder, its Write methods fill that folder, and ProgramTest::Start then runs the application's
 * OnInit on it. The path and the layout table are shared by the whole process, so TestInstall
 * resets both when it is created and when it goes. The remaining helpers stand in for the user:
 * they answer dialogs, record opened addresses, send mouse events, compare pixels and pump events.
 */
#include "window_test_support.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "testsupport/option_files.h"
#include "toolkit_setup.h"
#include "util/face_layout.h"
#include "window/about_dialog.h"
#include "window/main_app.h"
#include "window/main_frame_z_evarer_ududav.h"

namespace {

// While this is empty, the test application reports the real program path.
wxString g_executablePath;

testsupport::ThemeImage Plain(const std::string& entry, int width, int height, testsupport::Pixel colour) {
  return {entry, width, height, colour, false};
}

// Only blue comes from the given colour; red and green follow x and y modulo 256, so a pixel shows
// which spot of which image it was taken from.
testsupport::ThemeImage Gradient(const std::string& entry, int width, int height, uint8_t blue) {
  return {entry, width, height, testsupport::Pixel{0, 0, blue, 255}, true};
}

// A button's three states, each its own colour.
void AddButton(std::vector<testsupport::ThemeImage>& images, const std::string& normal, const std::string& current,
               const std::string& pressed, int width, int height, uint8_t shade) {
  // The shade sits in a different channel for each state, so the three can't be mistaken for one
  // another.
  images.push_back(Plain(normal, width, height, {shade, 0, 0, 255}));
  images.push_back(Plain(current, width, height, {0, shade, 0, 255}));
  images.push_back(Plain(pressed, width, height, {0, 0, shade, 255}));
}

}  // namespace

void SetExecutablePathForTests(const wxString& path) { g_executablePath = path; }

wxString ExecutablePathForTests() { return g_executablePath; }

// The table holds owning raw pointers, so the entries are deleted before the map is emptied.
// Pointers to entries kept elsewhere are dangling afterwards; a second call finds nothing to do.
void ClearFaceLayout() {
  for (auto& entry : *FaceLayoutMap) delete entry.second;
  FaceLayoutMap->clear();
}

std::vector<testsupport::ThemeImage> StandardThemeImages() {
  using namespace test_theme;
  std::vector<testsupport::ThemeImage> images = {
      Gradient("image/base/bg.png", kWidth, kHeight, 128),
      Gradient("image/base/bg2.png", kWidth, kHeight, 64),
      Gradient("image/dialog/dialog_bg.png", kDialogWidth, kDialogHeight, 192),
      Plain("image/toolbar/application.png", kIconSize, kIconSize, kIconColour),
  };
  AddButton(images, "image/titlebar/close_normal.png", "image/titlebar/close_hover.png",
            "image/titlebar/close_pressed.png", kCloseWidth, kTitleButtonHeight, 200);
  AddButton(images, "image/titlebar/minimize_normal.png", "image/titlebar/minimize_hover.png",
            "image/titlebar/minimize_pressed.png", kMinimizeWidth, kTitleButtonHeight, 180);
  AddButton(images, "image/titlebar/setting-normal.png", "image/titlebar/setting-current.png",
            "image/titlebar/setting-pressed.png", kSettingWidth, kTitleButtonHeight, 160);
  AddButton(images, "image/toolbar/help-normal.png", "image/toolbar/help-current.png",
            "image/toolbar/help-pressed.png", kHelpWidth, kToolButtonHeight, 140);
  AddButton(images, "image/toolbar/home-normal.png", "image/toolbar/home-current.png",
            "image/toolbar/home-pressed.png", kHomeWidth, kToolButtonHeight, 120);
  AddButton(images, "image/base/ok-normal.png", "image/base/ok-current.png", "image/base/ok-pressed.png", kOkWidth,
            kOkHeight, 100);
  return images;
}

// Compares whole entry names, so a misspelt one removes nothing and the full theme comes back.
std::vector<testsupport::ThemeImage> ThemeImagesWithout(const std::vector<std::string>& entries) {
  std::vector<testsupport::ThemeImage> kept;
  for (const testsupport::ThemeImage& image : StandardThemeImages())
    if (std::find(entries.begin(), entries.end(), image.entry) == entries.end()) kept.push_back(image);
  return kept;
}

std::vector<testsupport::FaceEntry> StandardFaceEntries() {
  using namespace test_theme;
  // The entries have no fields of their own for colours or fonts: textcolour carries red, green
  // and blue in x, y and width, and titlefont carries the brand's 11 points in height.
  return {
      {"titlewindow", {{"x", 0}, {"y", 0}, {"width", kWidth}, {"height", kTitleHeight}}},
      {"toolwindow", {{"x", 0}, {"y", kToolbarY}, {"width", kWidth}, {"height", kToolbarHeight}}},
      {"toolwindow/textcolour", {{"x", kTextColour.red}, {"y", kTextColour.green}, {"width", kTextColour.blue}}},
      {"toolwindow/titlefont", {{"height", 11}}},
  };
}

std::vector<std::string> StandardOptionValues(const std::string& updateBase) {
  // Order matters, as the values have no names here. The button and menu tests expect the first,
  // third and sixth addresses literally, so a change here needs one there.
  return {"file:///opt/quillbox/help/index.html", "2", "https://support.velmora.test/", "4", updateBase,
          "https://velmora.test/quillbox", "7"};
}

// Creates just the folder, not the program file the path names. Names are appended directly to
// dir(), which therefore has to end in a separator. Clearing the layout keeps entries of an
// earlier test out of this one.
TestInstall::TestInstall() {
  testsupport::MakeDirs(dir() + "bin");
  SetExecutablePathForTests(wxString::FromUTF8(dir() + "bin/quillbox"));
  ClearFaceLayout();
}

// The folder itself goes after this body, with the dir_ member, when the path no longer points
// into it.
TestInstall::~TestInstall() {
  SetExecutablePathForTests(wxString());
  ClearFaceLayout();
}

void TestInstall::WriteTheme(const std::vector<testsupport::ThemeImage>& images) const {
  testsupport::WriteThemeArchive(dir(), testsupport::ThemeArchiveBytes(images));
}

void TestInstall::WriteFace(const std::vector<testsupport::FaceEntry>& entries) const {
  testsupport::WriteFile(dir() + "Themes/face.xml", testsupport::FaceXml(entries));
}

void TestInstall::WriteOptions(const std::vector<std::string>& values) const {
  testsupport::WriteFile(dir() + "option.cfg", testsupport::OptionFileXml(values));
}

void TestInstall::WriteStandard() const {
  WriteTheme(StandardThemeImages());
  WriteFace(StandardFaceEntries());
  // The update base is a loopback address, so a request to it stays on this machine.
  WriteOptions(StandardOptionValues("http://127.0.0.1:9/quillbox"));
}

// Needs WriteFace or WriteStandard first, since it reads the file they write.
void TestInstall::LoadFace() const { LoadFaceXml(wxString::FromUTF8(dir() + "Themes/face.xml")); }

ModalCatcher::ModalCatcher(int answer) : answer_(answer) { Register(); }

// The toolkit keeps a pointer to a registered hook, so it must be removed before the object is
// gone.
ModalCatcher::~ModalCatcher() { Unregister(); }

// The toolkit calls this as a modal dialog is about to run. Any result but wxID_NONE becomes the
// dialog's answer and it is not shown. When onShow is set, its result replaces answer_ entirely.
int ModalCatcher::Enter(wxDialog* dialog) {
  CaughtDialog seen;
  seen.title = dialog->GetTitle();
  seen.parent = dialog->GetParent();
  if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
    seen.message = box->GetMessage();
    seen.style = box->GetMessageDialogStyle();
  }
  // Recorded before onShow runs, so the callback already finds this dialog in the list.
  caught.push_back(seen);
  return onShow ? onShow(dialog) : answer_;
}

void ModalCatcher::Exit(wxDialog* /*dialog*/) {}

// The launcher holds a pointer to this object, which is why it can't be copied. Nested logs have
// to end in reverse order, as each puts back the launcher it found.
BrowserLog::BrowserLog()
    : previous_(ReplaceBrowserLauncher([this](const wxString& address) { addresses.push_back(address.utf8_string()); })) {}

BrowserLog::~BrowserLog() { ReplaceBrowserLauncher(previous_); }

void ExpectTitleAndOkButtons(wxWindow* dialog, int okMargin) {
  using namespace test_theme;
  const wxSize size = dialog->GetSize();
  // In a dialog 400 wide, close stands at 400 - 28 = 372 and minimise at 372 - 26 - 1 = 345.
  const int closeX = size.GetWidth() - kCloseWidth;
  const int minimizeX = closeX - kMinimizeWidth - 1;
  const struct {
    int id;
    wxRect rect;
  } buttons[] = {
      {AboutDialog::kCloseButtonId, wxRect(closeX, 2, kCloseWidth, kTitleButtonHeight)},
      {AboutDialog::kMinimizeButtonId, wxRect(minimizeX, 2, kMinimizeWidth, kTitleButtonHeight)},
      {wxID_OK, wxRect(size.GetWidth() - kOkWidth - okMargin, size.GetHeight() - kOkHeight - okMargin, kOkWidth,
                       kOkHeight)},
  };
  for (const auto& button : buttons) {
    wxWindow* found = dialog->FindWindow(button.id);
    // A failure here leaves only this helper; the calling test goes on unless it checks for it.
    ASSERT_NE(found, nullptr) << "button " << button.id;
    EXPECT_EQ(found->GetRect(), button.rect) << "button " << button.id;
  }
}

wxImage DrawnImage(const wxSize& size, const std::function<void(wxDC&)>& draw) {
  wxBitmap canvas(std::max(size.GetWidth(), 1), std::max(size.GetHeight(), 1));
  {
    // The context must be destroyed before the bitmap is converted, as the bitmap is still
    // selected into it until then. Clearing to black gives untouched pixels a known colour.
    wxMemoryDC dc(canvas);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    draw(dc);
  }
  return canvas.ConvertToImage();
}

int DifferentPixels(const wxImage& a, const wxImage& b, const wxRect& area) {
  // Images of different sizes can't be compared pixel by pixel, so the whole of `a` counts as
  // different, whatever the area.
  if (a.GetSize() != b.GetSize()) return a.GetWidth() * a.GetHeight();
  const wxRect within = area.IsEmpty() ? wxRect(a.GetSize()) : area;
  int different = 0;
  for (int y = within.y; y < within.GetBottom() + 1; ++y)
    for (int x = within.x; x < within.GetRight() + 1; ++x)
      if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
          a.GetBlue(x, y) != b.GetBlue(x, y))
        ++different;
  return different;
}

void PumpEvents() {
  // Handling one event can queue others, so a single round might leave work behind.
  for (int round = 0; round < 3; ++round) {
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
  }
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // The condition is checked before the deadline, so one that already holds needs no pumping, and
  // one met during the last round still counts.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    PumpEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

void ProgramTest::SetUp() {
  if (!HasGuiApp()) GTEST_SKIP() << "real windows need a display (run under xvfb-run)";
}

// Also runs after a skipped or failed SetUp; Stop does nothing then unless Start was reached.
void ProgramTest::TearDown() { Stop(); }

MainFrameZEvarerUdudav* ProgramTest::Start() {
  // Set before OnInit, so that Stop still cleans up when start-up fails halfway.
  started = true;
  EXPECT_TRUE(wxTheApp->OnInit());
  auto* main = dynamic_cast<MainFrameZEvarerUdudav*>(wxTheApp->GetTopWindow());
  // A weak reference, which the toolkit sets to null when the window is destroyed; Stop waits for
  // exactly that.
  frame = main;
  EXPECT_NE(main, nullptr);
  if (main == nullptr) return nullptr;
  EXPECT_TRUE(PumpUntil([main] { return main->IsShownOnScreen(); }));
  PumpEvents();
  return main;
}

void ProgramTest::Stop() {
  if (!started) return;
  // Cleared first, so a test may call Stop itself and TearDown won't run the exit a second time.
  started = false;
  if (frame != nullptr) frame->Close();
  // Close merely starts the destruction, which is finished in idle work. The application's exit
  // has to wait for it, or it would run with the window still alive.
  EXPECT_TRUE(PumpUntil([this] { return frame == nullptr; })) << "the main window was not destroyed";
  wxTheApp->OnExit();
}

void DragWithLeftButton(wxWindow* handle, const wxPoint& from, const wxPoint& to) {
  for (auto [type, at] : std::vector<std::pair<wxEventType, wxPoint>>{
           {wxEVT_LEFT_DOWN, from}, {wxEVT_MOTION, to}, {wxEVT_LEFT_UP, to}}) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    // The button counts as held during the press and the motion and as up at the release, the
    // state a real mouse reports.
    event.SetLeftDown(type != wxEVT_LEFT_UP);
    event.SetEventObject(handle);
    handle->GetEventHandler()->ProcessEvent(event);
  }
}
