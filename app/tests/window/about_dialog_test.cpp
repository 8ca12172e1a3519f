#include "window/about_dialog.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <memory>
#include <string>
#include <vector>

#include "util/image_util.h"
#include "util/string_util.h"
#include "window/control/my_static_text.h"
#include "window/control/rk_hyperlink_ctrl.h"
#include "window/control/text_extent.h"
#include "window/main_frame_z_evarer_ududav.h"
#include "window/theme_font.h"
#include "window_test_support.h"
#include "x_window_shape.h"

namespace {

class AboutDialogTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // A skip in the base class returns from its own SetUp alone, so this one has to stop too.
    if (IsSkipped()) return;
    install.WriteStandard();
    main = Start();
    ASSERT_NE(main, nullptr);
    background.reset(ImageUtil::NewThemeBitmap("image/dialog/dialog_bg.png", wxBITMAP_TYPE_PNG));
    ASSERT_NE(background, nullptr);
    dialog = std::make_unique<AboutDialog>();
    // The title passed here differs from the About label the tests look for, which shows that the
    // dialog sets its own.
    ASSERT_TRUE(dialog->Create(background.get(), main, wxID_ANY, "Some other title", wxDefaultPosition));
  }

  void TearDown() override {
    // The dialog goes before the main frame can: a parent deletes its children, and the unique_ptr
    // would then delete the dialog a second time.
    dialog.reset();
    ProgramTest::TearDown();
  }

  // The dialog's labels by their text.
  MyStaticText* Label(const wxString& text) const {
    for (wxWindow* child : dialog->GetChildren())
      if (auto* label = dynamic_cast<MyStaticText*>(child); label != nullptr && label->GetText() == text) return label;
    // Marks the test as failed but lets it run on, so callers must check for null before they use
    // the result.
    ADD_FAILURE() << "no label " << text;
    return nullptr;
  }

  RkHyperlinkCtrl* Link() const {
    for (wxWindow* child : dialog->GetChildren())
      if (auto* link = dynamic_cast<RkHyperlinkCtrl*>(child)) return link;
    ADD_FAILURE() << "no link";
    return nullptr;
  }

  // Sends the event straight to the button's handler, so the press has been dealt with when Click
  // returns.
  void Click(int id) {
    wxWindow* button = dialog->FindWindow(id);
    ASSERT_NE(button, nullptr) << "button " << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
  }

  MainFrameZEvarerUdudav* main = nullptr;
  std::unique_ptr<wxBitmap> background;
  // Before `background`'s end: the dialog draws on it.
  std::unique_ptr<AboutDialog> dialog;
};

TEST_F(AboutDialogTest, TitleBarAndOkButtonStandWhereTheBackgroundSays) {
  using namespace test_theme;
  EXPECT_EQ(dialog->GetSize(), wxSize(kDialogWidth, kDialogHeight));
  ExpectTitleAndOkButtons(dialog.get(), 30);
  if (HasFatalFailure()) return;

  MyStaticText* title = Label("About");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetPosition(), wxPoint(20, 10));
  // The title starts at x = 20 and takes what is left after both buttons and one more pixel.
  EXPECT_EQ(title->GetSize().GetWidth(), kDialogWidth - kCloseWidth - kMinimizeWidth - 1 - 20);
  EXPECT_EQ(title->GetSize().GetHeight(), ScreenTextExtent("About", ThemeFont(10, wxFONTWEIGHT_BOLD)).GetHeight());
}

TEST_F(AboutDialogTest, TextRowsAreCentredAt120150And180) {
  const wxString rights = "Copyright (C) " + wxString(StringUtil::GetBuildYear()) + " Velmora. All rights reserved.";
  EXPECT_EQ(AboutDialog::RightsText(), rights);
  const struct {
    wxString text;
    int y;
  } rows[] = {{"Velmora Quillbox 2.1.1", 120}, {rights, 150}};
  for (const auto& row : rows) {
    MyStaticText* label = Label(row.text);
    ASSERT_NE(label, nullptr);
    const wxSize extent = ScreenTextExtent(row.text, ThemeFont(9));
    EXPECT_EQ(label->GetSize(), extent) << row.text << " in the 9-point font";
    // Integer division drops a half pixel: in a dialog 400 wide, a text 151 wide would stand at
    // 249 / 2 = 124.
    EXPECT_EQ(label->GetPosition(), wxPoint((test_theme::kDialogWidth - extent.GetWidth()) / 2, row.y)) << row.text;
  }

  RkHyperlinkCtrl* link = Link();
  ASSERT_NE(link, nullptr);
  wxFont underlined = ThemeFont(9);
  underlined.SetUnderlined(true);
  const wxSize extent = ScreenTextExtent("Click here to product page", underlined);
  // The link is 8 pixels wider than its underlined text and is centred by that full width.
  EXPECT_EQ(link->GetSize(), wxSize(extent.GetWidth() + 8, extent.GetHeight()));
  EXPECT_EQ(link->GetPosition(), wxPoint((test_theme::kDialogWidth - link->GetSize().GetWidth()) / 2, 180));
}

