// Recover with only some rows or photos checked: what lands in the folder
// is those records and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/domain_export.h"
#include "export_page_reader.h"
#include "testsupport/folder_snapshot.h"
#include "testsupport/sha1_hex.h"
#include "testsupport/temp_dir.h"
#include "window/control/gs_grid.h"
#include "kind_page_program.h"

namespace {

using KindPageRecoverTest = KindPageProgram;

std::vector<std::string> PageRow(const CallHistory& call) {
  return {call.name.utf8_string(), call.address.utf8_string(), call.date.utf8_string(),
          call.duration.utf8_string()};
}

TEST_F(KindPageRecoverTest, RowsOneAndThreeCheckedExportJustTheirRecords) {
  RunInOwnProcess({{"Test Phone", {}}}, [this] {
    Device* device = devices[0];
    VisitAndWait(device);
    const CallHistoryList& calls = *device->callHistoryList;
    ASSERT_GE(calls.size(), 5u);
    ClickCell(page->GetMainGrid(), 1, 0);
    ClickCell(page->GetMainGrid(), 3, 0);
    testsupport::TempDir output;
    const std::string recovered = output.path() + "recovered/";
    const std::string expected = output.path() + "expected/";
    testsupport::MakeDirs(recovered);
    testsupport::MakeDirs(expected);
    AnswerFolder(recovered);
    PressButton(PvRecoveryKindWindow::kRecoverButtonId);
    ASSERT_TRUE(WaitUntilIdle());

    const ExportPageContent page = ReadExportPage(recovered + "Call History.html");
    ASSERT_TRUE(page.parsed);
    const PageRows rows = {{"Name", "Phone Number", "Date Time", "Duration"}, PageRow(*calls[1]), PageRow(*calls[3])};
    EXPECT_EQ(page.rows, rows);

    // Byte for byte what the export of those two records writes.
    auto* direct = new ExportTaskArgs;
    direct->records = device->callHistoryList;
    direct->kind = KindCallHistory;
    direct->outputDir = wxString::FromUTF8(expected);
    direct->checkedRows = {1, 3};
    DomainExport::ExportThreadMain(direct);
    EXPECT_EQ(testsupport::SnapshotFolder(recovered), testsupport::SnapshotFolder(expected));
  });
}

TEST_F(KindPageRecoverTest, PhotosTwoAndSevenCheckedCopyJustTheirFiles) {
  SampleDevice photographer{"Photo Phone", {}};
  photographer.size.cameraRollPhotos = 9;
  RunInOwnProcess({photographer}, [this] {
    Device* device = devices[0];
    VisitAndWait(device);
    SelectKind(KindCameraRoll);
    ASSERT_TRUE(WaitUntilIdle());
    GsGrid* grid = page->GetCameraRollGrid();
    ClickCell(grid, 0, 2);
    ClickCell(grid, 1, 2);
    testsupport::TempDir output;
    AnswerFolder(output.path());
    PressButton(PvRecoveryKindWindow::kRecoverButtonId);
    ASSERT_TRUE(WaitUntilIdle());

    testsupport::FolderSnapshot copies;
    for (size_t index : {2u, 7u}) {
      const Photo* photo = device->cameraRollList->at(index);
      copies[photo->file_name.utf8_string()] = testsupport::Sha1Hex(testsupport::ReadFile(photo->path.utf8_string()));
    }
    EXPECT_EQ(testsupport::SnapshotFolder(output.path()), copies);
  });
}

}  // namespace
