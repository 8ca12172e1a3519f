// The ThumbnailBatchReady event. The toolkit makes bitmaps on the GUI
// thread only, so the thumbnail task sends each photo's scaled picture
// along, and the batch's bitmaps are made when the GUI thread takes it.
#pragma once

#include <wx/image.h>

#include <memory>
#include <optional>
#include <vector>

#include "domain/kind_obj.h"
#include "util/task_event.h"
#include "util/theme_archive.h"

class GsGrid;

class ThumbnailBatchEvent : public TaskEvent {
 public:
  using Pictures = std::vector<std::unique_ptr<wxImage>>;

  // Owns a new KindTaskArgs holding only grid and photos until a handler
  // takes it; carries "first:last" and no pictures.
  ThumbnailBatchEvent(GsGrid* grid, PhotoList* batchPhotos, int firstIndex, int lastIndex);

  // One picture per photo from `first` on, null for a photo that did not
  // load, which gets the placeholder of `theme`. The pictures are the
  // event's alone: no other copy of them may be left.
  void CarryPictures(Pictures pictures, const ThemeArchive& theme);

  // On the GUI thread: each photo the pictures are for gets its thumbnail,
  // made from its picture, or the placeholder (none when the theme lacks
  // it). The pictures go; a second call does nothing.
  void MakeThumbnails();

 private:
  PhotoList* photos;
  int first;
  Pictures pictures;
  std::optional<ThemeArchive> theme;
};