TEST_F(AboutDialogTest, EveryTextLiesOnThePieceOfTheBackgroundUnderIt) {
  // The background is a gradient: red is x % 256, green y % 256.
  for (const wxString& text : {wxString("About"), wxString("Velmora Quillbox 2.1.1"), AboutDialog::RightsText()}) {
    MyStaticText* label = Label(text);
    ASSERT_NE(label, nullptr);
    const wxImage drawn = DrawnImage(label->GetSize(), [label](wxDC& dc) { label->DrawBackground(dc); });
    const wxPoint at = label->GetPosition();
    // The title at (20, 10) must show red 21 and green 11 at its pixel (1, 1), the background's
    // colour at that spot; a label that painted from the background's corner would show 1 and 1.
    EXPECT_EQ(drawn.GetRed(1, 1), (at.x + 1) % 256) << text;
    EXPECT_EQ(drawn.GetGreen(1, 1), (at.y + 1) % 256) << text;
  }
  RkHyperlinkCtrl* link = Link();
  ASSERT_NE(link, nullptr);
  const wxImage drawn = DrawnImage(link->GetSize(), [link](wxDC& dc) { link->DrawBackground(dc); });
  EXPECT_EQ(drawn.GetRed(0, 0), link->GetPosition().x % 256);
  EXPECT_EQ(drawn.GetGreen(0, 0), link->GetPosition().y % 256);
}

TEST_F(AboutDialogTest, TheLinkOpensTheProductPage) {
  BrowserLog browser;
  RkHyperlinkCtrl* link = Link();
  ASSERT_NE(link, nullptr);
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  press.SetEventObject(link);
  link->GetEventHandler()->ProcessEvent(press);
  EXPECT_EQ(browser.addresses, std::vector<std::string>{"https://velmora.test/quillbox"});
}

TEST_F(AboutDialogTest, DraggingTheTitleMovesTheDialog) {
  dialog->Move(100, 100);
  dialog->Show();
  ASSERT_TRUE(PumpUntil([this] { return dialog->IsShownOnScreen(); }));
  MyStaticText* title = Label("About");
  ASSERT_NE(title, nullptr);
  const wxPoint before = dialog->GetPosition();
  // The dialog must move by the difference of the two points: 35 - 5 = 30 and 15 - 5 = 10.
  DragWithLeftButton(title, wxPoint(5, 5), wxPoint(35, 15));
  EXPECT_EQ(dialog->GetPosition() - before, wxPoint(30, 10));
}

TEST_F(AboutDialogTest, TheDialogOnTheScreenIsTheRoundedRectangle) {
  dialog->Show();
  ASSERT_TRUE(PumpUntil([this] { return dialog->IsShownOnScreen(); }));
  PumpEvents();
  const auto shape = TopLevelShape("Some other title");
  ASSERT_TRUE(shape.has_value()) << "the dialog is on the display";
  for (const ShapePoint& p : CornerPoints(test_theme::kDialogWidth, test_theme::kDialogHeight, 9))
    EXPECT_EQ(Holds(*shape, p.x, p.y), p.inside) << "at " << p.x << ", " << p.y;
}

struct EndCase {
  const char* name;
  // Pressed one after the other while the dialog runs.
  std::vector<int> buttons;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class AboutEndTest : public AboutDialogTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AboutEndTest, OkAndCloseEndTheModalLoopWithZero) {
  ModalCatcher catcher(wxID_NONE);
  std::vector<bool> modalAfter;
  // Returning wxID_NONE lets the dialog open as usual instead of being answered at once. The
  // presses are queued with CallAfter, so they run in order inside the modal loop.
  catcher.onShow = [&](wxDialog* shown) {
    for (int id : GetParam().buttons)
      shown->CallAfter([&, id, shown] {
        // Once the loop has ended, a later press records nothing, so modalAfter comes out shorter
        // than expected and the test fails.
        if (!shown->IsModal()) return;
        Click(id);
        modalAfter.push_back(shown->IsModal());
      });
    return wxID_NONE;
  };

  EXPECT_EQ(dialog->ShowModal(), 0);
  const std::vector<int>& buttons = GetParam().buttons;
  // MinimizeThenOk expects {true, false}: minimizing leaves the dialog modal and OK ends it.
  std::vector<bool> expected(buttons.size(), true);
  expected.back() = false;
  EXPECT_EQ(modalAfter, expected) << "only the last press ends it";
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, AboutEndTest,
    ::testing::Values(EndCase{"Ok", {wxID_OK}}, EndCase{"Close", {AboutDialog::kCloseButtonId}},
                      EndCase{"MinimizeThenOk", {AboutDialog::kMinimizeButtonId, wxID_OK}}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

}  // namespace
