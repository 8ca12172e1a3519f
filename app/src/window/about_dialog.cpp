/*
 * Builds a borderless dialog with the size of a background bitmap and rounded corners, then fills
 * it with title bar buttons, centred labels, a product link and an OK button. The window comes
 * first, because the later steps place controls by its size. The background is pointed to, not
 * copied, so it must stay alive while the dialog can paint. Labels get cut-outs of it, held in
 * labelPieces_, that match the picture behind them.
 */
#include "window/about_dialog.h"

#include <wx/dcclient.h>

#include "domain/domain_option.h"
#include "util/image_util.h"
#include "util/product_strings.h"
#include "util/string_util.h"
#include "window/control/my_static_text.h"
#include "window/control/rk_hyperlink_ctrl.h"
#include "window/round_shape.h"
#include "window/theme_font.h"
#include "window/themed_button.h"

wxIMPLEMENT_DYNAMIC_CLASS(AboutDialog, wxDialog);

// The OK button shares the close handler, so both end the dialog with result 0.
wxBEGIN_EVENT_TABLE(AboutDialog, wxDialog)
  EVT_PAINT(AboutDialog::OnPaint)
  EVT_BUTTON(AboutDialog::kCloseButtonId, AboutDialog::OnCloseButton)
  EVT_BUTTON(wxID_OK, AboutDialog::OnCloseButton)
  EVT_BUTTON(AboutDialog::kMinimizeButtonId, AboutDialog::OnMinimizeButton)
wxEND_EVENT_TABLE()

namespace {

constexpr int kTextPointSize = 9;
constexpr int kTitlePointSize = 10;
constexpr int kButtonTop = 2;
const wxPoint kTitleLabelPos(20, 10);
constexpr int kLinkExtraWidth = 8;
constexpr int kOkButtonMargin = 30;

}  // namespace

// Left to the base class destructor, the children would be destroyed only after labelPieces_ had
// been freed.
AboutDialog::~AboutDialog() {
  // The labels point at their pieces: they go first.
  DestroyChildren();
}

bool AboutDialog::Create(wxBitmap* background, wxWindow* parent, wxWindowID id, const wxString& title,
                         const wxPoint& pos) {
  if (!CreateShapedDialog(background, parent, id, title, pos)) return false;

  CreateTitleBar();
  const wxFont font = ThemeFont(kTextPointSize);
  AddCentredLabel(GetProductTitle() + " " + GetVersion(), font, kProductLineY);
  AddCentredLabel(RightsText(), font, kRightsLineY);
  CreateProductLink(font);
  CreateOkButton(kOkButtonMargin);

  SetRoundShape(BackgroundSize().GetWidth(), BackgroundSize().GetHeight());
  return true;
}

void AboutDialog::CreateTitleBar() {
  const int width = GetSize().GetWidth();

  ButtonImages close = LoadButtonImages("image/titlebar/close_normal.png", "image/titlebar/close_hover.png",
                                        "image/titlebar/close_pressed.png");
  // Sizes are read before std::move gives the images away. In a dialog 400 wide, a close image 30
  // wide goes to x = 370.
  const wxPoint closePos(width - close.NormalSize().GetWidth(), kButtonTop);
  NewThemedButton(this, kCloseButtonId, closePos, std::move(close), background_);

  ButtonImages minimize = LoadButtonImages("image/titlebar/minimize_normal.png",
                                           "image/titlebar/minimize_hover.png",
                                           "image/titlebar/minimize_pressed.png");
  // Leaves a one-pixel gap between the buttons: with close at 370 and a minimize image 28 wide, x
  // = 370 - 28 - 1 = 341.
  const wxPoint minimizePos(closePos.x - minimize.NormalSize().GetWidth() - 1, kButtonTop);
  NewThemedButton(this, kMinimizeButtonId, minimizePos, std::move(minimize), background_);

  title_label_ = new MyStaticText(this, wxID_ANY, "About", ThemeFont(kTitlePointSize, wxFONTWEIGHT_BOLD), this,
                                  wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxDefaultValidator);
  title_label_->SetForegroundColour(*wxStockGDI::GetColour(wxStockGDI::COLOUR_WHITE));
  // The title fills the space up to the minimize button, for example 341 - 20 = 321 pixels.
  const wxSize labelSize(minimizePos.x - kTitleLabelPos.x, title_label_->GetSize().GetHeight());
  title_label_->SetSize(wxRect(kTitleLabelPos, labelSize));
  title_label_->SetBackgroundBitmap(KeepPiece(wxRect(kTitleLabelPos, labelSize)));
}

void AboutDialog::SetRoundShape(int width, int height) { SetShape(RoundedShapeRegion(width, height, kCornerRadius)); }

// The year is fixed when the program is compiled, not read from the clock.
wxString AboutDialog::RightsText() {
  return "Copyright (C) " + wxString(StringUtil::GetBuildYear()) + " " + GetBrandName() + ". All rights reserved.";
}

