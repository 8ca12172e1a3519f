#include "window/control/pv_tree_ctrl.h"

#include <wx/imaglist.h>
#include <wx/utils.h>

#include <cstring>
#include <memory>

#include "util/image_util.h"

wxIMPLEMENT_DYNAMIC_CLASS(PvTreeCtrl, wxTreeCtrl);

wxBEGIN_EVENT_TABLE(PvTreeCtrl, wxTreeCtrl) wxEND_EVENT_TABLE()

    namespace {
  // In KindCode order: the index of each icon is its kind's code.
  const char* const kKindIcons[] = {
      "image/content/call-history.png", "image/content/contacts.png",    "image/content/messages.png",
      "image/content/notes.png",        "image/content/safari.png",      "image/content/calendar.png",
      "image/content/reminders.png",    "image/content/voice-memos.png", "image/content/camera-roll.png",
      "image/content/photos.png",
  };

  // Stands in for an icon the theme lacks, so that every later icon keeps
  // the index of its kind.
  wxBitmap TransparentSquare(int size) {
    wxImage image(size, size);
    image.InitAlpha();
    std::memset(image.GetAlpha(), wxALPHA_TRANSPARENT, static_cast<size_t>(size) * static_cast<size_t>(size));
    return wxBitmap(image, 32);
  }

}  // namespace

PvTreeCtrl::PvTreeCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxTreeCtrl(parent, id, pos, size, style, wxDefaultValidator, wxTreeCtrlNameStr) {
  CreateImageList(16);
}

void PvTreeCtrl::CreateImageList(int size) {
  if (size == -1) {
    SetImageList(nullptr);
    return;
  }
  if (size == 0)
    size = imageSize;
  else
    imageSize = size;

  auto images = std::make_unique<wxImageList>(size, size, false, 1);
  wxBusyCursor busy(wxStockGDI::GetCursor(wxStockGDI::CURSOR_HOURGLASS));
  for (const char* entry : kKindIcons) {
    const wxBitmap bitmap = ImageUtil::LoadThemeBitmap(entry, wxBITMAP_TYPE_PNG);
    if (!bitmap.IsOk()) {
      images->Add(TransparentSquare(size), wxNullBitmap);
      continue;
    }
    wxIcon icon;
    icon.CopyFromBitmap(bitmap);
    // An image list holds images of one size; an icon of another is scaled.
    if (icon.GetWidth() == size && icon.GetHeight() == size) {
      images->Add(icon);
    } else {
      const wxImage scaled = wxBitmap(icon).ConvertToImage().Scale(size, size, wxIMAGE_QUALITY_NORMAL);
      images->Add(wxBitmap(scaled, -1), wxNullBitmap);
    }
  }
  AssignImageList(images.release());
}
