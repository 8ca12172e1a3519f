/*
 * Adds eight label and value rows to the shaped dialog of its base class. Create makes the frame,
 * the title bar, the rows and the OK button in that order, and stops if the frame fails.
 * CreateRows fills the value pointers, which the setters use without a check, so those may be
 * called only after Create has succeeded.
 */
#include "window/pv_info_dialog.h"

#include <algorithm>

#include "window/control/my_static_text.h"
#include "window/theme_font.h"

namespace {

constexpr int kPointSize = 10;
constexpr int kValueGap = 56;
constexpr int kRightMargin = 20;
constexpr int kRowGap = 20;
constexpr int kOkButtonMargin = 10;
const wxColour kValueBackground(222, 225, 229, 255);

}  // namespace

PvInfoDialog::~PvInfoDialog() = default;

bool PvInfoDialog::Create(wxBitmap* background, wxWindow* parent, wxWindowID id, const wxString& title,
                          const wxPoint& pos) {
  if (!CreateShapedDialog(background, parent, id, title, pos)) return false;
  SetRoundShape(BackgroundSize().GetWidth(), BackgroundSize().GetHeight());

  CreateTitleBar();
  title_label_->StoreText(title);
  CreateRows();
  CreateOkButton(kOkButtonMargin);
  return true;
}

void PvInfoDialog::CreateRows() {
  const wxFont labelFont = ThemeFont(kPointSize, wxFONTWEIGHT_BOLD);
  const wxFont valueFont = ThemeFont(kPointSize);
  // Each entry holds the address of a member pointer, so the loop can store the control it makes
  // in the right member.
  const struct {
    const char* label;
    wxTextCtrl** value;
  } rows[] = {
      {"Name:", &name_value_},         {"Type:", &type_value_},
      {"Location:", &location_value_}, {"Size:", &size_value_},
      {"Date created:", &created_value_}, {"Date modified:", &modified_value_},
      {"Contains:", &contains_value_}, {"Description:", &description_value_},
  };

  // Every row steps down by the first label's height and takes its values
  // from where the first label ends.
  int valueX = 0;
  int rowStep = 0;
  int y = kFirstRowY;
  for (const auto& row : rows) {
    auto* label = new MyStaticText(this, wxID_ANY, row.label, labelFont, this, wxPoint(kRowX, y), wxDefaultSize,
                                   wxBORDER_NONE, wxDefaultValidator);
    label->SetBackgroundBitmap(KeepPiece(label->GetRect()));
    // `row` is a reference, so comparing addresses finds the first row. With a first label of 40 x
    // 16, the values start at 20 + 40 + 56 = 116 and the rows step by 16 + 20 = 36, from y 60 to y
    // 312.
    if (&row == &rows[0]) {
      valueX = kRowX + label->GetSize().GetWidth() + kValueGap;
      rowStep = label->GetSize().GetHeight() + kRowGap;
    }

    // In a dialog 400 wide with values at 116, this gives 400 - 116 - 20 = 264.
    const int width = GetSize().GetWidth() - valueX - kRightMargin;
    auto* value = new wxTextCtrl(this, wxID_ANY, "unknown", wxPoint(valueX, y), wxSize(width, kValueHeight),
                                 wxBORDER_NONE | wxTE_READONLY, wxDefaultValidator, wxTextCtrlNameStr);
    value->SetBackgroundColour(kValueBackground);
    // Must come before the measuring below, which uses the control's font.
    value->SetFont(valueFont);
    // 18 pixels clip a line of text where the desktop's fonts are larger.
    const int lineHeight = value->GetSizeFromTextSize(width).GetHeight();
    // A line height of 24 is used as it is; one of 16 is raised to 18.
    value->SetSize(width, std::max(kValueHeight, lineHeight));
    *row.value = value;
    y += rowStep;
  }
}
