// The title bars, the toolbar and the dialogs build their buttons the same
// way: three theme images, a button the size of the normal one, and the
// part of the owner's background under it.
#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>

#include "window/control/pv_bitmap_button.h"

struct ButtonImages {
  std::unique_ptr<wxBitmap> normal;
  std::unique_ptr<wxBitmap> current;
  std::unique_ptr<wxBitmap> pressed;

  // 0 x 0 when the theme lacks the normal image.
  wxSize NormalSize() const { return normal ? normal->GetSize() : wxSize(0, 0); }
};

ButtonImages LoadButtonImages(const wxString& normal, const wxString& current, const wxString& pressed);

// A borderless button at `pos` in `parent`, as large as its normal image,
// owning the images. It paints the part of `ownerBackground` (in the
// parent's coordinates; may be null) under it, when there is such a part.
PvBitmapButton* NewThemedButton(wxWindow* parent, int id, const wxPoint& pos, ButtonImages images,
                                wxBitmap* ownerBackground);
