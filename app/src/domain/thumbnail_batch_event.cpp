#include "domain/thumbnail_batch_event.h"

#include <wx/log.h>

#include <utility>

#include "domain/kind_task_args.h"
#include "domain/task_event_id.h"
#include "wb_new.h"

namespace {

const char kPlaceholderEntry[] = "image/content/unload_picture.png";

void ReleaseBatch(KindTaskArgs* batch) { wbDELETE(__FILE__, __LINE__, batch); }

KindTaskArgs* NewBatchArgs(GsGrid* grid, PhotoList* photos) {
  KindTaskArgs* batch = new KindTaskArgs();
  batch->photos = photos;
  batch->grid = grid;
  return batch;
}

}  // namespace

ThumbnailBatchEvent::ThumbnailBatchEvent(GsGrid* grid, PhotoList* batchPhotos, int firstIndex, int lastIndex)
    : TaskEvent(ThumbnailBatchReady, NewBatchArgs(grid, batchPhotos), ReleaseBatch),
      photos(batchPhotos),
      first(firstIndex) {
  SetString(wxString::Format("%d:%d", firstIndex, lastIndex));
}

void ThumbnailBatchEvent::CarryPictures(Pictures carried, const ThemeArchive& placeholderTheme) {
  pictures = std::move(carried);
  theme = placeholderTheme;
}

void ThumbnailBatchEvent::MakeThumbnails() {
  if (pictures.empty()) return;
  // A theme without the placeholder is no news to the user.
  wxLogNull quiet;
  std::optional<wxBitmap> placeholder;
  for (size_t i = 0; i < pictures.size(); ++i) {
    Photo* photo = (*photos)[first + i];
    if (pictures[i] != nullptr) {
      photo->thumbnail = new wxBitmap(*pictures[i], -1);
      continue;
    }
    if (!placeholder) placeholder = theme->LoadBitmap(kPlaceholderEntry, wxBITMAP_TYPE_PNG);
    photo->thumbnail = placeholder->IsOk() ? new wxBitmap(*placeholder) : nullptr;
  }
  pictures.clear();
}
