// The window tests run inside the program's own application object, with
// one change: the program path the toolkit reports can point into a test's
// install folder, so that every test brings its own theme, layout and
// options. Without a display the tests skip.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/apptrait.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <cstdlib>

#include "window/main_app.h"
#include "window_test_support.h"

namespace {

class TestStandardPaths : public wxStandardPaths {
 public:
  wxString GetExecutablePath() const override {
    const wxString path = ExecutablePathForTests();
    return path.empty() ? wxStandardPaths::GetExecutablePath() : path;
  }
};

class TestTraits : public wxGUIAppTraits {
 public:
  wxStandardPaths& GetStandardPaths() override {
    static TestStandardPaths paths;
    return paths;
  }
};

class WindowTestApp : public MainApp {
 protected:
  wxAppTraits* CreateTraits() override { return new TestTraits; }
};

// A toolkit assertion (an invalid bitmap drawn, a window misused) fails
// the running test instead of showing a dialog that waits for an answer.
void FailOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message) {
  ADD_FAILURE_AT(file.utf8_string().c_str(), line)
      << "toolkit assertion " << condition << " in " << function << ": " << message;
}

bool HasDisplay() {
  const char* display = getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  if (!HasDisplay()) {
    wxInitializer toolkit(argc, argv);
    return toolkit.IsOk() ? RUN_ALL_TESTS() : 1;
  }
  PreferX11Backend();
  wxSetAssertHandler(FailOnAssert);
  // Start-up runs once per test here, and registers the image handlers
  // again each time; the toolkit's debug notes about that say nothing.
  wxLog::SetLogLevel(wxLOG_Info);
  wxApp::SetInstance(new WindowTestApp);
  if (!wxEntryStart(argc, argv)) return 1;
  const int result = RUN_ALL_TESTS();
  wxEntryCleanup();
  return result;
}
