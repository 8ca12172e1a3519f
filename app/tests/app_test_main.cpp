// The tests run inside a console application object, so that threads,
// queued events and the standard paths work as in the program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/init.h>

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  wxInitializer toolkit(argc, argv);
  if (!toolkit.IsOk()) return 1;
  return RUN_ALL_TESTS();
}
