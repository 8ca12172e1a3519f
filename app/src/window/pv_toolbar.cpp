/*
 * Paints the strip and opens the help or product page when a button is clicked. Create takes the
 * background piece, whose size becomes the control's, then loads the icon and places the two
 * buttons from the right edge inwards. Draw uses that stored size and those images, but fetches
 * the texts, fonts and colour afresh on each paint. Clicks are ignored while `g_option` is null.
 */
#include "window/pv_toolbar.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "domain/domain_option.h"
#include "util/face_layout.h"
#include "util/image_util.h"
#include "util/open_address.h"
#include "util/product_strings.h"
#include "window/theme_font.h"
#include "window/themed_button.h"

wxIMPLEMENT_DYNAMIC_CLASS(PvToolbar, wxControl);

wxBEGIN_EVENT_TABLE(PvToolbar, wxControl)
  EVT_PAINT(PvToolbar::OnPaint)
  EVT_BUTTON(PvToolbar::kHelpButtonId, PvToolbar::OnHelp)
  EVT_BUTTON(PvToolbar::kHomeButtonId, PvToolbar::OnHome)
wxEND_EVENT_TABLE()

namespace {

constexpr int kIconX = 20;
constexpr int kTextX = 100;
constexpr int kBrandY = 8;
constexpr int kProductBottomMargin = 8;
constexpr int kProductPointSize = 20;
constexpr int kButtonRightMargin = 4;
constexpr int kButtonBottomMargin = 2;

}  // namespace

PvToolbar::~PvToolbar() = default;

bool PvToolbar::Create(wxBitmap* piece, wxWindow* parent, int id, const wxPoint& pos) {
  // Stored before the control is created, so this object frees the piece even when the creation
  // fails.
  background.reset(piece);
  const wxSize size = background && background->IsOk() ? background->GetSize() : wxSize(0, 0);
  if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE, wxDefaultValidator, wxControlNameStr)) return false;

  icon.reset(ImageUtil::NewThemeBitmap("image/toolbar/application.png", wxBITMAP_TYPE_PNG));
  height = size.GetHeight();
  width = size.GetWidth();

  ButtonImages help = LoadButtonImages("image/toolbar/help-normal.png", "image/toolbar/help-current.png",
                                       "image/toolbar/help-pressed.png");
  // Read before the images are moved into the button. In a strip of 900 x 80, a button of 60 x 50
  // goes to x 900 - 60 - 4 = 836 and y 80 - 50 - 2 = 28.
  const wxSize helpSize = help.NormalSize();
  const wxPoint helpPos(width - helpSize.GetWidth() - kButtonRightMargin,
                        height - helpSize.GetHeight() - kButtonBottomMargin);
  helpButton = NewThemedButton(this, kHelpButtonId, helpPos, std::move(help), background.get());

  ButtonImages home = LoadButtonImages("image/toolbar/home-normal.png", "image/toolbar/home-current.png",
                                       "image/toolbar/home-pressed.png");
  // Home touches Help's left side and shares its top: with Help at 836 and Home 60 wide, x is 776.
  const wxPoint homePos(helpPos.x - home.NormalSize().GetWidth(), helpPos.y);
  homeButton = NewThemedButton(this, kHomeButtonId, homePos, std::move(home), background.get());
  return true;
}

wxString PvToolbar::ProductText(const wxString& title, const wxString& brand) {
  // The extra 1 skips the separator: "Foo Bar" with the brand "Foo" is cut from index 4 and gives
  // "Bar".
  return title.StartsWith(brand) ? title.Mid(brand.length() + 1) : title;
}

void PvToolbar::Draw(wxDC& dc) {
  if (background && background->IsOk()) dc.DrawBitmap(*background, 0, 0, false);
  // Centred vertically: an icon 48 high in a strip of 80 starts at y 16.
  if (icon) dc.DrawBitmap(*icon, kIconX, (height - icon->GetHeight()) / 2, false);

  const wxString brand = GetBrandName();
  const wxString text = ProductText(GetProductTitle(), brand);
  // The entry's x, y and width carry red, green and blue. The casts below keep only the low eight
  // bits, so 256 would become 0.
  const FaceRect textColour = GetFaceRect("/face/toolwindow/textcolour");
  const wxColour colour(static_cast<unsigned char>(textColour.x), static_cast<unsigned char>(textColour.y),
                        static_cast<unsigned char>(textColour.width), 255);

  dc.SetFont(ThemeFont(kProductPointSize, wxFONTWEIGHT_BOLD));
  dc.SetTextForeground(colour);
  // Measured after SetFont, since the extent depends on the context's font. Text 32 high in a
  // strip of 80 starts at y 80 - 32 - 8 = 40.
  const int textHeight = dc.GetTextExtent(text).GetHeight();
  dc.DrawText(text, kTextX, height - textHeight - kProductBottomMargin);

  wxFont brandFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  // Only the entry's height is used, as a point size. The brand is drawn in the text colour set
  // above.
  brandFont.SetPointSize(PointSizeOrDefault(GetFaceRect("/face/toolwindow/titlefont").height));
  brandFont.SetWeight(wxFONTWEIGHT_NORMAL);
  brandFont.SetStyle(wxFONTSTYLE_NORMAL);
  dc.SetFont(brandFont);
  dc.DrawText(brand, kTextX, kBrandY);
}

void PvToolbar::OnPaint(wxPaintEvent& /*event*/) {
  wxPaintDC dc(this);
  Draw(dc);
}

void PvToolbar::OnHelp(wxCommandEvent& /*event*/) {
  if (g_option != nullptr) OpenAddress(g_option->GetHelpUrl());
}

void PvToolbar::OnHome(wxCommandEvent& /*event*/) {
  if (g_option != nullptr) OpenAddress(g_option->GetProductUrl());
}
