// Thumbnails of 400 camera-sized JPEG photos: the thumbnail task against
// the plain loop that loads, fits and scales them one after the other, in
// the same run. Then the task's memory with the largest pictures it
// decodes, and with pictures whose headers claim far more.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "domain/domain_ib.h"
#include "domain/task_event_id.h"
#include "domain/task_payloads.h"
#include "domain/thumbnail_task.h"
#include "testsupport/media_files.h"
#include "testsupport/peak_memory.h"
#include "testsupport/picture_files.h"
#include "testsupport/ratio_reporter.h"
#include "testsupport/temp_dir.h"
#include "testsupport/theme_files.h"
#include "wb_new.h"

namespace {

constexpr int kPhotos = 400;
const wxSize kThumbnailSize(100, 75);
const wxSize kPlaceholderSize(7, 9);

struct SamplePhotos {
  testsupport::TempDir dir;
  std::vector<wxString> paths;
};

// `count` photos, each the next of `pictures` over again.
std::unique_ptr<SamplePhotos> WritePhotos(const std::vector<std::string>& pictures, int count) {
  auto sample = std::make_unique<SamplePhotos>();
  for (int i = 0; i < count; ++i) {
    const std::string path = sample->dir.path() + "IMG_" + std::to_string(1000 + i);
    testsupport::WriteFile(path, pictures[static_cast<size_t>(i) % pictures.size()]);
    sample->paths.push_back(wxString::FromUTF8(path.c_str()));
  }
  return sample;
}

// Written once for the whole run; every pass then reads them from the cache.
const SamplePhotos& Sample() {
  static const std::unique_ptr<SamplePhotos> sample = WritePhotos({testsupport::JpegBytes(4032, 3024)}, kPhotos);
  return *sample;
}

// As many as the machine runs at once, each of the 100 megapixels that are
// the most the task decodes: without a bound, all would be decoded at once.
const SamplePhotos& LargestPhotos() {
  static const std::unique_ptr<SamplePhotos> sample =
      WritePhotos({testsupport::BlackPngBytes(10000, 10000), testsupport::JpegBytes(10000, 10000)},
                  static_cast<int>(std::max(2u, std::thread::hardware_concurrency())));
  return *sample;
}

// Small files whose headers claim 20000 x 20000 pixels (the PNG holds them
// all, in black), each good for 1.4 GB in a decoder, and an 11 KB JPEG of
// 100 megapixels in 1000 scans, each scan a pass over them all; beside them
// the theme archive with the placeholder.
const SamplePhotos& ClaimingPhotos() {
  using testsupport::WithClaimedSize;
  static const std::unique_ptr<SamplePhotos> sample = [] {
    std::unique_ptr<SamplePhotos> photos = WritePhotos(
        {testsupport::BlackPngBytes(20000, 20000), WithClaimedSize(testsupport::JpegBytes(64, 64), 20000, 20000),
         WithClaimedSize(testsupport::GifBytes(64, 64, 1), 20000, 20000),
         WithClaimedSize(testsupport::BmpBytes(64, 64, false), 20000, 20000),
         testsupport::ManyScansJpegBytes(10000, 10000, 1000)},
        40);
    testsupport::WriteThemeArchive(
        photos->dir.path(),
        testsupport::ZipBytes({{"image/content/unload_picture.png",
                                testsupport::PngBytes(testsupport::PixelImage(kPlaceholderSize.GetWidth(),
                                                                              kPlaceholderSize.GetHeight(), false))}}));
    return photos;
  }();
  return *sample;
}

// The photo list as the scan delivers it: every thumbnail still null.
struct PhotoRecords {
  explicit PhotoRecords(const std::vector<wxString>& paths) {
    for (const wxString& path : paths) {
      list.push_back(new Photo);
      list.back()->path = path;
    }
  }
  PhotoRecords(const PhotoRecords&) = delete;
  PhotoRecords& operator=(const PhotoRecords&) = delete;
  ~PhotoRecords() {
    for (Photo* photo : list) delete photo;
  }

