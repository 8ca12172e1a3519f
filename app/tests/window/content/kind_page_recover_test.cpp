// Recover with only some rows or photos checked: what lands in the folder
// is those records and nothing else; a second Recover into the same folder
// keeps what the first wrote.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "domain/domain_export.h"
#include "export_page_reader.h"
#include "testsupport/folder_snapshot.h"
#include "testsupport/sha1_hex.h"
#include "testsupport/temp_dir.h"
#include "window/content/pv_photo_check_cell_render.h"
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

// The other photo kind holds fewer photos, so that reading its list in
// place of the shown one shows.
struct PhotoKindCase {
  const char* name;
  int kind;
  size_t cameraRollPhotos;
  size_t otherPhotos;
};

void PrintTo(const PhotoKindCase& c, std::ostream* out) { *out << c.name; }

class PhotoRecoverTest : public KindPageProgram, public ::testing::WithParamInterface<PhotoKindCase> {};

TEST_P(PhotoRecoverTest, PhotosTwoAndSevenCheckedCopyJustTheirFiles) {
  SampleDevice photographer{"Photo Phone", {}};
  photographer.size.cameraRollPhotos = GetParam().cameraRollPhotos;
  photographer.size.otherPhotos = GetParam().otherPhotos;
  RunInOwnProcess({photographer}, [this] {
    const bool cameraRoll = GetParam().kind == KindCameraRoll;
    Device* device = devices[0];
    VisitAndWait(device);
    SelectKind(GetParam().kind);
    ASSERT_TRUE(WaitUntilIdle());
    GsGrid* grid = cameraRoll ? page->GetCameraRollGrid() : page->GetPhotosGrid();
    const PhotoList& photos = *(cameraRoll ? device->cameraRollList : device->photosList);
    ClickCell(grid, 0, 2);
    ClickCell(grid, 1, 2);
    testsupport::TempDir output;
    AnswerFolder(output.path());
    PressButton(PvRecoveryKindWindow::kRecoverButtonId);
    ASSERT_TRUE(WaitUntilIdle());

    testsupport::FolderSnapshot copies;
    for (size_t index : {2u, 7u})
      copies[photos[index]->file_name.utf8_string()] =
          testsupport::Sha1Hex(testsupport::ReadFile(photos[index]->path.utf8_string()));
    EXPECT_EQ(testsupport::SnapshotFolder(output.path()), copies);

    ClickCheckAll(true);
    for (size_t index = 0; index < photos.size(); ++index)
      EXPECT_TRUE(page->GetPhotoCheck(grid, static_cast<int>(index))->IsChecked()) << "photo " << index;
  });
}

INSTANTIATE_TEST_SUITE_P(Kinds, PhotoRecoverTest,
                         ::testing::Values(PhotoKindCase{"CameraRoll", KindCameraRoll, 9, 2},
                                           PhotoKindCase{"Photos", KindPhotos, 3, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TwiceCase {
  const char* name;
  int kind;
  size_t cameraRollPhotos;
  size_t otherPhotos;
  // What the folder holds after the second Recover.
  std::vector<std::string> files;
};

void PrintTo(const TwiceCase& c, std::ostream* out) { *out << c.name; }

class RecoverTwiceTest : public KindPageProgram, public ::testing::WithParamInterface<TwiceCase> {};

// Every item checked, Recover pressed twice with the same folder: a media
// file's second copy takes a numbered name beside the first, a page is
// written anew in its place.
TEST_P(RecoverTwiceTest, TheSecondRecoverIntoTheSameFolderKeepsTheFirst) {
  const TwiceCase& c = GetParam();
  SampleDevice phone{"Test Phone", {}};
  phone.size.cameraRollPhotos = c.cameraRollPhotos;
  phone.size.otherPhotos = c.otherPhotos;
  RunInOwnProcess({phone}, [this, &c] {
    VisitAndWait(devices[0]);
    SelectKind(c.kind);
    ASSERT_TRUE(WaitUntilIdle());
    ClickCheckAll(true);
    testsupport::TempDir output;
    AnswerFolder(output.path());
    ModalCatcher catcher(wxID_OK);
    for (int round = 0; round < 2; ++round) {
      PressButton(PvRecoveryKindWindow::kRecoverButtonId);
      ASSERT_TRUE(WaitUntilIdle());
    }
    EXPECT_TRUE(catcher.caught.empty());

    const testsupport::FolderSnapshot written = testsupport::SnapshotFolder(output.path());
    std::vector<std::string> names;
    for (const auto& [name, hash] : written) names.push_back(name);
    EXPECT_EQ(names, c.files);
    for (const std::string& name : c.files) {
      const size_t numbered = name.find(" (2)");
      if (numbered == std::string::npos) continue;
      const std::string first = name.substr(0, numbered) + name.substr(numbered + 4);
      ASSERT_EQ(written.count(first), 1u) << name;
      EXPECT_EQ(written.at(name), written.at(first)) << name << " is a copy of " << first;
    }
  });
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RecoverTwiceTest,
    ::testing::Values(TwiceCase{"OneCameraRollPhoto", KindCameraRoll, 1, 2, {"IMG_1000 (2).JPG", "IMG_1000.JPG"}},
                      TwiceCase{"SixPhotosInTwoRows",
                                KindPhotos,
                                0,
                                6,
                                {"IMG_1000 (2).JPG", "IMG_1000.JPG", "IMG_1001 (2).JPG", "IMG_1001.JPG",
                                 "IMG_1002 (2).JPG", "IMG_1002.JPG", "IMG_1003 (2).PNG", "IMG_1003.PNG",
                                 "IMG_1004 (2).JPG", "IMG_1004.JPG", "IMG_1005 (2).JPG", "IMG_1005.JPG"}},
                      TwiceCase{"TwoRecordings",
                                KindVoiceMemos,
                                3,
                                2,
                                {"20141210 101510-0 (2).m4a", "20141210 101510-0.m4a", "20141211 101511-1 (2).m4a",
                                 "20141211 101511-1.m4a"}},
                      TwiceCase{"NotesPage", KindNotes, 3, 2, {"Notes.html"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
