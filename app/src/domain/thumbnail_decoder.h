// Loads and scales the photos of a list on worker threads, one photo per
// worker at a time, and hands the scaled images out in list order.
#pragma once

#include <wx/image.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "domain/kind_obj.h"

class ThumbnailDecoder {
 public:
  // Starts the workers; `photos` must stay unchanged while this lives.
  explicit ThumbnailDecoder(const PhotoList& photos);
  ThumbnailDecoder(const ThumbnailDecoder&) = delete;
  ThumbnailDecoder& operator=(const ThumbnailDecoder&) = delete;
  // Lets the photos being loaded finish, starts no more and waits for
  // every worker to end.
  ~ThumbnailDecoder();

  // The next photo's image, scaled to its thumbnail size; null when its
  // file does not load as an image, is not a PNG, JPEG, GIF or BMP, or
  // declares more than 100 megapixels. Photos come in list order; a photo no
  // worker has started yet is loaded on the calling thread.
  std::unique_ptr<wxImage> TakeNext();

 private:
  class Worker;

  // The image is handed over whole, never copied: a toolkit image's
  // reference count must not be touched from two threads.
  struct Slot {
    bool ready = false;
    std::unique_ptr<wxImage> image;
  };

  void Work();

  const PhotoList& photos;
  std::mutex mutex;
  // A worker stored an image.
  std::condition_variable decoded;
  // A slot came free, or the workers are to end.
  std::condition_variable roomFree;
  // Photo index `i` is kept in slots[i % slots.size()] until taken; workers
  // run at most that many photos ahead, which bounds the memory held.
  std::vector<Slot> slots;
  size_t nextToStart = 0;
  size_t nextToTake = 0;
  bool stopping = false;
  std::vector<Worker*> workers;
};
