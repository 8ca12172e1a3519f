#include "domain/thumbnail_task.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/app.h>
#include <wx/utils.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "domain/domain_ib.h"
#include "domain/task_event_id.h"
#include "domain/task_payloads.h"
#include "own_process.h"
#include "owned_records.h"
#include "testsupport/media_files.h"
#include "testsupport/picture_files.h"
#include "testsupport/special_files.h"
#include "testsupport/temp_dir.h"
#include "testsupport/theme_files.h"
#include "testsupport/watchdog.h"
#include "toolkit_setup.h"
#include "util/path_bytes.h"
#include "util/task_thread.h"
#include "wb_new.h"

namespace {

using testsupport::PixelImage;

struct SizeCase {
  int width, height, thumbnailWidth, thumbnailHeight;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.width << " x " << c.height; }

class FitThumbnailSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FitThumbnailSizeTest, GivesASideOf100WithoutEnlarging) {
  const SizeCase& c = GetParam();
  EXPECT_EQ(DomainIB::FitThumbnailSize(c.width, c.height), wxSize(c.thumbnailWidth, c.thumbnailHeight))
      << c.width << " x " << c.height;
}

INSTANTIATE_TEST_SUITE_P(Table, FitThumbnailSizeTest,
                         ::testing::Values(SizeCase{400, 300, 100, 75}, SizeCase{300, 400, 75, 100},
                                           SizeCase{100, 100, 100, 100}, SizeCase{150, 199, 100, 199},
                                           SizeCase{1000, 100, 100, 10}, SizeCase{250, 50, 100, 20},
                                           SizeCase{60, 80, 60, 80}, SizeCase{1, 1, 1, 1},
                                           // Never a side of 0.
                                           SizeCase{3, 500, 1, 100}, SizeCase{5000, 99, 100, 1}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

GsGrid* const kGrid = reinterpret_cast<GsGrid*>(0x6000);

// Stands in for the kind page: records the task's events and, like the
// page, releases each batch's arguments.
class ThumbnailEventLog : public wxEvtHandler {
 public:
  explicit ThumbnailEventLog(const PhotoList* photos) : photos(photos) {
    Bind(wxEVT_THREAD, &ThumbnailEventLog::OnThreadEvent, this);
  }

  // Runs on the task's thread as it queues: the toolkit makes bitmaps on
  // the GUI thread only, so neither the batch's photos nor the later ones
  // have a thumbnail yet (the earlier ones may be getting theirs on the GUI
  // thread right now, and are not looked at).
  void QueueEvent(wxEvent* event) override {
    if (event->GetId() == ThumbnailBatchReady) {
      int first = 0;
      int last = -1;
      if (!ThumbnailBatchRange(*static_cast<wxThreadEvent*>(event), &first, &last)) queuedInOrder = false;
      for (int i = first; i < static_cast<int>(photos->size()); ++i) {
        if ((*photos)[i]->thumbnail != nullptr) queuedInOrder = false;
      }
    }
    wxEvtHandler::QueueEvent(event);
  }

  bool WaitUntilDone(int seconds = 60) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      wxAppConsole::GetInstance()->ProcessPendingEvents();
      wxMilliSleep(1);
    }
    return done();
  }
  bool done() const { return !ids.empty() && ids.back() == ThumbnailsDone; }

  std::vector<int> ids;
  std::vector<std::string> batches;
  // Whether every batch came with the right payload and was queued before
  // any of its photos had a bitmap.
  bool batchesAsExpected() const { return payloadsAsExpected && queuedInOrder; }

 private:
  void OnThreadEvent(wxThreadEvent& event) {
    ids.push_back(event.GetId());
    if (event.GetId() != ThumbnailBatchReady) return;
    batches.push_back(event.GetString().utf8_string());
    KindTaskArgs* batch = TakeThumbnailBatch(event);
    payloadsAsExpected = payloadsAsExpected && batch->photos == photos && batch->grid == kGrid &&
                         batch->device == nullptr && batch->handler == nullptr;
    wbDELETE(__FILE__, __LINE__, batch);
  }

  const PhotoList* photos;
  bool payloadsAsExpected = true;
  std::atomic<bool> queuedInOrder{true};
};

class ThumbnailTaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterStartupHandlers();
    testsupport::WriteThemeArchive(
        dir.path(), testsupport::ZipBytes({{"image/content/unload_picture.png",
                                            testsupport::PngBytes(PixelImage(7, 9, false))}}));
    testsupport::WriteFile(dir.path() + "landscape.png", testsupport::PngBytes(PixelImage(400, 300, false)));
    testsupport::WriteFile(dir.path() + "needle.png", testsupport::PngBytes(PixelImage(3, 500, true)));
    testsupport::WriteFile(dir.path() + "portrait.png", testsupport::PngBytes(PixelImage(300, 400, false)));
    testsupport::WriteFile(dir.path() + "wide.jpg", testsupport::JpegBytes(640, 200));
    testsupport::WriteFile(dir.path() + "notes.txt", "not a picture\n");
  }

  Photo* AddPhoto(const std::string& file) {
    Photo* photo = photos.Add();
    photo->path = wxString::FromUTF8((dir.path() + file).c_str());
    return photo;
  }

  KindTaskArgs* NewArgs(wxEvtHandler* handler) {
    KindTaskArgs* args = new KindTaskArgs();
    args->handler = handler;
    args->grid = kGrid;
    args->photos = &photos.list;
    return args;
  }

  // Runs the task body on this thread, its placeholder from the test's theme.
  void Run(ThumbnailEventLog* log) {
    MakeThumbnails(NewArgs(log), ThemeArchive(wxString::FromUTF8(dir.path().c_str())));
    log->WaitUntilDone();
  }

  testsupport::TempDir dir;
  OwnedRecords<Photo> photos;
};

struct BatchCase {
  int photos;
  std::vector<std::string> batches;
};

void PrintTo(const BatchCase& c, std::ostream* out) { *out << c.photos << " photos"; }

class ThumbnailBatchTest : public ThumbnailTaskTest, public ::testing::WithParamInterface<BatchCase> {};

// Files of as many different thumbnail sizes, so that a thumbnail given to
// the wrong photo shows; the last two get the placeholder.
struct FileCase {
  const char* file;
  wxSize thumbnail;
};
const FileCase kMixedFiles[] = {{"landscape.png", {100, 75}}, {"wide.jpg", {100, 33}}, {"needle.png", {1, 100}},
                                {"portrait.png", {75, 100}},  {"notes.txt", {7, 9}},   {"gone.jpg", {7, 9}}};