// Cuts `rect`, in dialog coordinates, out of the background and keeps the piece for the labels.
// The result is null without a background or when the cut is invalid, as for an empty rectangle;
// callers pass that null on to the label.
wxBitmap* AboutDialog::KeepPiece(const wxRect& rect) {
  if (background_ == nullptr) return nullptr;
  const wxBitmap piece = ImageUtil::CutBitmap(*background_, rect.x, rect.y, rect.width, rect.height);
  if (!piece.IsOk()) return nullptr;
  // Each piece has its own allocation, so pointers handed out earlier stay valid as the container
  // grows.
  labelPieces_.push_back(std::make_unique<wxBitmap>(piece));
  return labelPieces_.back().get();
}

MyStaticText* AboutDialog::AddCentredLabel(const wxString& text, const wxFont& font, int y) {
  auto* label = new MyStaticText(this, wxID_ANY, text, font, nullptr, wxDefaultPosition, wxDefaultSize,
                                 wxBORDER_NONE, wxDefaultValidator);
  // Fitted first, because centring needs the final width: a label 150 wide in a dialog 400 wide
  // goes to x = (400 - 150) / 2 = 125.
  label->FitToText();
  const wxSize size = label->GetSize();
  const wxRect rect(wxPoint((GetSize().GetWidth() - size.GetWidth()) / 2, y), size);
  label->Move(rect.GetPosition());
  label->SetBackgroundBitmap(KeepPiece(rect));
  return label;
}

void AboutDialog::CreateProductLink(const wxFont& font) {
  // Without options the link is still made, with an empty address.
  const wxString address = g_option != nullptr ? g_option->GetProductUrl() : wxString();
  auto* link = new RkHyperlinkCtrl;
  link->Create(this, wxID_ANY, "Click here to product page", address, wxDefaultPosition);
  // The font first: it refits the link, which is then widened and centred.
  wxFont underlined = font;
  // Changes this copy only, so the font the caller uses for the labels stays plain.
  underlined.SetUnderlined(true);
  link->SetFont(underlined);

  // The extra width is added before centring, so it spreads over both sides: a fitted width of 142
  // becomes 150.
  const wxSize size(link->GetSize().GetWidth() + kLinkExtraWidth, link->GetSize().GetHeight());
  const wxRect rect(wxPoint((GetSize().GetWidth() - size.GetWidth()) / 2, kLinkY), size);
  link->SetSize(rect);
  if (background_ != nullptr) {
    const wxBitmap piece = ImageUtil::CutBitmap(*background_, rect.x, rect.y, rect.width, rect.height);
    // Unlike the labels' pieces, this copy does not go into labelPieces_; the link alone receives
    // the pointer.
    if (piece.IsOk()) link->SetBackgroundBitmap(new wxBitmap(piece));
  }
}

bool AboutDialog::CreateShapedDialog(wxBitmap* background, wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos) {
  // SetShape needs a window created with wxFRAME_SHAPED.
  if (!wxDialog::Create(parent, id, title, pos, wxDefaultSize, wxBORDER_NONE | wxFRAME_SHAPED, wxDialogNameStr))
    return false;
  background_ = background;
  // Has to follow the assignment above, since BackgroundSize reads background_.
  SetSize(BackgroundSize());
  return true;
}

// A missing or invalid background counts as 0 by 0, which spares callers their own check.
wxSize AboutDialog::BackgroundSize() const {
  return background_ != nullptr && background_->IsOk() ? background_->GetSize() : wxSize(0, 0);
}

void AboutDialog::CreateOkButton(int margin) {
  ButtonImages ok = LoadButtonImages("image/base/ok-normal.png", "image/base/ok-current.png",
                                     "image/base/ok-pressed.png");
  const wxSize size = ok.NormalSize();
  // Measured from the bottom right corner: in a 400 by 300 dialog, an 80 by 24 button with margin
  // 30 goes to (290, 246).
  const wxPoint pos(GetSize().GetWidth() - size.GetWidth() - margin, GetSize().GetHeight() - size.GetHeight() - margin);
  NewThemedButton(this, wxID_OK, pos, std::move(ok), background_);
}

void AboutDialog::Draw(wxDC& dc) {
  if (background_ != nullptr && background_->IsOk()) dc.DrawBitmap(*background_, 0, 0, false);
}

void AboutDialog::OnPaint(wxPaintEvent& /*event*/) {
  // wxWidgets requires a wxPaintDC in a paint handler even when Draw has nothing to paint.
  wxPaintDC dc(this);
  Draw(dc);
}

// EndModal is meant for a dialog shown with ShowModal, which then returns this 0.
void AboutDialog::OnCloseButton(wxCommandEvent& /*event*/) { EndModal(0); }

void AboutDialog::OnMinimizeButton(wxCommandEvent& /*event*/) { Iconize(true); }
