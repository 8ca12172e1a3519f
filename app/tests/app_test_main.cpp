// The tests run inside an application object, so that threads, queued
// events and the standard paths work as in the program: a GUI one when a
// display is there (drawing into bitmaps and top windows need it), a
// console one otherwise.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool HasDisplay() {
  const char* display = getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

int RunWithGuiApp(int argc, char** argv) {
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv)) {
    fprintf(stderr, "The toolkit did not start on display %s\n", getenv("DISPLAY"));
    return 1;
  }
  const int result = RUN_ALL_TESTS();
  wxEntryCleanup();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  if (HasDisplay()) return RunWithGuiApp(argc, argv);
  wxInitializer toolkit(argc, argv);
  if (!toolkit.IsOk()) return 1;
  return RUN_ALL_TESTS();
}