TEST_P(ThumbnailBatchTest, AnnouncesEveryTwentyPhotosAndTheRest) {
  std::vector<wxSize> expected;
  for (int i = 0; i < GetParam().photos; ++i) {
    const FileCase& file = kMixedFiles[i % std::size(kMixedFiles)];
    AddPhoto(file.file);
    expected.push_back(file.thumbnail);
  }
  ThumbnailEventLog log(&photos.list);

  Run(&log);

  EXPECT_EQ(log.batches, GetParam().batches);
  std::vector<int> ids(GetParam().batches.size(), ThumbnailBatchReady);
  ids.push_back(ThumbnailsDone);
  EXPECT_EQ(log.ids, ids);
  EXPECT_TRUE(log.batchesAsExpected());
  for (size_t i = 0; i < photos.list.size(); ++i) {
    ASSERT_NE(photos.list[i]->thumbnail, nullptr) << i;
    EXPECT_EQ(photos.list[i]->thumbnail->GetSize(), expected[i]) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, ThumbnailBatchTest,
                         ::testing::Values(BatchCase{45, {"0:19", "20:39", "40:44"}}, BatchCase{40, {"0:19", "20:39"}},
                                           BatchCase{7, {"0:6"}}, BatchCase{0, {}}),
                         [](const ::testing::TestParamInfo<BatchCase>& info) {
                           return std::to_string(info.param.photos) + "Photos";
                         });

TEST_F(ThumbnailTaskTest, ScalesPicturesAndGivesThePlaceholderToTheRest) {
  const Photo* landscape = AddPhoto("landscape.png");
  const Photo* needle = AddPhoto("needle.png");
  const Photo* text = AddPhoto("notes.txt");
  const Photo* missing = AddPhoto("gone.jpg");
  ThumbnailEventLog log(&photos.list);

  Run(&log);

  EXPECT_EQ(log.batches, std::vector<std::string>{"0:3"});
  for (const Photo* photo : photos.list) ASSERT_NE(photo->thumbnail, nullptr);
  EXPECT_EQ(landscape->thumbnail->GetSize(), wxSize(100, 75));
  EXPECT_EQ(needle->thumbnail->GetSize(), wxSize(1, 100));
  EXPECT_EQ(text->thumbnail->GetSize(), wxSize(7, 9));
  EXPECT_EQ(missing->thumbnail->GetSize(), wxSize(7, 9));
}

// What lies in a photo's place may be no file at all: it gets the
// placeholder at once, without the task waiting on a FIFO or reading a
// device. A folder name that is not UTF-8 does not keep a picture from
// loading.
TEST_F(ThumbnailTaskTest, OnlyRegularFilesAreLoaded) {
  testsupport::SpecialFileMaker special;
  for (const testsupport::SpecialFile kind : testsupport::kSpecialFiles) {
    special.Make(kind, dir.path() + testsupport::NameOf(kind));
    AddPhoto(testsupport::NameOf(kind));
  }
  const std::string oddFolder = dir.path() + "100\xFF\xC3/";
  testsupport::WriteFile(oddFolder + "landscape.png", testsupport::PngBytes(PixelImage(400, 300, false)));
  photos.Add()->path = PathFromBytes(oddFolder + "landscape.png");
  ThumbnailEventLog log(&photos.list);

  EXPECT_TRUE(testsupport::ReturnsWithin(
      std::chrono::seconds(10),
      [&] { MakeThumbnails(NewArgs(&log), ThemeArchive(wxString::FromUTF8(dir.path().c_str()))); },
      [&] { special.ReleaseWaitingOpens(); }));
  ASSERT_TRUE(log.WaitUntilDone());

  for (size_t i = 0; i < std::size(testsupport::kSpecialFiles); ++i) {
    ASSERT_NE(photos.list[i]->thumbnail, nullptr) << i;
    EXPECT_EQ(photos.list[i]->thumbnail->GetSize(), wxSize(7, 9)) << testsupport::NameOf(testsupport::kSpecialFiles[i]);
  }
  ASSERT_NE(photos.list.back()->thumbnail, nullptr);
  EXPECT_EQ(photos.list.back()->thumbnail->GetSize(), wxSize(100, 75));
}

TEST_F(ThumbnailTaskTest, WithoutThePlaceholderAnUnreadablePhotoKeepsNoThumbnail) {
  testsupport::WriteThemeArchive(dir.path(), testsupport::ZipBytes({{"image/other.png", "x"}}));
  const Photo* text = AddPhoto("notes.txt");
  const Photo* landscape = AddPhoto("landscape.png");
  ThumbnailEventLog log(&photos.list);

  Run(&log);

  EXPECT_EQ(text->thumbnail, nullptr);
  ASSERT_NE(landscape->thumbnail, nullptr);
  EXPECT_EQ(log.ids, (std::vector<int>{ThumbnailBatchReady, ThumbnailsDone}));
}

TEST_F(ThumbnailTaskTest, RunsOnATaskThread) {
  for (int i = 0; i < 45; ++i) AddPhoto("landscape.png");
  ThumbnailEventLog log(&photos.list);

  ASSERT_EQ(StartTaskThread(new TaskThread(NewArgs(&log), DomainIB::ThumbnailThreadMain, nullptr, nullptr)),
            wxTHREAD_NO_ERROR);

  ASSERT_TRUE(log.WaitUntilDone());
  TaskThread::WaitForAll();
  EXPECT_EQ(log.batches, (std::vector<std::string>{"0:19", "20:39", "40:44"}));
  EXPECT_TRUE(log.batchesAsExpected());
}

// Only pictures whose header tells a size of at most 100 megapixels are
// decoded; the rest get the placeholder (7 x 9) at once.
TEST_F(ThumbnailTaskTest, OnlyPicturesOfAToldAndBearableSizeAreDecoded) {
  using testsupport::WithClaimedSize;
  const std::string jpeg = testsupport::JpegBytes(64, 48);
  const struct {
    const char* file;
    std::string bytes;
    wxSize thumbnail;
  } cases[] = {
      {"animation.gif", testsupport::GifBytes(30, 20, 2), {30, 20}},
      {"bottom-up.bmp", testsupport::BmpBytes(50, 40, false), {50, 40}},
      {"top-down.bmp", testsupport::BmpBytes(40, 50, true), {40, 50}},
      // A real picture, just above the bound: it would decode.
      {"large.png", testsupport::BlackPngBytes(10001, 10000), {7, 9}},
      {"claims-huge.jpg", WithClaimedSize(jpeg, 20000, 20000), {7, 9}},
      {"claims-huge.gif", WithClaimedSize(testsupport::GifBytes(8, 8, 1), 20000, 20000), {7, 9}},
      {"claims-huge.bmp", WithClaimedSize(testsupport::BmpBytes(8, 8, false), 20000, 20000), {7, 9}},
      {"scan.tif", std::string("II*\0\x08\0\0\0", 8), {7, 9}},
      // Each scan of a few bytes is a pass over all the pixels.
      {"many-scans.jpg", testsupport::ManyScansJpegBytes(8000, 8000, 100), {7, 9}},
      {"small-many-scans.jpg", testsupport::ManyScansJpegBytes(64, 48, 100), {64, 48}},
  };
  for (const auto& c : cases) {
    testsupport::WriteFile(dir.path() + c.file, c.bytes);
    AddPhoto(c.file);
  }
  // Reading a FIFO would wait for a writer forever.
  ASSERT_EQ(mkfifo((dir.path() + "pipe.jpg").c_str(), 0600), 0);
  AddPhoto("pipe.jpg");
  ThumbnailEventLog log(&photos.list);

  Run(&log);

  ASSERT_TRUE(log.done());
  for (size_t i = 0; i < std::size(cases); ++i) {
    ASSERT_NE(photos.list[i]->thumbnail, nullptr) << cases[i].file;
    EXPECT_EQ(photos.list[i]->thumbnail->GetSize(), cases[i].thumbnail) << cases[i].file;
  }
  ASSERT_NE(photos.list.back()->thumbnail, nullptr);
  EXPECT_EQ(photos.list.back()->thumbnail->GetSize(), wxSize(7, 9));
}

// No page to tell, or a page that goes away before it handled the batches
// (they go with it, their pictures too): no thumbnail is made, and nothing
// is left behind (the sanitizer build reports a picture never released).
TEST_F(ThumbnailTaskTest, WithoutAPageToTakeItsBatchesNoThumbnailIsMade) {
  for (int i = 0; i < 45; ++i) AddPhoto(i % 2 == 0 ? "landscape.png" : "notes.txt");
  for (const bool withPage : {false, true}) {
    {
      wxEvtHandler page;
      MakeThumbnails(NewArgs(withPage ? &page : nullptr), ThemeArchive(wxString::FromUTF8(dir.path().c_str())));
    }
    for (const Photo* photo : photos.list) EXPECT_EQ(photo->thumbnail, nullptr) << withPage;
  }
}

TEST_F(ThumbnailTaskTest, StopsBeforeTheNextPhotoWhenAskedTo) {
  // Real pictures, so that workers are still loading when the stop comes
  // (and no placeholder, which the install folder may lack).
  constexpr int kPhotos = 200000;
  for (int i = 0; i < kPhotos; ++i) AddPhoto("wide.jpg");
  ThumbnailEventLog log(&photos.list);

  // Closing cannot be undone, so this runs in its own process.
  ExpectInOwnProcess([&] {
    ASSERT_EQ(StartTaskThread(new TaskThread(NewArgs(&log), DomainIB::ThumbnailThreadMain, nullptr, nullptr)),
              wxTHREAD_NO_ERROR);
    wxMilliSleep(20);
    TaskThread::StopAllAndWait();
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    const size_t eventsAtStop = log.ids.size();
    wxMilliSleep(50);
    wxAppConsole::GetInstance()->ProcessPendingEvents();

    EXPECT_EQ(log.ids.size(), eventsAtStop) << "queued after the task ended";
    EXPECT_EQ(std::count(log.ids.begin(), log.ids.end(), ThumbnailsDone), 0);
    EXPECT_LT(log.batches.size(), static_cast<size_t>(kPhotos / 20));
    EXPECT_TRUE(log.batchesAsExpected());
    // Thumbnails for a first stretch of the list only.
    const auto firstWithout = std::find_if(photos.list.begin(), photos.list.end(),
                                           [](const Photo* photo) { return photo->thumbnail == nullptr; });
    EXPECT_TRUE(std::all_of(firstWithout, photos.list.end(), [](const Photo* photo) { return photo->thumbnail == nullptr; }));
  });
}

}  // namespace
