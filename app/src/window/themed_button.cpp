/*
 * Loads a button's three theme images into owning pointers, then hands them to a new button with a
 * cut of the owner's background behind it.
 */
#include "window/themed_button.h"

#include "util/image_util.h"

ButtonImages LoadButtonImages(const wxString& normal, const wxString& current, const wxString& pressed) {
  ButtonImages images;
  images.normal.reset(ImageUtil::NewThemeBitmap(normal, wxBITMAP_TYPE_PNG));
  images.current.reset(ImageUtil::NewThemeBitmap(current, wxBITMAP_TYPE_PNG));
  images.pressed.reset(ImageUtil::NewThemeBitmap(pressed, wxBITMAP_TYPE_PNG));
  return images;
}

PvBitmapButton* NewThemedButton(wxWindow* parent, int id, const wxPoint& pos, ButtonImages images,
                                wxBitmap* ownerBackground) {
  // Read before the releases below, after which `images` is empty and would give 0 x 0.
  const wxSize size = images.NormalSize();
  auto* button = new PvBitmapButton(parent, id, pos, size, wxBORDER_NONE, wxDefaultValidator);
  button->SetNormalBitmap(images.normal.release())
      ->SetCurrentBitmap(images.current.release())
      ->SetPressedBitmap(images.pressed.release());
  if (ownerBackground != nullptr) {
    const wxBitmap piece = ImageUtil::CutBitmap(*ownerBackground, pos.x, pos.y, size.GetWidth(), size.GetHeight());
    // An invalid piece is skipped, and the button is then given no background.
    if (piece.IsOk()) button->SetBackgroundBitmap(piece);
  }
  return button;
}
