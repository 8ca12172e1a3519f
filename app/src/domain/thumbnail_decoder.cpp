#include "domain/thumbnail_decoder.h"

#include <fcntl.h>
#include <wx/file.h>
#include <wx/log.h>
#include <wx/thread.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <thread>

#include "domain/decode_budget.h"
#include "domain/domain_ib.h"
#include "domain/image_header.h"
#include "util/path_bytes.h"
#include "wb_tool.h"

namespace {

constexpr size_t kSlotsPerWorker = 4;
// Larger pictures are not decoded at all; no photo of a phone comes near.
constexpr uint64_t kMaxPixels = 100'000'000;
// Pixels times scans: a JPEG's scans each take their time over the whole
// picture. Common progressive ones have about ten.
constexpr uint64_t kMaxScanPixels = 20 * kMaxPixels;

// The photo at `path` loaded and scaled to its thumbnail size; null when it
// does not load, which gets the placeholder without a word. Only pictures
// whose header tells their size are decoded, and only while the memory the
// decodes running at once hold stays bounded.
std::unique_ptr<wxImage> LoadScaled(const wxString& path) {
  const std::optional<ImageHeader> header = ReadImageHeader(path);
  if (!header || header->pixels > kMaxPixels || header->scans > kMaxScanPixels / header->pixels) return nullptr;
  const DecodeBudget::Reservation reservation(DecodeBudget::Shared(), header->decodeBytes);
  wxLogNull quiet;
  // Only a regular file is read: a FIFO or a device in a photo's place
  // would never end.
  const int fd = WBOpenRegularFile(PathBytes(path).c_str(), O_RDONLY, 0);
  if (fd < 0) return nullptr;
  wxFile file(fd);
  wxFileInputStream stream(file);
  wxImage image;
  if (!image.LoadFile(stream, wxBITMAP_TYPE_ANY, -1)) return nullptr;
  const wxSize size = DomainIB::FitThumbnailSize(image.GetWidth(), image.GetHeight());
  return std::make_unique<wxImage>(image.Scale(size.GetWidth(), size.GetHeight(), wxIMAGE_QUALITY_NEAREST));
}

}  // namespace

// A toolkit thread rather than a plain one, so that the toolkit releases
// what it keeps per thread for the log silencing when the worker ends.
class ThumbnailDecoder::Worker : public wxThread {
 public:
  explicit Worker(ThumbnailDecoder* owner) : wxThread(wxTHREAD_JOINABLE), decoder(owner) {}

 protected:
  ExitCode Entry() override {
    decoder->Work();
    return nullptr;
  }

 private:
  ThumbnailDecoder* decoder;
};

ThumbnailDecoder::ThumbnailDecoder(const PhotoList& list) : photos(list) {
  const size_t workerCount = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), photos.size());
  slots.resize(std::max<size_t>(1, workerCount * kSlotsPerWorker));
  for (size_t i = 0; i < workerCount; ++i) {
    Worker* worker = new Worker(this);
    // A worker that cannot start leaves its share to the others, or to
    // TakeNext when none started.
    if (worker->Create() != wxTHREAD_NO_ERROR || worker->Run() != wxTHREAD_NO_ERROR) {
      delete worker;
      continue;
    }
    workers.push_back(worker);
  }
}

ThumbnailDecoder::~ThumbnailDecoder() {
  {
    const std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
  }
  roomFree.notify_all();
  for (Worker* worker : workers) {
    worker->Wait();
    delete worker;
  }
}

std::unique_ptr<wxImage> ThumbnailDecoder::TakeNext() {
  std::unique_lock<std::mutex> lock(mutex);
  const size_t index = nextToTake;
  std::unique_ptr<wxImage> image;
  if (nextToStart == index) {
    ++nextToStart;
    lock.unlock();
    image = LoadScaled(photos[index]->path);
    lock.lock();
  } else {
    Slot& slot = slots[index % slots.size()];
    decoded.wait(lock, [&slot] { return slot.ready; });
    slot.ready = false;
    image = std::move(slot.image);
  }
  ++nextToTake;
  lock.unlock();
  roomFree.notify_one();
  return image;
}

void ThumbnailDecoder::Work() {
  std::unique_lock<std::mutex> lock(mutex);
  for (;;) {
    roomFree.wait(lock, [this] {
      return stopping || nextToStart >= photos.size() || nextToStart < nextToTake + slots.size();
    });
    if (stopping || nextToStart >= photos.size()) return;
    const size_t index = nextToStart++;
    lock.unlock();
    std::unique_ptr<wxImage> image = LoadScaled(photos[index]->path);
    lock.lock();
    Slot& slot = slots[index % slots.size()];
    slot.image = std::move(image);
    slot.ready = true;
    // Only the taking thread waits for images.
    decoded.notify_one();
  }
}
