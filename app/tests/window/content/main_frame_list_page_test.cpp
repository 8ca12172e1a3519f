// The list page inside the program: the main window builds it at its
// layout key on its piece of the background, and the backups under the
// app-data folder appear in it once the program has started.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/app.h>

#include <string>
#include <vector>

#include "domain/domain_ib.h"
#include "testsupport/backup_writer.h"
#include "testsupport/scoped_environment.h"
#include "testsupport/temp_dir.h"
#include "window/content/pv_recovery_list_window.h"
#include "window/control/gs_grid.h"
#include "window/main_frame_z_evarer_ududav.h"
#include "window/window_test_support.h"

namespace {

// The list page spans the theme's full width from the toolbar's lower edge down 420 pixels. The
// face file, the position check and the background check share this rectangle, so they can't drift
// apart.
const wxRect kListRect(0, test_theme::kToolbarY + test_theme::kToolbarHeight, test_theme::kWidth, 420);

class MainFrameListPageTest : public ProgramTest {
 protected:
  // A skip in the base SetUp ends only the base function, so the state is asked for here before
  // anything is installed. Theme, face and options are all in place before a test calls
  // StartAndFindList.
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped()) return;
    std::vector<testsupport::FaceEntry> face = StandardFaceEntries();
    face.push_back({"listwindow",
                    {{"x", kListRect.x}, {"y", kListRect.y}, {"width", kListRect.width}, {"height", kListRect.height}}});
    face.push_back({"listwindow/grid", {{"x", 20}, {"y", 60}, {"width", 600}, {"height", 300}}});
    install.WriteTheme(StandardThemeImages());
    install.WriteFace(face);
    install.WriteOptions(StandardOptionValues("http://127.0.0.1:9/quillbox"));
  }

  // The records belong to the run; the service table they came from must
  // still be there to release them.
  void TearDown() override {
    // The list is still null when the test was skipped or the program didn't start, and without
    // backups it has no devices; both cases have nothing to release.
    if (list != nullptr && !list->GetDevices().empty()) {
      // A copy of the pointers, used for the whole clean-up. The backup information is released
      // once, through the first device, and that must be read before the loop deletes the device.
      const std::vector<Device*> devices = list->GetDevices();
      g_recoveryService->FreeBackupInfoList(devices.front()->backupInfo);
      for (Device* device : devices) delete device;
    }
    ProgramTest::TearDown();
  }

  // Puts one backup into its own folder under the root the program searches. Tests call it before
  // StartAndFindList, so the backups exist when the program starts.
  void WriteBackup(const std::string& folder, const std::string& name, const std::string& serial) const {
    testsupport::BackupWriter writer(root + folder);
    writer.WriteInfoPlist({name, serial, 1400000000}, testsupport::PlistFormat::kBinary);
    writer.WriteManifest();
  }

  // Starts the program and remembers the page in the fixture, where TearDown finds it. Null means
  // that the start failed or that the panel has no such page.
  PvRecoveryListWindow* StartAndFindList() {
    if (Start() == nullptr) return nullptr;
    list = Child<PvRecoveryListWindow>(MainFrameZEvarerUdudav::kListPageId);
    return list;
  }

  // The order of these members matters: the variable and the root are both built from the folder's
  // path, and the folder outlives them because members are destroyed in reverse. They are set up
  // with the fixture, hence before SetUp runs.
  testsupport::TempDir appData;
  testsupport::ScopedEnvironment appDataVariable{"APPDATA", appData.path().c_str()};
  std::string root = appData.path() + "Apple Computer/MobileSync/Backup/";
  PvRecoveryListWindow* list = nullptr;
};

TEST_F(MainFrameListPageTest, StandsShownAtItsKeyOnThePieceOfTheBackgroundUnderIt) {
  PvRecoveryListWindow* page = StartAndFindList();
  ASSERT_NE(page, nullptr);

  EXPECT_TRUE(page->IsShownOnScreen());
  EXPECT_EQ(page->GetRect(), kListRect);
  EXPECT_EQ(page->GetParent()->GetRect(), wxRect(0, 0, test_theme::kWidth, test_theme::kHeight))
      << "on the frame's panel";
  EXPECT_EQ(page->GetWindowStyleFlag() & wxBORDER_MASK, wxBORDER_NONE) << "borderless whatever it is given";
  // The standard background: red = x % 256, green = y % 256, blue 128.
  const wxImage drawn = DrawnImage(kListRect.GetSize(), [page](wxDC& dc) { page->Draw(dc); });
  // Both corners and a point inside. Column 300 of the page lies over background column 300, whose
  // red is 300 % 256 = 44; the green moves with the page's distance from the top, so a piece cut
  // from the wrong height fails.
  for (const wxPoint& at : {wxPoint(0, 0), wxPoint(300, 200), wxPoint(kListRect.width - 1, kListRect.height - 1)}) {
    const wxPoint underIt = at + kListRect.GetTopLeft();
    EXPECT_EQ(drawn.GetRed(at.x, at.y), underIt.x % 256) << at.x << ", " << at.y;
    EXPECT_EQ(drawn.GetGreen(at.x, at.y), underIt.y % 256) << at.x << ", " << at.y;
    EXPECT_EQ(drawn.GetBlue(at.x, at.y), 128) << at.x << ", " << at.y;
  }
}

TEST_F(MainFrameListPageTest, ListsTheBackupsOfTheAppDataFolderOnceTheProgramRuns) {
  WriteBackup("00aa", "Anna's iPhone", "F2LN18XYZ");
  WriteBackup("11bb", "Work phone", "DX3K0001");
  PvRecoveryListWindow* page = StartAndFindList();
  ASSERT_NE(page, nullptr);

  // The rows arrive while events are handled, after the page itself exists, so the test waits for
  // them.
  ASSERT_TRUE(PumpUntil([page] { return page->GetGrid()->GetNumberRows() == 2; }));
  std::vector<std::string> serials;
  for (int row = 0; row < 2; ++row)
    serials.push_back(page->GetGrid()->GetCellValue(row, PvRecoveryListWindow::SerialNumberColumn).utf8_string());
  // The order in which the folders are found is not part of what is checked.
  EXPECT_THAT(serials, ::testing::UnorderedElementsAre("F2LN18XYZ", "DX3K0001"));
}

}  // namespace