  bool AllThumbnailsMade(const wxSize& size = kThumbnailSize) const {
    for (const Photo* photo : list) {
      if (photo->thumbnail == nullptr || photo->thumbnail->GetSize() != size) return false;
    }
    return true;
  }

  PhotoList list;
};

// Stands in for the kind page: takes each batch, which makes its
// thumbnails, and releases its arguments.
class BatchSink : public wxEvtHandler {
 public:
  BatchSink() { Bind(wxEVT_THREAD, &BatchSink::OnThreadEvent, this); }

 private:
  void OnThreadEvent(wxThreadEvent& event) {
    if (event.GetId() != ThumbnailBatchReady) return;
    KindTaskArgs* batch = TakeThumbnailBatch(event);
    wbDELETE(__FILE__, __LINE__, batch);
  }
};

void BM_OneByOne(benchmark::State& state) {
  const SamplePhotos& sample = Sample();
  for (auto _ : state) {
    PhotoRecords photos(sample.paths);
    for (Photo* photo : photos.list) {
      wxImage image;
      if (!image.LoadFile(photo->path, wxBITMAP_TYPE_ANY, -1)) break;
      const wxSize size = DomainIB::FitThumbnailSize(image.GetWidth(), image.GetHeight());
      photo->thumbnail = new wxBitmap(image.Scale(size.GetWidth(), size.GetHeight(), wxIMAGE_QUALITY_NEAREST), -1);
    }
    if (!photos.AllThumbnailsMade()) state.SkipWithError("a thumbnail is missing or of the wrong size");
  }
  state.SetItemsProcessed(state.iterations() * kPhotos);
}

// Runs the task over `sample`'s photos each pass; its placeholder comes from
// the folder's theme archive, when it has one. Reports the process's
// resident memory before the task and its peak during it.
void RunThumbnailTask(benchmark::State& state, const SamplePhotos& sample, const wxSize& thumbnail) {
  const ThemeArchive theme(wxString::FromUTF8(sample.dir.path().c_str()));
  BatchSink page;
  double before = 0;
  double peak = 0;
  for (auto _ : state) {
    PhotoRecords photos(sample.paths);
    KindTaskArgs* args = new KindTaskArgs();
    args->handler = &page;
    args->photos = &photos.list;
    state.PauseTiming();
    before = std::max(before, testsupport::MemoryMiB("VmRSS"));
    testsupport::ResetPeakMemory();
    state.ResumeTiming();
    MakeThumbnails(args, theme);
    // The bitmaps are made as the page takes the batches.
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    state.PauseTiming();
    peak = std::max(peak, testsupport::MemoryMiB("VmHWM"));
    if (!photos.AllThumbnailsMade(thumbnail)) state.SkipWithError("a thumbnail is missing or of the wrong size");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sample.paths.size()));
  state.counters["before_MiB"] = before;
  state.counters["peak_MiB"] = peak;
}

void BM_ThumbnailTask(benchmark::State& state) {
  // The folder holds no theme archive; every photo loads.
  RunThumbnailTask(state, Sample(), kThumbnailSize);
}

void BM_LargestPhotos(benchmark::State& state) { RunThumbnailTask(state, LargestPhotos(), wxSize(100, 100)); }

// None of them loads; each gets the placeholder.
void BM_PhotosClaimingHugeSizes(benchmark::State& state) { RunThumbnailTask(state, ClaimingPhotos(), kPlaceholderSize); }

// The passes of all run interleaved (see main).
BENCHMARK(BM_OneByOne)->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThumbnailTask)->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestPhotos)->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhotosClaimingHugeSizes)->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  wxInitializer toolkit(argc, argv);
  if (!toolkit.IsOk()) return 1;
  wxInitAllImageHandlers();
  // The placeholder comes out of the theme archive.
  wxFileSystem::AddHandler(new wxArchiveFSHandler);
  printf("hardware threads: %u\n", std::thread::hardware_concurrency());
  // The same photos on both sides: the time ratio is the speed-up.
  RatioReporter reporter({{"task speed-up over one by one (goal: at least 4 on 8 cores)", "BM_OneByOne", "BM_ThumbnailTask"}});
  return RunInterleavedBenchmarks(argc, argv, reporter);
}
