// "Check All" as a user meets it inside the running program: what the box
// looks like in both states, and what it checks among photos that are still
// arriving from the thumbnail task.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "domain/domain_export.h"
#include "testsupport/folder_snapshot.h"
#include "window/control/control_test_window.h"
#include "window/control/gs_grid.h"
#include "kind_page_program.h"

namespace {

using KindPageCheckAllTest = KindPageProgram;

const SampleDevice kPhone{"Test Phone", {}};

bool NearWhite(const wxColour& colour) { return colour.Red() >= 230 && colour.Green() >= 230 && colour.Blue() >= 230; }

// How far a colour lies from white, summed over its channels.
int DistanceFromWhite(const wxColour& colour) {
  return (255 - colour.Red()) + (255 - colour.Green()) + (255 - colour.Blue());
}

// The pixels of the square at the box's left end (where the toolkit draws
// the box itself, the label following it) that are white while the box is
// clear and stand out from white once it is ticked.
int PixelsMarkedByTheTick(const wxBitmap& clear, const wxBitmap& ticked) {
  const int side = std::min(clear.GetWidth(), clear.GetHeight());
  int marked = 0;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if (NearWhite(PixelAt(clear, x, y)) && DistanceFromWhite(PixelAt(ticked, x, y)) >= 150) ++marked;
  return marked;
}

bool SamePixels(const wxBitmap& one, const wxBitmap& other) {
  const wxImage a = one.ConvertToImage();
  const wxImage b = other.ConvertToImage();
  return a.GetSize() == b.GetSize() &&
         std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

// What `window` shows once it looks as `looksRight` wants, or after two
// seconds: the theme fades a box from one state to the other, and a loaded
// machine may repaint late.
template <typename Look>
wxBitmap OnScreenOnce(wxWindow* window, Look looksRight) {
  wxBitmap shot;
  for (int round = 0; round < 40; ++round) {
    PaintOnScreen(window);
    shot = CaptureOnScreen(window);
    if (looksRight(shot)) break;
    wxMilliSleep(50);
  }
  return shot;
}

// What `window` shows once two captures in a row agree.
wxBitmap SettledOnScreen(wxWindow* window) {
  wxBitmap last;
  return OnScreenOnce(window, [&last](const wxBitmap& shot) {
    const bool settled = last.IsOk() && SamePixels(last, shot);
    last = shot;
    return settled;
  });
}

TEST_F(KindPageCheckAllTest, TheBoxShowsItsTickOnTheWhiteCardItLiesOn) {
  RunInOwnProcess({kPhone}, [this] {
    VisitAndWait(devices[0]);
    wxCheckBox* box = page->GetCheckAllBox();
    const wxBitmap clear = SettledOnScreen(box);
    ClickCheckAll(true);
    const wxBitmap ticked =
        OnScreenOnce(box, [&clear](const wxBitmap& shot) { return PixelsMarkedByTheTick(clear, shot) >= 20; });
    ClickCheckAll(false);
    const wxBitmap clearAgain =
        OnScreenOnce(box, [&clear](const wxBitmap& shot) { return PixelsMarkedByTheTick(clear, shot) == 0; });

    // A tick (or a filled box) is a clear patch of colour, not a few
    // pixels of a border that changes its shade.
    EXPECT_GE(PixelsMarkedByTheTick(clear, ticked), 20) << "the ticked box looks like the clear one";
    EXPECT_EQ(PixelsMarkedByTheTick(clear, clearAgain), 0) << "the cleared box still looks ticked";

    // Around its label the box looks like the card beside it.
    const wxBitmap card = CaptureOnScreen(page);
    const wxPoint besideBox = box->GetPosition() + wxPoint(box->GetSize().GetWidth() + 2, 0);
    const wxColour cardColour = PixelAt(card, besideBox.x, besideBox.y);
    EXPECT_TRUE(NearWhite(cardColour)) << "the card under the box is white";
    for (const wxBitmap* shot : {&clear, &ticked}) {
      EXPECT_EQ(PixelAt(*shot, shot->GetWidth() - 1, 0), cardColour);
      EXPECT_EQ(PixelAt(*shot, shot->GetWidth() - 1, shot->GetHeight() - 1), cardColour);
    }
  });
}

// Back empties the page: the next backup does not open with the box ticked
// over rows nobody checked.
TEST_F(KindPageCheckAllTest, BackClearsTheBoxForTheNextBackup) {
  const SampleDevice secondPhone{"Second Phone", {}};
  RunInOwnProcess({kPhone, secondPhone}, [this, &secondPhone] {
    VisitAndWait(DeviceNamed(kPhone.name));
    ClickCheckAll(true);
    PressButton(PvRecoveryKindWindow::kBackButtonId);
    HoldTaskEvents();
    Visit(DeviceNamed(secondPhone.name));
    ASSERT_EQ(DeviceNamed(secondPhone.name)->callHistoryList, nullptr) << "no kind of the second backup shown yet";
    EXPECT_FALSE(page->GetCheckAllBox()->GetValue());
    // Nor does Recover act on the rows of the first backup's last kind.
    ModalCatcher catcher(wxID_OK);
    PressButton(PvRecoveryKindWindow::kRecoverButtonId);
    EXPECT_TRUE(catcher.caught.empty());
    EXPECT_TRUE(folderQuestions.empty());
  });
}

struct ArrivingPhotosCase {
  std::string name;
  int kind;
  size_t photos;
  // Thumbnail batches (of 20) placed before the box is ticked.
  int batchesBeforeTick;
  // Recover pressed at once, while the rest of the photos is still to come.
  bool recoverWhileArriving;
};

void PrintTo(const ArrivingPhotosCase& c, std::ostream* out) { *out << c.name; }

class CheckAllWhilePhotosArriveTest : public KindPageProgram, public ::testing::WithParamInterface<ArrivingPhotosCase> {
};

// Every photo of the list, as the export writes them when all are checked.
testsupport::FolderSnapshot AllPhotosExported(PhotoList* photos, int kind, const std::string& folder) {
  testsupport::MakeDirs(folder);
  auto* args = new ExportTaskArgs;
  args->records = photos;
  args->kind = static_cast<KindCode>(kind);
  args->outputDir = wxString::FromUTF8(folder);
  args->checkedRows.resize(photos->size());
  std::iota(args->checkedRows.begin(), args->checkedRows.end(), 0);
  DomainExport::ExportThreadMain(args);
  return testsupport::SnapshotFolder(folder);
}

TEST_P(CheckAllWhilePhotosArriveTest, RecoverExportsEveryPhotoPlacedWhileTheBoxIsTicked) {
  const ArrivingPhotosCase& c = GetParam();
  SampleDevice phone = kPhone;
  (c.kind == KindCameraRoll ? phone.size.cameraRollPhotos : phone.size.otherPhotos) = c.photos;
  RunInOwnProcess({phone}, [this, &c] {
    Device* device = devices[0];
    VisitAndWait(device);
    PhotoList* photos = c.kind == KindCameraRoll ? device->cameraRollList : device->photosList;
    ASSERT_EQ(photos->size(), c.photos);
    GsGrid* grid = c.kind == KindCameraRoll ? page->GetCameraRollGrid() : page->GetPhotosGrid();

    // The selection starts the thumbnail task; its batches wait in line.
    HoldTaskEvents();
    SelectKindNow(c.kind);
    const int placedBeforeTick = c.batchesBeforeTick * 20;
    ASSERT_TRUE(DeliverUntil([&] { return grid->GetNumberRows() * 5 >= placedBeforeTick; }));
    ASSERT_LT(grid->GetNumberRows() * 5, static_cast<int>(c.photos)) << "photos still to arrive";
    ClickCheckAll(true);
    if (!c.recoverWhileArriving) {
      ASSERT_TRUE(WaitUntilIdle());
    }

    testsupport::TempDir output;
    ModalCatcher catcher(wxID_OK);
    AnswerFolder(output.path() + "recovered");
    testsupport::MakeDirs(output.path() + "recovered");
    PressButton(PvRecoveryKindWindow::kRecoverButtonId);
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_TRUE(catcher.caught.empty()) << catcher.caught.front().message;
    EXPECT_EQ(grid->GetNumberRows(), static_cast<int>((c.photos + 4) / 5));

    const testsupport::FolderSnapshot written = testsupport::SnapshotFolder(output.path() + "recovered");
    EXPECT_EQ(written.size(), c.photos);
    EXPECT_EQ(written, AllPhotosExported(photos, c.kind, output.path() + "expected"));
  });
}

INSTANTIATE_TEST_SUITE_P(KindPageCheckAll, CheckAllWhilePhotosArriveTest,
                         ::testing::Values(
                             ArrivingPhotosCase{"CameraRollTickedAtOnce", KindCameraRoll, 1500, 0, false},
                             ArrivingPhotosCase{"CameraRollTickedAfterTwoBatches", KindCameraRoll, 97, 2, false},
                             ArrivingPhotosCase{"PhotosTickedAfterOneBatch", KindPhotos, 47, 1, false},
                             ArrivingPhotosCase{"CameraRollRecoveredWhileArriving", KindCameraRoll, 97, 1, true},
                             ArrivingPhotosCase{"PhotosRecoveredBeforeAnyArrived", KindPhotos, 47, 0, true}),
                         [](const ::testing::TestParamInfo<ArrivingPhotosCase>& info) { return info.param.name; });

}  // namespace
