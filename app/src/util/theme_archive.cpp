#include "util/theme_archive.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/image.h>
#include <wx/log.h>

#include <memory>
#include <mutex>

namespace {

// The toolkit keeps each opened archive's directory and file in a cache of
// its archive handler, which is not safe to use from two threads at once
// (the thumbnail task loads its placeholder beside the GUI thread).
std::mutex g_archiveMutex;

void ClearFaintPixels(wxImage& image, int limit) {
  if (!image.HasAlpha()) return;
  const unsigned char maskRed = image.GetMaskRed();
  const unsigned char maskGreen = image.GetMaskGreen();
  const unsigned char maskBlue = image.GetMaskBlue();
  unsigned char* rgb = image.GetData();
  unsigned char* alpha = image.GetAlpha();
  const size_t count = static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight());
  for (size_t i = 0; i < count; ++i) {
    if (alpha[i] == 0 || alpha[i] >= limit) continue;
    rgb[3 * i] = maskRed;
    rgb[3 * i + 1] = maskGreen;
    rgb[3 * i + 2] = maskBlue;
    alpha[i] = 0;
  }
}

// Null for an image that did not load: the toolkit asserts on making a
// bitmap of one.
wxBitmap* NewValidBitmap(const wxImage& image) {
  if (!image.IsOk()) return nullptr;
  wxBitmap* bitmap = new wxBitmap(image, -1);
  if (bitmap->IsOk()) return bitmap;
  delete bitmap;
  return nullptr;
}

}  // namespace

ThemeArchive::ThemeArchive(const wxString& installDir) : archivePath(installDir + "/Themes/default.zip") {}

wxString ThemeArchive::EntryAddress(const wxString& entry) const {
  return wxFileSystem::FileNameToURL(wxFileName(archivePath, wxPATH_NATIVE)) + "#zip:" + entry;
}

wxImage ThemeArchive::LoadImage(const wxString& entry, wxBitmapType type) const {
  // A broken archive or image is not the user's business: the caller
  // carries on without the picture, so the toolkit's messages stay quiet.
  wxLogNull quiet;
  const std::lock_guard<std::mutex> lock(g_archiveMutex);
  wxFileSystem fileSystem;
  std::unique_ptr<wxFSFile> file(fileSystem.OpenFile(EntryAddress(entry), wxFS_READ));
  wxImage image;
  if (file != nullptr && file->GetStream() != nullptr) image.LoadFile(*file->GetStream(), type, -1);
  return image;
}

wxBitmap* ThemeArchive::NewBitmap(const wxString& entry, wxBitmapType type) const {
  return NewValidBitmap(LoadImage(entry, type));
}

wxBitmap ThemeArchive::LoadBitmap(const wxString& entry, wxBitmapType type) const {
  const wxImage image = LoadImage(entry, type);
  if (!image.IsOk()) return wxNullBitmap;
  wxBitmap bitmap(image, -1);
  return bitmap.IsOk() ? bitmap : wxNullBitmap;
}

wxBitmap* ThemeArchive::NewMaskedBitmap(const wxString& entry, int limit, wxBitmapType type) const {
  wxImage image = LoadImage(entry, type);
  if (image.IsOk()) ClearFaintPixels(image, limit);
  return NewValidBitmap(image);
}
